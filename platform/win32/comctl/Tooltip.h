// The tooltip window class ("tooltips_class32"): tools added in any version of TOOLINFO, A or W,
// shown where the program tracks them or where the pointer rests on them (relayed or
// subclassed), one line of text each.
#pragma once

#include <windows.h>

namespace win32::comctl {

// Registers the tooltip window procedure under `className`; returns the class atom or 0.
ATOM RegisterTooltipClass(const char* className);

}  // namespace win32::comctl
