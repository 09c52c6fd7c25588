// The standard window classes of USER that dialogs are built from: BUTTON, STATIC and EDIT.
#pragma once

#include <windows.h>

namespace win32 {

// Registers BUTTON, STATIC and EDIT; USER calls it once, before the first window is created.
void RegisterStandardControls();

namespace controls {

// Registration under any class name, so that the same procedures can run beside the stock
// classes on Windows.
ATOM RegisterButtonClass(const char* className);
ATOM RegisterStaticClass(const char* className);
ATOM RegisterEditClass(const char* className);

// What a control asks its parent at every paint: the brush for its background (the parent may
// also set text colours on `dc`); the system brush for `fallbackColour` when the parent answers 0.
HBRUSH ControlColourBrush(HWND control, HDC dc, UINT ctlColourMessage, int fallbackColour);

// Sends WM_COMMAND with `code` and the control's id to its parent.
void NotifyParent(HWND control, WORD code);

}  // namespace controls
}  // namespace win32
