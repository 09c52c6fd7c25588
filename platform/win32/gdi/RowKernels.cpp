// The inner loops of the raster: one row of pixels at a time. Built with the compiler's loop
// vectoriser on (see CMakeLists.txt), since nearly all the time of a repaint is spent here.
#include <algorithm>
#include <cstring>

#include "Canvas.h"

// Where the processor has AVX2, the loops store 32 bytes at a time; the choice is made once,
// when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define VARNEL_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VARNEL_ROW_KERNEL
#endif

namespace win32::gdi {

VARNEL_ROW_KERNEL void FillRow(uint32_t* d, int n, uint32_t pixel) { std::fill_n(d, n, pixel); }

namespace {

// A short run in whole vector stores, the last one overlapping the one before: a row of a
// narrow box costs two or three stores instead of a loop per pixel. The lanes are filled once
// per box, outside the row loop.
#if defined(__GNUC__)
using Lanes8 = uint32_t __attribute__((vector_size(32)));
using Lanes4 = uint32_t __attribute__((vector_size(16)));

struct Run {
  Lanes8 wide;
  Lanes4 narrow;
  uint32_t pixel;
  explicit Run(uint32_t p) : pixel(p) {
    for (int k = 0; k < 8; ++k) wide[k] = p;
    for (int k = 0; k < 4; ++k) narrow[k] = p;
  }
  void operator()(uint32_t* d, int n) const {
    if (n >= 8) {
      int i = 0;
      for (; i + 8 <= n; i += 8) std::memcpy(d + i, &wide, sizeof wide);
      if (i < n) std::memcpy(d + n - 8, &wide, sizeof wide);
    } else if (n >= 4) {
      std::memcpy(d, &narrow, sizeof narrow);
      std::memcpy(d + n - 4, &narrow, sizeof narrow);
    } else {
      for (int i = 0; i < n; ++i) d[i] = pixel;
    }
  }
};
#else
struct Run {
  uint32_t pixel;
  explicit Run(uint32_t p) : pixel(p) {}
  void operator()(uint32_t* d, int n) const { std::fill_n(d, n, pixel); }
};
#endif

}  // namespace

VARNEL_ROW_KERNEL void FillBox(uint32_t* d, ptrdiff_t step, int n, int rows, uint32_t pixel) {
  if (n <= 0) return;
  // Wide rows are the plain fill's; narrow ones go row after row without a call between them.
  if (n > 64) {
    for (int y = 0; y < rows; ++y, d += step) std::fill_n(d, n, pixel);
    return;
  }
  const Run run(pixel);
  for (int y = 0; y < rows; ++y, d += step) run(d, n);
}

VARNEL_ROW_KERNEL void CopyBox(uint32_t* d, ptrdiff_t dStep, const uint32_t* s, ptrdiff_t sStep, int n, int rows) {
  constexpr uint32_t M = 0x00FFFFFF;
  if (n <= 0) return;
#if defined(__GNUC__)
  if (n >= 8 && n <= 64) {
    // Narrow rows in whole vectors, the last overlapping the one before (the same values again).
    Lanes8 mask;
    for (int k = 0; k < 8; ++k) mask[k] = M;
    for (int y = 0; y < rows; ++y, d += dStep, s += sStep) {
      Lanes8 v;
      int i = 0;
      for (; i + 8 <= n; i += 8) {
        std::memcpy(&v, s + i, sizeof v);
        v &= mask;
        std::memcpy(d + i, &v, sizeof v);
      }
      if (i < n) {
        std::memcpy(&v, s + n - 8, sizeof v);
        v &= mask;
        std::memcpy(d + n - 8, &v, sizeof v);
      }
    }
    return;
  }
#endif
  for (int y = 0; y < rows; ++y, d += dStep, s += sStep)
    for (int i = 0; i < n; ++i) d[i] = s[i] & M;
}

VARNEL_ROW_KERNEL void FrameBox(uint32_t* d, ptrdiff_t step, int n, int rows, const FrameRows& frame) {
  if (n <= 0) return;
  // A copy: the stores below must not make the compiler read the frame again for every row.
  const FrameRows f = frame;
  const Run edge(f.edge), inner(f.inner);
  const int innerN = f.innerEnd - f.innerBegin;
  const int firstInner = std::min(f.edgeRowsAbove, rows), endInner = std::max(firstInner, rows - f.edgeRowsBelow);
  int y = 0;
  for (; y < firstInner; ++y, d += step) edge(d, n);
#if defined(__GNUC__)
  if (n >= 4 && n <= 64) {
    // Every middle row is the same: made once, then copied in whole vectors, edges and all.
    alignas(32) uint32_t pattern[64];
    std::fill_n(pattern, n, f.edge);
    if (innerN > 0) std::fill_n(pattern + f.innerBegin, innerN, f.inner);
    if (n >= 8) {
      for (; y < endInner; ++y, d += step) {
        Lanes8 v;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
          std::memcpy(&v, pattern + i, sizeof v);
          std::memcpy(d + i, &v, sizeof v);
        }
        if (i < n) {
          std::memcpy(&v, pattern + n - 8, sizeof v);
          std::memcpy(d + n - 8, &v, sizeof v);
        }
      }
    } else {
      Lanes4 head, tail;
      std::memcpy(&head, pattern, sizeof head);
      std::memcpy(&tail, pattern + n - 4, sizeof tail);
      for (; y < endInner; ++y, d += step) {
        std::memcpy(d, &head, sizeof head);
        std::memcpy(d + n - 4, &tail, sizeof tail);
      }
    }
  }
#endif
  for (; y < endInner; ++y, d += step) {
    if (innerN > 0) inner(d + f.innerBegin, innerN);
    if (f.leftEdge) d[0] = f.edge;
    if (f.rightEdge) d[n - 1] = f.edge;
  }
  for (; y < rows; ++y, d += step) edge(d, n);
}

