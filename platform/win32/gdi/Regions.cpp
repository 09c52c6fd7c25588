// HRGN objects and the clip region of device contexts.
#include "Canvas.h"
#include "wingdi_user.h"

using namespace win32;
using namespace win32::gdi;

namespace {

// Emptiness is tested first, so the rectangle count only has to tell one rectangle from several.
int Complexity(const Region& r) {
  if (r.empty()) return NULLREGION;
  return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts the edges in ascending order on each axis separately: (50, 10, 20, 40) becomes {20, 10, 50,
// 40}.
RECT Ordered(int l, int t, int r, int b) { return RECT{l < r ? l : r, t < b ? t : b, l < r ? r : l, t < b ? b : t}; }

// The clip of a DC in device coordinates as GetClipBox sees it: the app clip within what the
// DC can reach at all.
Region VisibleClip(DeviceContext& dc) {
  Canvas canvas(dc);
  Region r = canvas.clip();
  const POINT o = canvas.offset();
  // The canvas keeps its clip shifted by its offset; taking that off gives device coordinates.
  // With an offset of (30, 40), a left edge at 35 comes back as 5. Only the local copy moves.
  r.offset(-o.x, -o.y);
  return r;
}

// With no clip set, combining starts from what the DC can reach now, so an intersection or
// subtraction has an area to cut. SetAppClip then stores the outcome as a fixed region.
Region CurrentAppClip(DeviceContext& dc) {
  if (dc.state.hasClip) return dc.state.clip;
  return VisibleClip(dc);
}

// The region is stored whole, but the answer describes its visible part: a clip lying entirely
// outside the DC gives NULLREGION though the stored region is not empty.
int SetAppClip(DeviceContext& dc, Region r) {
  dc.state.hasClip = true;
  dc.state.clip = std::move(r);
  return Complexity(VisibleClip(dc));
}

}  // namespace

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto r = std::make_unique<RegionObject>();
  r->region = Region(Ordered(x1, y1, x2, y2));
  return ToHandle<HRGN>(Insert(std::move(r)));
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  RegionObject* dst = GetRegion(hrgnDst);
  RegionObject* a = GetRegion(hrgnSrc1);
  // RGN_COPY does not look at the second source; using the first in its place lets the check below
  // pass.
  RegionObject* b = iMode == RGN_COPY ? a : GetRegion(hrgnSrc2);
  if (!dst || !a || !b) {
    FailInvalidHandle();
    return ERROR;
  }
  // Working on a copy lets the destination also be one of the sources, and leaves it unchanged
  // when the mode is unknown.
  Region result = a->region;
  switch (iMode) {
    case RGN_AND: result.intersect(b->region); break;
    case RGN_OR: result.unite(b->region); break;
    case RGN_XOR: result.exclusiveOr(b->region); break;
    case RGN_DIFF: result.subtract(b->region); break;
    case RGN_COPY: break;
    default: FailInvalidParameter(); return ERROR;
  }
  dst->region = std::move(result);
  return Complexity(dst->region);
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
  RegionObject* r = GetRegion(hrgn);
  return r && r->region.contains(x, y);
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  RegionObject* r = GetRegion(hrgn);
  if (!r || !lprc) {
    FailInvalidHandle();
    return ERROR;
  }
  *lprc = r->region.bounds();
  return Complexity(r->region);
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
  RegionObject* r = GetRegion(hrgn);
  if (!r) {
    FailInvalidHandle();
    return ERROR;
  }
  // Moves the object's own region only; a DC that selected it earlier holds a copy and keeps its
  // clip.
  r->region.offset(x, y);
  return Complexity(r->region);
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  RegionObject* r = GetRegion(hrgn);
  if (!r || !FindDC(hdc)) {
    FailInvalidHandle();
    return FALSE;
  }
  // Stops at the first rectangle that fails, leaving those before it painted. An empty region
  // paints nothing and succeeds.
  for (const RECT& rc : r->region.rects())
    if (!FillRect(hdc, &rc, hbr)) return FALSE;
  return TRUE;
}

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    // Only RGN_COPY may reset the clip to the whole DC.
    if (mode != RGN_COPY) {
      FailInvalidParameter();
      return ERROR;
    }
    // The flag must go too: an empty clip with hasClip set would mean that nothing may be drawn.
    dc->state.hasClip = false;
    dc->state.clip = Region();
    return Complexity(VisibleClip(*dc));
  }
  RegionObject* r = GetRegion(hrgn);
  if (!r) {
    FailInvalidHandle();
    return ERROR;
  }
  // The region is copied: the caller may delete it right after selecting.
  Region clip = mode == RGN_COPY ? r->region : CurrentAppClip(*dc);
  switch (mode) {
    case RGN_COPY: break;
    case RGN_AND: clip.intersect(r->region); break;
    case RGN_OR: clip.unite(r->region); break;
    case RGN_XOR: clip.exclusiveOr(r->region); break;
    case RGN_DIFF: clip.subtract(r->region); break;
    // Returns before SetAppClip, so an unknown mode leaves the DC's clip as it was.
    default: FailInvalidParameter(); return ERROR;
  }
  return SetAppClip(*dc, std::move(clip));
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return ERROR;
  Region clip = CurrentAppClip(*dc);
  // The arguments are logical coordinates and the clip is in device ones, so the rectangle is
  // converted before the two meet.
  clip.intersect(Region(dc->toDevice(Ordered(left, top, right, bottom))));
  return SetAppClip(*dc, std::move(clip));
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return ERROR;
  Region clip = CurrentAppClip(*dc);
  // A hole can split the clip: taking {20, 20, 40, 40} out of a fully visible {0, 0, 100, 100}
  // leaves several rectangles, hence COMPLEXREGION.
  clip.subtract(Region(dc->toDevice(Ordered(left, top, right, bottom))));
  return SetAppClip(*dc, std::move(clip));
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !lprect) return ERROR;
  // The clip as drawing sees it, read where the canvas keeps it: nothing copied, and boxes the
  // DC holds back stay held (the clip does not depend on the pixels).
  const Canvas canvas(*dc, false);
  const Region& visible = canvas.clip();
  if (visible.empty()) {
    *lprect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  RECT b = canvas.clipBox();
  // In logical coordinates.
  const POINT d = dc->toDevice(0, 0);
  b.left -= d.x;
  b.right -= d.x;
  b.top -= d.y;
  b.bottom -= d.y;
  *lprect = b;
  return Complexity(visible);
}
