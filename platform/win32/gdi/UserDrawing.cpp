// The drawing helpers USER32 exports: FillRect, FrameRect, InvertRect, DrawFocusRect and
// DrawEdge. They are raster code on GDI's device contexts, so they live with GDI (DrawText is
// in DrawText.cpp).
#include <windows.h>

#include <algorithm>

#include "base/Geometry.h"
#include "Canvas.h"
#include "Metafile.h"
#include "Shapes.h"
#include "base/SystemColours.h"

using namespace win32::gdi;

namespace {

// FillRect's rule for inverted rectangles, as our Windows build shows: the box is swapped into
// order and moved one pixel, so (8, 8, 2, 2) paints 3..8 both ways.
RECT FillBox(RECT r) {
  if (r.left > r.right) {
    std::swap(r.left, r.right);
    r.left = win32::SaturatedSum(r.left, 1);
    r.right = win32::SaturatedSum(r.right, 1);
  }
  if (r.top > r.bottom) {
    std::swap(r.top, r.bottom);
    r.top = win32::SaturatedSum(r.top, 1);
    r.bottom = win32::SaturatedSum(r.bottom, 1);
  }
  return r;
}

void FillDevice(Canvas& canvas, const RECT& r, uint32_t pixel) { canvas.fillRect(r, pixel); }

}  // namespace

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = NeedDC(hDC);
  if (!dc || !lprc) return FALSE;
  if (dc->recorder) {
    // Recorded as Windows does it: the brush selected around a pattern blit.
    HGDIOBJ old = SelectObject(hDC, hbr);
    dc->recorder->patBlt(FillBox(*lprc), PATCOPY);
    if (old) SelectObject(hDC, old);
    return TRUE;
  }
  COLORREF c;
  if (!BrushColor(*dc, hbr, c)) return reinterpret_cast<uintptr_t>(hbr) > 31 && GetBrush(hbr) ? TRUE : FALSE;
  Canvas canvas(*dc);
  if (!canvas.drawable()) return TRUE;
  FillDevice(canvas, dc->toDevice(FillBox(*lprc)), ToPixel(c));
  return TRUE;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = NeedDC(hDC);
  if (!dc || !lprc) return FALSE;
  COLORREF c;
  if (!BrushColor(*dc, hbr, c)) return FALSE;
  if (dc->recorder) return TRUE;
  const RECT r = dc->toDevice(*lprc);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  Canvas canvas(*dc);
  const uint32_t p = ToPixel(c);
  canvas.fill(r.top, r.left, r.right, p);
  canvas.fill(r.bottom - 1, r.left, r.right, p);
  if (GenericRaster()) {
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      canvas.plot(r.left, y, p);
      canvas.plot(r.right - 1, y, p);
    }
    return TRUE;
  }
  canvas.fillRect(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, p);
  canvas.fillRect(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, p);
  return TRUE;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = NeedDC(hDC);
  if (!dc || !lprc) return FALSE;
  if (dc->recorder) return TRUE;
  Canvas canvas(*dc);
  const RECT r = dc->toDevice(*lprc);
  if (canvas.rows(r, [](uint32_t* d, int n) { Rop3Row(0x55, 0, nullptr, d, n); })) return TRUE;
  for (int y = r.top; y < r.bottom; ++y) canvas.span(y, r.left, r.right, [](uint32_t d) { return ~d; });
  return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = NeedDC(hDC);
  if (!dc || !lprc) return FALSE;
  if (dc->recorder) return TRUE;
  Canvas canvas(*dc);
  const RECT r = dc->toDevice(*lprc);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  // Every other pixel of the frame, XOR, in a checkerboard that starts at the frame's top right
  // pixel whatever the DC: the stock trackbars on Wine show that phase for widths both odd and
  // even. Drawing it twice restores what was there.
  const int phase = r.right - 1 + r.top;
  auto dot = [&](int x, int y) {
    if (((x + y - phase) & 1) == 0) canvas.span(y, x, x + 1, [](uint32_t d) { return ~d; });
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

namespace {

struct Border {
  int tl, br;  // system colour indices
};

// One ring of an edge, drawn as our Windows build draws it: top and left first, then bottom
// and right over their ends. With all four sides it is two L-shaped polylines.
void Ring(Canvas& canvas, RECT r, UINT sides, uint32_t tl, uint32_t br) {
  if ((sides & BF_RECT) == BF_RECT) {
    DrawLine(canvas, r.left, r.bottom - 1, r.left, r.top, tl);
    DrawLine(canvas, r.left, r.top, r.right - 1, r.top, tl);
    DrawLine(canvas, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, br);
    DrawLine(canvas, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1, br);
    return;
  }
  if (sides & BF_LEFT) DrawLine(canvas, r.left, r.top, r.left, r.bottom, tl);
  if (sides & BF_TOP) DrawLine(canvas, r.left, r.top, r.right, r.top, tl);
  if (sides & BF_RIGHT) DrawLine(canvas, r.right - 1, r.top, r.right - 1, r.bottom, br);
  if (sides & BF_BOTTOM) DrawLine(canvas, r.left, r.bottom - 1, r.right, r.bottom - 1, br);
}

RECT Shrunk(RECT r, UINT sides, int by) {
  if (sides & BF_LEFT) r.left = win32::SaturatedSum(r.left, by);
  if (sides & BF_TOP) r.top = win32::SaturatedSum(r.top, by);
  if (sides & BF_RIGHT) r.right = win32::SaturatedDifference(r.right, by);
  if (sides & BF_BOTTOM) r.bottom = win32::SaturatedDifference(r.bottom, by);
  return r;
}

}  // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !qrc) return FALSE;
  const bool outer = (edge & BDR_OUTER) != 0, inner = (edge & BDR_INNER) != 0;
  const UINT sides = grfFlags & BF_RECT;
  const bool soft = (grfFlags & BF_SOFT) != 0;
  Border out{0, 0}, in{0, 0};
  if (grfFlags & BF_MONO) {
    out = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    in = {COLOR_WINDOW, COLOR_WINDOW};
  } else if (grfFlags & BF_FLAT) {
    out = {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    in = {COLOR_BTNFACE, COLOR_BTNFACE};
  } else {
    if (edge & BDR_RAISEDOUTER) out = {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if (edge & BDR_SUNKENOUTER) out = {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    if (edge & BDR_RAISEDINNER) in = {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    else if (edge & BDR_SUNKENINNER) in = {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  }
  const int thickness = (outer ? 1 : 0) + (inner ? 1 : 0);
  const RECT logical = *qrc;
  if (!dc->recorder) {
    Canvas canvas(*dc);
    const RECT r = dc->toDevice(logical);
    auto px = [](int index) { return ToPixel(win32::SystemColour(index)); };
    // The inner ring first: on boxes too small for both, the outer one wins.
    if (inner) Ring(canvas, Shrunk(r, sides, outer ? 1 : 0), sides, px(in.tl), px(in.br));
    if (outer) Ring(canvas, r, sides, px(out.tl), px(out.br));
    if (grfFlags & BF_MIDDLE) {
      const RECT m = Shrunk(r, sides, thickness);
      FillDevice(canvas, m, px((grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    }
  }
  if (grfFlags & BF_ADJUST) *qrc = Shrunk(logical, sides, thickness);
  return TRUE;
}
