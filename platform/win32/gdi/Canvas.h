// Where a device context's output lands: the pixels of its bitmap or window surface, the
// translation from device coordinates to those pixels, and the clip that bounds every write.
// All drawing operations come down to spans and pixels through this class.
#pragma once
#include <algorithm>
#include <cstdint>

#include "DeviceContext.h"

namespace win32::gdi {

using win32::ToColorref;
using win32::ToPixel;

// A ternary raster operation (the high word's low byte of a ROP code) on 24-bit values.
uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
// A binary raster operation (R2_*) of pen and destination.
uint32_t Rop2(int code, uint32_t pen, uint32_t dest);

class Canvas {
 public:
  explicit Canvas(DeviceContext& dc);
  bool drawable() const { return ok_; }
  // Writes f(old) into the pixels [x0, x1) of row y (device coordinates), clipped.
  template <class F>
  void span(int y, int x0, int x1, F&& f);
  void fill(int y, int x0, int x1, uint32_t pixel) {
    span(y, x0, x1, [pixel](uint32_t) { return pixel; });
  }
  void plot(int x, int y, uint32_t pixel) { fill(y, x, x + 1, pixel); }
  // Paints with the DC's binary raster operation (pens).
  void penSpan(int y, int x0, int x1, uint32_t pixel) {
    if (rop2_ == R2_COPYPEN) fill(y, x0, x1, pixel);
    else span(y, x0, x1, [this, pixel](uint32_t d) { return Rop2(rop2_, pixel, d); });
  }
  // Reads a pixel in device coordinates; false outside the pixels (the clip does not matter).
  bool read(int x, int y, uint32_t& pixel) const;
  // The clip's bounding box in device coordinates.
  RECT clipBox() const;
  const Region& clip() const { return clip_; }
  POINT offset() const { return offset_; }

 private:
  uint32_t get(int tx, int ty) const;
  void put(int tx, int ty, uint32_t pixel);
  bool ok_ = false;
  int rop2_ = R2_COPYPEN;
  POINT offset_{0, 0};  // device -> target pixels
  Region clip_;         // target pixels
  Surface* surface_ = nullptr;
  Bitmap* bitmap_ = nullptr;
};

template <class F>
void Canvas::span(int y, int x0, int x1, F&& f) {
  if (!ok_ || x0 >= x1) return;
  const int ty = y + offset_.y;
  for (const RECT& r : clip_.rects()) {
    if (ty < r.top) break;
    if (ty >= r.bottom) continue;
    const int a = std::max<int>(x0 + offset_.x, r.left), b = std::min<int>(x1 + offset_.x, r.right);
    if (a >= b) continue;
    if (surface_) {
      uint32_t* row = surface_->row(ty);
      for (int x = a; x < b; ++x) row[x] = f(row[x]) & 0x00FFFFFF;
    } else if (bitmap_->bpp == 32) {
      auto* row = reinterpret_cast<uint32_t*>(bitmap_->rowPtr(ty));
      for (int x = a; x < b; ++x) row[x] = f(row[x] & 0x00FFFFFF) & 0x00FFFFFF;
    } else {
      for (int x = a; x < b; ++x) put(x, ty, f(get(x, ty)));
    }
  }
}

}  // namespace win32::gdi
