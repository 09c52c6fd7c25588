// The dump through the runtime's own accessibility model.
#include "AccessibleDump.h"

#include "user/Accessibility.h"

namespace accessible_dump {

bool Start()
{
	return true;
}

Object Describe(HWND hwnd, Part part)
{
	namespace a11y = win32::accessibility;
	// Any part other than the first three falls through to the client.
	const a11y::Part which = part == kWindow ? a11y::Part::Window
		: part == kSysMenu ? a11y::Part::SysMenu
		: part == kTitleBar ? a11y::Part::TitleBar
		: a11y::Part::Client;
	const a11y::Accessible a = a11y::Describe(hwnd, which);
	Object obj;
	obj.bPresent = a.present;
	// An absent part keeps the defaults of Object, so no stale role or bounds get out.
	if (!a.present)
		return obj;
	obj.nRole = a.role;
	obj.nState = a.state;
	// The model gives edges, Object wants a size: left 40 and right 528 become left 40, width 488.
	obj.rcScreen = RECT{ a.bounds.left, a.bounds.top, a.bounds.right - a.bounds.left, a.bounds.bottom - a.bounds.top };
	obj.nChildren = a.childCount;
	obj.strName = a.name;
	obj.strValue = a.value;
	obj.strAction = a.defaultAction;
	return obj;
}

}  // namespace accessible_dump
