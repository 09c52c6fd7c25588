// Where a device context's output lands: the pixels of its bitmap or window surface, the
// translation from device coordinates to those pixels, and the clip that bounds every write.
// All drawing operations come down to spans and pixels through this class.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "DeviceContext.h"
#include "gdi/RasterPaths.h"

namespace win32::gdi {

using win32::ToColorref;
using win32::ToPixel;

// A ternary raster operation (the high word's low byte of a ROP code) on 24-bit values.
uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
// A binary raster operation (R2_*) of pen and destination.
uint32_t Rop2(int code, uint32_t pen, uint32_t dest);
// dest[i] = Rop3(code, pattern, source[i], dest[i]) for n pixels, the common codes without a
// truth-table walk per pixel; a null source reads as black.
void Rop3Row(uint8_t code, uint32_t pattern, const uint32_t* source, uint32_t* dest, int n);
// dest[0 .. n) = pixel.
void FillRow(uint32_t* dest, int n, uint32_t pixel);
// `rows` rows of n pixels, `step` pixels apart, all set to pixel; narrow boxes cost about what
// wide ones do per pixel.
void FillBox(uint32_t* dest, ptrdiff_t step, int n, int rows, uint32_t pixel);
// How a clipped piece of a one-pixel outlined box is painted, row by row: the first
// edgeRowsAbove and the last edgeRowsBelow rows are edge rows (the box's top and bottom sides),
// the others have `inner` in [innerBegin, innerEnd) and the edge colour in their first and last
// pixel where the piece holds the box's left and right sides.
struct FrameRows {
  uint32_t edge = 0, inner = 0;
  int edgeRowsAbove = 0, edgeRowsBelow = 0;
  int innerBegin = 0, innerEnd = 0;
  bool leftEdge = false, rightEdge = false;
};
void FrameBox(uint32_t* dest, ptrdiff_t step, int n, int rows, const FrameRows& frame);
// Rows of n pixels copied from source to dest (which do not overlap), without the top byte.
void CopyBox(uint32_t* dest, ptrdiff_t destStep, const uint32_t* source, ptrdiff_t sourceStep, int n, int rows);

namespace detail {
extern bool genericRaster;
}
inline bool GenericRaster() { return detail::genericRaster; }

// One axis of a blit: it starts at device coordinate `start` and covers |size| pixels, towards
// lower coordinates when size is negative (a mirrored blit). [from, to) is the part, counted
// from the first pixel, that falls inside [lo, hi): only those pixels are worth any work.
struct BlitAxis {
  long long first = 0, size = 0;
  long long from = 0, to = 0;
  BlitAxis(int start, int size_, long long lo, long long hi) {
    size = size_ < 0 ? -static_cast<long long>(size_) : size_;
    first = size_ < 0 ? static_cast<long long>(start) + size_ : start;
    from = std::clamp(lo - first, 0LL, size);
    to = std::clamp(hi - first, 0LL, size);
  }
  bool empty() const { return from >= to; }
};

class Canvas {
 public:
  // Boxes the target bitmap holds back (BoxBatch.h) are written first, unless `settle` is
  // false: a caller that may hold its own box too settles when it finds it cannot.
  explicit Canvas(DeviceContext& dc, bool settle = true);
  bool drawable() const { return ok_; }
  void settle() const;
  // Writes f(old) into the pixels [x0, x1) of row y (device coordinates), clipped.
  template <class F>
  void span(int y, int x0, int x1, F&& f);
  void fill(int y, int x0, int x1, uint32_t pixel);
  // The rectangle [left, right) x [top, bottom) in device coordinates, clip rectangle by clip
  // rectangle.
  void fillRect(const RECT& r, uint32_t pixel);
  // Calls op(pixels, n) for each clipped run of the rectangle (device coordinates), row by
  // row; false, with nothing done, where the pixels are not plain 32-bit words (or the fast
  // paths are off) and the caller must go pixel by pixel.
  template <class Op>
  bool rows(const RECT& r, Op&& op);
  // The pixels (x, y0) .. (x, y1 - 1) in the pen's raster operation.
  void column(int x, int y0, int y1, uint32_t pixel);
  // The box r (device coordinates) with a one-pixel outline in `edge` and the inside in
  // `inner`, in one pass over its rows; false, with nothing done, where the pixels are not plain
  // 32-bit words, the pen does not simply copy, or the box is thinner than two pixels.
  bool framedBox(const RECT& r, uint32_t edge, uint32_t inner);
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
  const Region& clip() const { return *clip_; }
  POINT offset() const { return offset_; }
  // Rows of 32-bit pixels that may be written as such (window surfaces, 32-bpp bitmaps).
  bool bits32() const { return ok_ && bits32_; }
  // Row ty of the target (target coordinates, not device ones); only where bits32().
  uint32_t* row32(int ty) const {
    return surface_ ? surface_->row(ty) : reinterpret_cast<uint32_t*>(bitmap_->rowPtr(ty));
  }
  // How far (in pixels) row ty + 1 lies from row ty; only where bits32().
  ptrdiff_t rowStep() const {
    if (surface_) return surface_->width;
    const auto step = static_cast<ptrdiff_t>(bitmap_->stride / 4);
    return bitmap_->topDown ? step : -step;
  }
  Bitmap* bitmap() const { return bitmap_; }
  int rop2() const { return rop2_; }
  int targetWidth() const { return surface_ ? surface_->width : bitmap_ ? bitmap_->width : 0; }
  int targetHeight() const { return surface_ ? surface_->height : bitmap_ ? bitmap_->height : 0; }
  // Whether two canvases draw into the same pixels.
  bool sameTarget(const Canvas& other) const {
    return (surface_ && surface_ == other.surface_) || (bitmap_ && bitmap_ == other.bitmap_);
  }

