#include "Canvas.h"

#include <algorithm>
#include <cstring>

namespace win32::gdi {

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  // The code is the truth table of (pattern, source, destination): bit (P<<2 | S<<1 | D).
  uint32_t out = 0;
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
  uint32_t out = 0;
  if (t & 8) out |= p & d;
  if (t & 4) out |= p & ~d;
  if (t & 2) out |= ~p & d;
  if (t & 1) out |= ~p & ~d;
  return out & 0x00FFFFFF;
}

Canvas::Canvas(DeviceContext& dc) {
  rop2_ = dc.state.rop2;
  RECT bounds{0, 0, 0, 0};
  if (dc.kind == Kind::DC && dc.surface) {
    surface_ = dc.surface;
    offset_ = dc.origin;
    bounds = RECT{0, 0, surface_->width, surface_->height};
    clip_ = dc.surfaceClip;
    clip_.intersect(Region(bounds));
  } else if (dc.kind == Kind::MemDC) {
    bitmap_ = GetBitmap(dc.state.bitmap);
    if (!bitmap_ || bitmap_->bits.empty()) return;
    bounds = RECT{0, 0, bitmap_->width, bitmap_->height};
    clip_ = Region(bounds);
  } else {
    return;
  }
  if (dc.state.hasClip) {
    Region app = dc.state.clip;
    app.offset(offset_.x, offset_.y);
    clip_.intersect(app);
  }
  ok_ = true;
}

RECT Canvas::clipBox() const {
  RECT b = clip_.bounds();
  if (clip_.empty()) return b;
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

uint32_t Canvas::get(int tx, int ty) const {
  const uint8_t* row = bitmap_->rowPtr(ty);
  switch (bitmap_->bpp) {
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + 4 * tx, 4);
      return v & 0x00FFFFFF;
    }
    case 24: {
      const uint8_t* p = row + 3 * tx;
      return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    default: {
      const int bpp = bitmap_->bpp;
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
      pixel &= 0x00FFFFFF;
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
    default: {
      // Palette bitmaps take the nearest colour of their table.
      unsigned best = 0;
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
      const unsigned mask = ((1u << bpp) - 1) << shift;
      row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((best << shift) & mask));
      return;
    }
  }
}

}  // namespace win32::gdi
