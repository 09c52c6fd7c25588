// The tooltip window class ("tooltips_class32"), as far as a trackbar uses it: tools added by
// hand, tracked at a position they are given, showing one line of text.
#pragma once

#include <windows.h>

namespace win32::comctl {

// Registers the tooltip window procedure under `className`; returns the class atom or 0.
ATOM RegisterTooltipClass(const char* className);

}  // namespace win32::comctl
