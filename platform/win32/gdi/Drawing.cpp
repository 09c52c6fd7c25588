// The drawing entry points: they resolve the DC, record on metafile DCs, and otherwise map
// logical to device coordinates and hand the shape to the scan converter.
#include <algorithm>
#include <climits>
#include <optional>

#include "base/Geometry.h"
#include "BoxBatch.h"
#include "Canvas.h"
#include "Metafile.h"
#include "Shapes.h"
#include "winuser.h"

using namespace win32::gdi;

namespace {

using win32::SaturatedSum;

// Whole words, not bools: a struct of bytes written one by one and read back as one word stalls
// the load behind the stores on every drawing call.
struct Paints {
  uint32_t pen = 0, brush = 0;
  int penWidth = 1;
  int hasPen = 0, hasBrush = 0;
};

Paints PaintsOf(const DeviceContext& dc) {
  Paints p;
  COLORREF c;
  if (PenColor(dc, c, &p.penWidth)) {
    p.hasPen = 1;
    p.pen = ToPixel(c);
  }
  if (BrushColor(dc, static_cast<HBRUSH>(dc.state.brush), c)) {
    p.hasBrush = 1;
    p.brush = ToPixel(c);
  }
  return p;
}

BOOL Box(HDC hdc, int l, int t, int r, int b, int cw, int ch, bool ellipse) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  const RECT logical{l, t, r, b};
  if (dc->recorder) {
    if (ellipse) dc->recorder->ellipse(logical);
    else if (cw < 0) dc->recorder->rectangle(logical);
    else dc->recorder->roundRect(logical, SIZE{cw, ch});
    return TRUE;
  }
  Canvas canvas(*dc, false);
  if (!canvas.drawable()) return TRUE;
  const Paints p = PaintsOf(*dc);
  const RECT box = dc->toDevice(logical);
  const uint32_t* pen = p.hasPen ? &p.pen : nullptr;
  const uint32_t* brush = p.hasBrush ? &p.brush : nullptr;
  // Rectangles, and round ones whose corners are too small to show, may wait to be written
  // with the boxes drawn after them.
  const int w = std::abs(box.right - box.left), h = std::abs(box.bottom - box.top);
  const bool square = !ellipse && (cw < 0 || std::min(cw, w) <= 2 || std::min(ch, h) <= 2 || w <= 2 || h <= 2);
  if (square && HoldBox(canvas, box, pen, p.penWidth, brush)) return TRUE;
  canvas.settle();
  if (ellipse)
    DrawRoundBox(canvas, box, std::abs(box.right - box.left), std::abs(box.bottom - box.top), pen, p.penWidth, brush);
  else if (cw < 0) DrawRectangle(canvas, box, pen, p.penWidth, brush);
  else DrawRoundBox(canvas, box, cw, ch, pen, p.penWidth, brush);
  return TRUE;
}

}  // namespace

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return Box(hdc, left, top, right, bottom, -1, -1, false);
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  // |INT_MIN| has no int: the ellipse is as wide as the box long before that.
  const auto corner = [](int v) { return v == INT_MIN ? INT_MAX : std::abs(v); };
  return Box(hdc, left, top, right, bottom, corner(width), corner(height), false);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return Box(hdc, left, top, right, bottom, 0, 0, true);
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.position;
  dc->state.position = POINT{x, y};
  if (dc->recorder) dc->recorder->moveTo(POINT{x, y});
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  const POINT from = dc->state.position;
  dc->state.position = POINT{x, y};
  if (dc->recorder) {
    dc->recorder->lineTo(POINT{x, y});
    return TRUE;
  }
  Canvas canvas(*dc);
  const Paints p = PaintsOf(*dc);
  if (!canvas.drawable() || !p.hasPen) return TRUE;
  const POINT a = dc->toDevice(from.x, from.y), b = dc->toDevice(x, y);
  DrawLine(canvas, a.x, a.y, b.x, b.y, p.pen, p.penWidth);
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) {
    FailInvalidParameter();
    return FALSE;
  }
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  const POINT saved = dc->state.position;
  MoveToEx(hdc, apt[0].x, apt[0].y, nullptr);
  for (int i = 1; i < cpt; ++i) LineTo(hdc, apt[i].x, apt[i].y);
  dc->state.position = saved;  // Polyline neither uses nor moves the current position
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return CLR_INVALID;
  color &= 0x00FFFFFF;
  if (dc->recorder) {
    dc->recorder->setPixel(POINT{x, y}, color);
    return color;
  }
  Canvas canvas(*dc);
  const POINT d = dc->toDevice(x, y);
  uint32_t old;
  if (!canvas.drawable() || !canvas.read(d.x, d.y, old) ||
      !canvas.clip().contains(d.x + canvas.offset().x, d.y + canvas.offset().y))
    return CLR_INVALID;
  canvas.plot(d.x, d.y, ToPixel(color));
  return color;
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || dc->recorder) return CLR_INVALID;
  Canvas canvas(*dc);
  const POINT d = dc->toDevice(x, y);
  uint32_t v;
  if (!canvas.read(d.x, d.y, v) || !canvas.clip().contains(d.x + canvas.offset().x, d.y + canvas.offset().y))
    return CLR_INVALID;
  return ToColorref(v);
}