VARNEL_ROW_KERNEL void Rop3Row(uint8_t code, uint32_t p, const uint32_t* s, uint32_t* d, int n) {
  constexpr uint32_t M = 0x00FFFFFF;
  static const uint32_t kBlack[64] = {};
  // Without a source the operations that read one see black, 64 pixels at a time.
  if (!s) {
    for (int i = 0; i < n; i += 64) Rop3Row(code, p, kBlack, d + i, std::min(64, n - i));
    return;
  }
  switch (code) {
    case 0xCC:
      for (int i = 0; i < n; ++i) d[i] = s[i] & M;
      return;  // SRCCOPY
    case 0x88:
      for (int i = 0; i < n; ++i) d[i] = s[i] & d[i] & M;
      return;  // SRCAND
    case 0xEE:
      for (int i = 0; i < n; ++i) d[i] = (s[i] | d[i]) & M;
      return;  // SRCPAINT
    case 0x66:
      for (int i = 0; i < n; ++i) d[i] = (s[i] ^ d[i]) & M;
      return;  // SRCINVERT
    case 0x44:
      for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i] & M;
      return;  // SRCERASE
    case 0x33:
      for (int i = 0; i < n; ++i) d[i] = ~s[i] & M;
      return;  // NOTSRCCOPY
    case 0x11:
      for (int i = 0; i < n; ++i) d[i] = ~(s[i] | d[i]) & M;
      return;  // NOTSRCERASE
    case 0xBB:
      for (int i = 0; i < n; ++i) d[i] = (~s[i] | d[i]) & M;
      return;  // MERGEPAINT
    case 0xC0:
      for (int i = 0; i < n; ++i) d[i] = p & s[i] & M;
      return;                                     // MERGECOPY
    case 0xF0: std::fill_n(d, n, p & M); return;  // PATCOPY
    case 0x5A:
      for (int i = 0; i < n; ++i) d[i] = (p ^ d[i]) & M;
      return;  // PATINVERT
    case 0x55:
      for (int i = 0; i < n; ++i) d[i] = ~d[i] & M;
      return;                                  // DSTINVERT
    case 0x00: std::fill_n(d, n, 0u); return;  // BLACKNESS
    case 0xFF: std::fill_n(d, n, M); return;   // WHITENESS
    case 0xAA:
      for (int i = 0; i < n; ++i) d[i] &= M;
      return;  // the destination
    default:
      for (int i = 0; i < n; ++i) d[i] = Rop3(code, p, s[i], d[i]);
      return;
  }
}

}  // namespace win32::gdi
