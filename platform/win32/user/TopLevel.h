// Keeping the backend informed about top-level windows, and passing activation on.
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
// When the active window hides or goes, activation passes to its owner, or else to the topmost
// other shown and enabled top-level window, as on Windows.
void ActivateNextAfter(HWND hwnd);
// The window that becomes active when `leaving` is minimised, or none.
HWND NextToActivate(HWND leaving);

}  // namespace win32
