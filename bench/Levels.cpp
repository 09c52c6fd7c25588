// The control's own level writes (Scenarios.h), built as the raster kernels are: optimised
// and vectorised whatever the build type, with AVX2 where the processor has it, so that the
// floor is as fast as such a loop can be.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Scenarios.h"

#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define VARNEL_LEVELS_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VARNEL_LEVELS_KERNEL
#endif

namespace bench {

namespace {

VARNEL_LEVELS_KERNEL void FillRows(uint32_t* first, size_t stride, int width, int rows, uint32_t colour) {
  for (int y = 0; y < rows; ++y) std::fill_n(first + static_cast<size_t>(y) * stride, width, colour);
}

}  // namespace

void WriteLevels(const LevelsOf& levels) {
  const int w = levels.client.cx, h = levels.client.cy;
  if (w <= 0 || h <= 0) return;
  static std::vector<uint32_t> pixels;
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  uint32_t colour = 0x00404040;
  auto level = [&](RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, w);
    r.bottom = std::min<LONG>(r.bottom, h);
    if (r.right > r.left && r.bottom > r.top)
      FillRows(pixels.data() + static_cast<size_t>(r.top) * static_cast<size_t>(w) + r.left, static_cast<size_t>(w),
               static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), colour);
    colour += 0x000A0A0A;
  };
  auto empty = [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; };
  RECT r{0, 0, w, h};
  level(r);
  ::InflateRect(&r, -1, -1);
  if (!empty(r)) level(r);
  for (levels.vertical ? ::InflateRect(&r, -1, 0) : ::InflateRect(&r, 0, -1); !empty(r);
       levels.vertical ? ::InflateRect(&r, -1, 0) : ::InflateRect(&r, 0, -1))
    level(r);
  for (RECT t = levels.thumb; !empty(t); ::InflateRect(&t, -1, -1)) level(t);
  asm volatile("" : : "r"(pixels.data()) : "memory");
}

}  // namespace bench
