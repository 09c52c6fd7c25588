// Channel and thumb rectangles as the stock trackbar reports them on Wine (TBM_GETCHANNELRECT,
// TBM_GETTHUMBRECT), for the program's three trackbars and for sizes around the thresholds.
#include "TrackbarGeometry.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

using win32::comctl::ComputeTrackbarLayout;
using win32::comctl::TrackbarPosFromPoint;
using win32::comctl::TrackbarThumbRect;

constexpr DWORD kHorz = TBS_BOTH | TBS_NOTICKS;
constexpr DWORD kVert = TBS_VERT | TBS_BOTH | TBS_NOTICKS;

struct GeometryCase {
  DWORD style;
  int width, height, pos;
  RECT channel, thumb;
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Range 0..1000 throughout.
const GeometryCase kCases[] = {
    // "Slider bar" and "Progress bar" inputs, 246 x 15 dialog units.
    {kHorz, 369, 23, 0, {8, 10, 361, 14}, {8, 2, 19, 23}},
    {kHorz, 369, 23, 3, {8, 10, 361, 14}, {9, 2, 20, 23}},
    {kHorz, 369, 23, 333, {8, 10, 361, 14}, {121, 2, 132, 23}},
    {kHorz, 369, 23, 1000, {8, 10, 361, 14}, {350, 2, 361, 23}},
    // The horizontal shaded control, 246 x 17.
    {kHorz, 369, 26, 500, {8, 10, 361, 14}, {179, 2, 190, 23}},
    {kHorz, 369, 26, 666, {8, 10, 361, 14}, {235, 2, 246, 23}},
    {kHorz, 369, 26, 999, {8, 10, 361, 14}, {349, 2, 360, 23}},
    // The vertical shaded control, 17 x 173.
    {kVert, 26, 260, 0, {10, 8, 14, 252}, {2, 8, 23, 19}},
    {kVert, 26, 260, 5, {10, 8, 14, 252}, {2, 9, 23, 20}},
    {kVert, 26, 260, 250, {10, 8, 14, 252}, {2, 66, 23, 77}},
    {kVert, 26, 260, 1000, {10, 8, 14, 252}, {2, 241, 23, 252}},
    // Thinner than the standard thumb: the thumb shrinks, the channel moves in.
    {kHorz, 369, 21, 500, {8, 10, 361, 14}, {179, 2, 190, 23}},
    {kHorz, 369, 20, 500, {6, 7, 363, 11}, {181, 2, 188, 17}},
    {kHorz, 369, 14, 250, {5, 4, 364, 8}, {93, 2, 98, 11}},
    {kHorz, 369, 10, 333, {4, 2, 365, 6}, {123, 2, 126, 7}},
    {kHorz, 369, 5, 1000, {4, 2, 365, 6}, {362, 2, 365, 6}},
    {kVert, 17, 281, 500, {6, 6, 10, 275}, {2, 137, 14, 144}},
    // A channel shorter than the thumb runs the thumb backwards.
    {kHorz, 10, 28, 666, {8, 10, 2, 14}, {-3, 2, 8, 23}},
    // Other tick placements, standard thickness.
    {0, 369, 28, 250, {8, 9, 361, 13}, {93, 2, 104, 23}},
    {TBS_TOP, 369, 28, 0, {8, 19, 361, 23}, {8, 10, 19, 31}},
    {TBS_BOTH, 369, 40, 0, {8, 18, 361, 22}, {8, 10, 19, 31}},
    {TBS_VERT | TBS_LEFT, 28, 281, 500, {19, 8, 23, 273}, {10, 135, 31, 146}},
};

TEST(TrackbarGeometry, MatchesStockControl) {
  for (const GeometryCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style << std::dec << " " << c.width << "x" << c.height
                                    << " pos " << c.pos);
    const auto layout = ComputeTrackbarLayout(c.style, c.width, c.height);
    EXPECT_PRED2(Same, layout.channel, c.channel);
    EXPECT_PRED2(Same, TrackbarThumbRect(layout, c.pos, 0, 1000), c.thumb);
  }
}

TEST(TrackbarGeometry, EmptyOrInvertedRangeKeepsThumbAtStart) {
  const auto layout = ComputeTrackbarLayout(kHorz, 369, 26);
  EXPECT_EQ(TrackbarThumbRect(layout, 5, 5, 5).left, 8);
  EXPECT_EQ(TrackbarThumbRect(layout, 30, 30, 20).left, 8);
  EXPECT_EQ(TrackbarPosFromPoint(layout, 200, 30, 20), 30);
}

TEST(TrackbarGeometry, HugeRangeDoesNotOverflow) {
  const auto layout = ComputeTrackbarLayout(kHorz, 369, 26);
  EXPECT_EQ(TrackbarThumbRect(layout, INT32_MAX, INT32_MIN, INT32_MAX).left, 350);
  EXPECT_EQ(TrackbarPosFromPoint(layout, 1000, INT32_MIN, INT32_MAX), INT32_MAX);
}

// Dragging: the thumb centre follows the pointer, rounded to the nearest position.
TEST(TrackbarGeometry, PositionFromPointerWhileDragging) {
  struct {
    DWORD style;
    int w, h, along, min, max, pos;
  } cases[] = {
      {kHorz, 369, 26, 14, 0, 1000, 3},   {kHorz, 369, 26, 18, 0, 1000, 15},   {kHorz, 369, 26, 63, 0, 1000, 146},
      {kHorz, 369, 26, 64, 0, 1000, 149}, {kHorz, 369, 26, 133, 0, 1000, 351}, {kHorz, 369, 26, 413, 0, 1000, 1000},
      {kHorz, 369, 26, -37, 0, 1000, 0},  {kHorz, 369, 26, 90, 0, 1000, 225},  {kHorz, 369, 26, 18, 0, 100, 1},
      {kHorz, 369, 26, 351, 0, 100, 99},  {kVert, 26, 260, 74, 0, 1000, 262},  {kVert, 26, 260, 111, 0, 1000, 421},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.along);
    EXPECT_EQ(TrackbarPosFromPoint(ComputeTrackbarLayout(c.style, c.w, c.h), c.along, c.min, c.max), c.pos);
  }
}

}  // namespace