 private:
  uint32_t get(int tx, int ty) const;
  void put(int tx, int ty, uint32_t pixel);
  bool ok_ = false;
  bool bits32_ = false;
  int rop2_ = R2_COPYPEN;
  POINT offset_{0, 0};             // device -> target pixels
  const Region* clip_ = &noClip_;  // target pixels; the DC's cached clip, valid for one call
  static inline const Region noClip_{};
  RECT box_{0, 0, 0, 0};  // the clip's bounds
  Surface* surface_ = nullptr;
  Bitmap* bitmap_ = nullptr;
};

template <class F>
void Canvas::span(int y, int x0, int x1, F&& f) {
  if (!ok_ || x0 >= x1) return;
  const int ty = y + offset_.y;
  // Rows outside the clip altogether are the common case of a big shape: answered at once.
  if (ty < box_.top || ty >= box_.bottom) return;
  for (const RECT& r : clip_->rects()) {
    if (ty < r.top) break;
    if (ty >= r.bottom) continue;
    const int a = std::max<int>(x0 + offset_.x, r.left), b = std::min<int>(x1 + offset_.x, r.right);
    if (a >= b) continue;
    if (surface_) {
      uint32_t* row = surface_->row(ty);
      for (int x = a; x < b; ++x) row[x] = f(row[x]) & 0x00FFFFFF;
    } else if (bits32_) {
      auto* row = reinterpret_cast<uint32_t*>(bitmap_->rowPtr(ty));
      for (int x = a; x < b; ++x) row[x] = f(row[x] & 0x00FFFFFF) & 0x00FFFFFF;
    } else {
      for (int x = a; x < b; ++x) put(x, ty, f(get(x, ty)));
    }
  }
}

template <class Op>
bool Canvas::rows(const RECT& r, Op&& op) {
  if (!ok_) return true;
  if (!bits32_ || GenericRaster()) return false;
  const LONG left = r.left + offset_.x, right = r.right + offset_.x;
  const LONG top = r.top + offset_.y, bottom = r.bottom + offset_.y;
  if (left >= right || top >= bottom) return true;
  for (const RECT& c : clip_->rects()) {
    if (c.top >= bottom) break;
    const LONG y0 = std::max(c.top, top), y1 = std::min(c.bottom, bottom);
    const LONG x0 = std::max(c.left, left), x1 = std::min(c.right, right);
    if (y0 >= y1 || x0 >= x1) continue;
    for (LONG y = y0; y < y1; ++y) op(row32(static_cast<int>(y)) + x0, static_cast<int>(x1 - x0));
  }
  return true;
}

inline void Canvas::fill(int y, int x0, int x1, uint32_t pixel) {
  if (!ok_ || x0 >= x1) return;
  if (!bits32_ || GenericRaster()) {
    span(y, x0, x1, [pixel](uint32_t) { return pixel; });
    return;
  }
  const int ty = y + offset_.y;
  pixel &= 0x00FFFFFF;
  for (const RECT& r : clip_->rects()) {
    if (ty < r.top) break;
    if (ty >= r.bottom) continue;
    const int a = std::max<int>(x0 + offset_.x, r.left), b = std::min<int>(x1 + offset_.x, r.right);
    if (a < b) FillRow(row32(ty) + a, b - a, pixel);
  }
}

}  // namespace win32::gdi
