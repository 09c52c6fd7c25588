// What an assistive technology is told about one part of a window: role, name, value, states,
// place and default action. On Windows it is asked of oleacc (AccessibleObjectFromWindow);
// natively of the runtime's own accessibility model. Both must tell the same.
#pragma once
#include <windows.h>

#include <string>

namespace accessible_dump {

// The window parts that are asked for (the values of OBJID_WINDOW, OBJID_SYSMENU,
// OBJID_TITLEBAR and OBJID_CLIENT).
enum Part : LONG { kWindow = 0, kSysMenu = -1, kTitleBar = -2, kClient = -4 };

struct Object
{
	bool bPresent = false;  // false: no accessible object for that part
	long nRole = 0, nState = 0;
	RECT rcScreen = {};  // left, top, width, height in screen pixels, as accLocation gives them
	long nChildren = 0;
	std::string strName, strValue, strAction;
};

// Starts whatever the asking needs (COM on Windows); false when it cannot.
bool Start();

Object Describe(HWND hwnd, Part part);

}  // namespace accessible_dump
