// A window's pixels as USER and the backends see them: 32-bit 0x00RRGGBB, top-down rows, the
// same layout as a 32-bpp BI_RGB DIB section, so both can be drawn by one rasterizer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

namespace win32 {

// A COLORREF (0x00BBGGRR) as a pixel, and back.
inline uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColorref(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

struct Surface {
  int width = 0, height = 0;
  // USER's own memory for the pixels, empty while they are lent (below).
  mutable std::vector<uint32_t> pixels;
  // The image the window system shows, when a backend has one of exactly this size and layout
  // and lends it: USER then paints straight into what is presented, and the pixels are held
  // once. Moving them between the two changes no pixel, so a backend that only presents the
  // surface may do it (lendTo, takeBack); the lender takes them back before its image goes.
  mutable uint32_t* lent = nullptr;

  void resize(int w, int h, uint32_t fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    lent = nullptr;
    pixels.assign(count(), fill);
  }
  size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  // Whether there are width x height pixels to read.
  bool whole() const { return lent || pixels.size() >= count(); }
  uint32_t* data() { return lent ? lent : pixels.data(); }
  const uint32_t* data() const { return lent ? lent : pixels.data(); }
  uint32_t* row(int y) { return data() + static_cast<size_t>(y) * static_cast<size_t>(width); }

  // The pixels move into `image` (width x height words, rows width apart) and stay there.
  void lendTo(uint32_t* image) const {
    if (lent == image) return;
    const uint32_t* from = lent ? lent : pixels.data();
    if (whole()) std::copy(from, from + count(), image);
    lent = image;
    std::vector<uint32_t>().swap(pixels);
  }
  // The pixels move back into memory of USER's own.
  void takeBack() const {
    if (!lent) return;
    pixels.assign(lent, lent + count());
    lent = nullptr;
  }
};

}  // namespace win32
