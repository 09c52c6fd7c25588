// How USER obtains device contexts for windows: a DC that draws onto a window surface.
#pragma once
#include "Region.h"
#include "Surface.h"
#include "windef.h"

namespace win32::gdi {

// A DC drawing onto `surface`: logical (0,0) maps to `origin` (surface pixels); all output is
// clipped to `clip` (surface coordinates). hwnd is remembered for WindowFromDC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip, HWND hwnd);
// USER narrows or widens the clip, e.g. to the update region in BeginPaint.
void SetSurfaceDCClip(HDC hdc, const Region& clip);
// ReleaseDC/EndPaint: the DC and its handle go away; false for a handle that is no surface DC.
bool DestroySurfaceDC(HDC hdc);
Surface* SurfaceOfDC(HDC hdc);
HWND WindowOfDC(HDC hdc);

}  // namespace win32::gdi
