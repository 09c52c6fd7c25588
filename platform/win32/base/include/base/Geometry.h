// Rectangle arithmetic every layer needs, on the Win32 RECT.
#pragma once

#include <windows.h>

#include <climits>

namespace win32 {

// Coordinates are 32-bit: where Windows' own arithmetic would wrap, ours is done in 64 bits and
// stops at the ends.
inline int Saturated(long long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v); }
inline int SaturatedSum(int a, int b) { return Saturated(static_cast<long long>(a) + b); }
inline int SaturatedDifference(int a, int b) { return Saturated(static_cast<long long>(a) - b); }

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace win32
