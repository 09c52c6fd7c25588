// The trackbar window class ("msctls_trackbar32"). Written only against the public Win32 API, so
// the same code also runs on Windows under a class name of its own, beside the stock control.
#pragma once

#include <windows.h>

namespace win32::comctl {

// Registers the trackbar window procedure under `className`; returns the class atom or 0.
ATOM RegisterTrackbarClass(const char* className);

}  // namespace win32::comctl
