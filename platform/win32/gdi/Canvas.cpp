/*
 * Binds a device context to the pixels it draws on and carries out rectangles, outlined boxes,
 * columns and single-pixel access there. The constructor picks a window surface or a memory
 * bitmap, writes out boxes still held for that bitmap unless told not to, and takes the clip from
 * a cache in the DC. Drawing calls then add the offset to reach target pixels and cut the shape
 * against each clip rectangle. Plain 32-bit targets are written as whole words; other layouts go
 * pixel by pixel through get and put, which convert to and from 0x00RRGGBB.
 */
#include "Canvas.h"

#include "BoxBatch.h"

#include <algorithm>
#include <cstring>

namespace win32::gdi {

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  // The code is the truth table of (pattern, source, destination): bit (P<<2 | S<<1 | D).
  uint32_t out = 0;
  // Each set bit adds the pixels' bits where pattern, source and destination match that row of the
  // table. Code 0xCC has bits 2, 3, 6 and 7, the rows with S = 1, so the result is the source. The
  // final mask drops the top byte that the complements fill with ones.
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1u << i))) continue;
    const uint32_t mp = (i & 4) ? p : ~p, ms = (i & 2) ? s : ~s, md = (i & 1) ? d : ~d;
    out |= mp & ms & md;
  }
  return out & 0x00FFFFFF;
}

uint32_t Rop2(int code, uint32_t p, uint32_t d) {
  // R2 codes minus one are the truth table of (pen, destination): bit (P<<1 | D).
  const unsigned t = static_cast<unsigned>(code - 1) & 0xF;
  // R2_COPYPEN is 13, so t is 12 (binary 1100): (p & d) | (p & ~d) gives p whatever the
  // destination holds.
  uint32_t out = 0;
  if (t & 8) out |= p & d;
  if (t & 4) out |= p & ~d;
  if (t & 2) out |= ~p & d;
  if (t & 1) out |= ~p & ~d;
  return out & 0x00FFFFFF;
}

namespace detail {
bool genericRaster = false;
}

// The flag is global and read at each drawing call, so it also affects canvases that already
// exist; bits32() does not reflect it.
void SetGenericRasterOnly(bool generic) { detail::genericRaster = generic; }
bool GenericRasterOnly() { return detail::genericRaster; }

Canvas::Canvas(DeviceContext& dc, bool settle) {
  rop2_ = dc.state.rop2;
  const void* target = nullptr;
  int width = 0, height = 0;
  if (dc.kind == Kind::DC && dc.surface) {
    surface_ = dc.surface;
    offset_ = dc.origin;
    target = surface_;
    width = surface_->width;
    height = surface_->height;
  } else if (dc.kind == Kind::MemDC) {
    bitmap_ = dc.state.bitmapObject;
    // Returning here or in the last branch leaves ok_ false, which turns the drawing calls into
    // no-ops and makes read fail.
    if (!bitmap_ || bitmap_->bits.empty()) return;
    if (settle) SettleBitmap(bitmap_);
    target = bitmap_;
    width = bitmap_->width;
    height = bitmap_->height;
  } else {
    return;
  }
  // A 32-bit bitmap with its own channel layout is left out: its words must pass through the masks
  // in get and put.
  if (bitmap_ && bitmap_->bpp == 32 && !bitmap_->ownLayout32) bits32_ = true;
  if (surface_) bits32_ = true;
  DeviceContext::ClipCache& c = dc.clipCache;
  // The cached clip is reused only if everything it was built from is unchanged. Region
  // comparisons come last and are skipped where that region plays no part.
  const bool same = c.valid && c.target == target && c.width == width && c.height == height &&
                    c.offset.x == offset_.x && c.offset.y == offset_.y && c.hasClip == dc.state.hasClip &&
                    (!surface_ || c.surfaceClip == dc.surfaceClip) && (!c.hasClip || c.appClip == dc.state.clip);
  if (!same) {
    c.valid = true;
    c.target = target;
    c.width = width;
    c.height = height;
    c.offset = offset_;
    c.hasClip = dc.state.hasClip;
    c.surfaceClip = surface_ ? dc.surfaceClip : Region();
    c.appClip = c.hasClip ? dc.state.clip : Region();
    const Region bounds(RECT{0, 0, width, height});
    c.clip = surface_ ? dc.surfaceClip : bounds;
    if (surface_) c.clip.intersect(bounds);
    if (c.hasClip) {
      // The application's clip is in device coordinates, so a copy is shifted to target pixels and
      // the DC's own region stays as it was.
      Region app = dc.state.clip;
      app.offset(offset_.x, offset_.y);
      c.clip.intersect(app);
    }
    c.bounds = c.clip.bounds();
  }
  // This points into the DC's cache, so another Canvas made on the same DC with a different clip
  // or target changes the region under this one.
  clip_ = &c.clip;
  box_ = c.bounds;
  ok_ = true;
}

