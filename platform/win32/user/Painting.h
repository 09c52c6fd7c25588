// Update regions and the device contexts USER hands out for windows.
#pragma once

#include <windows.h>

#include "base/Region.h"
#include "Window.h"

namespace win32 {

// Adds `region` (client coordinates of `w`) to the update region of `w` and, unless `w` clips
// its children, of the children it covers.
void InvalidateWindowRegion(Window& w, const Region& region, bool erase, bool withChildren);
void InvalidateWholeWindow(Window& w);
// The part of the parent (or screen) a window covered, after it moved, hid or went away.
void InvalidateUnder(HWND parent, const RECT& rectInParentClient);

// Finds the first window (pre-order) in `filter`'s tree (or anywhere) with something to paint;
// frames due for repainting are painted on the way.
bool FindWindowToPaint(HWND filter, MSG* out);
// Tells the look for a window to paint that some window may now have something to paint (an
// update region, an internal paint or its frame): every change that can make one pending calls
// it. Until then, once a look has found no window with anything pending, the next ones answer
// at once.
void MarkPaintDue();
// Hands every damaged surface area to the backend.
void PresentDamage();

HDC CreateWindowDC(Window& w, bool wholeWindow, const Region* clipInClient);
// Sends WM_NCPAINT if the frame is due.
void PaintFrameIfDirty(HWND hwnd);

}  // namespace win32