namespace {

// The reference path: every destination pixel sampled, combined and clipped on its own. Any
// depth, any scale; the fast path below must give exactly these pixels.
void StretchGeneric(Canvas& out, Canvas* in, POINT d0, int wDest, int hDest, POINT s0, int wSrc, int hSrc, uint8_t code,
                    uint32_t pattern) {
  // Only the destination pixels inside the clip are sampled, so the work and the memory are
  // bounded by the target's size whatever extents are asked for (INT_MIN included).
  const RECT clip = out.clipBox();
  const BlitAxis ax(d0.x, wDest, clip.left, clip.right), ay(d0.y, hDest, clip.top, clip.bottom);
  if (ax.empty() || ay.empty()) return;
  const int cw = static_cast<int>(ax.to - ax.from), ch = static_cast<int>(ay.to - ay.from);
  std::vector<uint32_t> source(static_cast<size_t>(cw) * static_cast<size_t>(ch), 0);
  if (in) {
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i) {
        const long long ri = ax.from + i, rj = ay.from + j;
        const long long di = wDest < 0 ? ax.size - 1 - ri : ri, dj = hDest < 0 ? ay.size - 1 - rj : rj;
        const long long si = s0.x + di * wSrc / ax.size, sj = s0.y + dj * hSrc / ay.size;
        uint32_t v = 0;
        if (si >= INT_MIN && si <= INT_MAX && sj >= INT_MIN && sj <= INT_MAX)
          in->read(static_cast<int>(si), static_cast<int>(sj), v);
        source[static_cast<size_t>(j) * static_cast<size_t>(cw) + static_cast<size_t>(i)] = v;
      }
  }
  const int left = static_cast<int>(ax.first + ax.from), top = static_cast<int>(ay.first + ay.from);
  // Pixel by pixel, each write clipped: simple and exact for the sizes that get blitted.
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) {
      const uint32_t s = source[static_cast<size_t>(j) * static_cast<size_t>(cw) + static_cast<size_t>(i)];
      out.span(top + j, left + i, left + i + 1, [&](uint32_t d) { return Rop3(code, pattern, s, d); });
    }
}

