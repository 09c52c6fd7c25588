/*
 * Decides how much to enlarge the program's picture on the desktop and does the enlarging.
 * DesktopScale takes the first usable setting in a fixed order, and ScaleInto redraws the damaged
 * part of a Surface at that factor and returns the target area it wrote. Whole factors copy pixels
 * as blocks, while fractional ones blend neighbouring pixels.
 */
#include "backend/DesktopScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace win32 {

namespace {

// ParseScale refuses a written factor above this, whereas factors worked out from a resolution are
// cut down to it.
constexpr double kLargest = 4.0;

// The tolerance absorbs rounding error from divisions; 1.25 or 1.5 is far outside it and takes the
// smooth path.
bool WholeFactor(double factor) { return std::fabs(factor - std::round(factor)) < 1e-9; }

}  // namespace

// The whole text must be a number from 1 to kLargest: "1.5" is accepted, while "2x", "0.5" and "5"
// give no value and let the next source decide.
std::optional<double> ParseScale(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value) || value < 1.0 || value > kLargest) return std::nullopt;
  return value;
}

double DesktopScale(const DesktopSettings& settings, std::string* from) {
  auto take = [&](double factor, const char* source) {
    if (from) *from = source;
    return factor;
  };
  if (auto v = ParseScale(settings.scaleOverride)) return take(*v, "WIN32RT_SCALE");
  // A fractional value here is passed over, not rounded, and the search goes on.
  if (auto v = ParseScale(settings.gdkScale); v && WholeFactor(*v)) return take(*v, "GDK_SCALE");
  // Any positive figure settles the matter: 144 gives 1.5, and 72 is raised to 1.0 without
  // consulting the screen's resolution.
  if (settings.xftDpi && *settings.xftDpi > 0)
    return take(std::clamp(*settings.xftDpi / 96.0, 1.0, kLargest), "Xft.dpi");
  if (settings.screenDpi && *settings.screenDpi > 0) {
    // Only whole steps come from the screen, rounded up from three quarters: 168 gives 1.75 + 0.25
    // and so 2, while 160 stays below 2 and falls through to 1.0.
    const double steps = std::floor(*settings.screenDpi / 96.0 + 0.25);
    if (steps >= 2) return take(std::min(steps, kLargest), "the screen's resolution");
  }
  return take(1.0, "none");
}

// The pitch counts pixels, not bytes, and the target must hold targetHeight rows of it. An empty
// rectangle comes back when nothing was written.
RECT ScaleInto(const Surface& source, const RECT& damage, double factor, uint32_t* target, int targetWidth,
               int targetHeight, int pitch) {
  RECT none{0, 0, 0, 0};
  if (!target || factor <= 0 || source.width <= 0 || source.height <= 0 || targetWidth <= 0 || targetHeight <= 0 ||
      source.pixels.size() < static_cast<size_t>(source.width) * static_cast<size_t>(source.height))
    return none;
  const RECT in{std::max<LONG>(0, damage.left), std::max<LONG>(0, damage.top),
                std::min<LONG>(source.width, damage.right), std::min<LONG>(source.height, damage.bottom)};
  if (in.right <= in.left || in.bottom <= in.top) return none;
  const uint32_t* src = source.pixels.data();
  const size_t srcPitch = static_cast<size_t>(source.width);

  if (WholeFactor(factor)) {
    // Each source pixel becomes an n x n block: one row is built, then copied n - 1 times.
    const int n = static_cast<int>(std::lround(factor));
    // With n = 2, damage 3, 1, 5, 2 becomes 6, 2, 10, 4.
    const RECT out{in.left * n, in.top * n, std::min<LONG>(targetWidth, in.right * n),
                   std::min<LONG>(targetHeight, in.bottom * n)};
    if (out.right <= out.left || out.bottom <= out.top) return none;
    const size_t width = static_cast<size_t>(out.right - out.left);
    for (LONG y = out.top; y < out.bottom; ++y) {
      uint32_t* row = target + static_cast<size_t>(y) * static_cast<size_t>(pitch) + out.left;
      // The top edge is a multiple of n, so a remainder marks a repeat of the row just above,
      // already written in this pass.
      if ((y - out.top) % n != 0) {
        std::memcpy(row, row - pitch, width * sizeof(uint32_t));
        continue;
      }
      const uint32_t* from = src + static_cast<size_t>(y / n) * srcPitch;
      for (LONG x = out.left; x < out.right; ++x) *row++ = from[x / n];
    }
    return out;
  }

  // Smooth: each target pixel's centre mapped back into the source, between the four nearest
  // source pixels, weighted in 1/256ths. Every target pixel that any damaged source pixel
  // reaches is written again.
  auto back = [&](LONG t) { return (static_cast<double>(t) + 0.5) / factor - 0.5; };
  // Widened on each side because blending reaches beyond the damage: at 1.5, columns 2 to 4 become
  // 1 to 8.
  const RECT out{std::max<LONG>(0, static_cast<LONG>(std::floor((in.left - 0.5) * factor - 0.5))),
                 std::max<LONG>(0, static_cast<LONG>(std::floor((in.top - 0.5) * factor - 0.5))),
                 std::min<LONG>(targetWidth, static_cast<LONG>(std::ceil((in.right + 0.5) * factor + 0.5))),
                 std::min<LONG>(targetHeight, static_cast<LONG>(std::ceil((in.bottom + 0.5) * factor + 0.5)))};
  if (out.right <= out.left || out.bottom <= out.top) return none;
  struct Tap {
    int at, next, weight;  // source index, its neighbour, the neighbour's weight (0-256)
  };
  auto tap = [&](LONG t, int size) {
    // Clamping makes edge pixels repeat instead of reading outside the source. At 1.5, target
    // pixel 1 maps to 0.5: source 0 and 1, weight 128.
    const double s = std::clamp(back(t), 0.0, static_cast<double>(size - 1));
    const int at = static_cast<int>(s);
    return Tap{at, std::min(at + 1, size - 1), static_cast<int>(std::lround((s - at) * 256))};
  };
  // Column positions are the same for every row, so they are worked out once.
  std::vector<Tap> columns;
  columns.reserve(static_cast<size_t>(out.right - out.left));
  for (LONG x = out.left; x < out.right; ++x) columns.push_back(tap(x, source.width));
  // Red and blue blended together in one word, green in another: each lane's sum stays below
  // 2^16, so no lane spills into the next.
  auto mix = [](uint32_t a, uint32_t b, int weight) {
    const auto w = static_cast<uint32_t>(weight), v = 256 - w;
    // The added constant is half a unit in each lane, for rounding: 255 and 0 at weight 128 give
    // 128. The top byte is masked away and comes out zero.
    const uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
    return rb | g;
  };
  for (LONG y = out.top; y < out.bottom; ++y) {
    const Tap r = tap(y, source.height);
    const uint32_t* upper = src + static_cast<size_t>(r.at) * srcPitch;
    const uint32_t* lower = src + static_cast<size_t>(r.next) * srcPitch;
    uint32_t* row = target + static_cast<size_t>(y) * static_cast<size_t>(pitch) + out.left;
    for (const Tap& c : columns)
      *row++ = mix(mix(upper[c.at], upper[c.next], c.weight), mix(lower[c.at], lower[c.next], c.weight), r.weight);
  }
  return out;
}

}  // namespace win32
