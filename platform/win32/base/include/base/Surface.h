// A window's pixels as USER and the backends see them: 32-bit 0x00RRGGBB, top-down rows, the
// same layout as a 32-bpp BI_RGB DIB section, so both can be drawn by one rasterizer.
#pragma once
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
  std::vector<uint32_t> pixels;

  void resize(int w, int h, uint32_t fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  }
  uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};

}  // namespace win32