// 32-bit pixels on both sides: the source columns and rows are worked out once per call, the
// clip once per clip rectangle, and each row is combined in one pass (a plain copy for SRCCOPY
// at the same size). A blit whose source and destination share pixels reads a snapshot, as
// the reference path does.
bool StretchFast(Canvas& out, Canvas* in, POINT d0, int wDest, int hDest, POINT s0, int wSrc, int hSrc, uint8_t code,
                 uint32_t pattern) {
  if (GenericRaster() || !out.bits32() || (in && !in->bits32())) return false;
  // Its tables and snapshot go by the whole extent: extents no target has (INT_MIN among them)
  // take the reference path, which works only on what is visible.
  constexpr long long kMostPixels = 1LL << 24;
  if (wDest == INT_MIN || hDest == INT_MIN || static_cast<long long>(std::abs(wDest)) * std::abs(hDest) > kMostPixels)
    return false;
  const int aw = std::abs(wDest), ah = std::abs(hDest);
  const POINT o = out.offset();
  // The destination box in target pixels.
  const LONG left = (wDest < 0 ? d0.x + wDest : d0.x) + o.x, top = (hDest < 0 ? d0.y + hDest : d0.y) + o.y;
  const RECT box{left, top, left + aw, top + ah};
  const RECT clipBounds = out.clip().bounds();
  const RECT visible{std::max(box.left, clipBounds.left), std::max(box.top, clipBounds.top),
                     std::min(box.right, clipBounds.right), std::min(box.bottom, clipBounds.bottom)};
  if (visible.left >= visible.right || visible.top >= visible.bottom) return true;

  // Source column (target pixels of the source) of each destination column of the box, -1
  // where it falls outside the source's pixels (read as black).
  std::vector<int> cols, rows;
  const bool plain = in && wDest == wSrc && hDest == hSrc && wDest > 0 && hDest > 0;
  const POINT so = in ? in->offset() : POINT{0, 0};
  const int sw = in ? in->targetWidth() : 0, sh = in ? in->targetHeight() : 0;
  bool inside = plain && s0.x + so.x >= 0 && s0.y + so.y >= 0 && s0.x + so.x + aw <= sw && s0.y + so.y + ah <= sh;
  if (in && !inside) {
    cols.resize(static_cast<size_t>(aw));
    rows.resize(static_cast<size_t>(ah));
    for (int i = 0; i < aw; ++i) {
      const int di = wDest < 0 ? aw - 1 - i : i;
      const long long sx = s0.x + so.x + static_cast<long long>(di) * wSrc / aw;
      cols[static_cast<size_t>(i)] = sx >= 0 && sx < sw ? static_cast<int>(sx) : -1;
    }
    for (int j = 0; j < ah; ++j) {
      const int dj = hDest < 0 ? ah - 1 - j : j;
      const long long sy = s0.y + so.y + static_cast<long long>(dj) * hSrc / ah;
      rows[static_cast<size_t>(j)] = sy >= 0 && sy < sh ? static_cast<int>(sy) : -1;
    }
  }
  // Sharing pixels with the destination: the part of the source that is read, copied first.
  std::vector<uint32_t> snapshot;
  const bool shared = in && in->sameTarget(out);
  if (shared) {
    snapshot.resize(static_cast<size_t>(aw) * static_cast<size_t>(ah));
    for (int j = 0; j < ah; ++j) {
      uint32_t* to = snapshot.data() + static_cast<size_t>(j) * aw;
      if (inside) {
        std::copy_n(in->row32(s0.y + so.y + j) + s0.x + so.x, aw, to);
        continue;
      }
      const int sy = rows[static_cast<size_t>(j)];
      for (int i = 0; i < aw; ++i) {
        const int sx = cols[static_cast<size_t>(i)];
        to[i] = sy >= 0 && sx >= 0 ? in->row32(sy)[sx] : 0;
      }
    }
  }
  std::vector<uint32_t> line;
  if (in && !inside && !shared) line.resize(static_cast<size_t>(aw));
  for (const RECT& c : out.clip().rects()) {
    if (c.top >= visible.bottom) break;
    const LONG y0 = std::max(c.top, visible.top), y1 = std::min(c.bottom, visible.bottom);
    const LONG x0 = std::max(c.left, visible.left), x1 = std::min(c.right, visible.right);
    if (y0 >= y1 || x0 >= x1) continue;
    const int n = static_cast<int>(x1 - x0), i0 = static_cast<int>(x0 - box.left);
    if (code == 0xCC && (shared || inside)) {
      // A plain copy of rows that lie in memory already: all rows in one call.
      const int j0 = static_cast<int>(y0 - box.top);
      const uint32_t* src = shared ? snapshot.data() + static_cast<size_t>(j0) * aw + i0
                                   : in->row32(s0.y + so.y + j0) + s0.x + so.x + i0;
      const ptrdiff_t srcStep = shared ? static_cast<ptrdiff_t>(aw) : in->rowStep();
      CopyBox(out.row32(static_cast<int>(y0)) + x0, out.rowStep(), src, srcStep, n, static_cast<int>(y1 - y0));
      continue;
    }
    for (LONG y = y0; y < y1; ++y) {
      const int j = static_cast<int>(y - box.top);
      uint32_t* d = out.row32(static_cast<int>(y)) + x0;
      const uint32_t* src = nullptr;
      if (shared) {
        src = snapshot.data() + static_cast<size_t>(j) * aw + i0;
      } else if (inside) {
        src = in->row32(s0.y + so.y + j) + s0.x + so.x + i0;
      } else if (in) {
        const int sy = rows[static_cast<size_t>(j)];
        const uint32_t* srow = sy >= 0 ? in->row32(sy) : nullptr;
        for (int i = 0; i < n; ++i) {
          const int sx = cols[static_cast<size_t>(i0 + i)];
          line[static_cast<size_t>(i)] = srow && sx >= 0 ? srow[sx] : 0;
        }
        src = line.data();
      }
      Rop3Row(code, pattern, src, d, n);
    }
  }
  return true;
}

}  // namespace

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  RECT logical{x, y, SaturatedSum(x, w), SaturatedSum(y, h)};
  if (logical.left > logical.right) std::swap(logical.left, logical.right);
  if (logical.top > logical.bottom) std::swap(logical.top, logical.bottom);
  if (dc->recorder) {
    dc->recorder->patBlt(logical, rop);
    return TRUE;
  }
  Canvas canvas(*dc);
  if (!canvas.drawable()) return TRUE;
  COLORREF bc = 0;
  const bool hasBrush = BrushColor(*dc, static_cast<HBRUSH>(dc->state.brush), bc);
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  // A null brush leaves the pattern operations without a pattern: nothing is painted.
  const bool usesPattern = ((code >> 4) & 0x0F) != (code & 0x0F);
  if (usesPattern && !hasBrush) return TRUE;
  const uint32_t pattern = ToPixel(bc);
  const RECT r = dc->toDevice(logical);
  if (canvas.rows(r, [&](uint32_t* d, int n) { Rop3Row(code, pattern, nullptr, d, n); })) return TRUE;
  for (int yy = r.top; yy < r.bottom; ++yy)
    canvas.span(yy, r.left, r.right, [&](uint32_t d) { return Rop3(code, pattern, 0, d); });
  return TRUE;
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
  DeviceContext* dst = NeedDC(hdcDest);
  if (!dst) return FALSE;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  const bool usesSource = ((code >> 2) & 0x33) != (code & 0x33);
  DeviceContext* src = nullptr;
  if (usesSource) {
    src = NeedDC(hdcSrc);
    if (!src || src->recorder) return FALSE;
  }
  if (dst->recorder) {
    dst->recorder->patBlt(RECT{xDest, yDest, SaturatedSum(xDest, wDest), SaturatedSum(yDest, hDest)}, rop);
    return TRUE;
  }
  if (wDest == 0 || hDest == 0 || (usesSource && (wSrc == 0 || hSrc == 0))) return TRUE;
  Canvas out(*dst);
  if (!out.drawable()) return TRUE;
  COLORREF bc = 0;
  BrushColor(*dst, static_cast<HBRUSH>(dst->state.brush), bc);
  const uint32_t pattern = ToPixel(bc);
  const POINT d0 = dst->toDevice(xDest, yDest);
  // The source is read through a snapshot of its pixels so that a blit onto itself is sound.
  std::optional<Canvas> in;
  if (src) in.emplace(*src);
  Canvas* source = in ? &*in : nullptr;
  const POINT s0 = src ? src->toDevice(xSrc, ySrc) : POINT{0, 0};
  if (!StretchFast(out, source, d0, wDest, hDest, s0, wSrc, hSrc, code, pattern))
    StretchGeneric(out, source, d0, wDest, hDest, s0, wSrc, hSrc, code, pattern);
  return TRUE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI GdiFlush(void) {
  SettleAllBoxes();
  return TRUE;
}
