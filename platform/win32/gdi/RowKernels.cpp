// The inner loops of the raster: one row of pixels at a time. Built with the compiler's loop
// vectoriser on (see CMakeLists.txt), since nearly all the time of a repaint is spent here.
#include <algorithm>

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
