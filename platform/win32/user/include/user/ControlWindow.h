// WM_PAINT as every control of ours answers it: into the DC that comes with the message when
// there is one (a caller printing the control), otherwise between BeginPaint and EndPaint.
#pragma once

#include <windows.h>

namespace win32 {

template <class Paint>
LRESULT PaintControl(HWND hwnd, WPARAM wParam, Paint&& paint) {
  if (wParam) {
    paint(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) paint(dc);
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace win32
