// What USER needs of GDI beyond the public API: device contexts that draw onto a window's
// surface, the pixels of region objects, the brushes of system colours and the object count.
#pragma once
#include <cstddef>

#include <windows.h>

#include "base/Region.h"
#include "base/Surface.h"

namespace win32::gdi {

// A DC drawing onto `surface`: logical (0,0) maps to `origin` (surface pixels); all output is
// clipped to `clip` (surface coordinates). hwnd is remembered for WindowFromDC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip, HWND hwnd);
// ReleaseDC/EndPaint: the DC and its handle go away; false for a handle that is no surface DC.
bool DestroySurfaceDC(HDC hdc);
Surface* SurfaceOfDC(HDC hdc);
HWND WindowOfDC(HDC hdc);

// The pixels of a live region object; nullptr for anything else.
Region* RegionOf(HRGN hrgn);
// A brush that always paints system colour `index` (GetSysColorBrush): system-owned like the
// stock objects, so it is not counted against the process and never deleted.
HBRUSH CreateSystemColourBrush(int index);
// Objects created by this process and still alive, stock objects excepted: what
// GetGuiResources(GR_GDIOBJECTS) reports on Windows.
size_t ObjectCount();
// The pixel memory kept from deleted bitmaps for the next ones, given back: the program has
// nothing to do until the user acts.
void ReleaseSpareBitmapMemory();

}  // namespace win32::gdi
