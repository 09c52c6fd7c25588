// Rectangle arithmetic every layer needs, on the Win32 RECT.
#pragma once

#include <windows.h>

namespace win32 {

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace win32
