// The classic colour scheme. USER answers GetSysColor from it and GDI paints the brushes that
// follow a system colour (GetSysColorBrush, COLOR_* + 1 in place of a brush) from it, so it
// sits below both.
#pragma once

#include <windows.h>

namespace win32 {

constexpr int kSystemColourCount = COLOR_MENUBAR + 1;
// 0 for an index that names no colour, as GetSysColor answers.
COLORREF SystemColour(int index);

}  // namespace win32
