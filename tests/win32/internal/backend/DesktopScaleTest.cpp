// The desktop's scale factor for a program that is not DPI-aware, and the enlarging of its
// pixels: whole factors exactly, others smoothly, never past the target.
#include "backend/DesktopScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win32::DesktopScale;
using win32::DesktopSettings;
using win32::ScaleInto;
using win32::Surface;

TEST(DesktopScaleTest, TheFirstSettingThatGivesAFactorWins) {
  const struct {
    const char* name;
    DesktopSettings settings;
    double factor;
    const char* from;
  } cases[] = {
      {"nothing set", {}, 1.0, "none"},
      {"the override", {"1.5", "2", 192.0, 192.0}, 1.5, "WIN32RT_SCALE"},
      {"an override that is no factor", {"huge", "2", {}, {}}, 2.0, "GDK_SCALE"},
      {"an override below 1", {"0.5", nullptr, {}, {}}, 1.0, "none"},
      {"an override above 4", {"5", nullptr, {}, {}}, 1.0, "none"},
      {"GDK_SCALE", {nullptr, "2", 96.0, {}}, 2.0, "GDK_SCALE"},
      {"GDK_SCALE is whole or nothing", {nullptr, "1.5", 144.0, {}}, 1.5, "Xft.dpi"},
      {"Xft.dpi 192", {nullptr, nullptr, 192.0, 96.0}, 2.0, "Xft.dpi"},
      {"Xft.dpi 144", {nullptr, nullptr, 144.0, {}}, 1.5, "Xft.dpi"},
      {"Xft.dpi below 96", {nullptr, nullptr, 72.0, 192.0}, 1.0, "Xft.dpi"},
      // The screen alone: whole steps, and only where it is plainly dense.
      {"a 193-dpi screen", {nullptr, nullptr, {}, 193.0}, 2.0, "the screen's resolution"},
      {"a 170-dpi screen", {nullptr, nullptr, {}, 170.0}, 2.0, "the screen's resolution"},
      {"a 144-dpi screen", {nullptr, nullptr, {}, 144.0}, 1.0, "none"},
      {"a 109-dpi screen", {nullptr, nullptr, {}, 109.0}, 1.0, "none"},
      {"a 300-dpi screen", {nullptr, nullptr, {}, 300.0}, 3.0, "the screen's resolution"},
  };
  for (const auto& c : cases) {
    std::string from;
    EXPECT_DOUBLE_EQ(DesktopScale(c.settings, &from), c.factor) << c.name;
    EXPECT_EQ(from, c.from) << c.name;
  }
}

Surface Checkers(int w, int h) {
  Surface s;
  s.resize(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = static_cast<uint32_t>((x * 37 + y * 101) & 0xFFFFFF);
  return s;
}

TEST(DesktopScaleTest, WholeFactorsRepeatEveryPixelExactly) {
  const Surface source = Checkers(7, 5);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    std::vector<uint32_t> target(static_cast<size_t>(7 * n * 5 * n), 0xDEADBEEF);
    const RECT done = ScaleInto(source, RECT{0, 0, 7, 5}, n, target.data(), 7 * n, 5 * n, 7 * n);
    EXPECT_EQ(done.right - done.left, 7 * n);
    EXPECT_EQ(done.bottom - done.top, 5 * n);
    for (int y = 0; y < 5 * n; ++y)
      for (int x = 0; x < 7 * n; ++x)
        ASSERT_EQ(target[static_cast<size_t>(y * 7 * n + x)], source.pixels[static_cast<size_t>((y / n) * 7 + x / n)])
            << x << "," << y;
  }
  // Only the damaged part is written: 2 x 2 source pixels, 4 x 4 target ones.
  std::vector<uint32_t> target(14 * 10, 0xDEADBEEF);
  const RECT done = ScaleInto(source, RECT{3, 1, 5, 3}, 2, target.data(), 14, 10, 14);
  EXPECT_EQ(done.left, 6);
  EXPECT_EQ(done.top, 2);
  EXPECT_EQ(done.right, 10);
  EXPECT_EQ(done.bottom, 6);
  int written = 0;
  for (uint32_t p : target) written += p != 0xDEADBEEF;
  EXPECT_EQ(written, 16);
}

TEST(DesktopScaleTest, OtherFactorsBlendNeighboursAndStayInsideTheTarget) {
  // A flat area stays flat; an edge between two colours passes through values between them.
  Surface source;
  source.resize(10, 4, 0x000000);
  for (int y = 0; y < 4; ++y)
    for (int x = 5; x < 10; ++x) source.row(y)[x] = 0xC8C8C8;
  const int w = 15, h = 6;  // 1.5 times
  // One row and one column of room on each side shows any write past the target's bounds.
  std::vector<uint32_t> padded(static_cast<size_t>((w + 2) * (h + 2)), 0xDEADBEEF);
  uint32_t* target = padded.data() + (w + 2) + 1;
  const RECT done = ScaleInto(source, RECT{-5, -5, 50, 50}, 1.5, target, w, h, w + 2);
  EXPECT_EQ(done.left, 0);
  EXPECT_EQ(done.top, 0);
  EXPECT_EQ(done.right, w);
  EXPECT_EQ(done.bottom, h);
  for (int x = -1; x <= w; ++x) {
    EXPECT_EQ(padded[static_cast<size_t>(x + 1)], 0xDEADBEEFu);
    EXPECT_EQ(padded[static_cast<size_t>((h + 1) * (w + 2) + x + 1)], 0xDEADBEEFu);
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(target[y * (w + 2) - 1], 0xDEADBEEFu);
    EXPECT_EQ(target[y * (w + 2) + w], 0xDEADBEEFu);
    EXPECT_EQ(target[y * (w + 2) + 0], 0x000000u);
    EXPECT_EQ(target[y * (w + 2) + w - 1], 0xC8C8C8u);
    bool between = false;
    for (int x = 0; x < w; ++x) {
      const uint32_t g = target[y * (w + 2) + x] & 0xFF;
      EXPECT_EQ(target[y * (w + 2) + x], g * 0x010101u) << "the grey changed hue at " << x;
      between = between || (g > 0 && g < 0xC8);
    }
    EXPECT_TRUE(between) << "no blended pixel at the edge in row " << y;
  }
  // Nothing to do for an empty damage or a bad target.
  EXPECT_EQ(ScaleInto(source, RECT{3, 3, 3, 4}, 1.5, target, w, h, w + 2).right, 0);
  EXPECT_EQ(ScaleInto(source, RECT{0, 0, 10, 4}, 1.5, nullptr, w, h, w).right, 0);
}

}  // namespace