void Canvas::settle() const { SettleBitmap(bitmap_); }

void Canvas::fillRect(const RECT& whole, uint32_t pixel) {
  if (!ok_) return;
  // Only what the clip can show: a rectangle out to the ends of int costs no more than that.
  const RECT box = clipBox();
  // Clamping happens in device coordinates, before the offset is added below, so a right edge at
  // INT_MAX cannot overflow the sum.
  const RECT r{std::max(whole.left, box.left), std::max(whole.top, box.top), std::min(whole.right, box.right),
               std::min(whole.bottom, box.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (!bits32_ || GenericRaster()) {
    for (int y = r.top; y < r.bottom; ++y) fill(y, r.left, r.right, pixel);
    return;
  }
  pixel &= 0x00FFFFFF;
  const LONG left = r.left + offset_.x, right = r.right + offset_.x;
  const LONG top = r.top + offset_.y, bottom = r.bottom + offset_.y;
  for (const RECT& c : clip_->rects()) {
    // Stopping here relies on the clip rectangles being ordered by top.
    if (c.top >= bottom) break;
    const LONG y0 = std::max(c.top, top), y1 = std::min(c.bottom, bottom);
    const LONG x0 = std::max(c.left, left), x1 = std::min(c.right, right);
    if (y0 >= y1 || x0 >= x1) continue;
    FillBox(row32(static_cast<int>(y0)) + x0, rowStep(), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), pixel);
  }
}

bool Canvas::framedBox(const RECT& r, uint32_t edge, uint32_t inner) {
  // With no target there is nothing to paint, so the answer is true and the caller does not fall
  // back to another way of drawing.
  if (!ok_) return true;
  if (!bits32_ || rop2_ != R2_COPYPEN || GenericRaster()) return false;
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return false;
  FrameRows f;
  f.edge = edge & 0x00FFFFFF;
  f.inner = inner & 0x00FFFFFF;
  const LONG left = r.left + offset_.x, right = r.right + offset_.x;
  const LONG top = r.top + offset_.y, bottom = r.bottom + offset_.y;
  for (const RECT& c : clip_->rects()) {
    if (c.top >= bottom) break;
    const LONG y0 = std::max(c.top, top), y1 = std::min(c.bottom, bottom);
    const LONG x0 = std::max(c.left, left), x1 = std::min(c.right, right);
    if (y0 >= y1 || x0 >= x1) continue;
    // Only a piece that reaches a side of the whole box paints that side. For a box from x = 10 to
    // 20 and a piece from 10 to 15, leftEdge is true, rightEdge false and the inner run is [1, 5);
    // a piece starting at 12 has innerBegin 0.
    f.edgeRowsAbove = y0 == top ? 1 : 0;
    f.edgeRowsBelow = y1 == bottom ? 1 : 0;
    f.leftEdge = x0 == left;
    f.rightEdge = x1 == right;
    f.innerBegin = static_cast<int>(std::max(x0, left + 1) - x0);
    f.innerEnd = static_cast<int>(std::min(x1, right - 1) - x0);
    FrameBox(row32(static_cast<int>(y0)) + x0, rowStep(), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), f);
  }
  return true;
}

void Canvas::column(int x, int y0, int y1, uint32_t pixel) {
  if (!ok_ || y0 >= y1) return;
  // The direct path below overwrites pixels, so any other raster operation goes through penSpan
  // one row at a time.
  if (!bits32_ || rop2_ != R2_COPYPEN || GenericRaster()) {
    for (int y = y0; y < y1; ++y) penSpan(y, x, x + 1, pixel);
    return;
  }
  pixel &= 0x00FFFFFF;
  const LONG tx = x + offset_.x, top = y0 + offset_.y, bottom = y1 + offset_.y;
  for (const RECT& c : clip_->rects()) {
    if (c.top >= bottom) break;
    if (tx < c.left || tx >= c.right) continue;
    const LONG a = std::max(c.top, top), b = std::min(c.bottom, bottom);
    if (a >= b) continue;
    uint32_t* p = row32(static_cast<int>(a)) + tx;
    const ptrdiff_t step = rowStep();
    for (LONG y = a; y < b; ++y, p += step) *p = pixel;
  }
}

