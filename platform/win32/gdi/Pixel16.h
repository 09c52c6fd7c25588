// 16-bit pixels under three colour masks (5-5-5 for BI_RGB, any masks for BI_BITFIELDS), to and
// from 0x00RRGGBB. A colour keeps the top bits of each channel; reading one back repeats its
// bits down to eight, so white stays white and black black.
#pragma once

#include <cstdint>

namespace win32::gdi {

struct ChannelMask {
  int shift = 0;  // of the mask's lowest bit
  int bits = 0;   // how many bits it has
};

inline ChannelMask DescribeMask(uint32_t mask) {
  ChannelMask m;
  if (!mask) return m;
  while (!((mask >> m.shift) & 1)) ++m.shift;
  for (uint32_t v = mask >> m.shift; v & 1; v >>= 1) ++m.bits;
  return m;
}

// An 8-bit channel value from a field of `m.bits` bits.
inline uint32_t ExpandChannel(uint32_t field, ChannelMask m) {
  if (m.bits <= 0) return 0;
  if (m.bits >= 8) return (field >> (m.bits - 8)) & 0xFF;
  uint32_t out = 0;
  for (int have = 0; have < 8; have += m.bits) out = (out << m.bits) | field;
  const int total = ((8 + m.bits - 1) / m.bits) * m.bits;
  return (out >> (total - 8)) & 0xFF;
}

inline uint32_t NarrowChannel(uint32_t value8, ChannelMask m) {
  if (m.bits <= 0) return 0;
  if (m.bits >= 8) return value8 << (m.bits - 8);
  return value8 >> (8 - m.bits);
}

struct PixelMasks {
  ChannelMask red, green, blue;
  uint32_t redMask = 0, greenMask = 0, blueMask = 0;

  PixelMasks() = default;
  PixelMasks(uint32_t r, uint32_t g, uint32_t b)
      : red(DescribeMask(r)), green(DescribeMask(g)), blue(DescribeMask(b)), redMask(r), greenMask(g), blueMask(b) {}

  uint32_t toRgb(uint32_t v) const {
    return (ExpandChannel((v & redMask) >> red.shift, red) << 16) |
           (ExpandChannel((v & greenMask) >> green.shift, green) << 8) |
           ExpandChannel((v & blueMask) >> blue.shift, blue);
  }
  uint32_t fromRgb(uint32_t rgb) const {
    return ((NarrowChannel((rgb >> 16) & 0xFF, red) << red.shift) & redMask) |
           ((NarrowChannel((rgb >> 8) & 0xFF, green) << green.shift) & greenMask) |
           ((NarrowChannel(rgb & 0xFF, blue) << blue.shift) & blueMask);
  }
};

}  // namespace win32::gdi
