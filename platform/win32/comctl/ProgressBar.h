// The progress bar window class ("msctls_progress32"), over the public Win32 API only.
#pragma once

#include <windows.h>

#include <cstdint>

namespace win32::comctl {

// Registers the progress bar window procedure under `className`; returns the class atom or 0.
ATOM RegisterProgressClass(const char* className);

// Where PBM_STEPIT puts a position that a step took to `pos`: past either end of the range it
// comes back in from the other end; a range of one value keeps the position on it.
int ProgressWrap(int64_t pos, int min, int max);

}  // namespace win32::comctl
