// The non-client area: frame and caption sizes from the system metrics, the default
// WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT.
#pragma once

#include <windows.h>

#include "Window.h"

namespace win32 {

// Frame thickness on each side and caption height for these styles (top includes the caption).
RECT FrameInsets(DWORD style, DWORD exStyle, bool isChild);
RECT DefaultClientRect(const Window& w, const RECT& windowRectInWindowCoords);
LRESULT DefaultHitTest(Window& w, POINT screen);
void PaintNonClient(Window& w);
// Recomputes the window's client rectangle with WM_NCCALCSIZE.
void CalcClient(HWND hwnd);

struct CaptionButtons {
  RECT close{}, maximize{}, minimize{}, sysIcon{};
};
CaptionButtons CaptionButtonRects(const Window& w);  // window coordinates

}  // namespace win32
