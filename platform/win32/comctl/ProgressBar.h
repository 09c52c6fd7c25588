// The progress bar window class ("msctls_progress32"), over the public Win32 API only.
#pragma once

#include <windows.h>

namespace win32::comctl {

// Registers the progress bar window procedure under `className`; returns the class atom or 0.
ATOM RegisterProgressClass(const char* className);

// What PBM_STEPIT and friends do to a position: a step that runs past either end of the range
// comes back in from the other end; a range of one value keeps the position on it.
int ProgressWrap(int pos, int min, int max);

}  // namespace win32::comctl