RECT Canvas::clipBox() const {
  RECT b = box_;  // the clip's bounds, worked out with it
  // An empty clip has its bounds returned without the offset taken off.
  if (clip_->empty()) return b;
  b.left -= offset_.x;
  b.right -= offset_.x;
  b.top -= offset_.y;
  b.bottom -= offset_.y;
  return b;
}

bool Canvas::read(int x, int y, uint32_t& pixel) const {
  if (!ok_) return false;
  const int tx = x + offset_.x, ty = y + offset_.y;
  const int w = surface_ ? surface_->width : bitmap_->width, h = surface_ ? surface_->height : bitmap_->height;
  if (tx < 0 || ty < 0 || tx >= w || ty >= h) return false;
  pixel = surface_ ? surface_->row(ty)[tx] & 0x00FFFFFF : get(tx, ty);
  return true;
}

// Takes target coordinates and does no bounds check; callers must have clipped already.
uint32_t Canvas::get(int tx, int ty) const {
  const uint8_t* row = bitmap_->rowPtr(ty);
  switch (bitmap_->bpp) {
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + 4 * tx, 4);
      return bitmap_->ownLayout32 ? bitmap_->masks.toRgb(v) : v & 0x00FFFFFF;
    }
    case 24: {
      const uint8_t* p = row + 3 * tx;
      return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    case 16: {
      const uint8_t* p = row + 2 * tx;
      return bitmap_->masks.toRgb(p[0] | (uint32_t{p[1]} << 8));
    }
    default: {
      const int bpp = bitmap_->bpp;
      // Pixels are packed from the high bits down. At 4 bpp, tx = 3 gives bit 12: byte 1, shift 0,
      // the low nibble. An index past the palette's end reads as black.
      const int bit = tx * bpp;
      const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
      if (index >= bitmap_->palette.size()) return 0;
      const RGBQUAD& q = bitmap_->palette[index];
      return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
    }
  }
}

void Canvas::put(int tx, int ty, uint32_t pixel) {
  uint8_t* row = bitmap_->rowPtr(ty);
  switch (bitmap_->bpp) {
    case 32: {
      pixel = bitmap_->ownLayout32 ? bitmap_->masks.fromRgb(pixel) : pixel & 0x00FFFFFF;
      std::memcpy(row + 4 * tx, &pixel, 4);
      return;
    }
    case 24: {
      uint8_t* p = row + 3 * tx;
      p[0] = pixel & 0xFF;
      p[1] = (pixel >> 8) & 0xFF;
      p[2] = (pixel >> 16) & 0xFF;
      return;
    }
    case 16: {
      const uint32_t v = bitmap_->masks.fromRgb(pixel);
      row[2 * tx] = v & 0xFF;
      row[2 * tx + 1] = (v >> 8) & 0xFF;
      return;
    }
    default: {
      // Palette bitmaps take the nearest colour of their table.
      unsigned best = 0;
      // Minus one marks that no entry has been tried. The strict comparison keeps the first of
      // equally near colours, and an empty palette leaves index 0.
      long bestDistance = -1;
      for (unsigned i = 0; i < bitmap_->palette.size(); ++i) {
        const RGBQUAD& q = bitmap_->palette[i];
        const long dr = long(q.rgbRed) - long((pixel >> 16) & 0xFF), dg = long(q.rgbGreen) - long((pixel >> 8) & 0xFF),
                   db = long(q.rgbBlue) - long(pixel & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
          bestDistance = distance;
          best = i;
        }
      }
      const int bpp = bitmap_->bpp;
      const int bit = tx * bpp, shift = 8 - bpp - bit % 8;
      // Neighbouring pixels in the byte must survive: at 4 bpp, tx = 2 gives shift 4 and mask
      // 0xF0, so the low nibble is kept.
      const unsigned mask = ((1u << bpp) - 1) << shift;
      row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((best << shift) & mask));
      return;
    }
  }
}

}  // namespace win32::gdi
