// Keeping the backend informed about top-level windows.
#pragma once

#include "backend/Backend.h"
#include "Window.h"

namespace win32 {

TopLevelInfo DescribeTopLevel(const Window& w);
void ResizeSurface(Window& w);
void NotifyTopLevelChanged(const Window& w);
void NotifyRestack();
// Asks the window with WM_GETMINMAXINFO how small and how large it may be sized, and keeps the
// answer in its minTrack and maxTrack. The window may be gone afterwards.
void QueryTrackSizes(HWND hwnd);

}  // namespace win32
