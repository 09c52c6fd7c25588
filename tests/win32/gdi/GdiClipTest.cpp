// Clipping: every write stays inside the clip the DC was given, in logical coordinates.
#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

// Each test sets a clip on a white canvas, floods it in black far past its edges and compares the
// result with a picture, so a write outside the clip shows up as a stray '#'. The flood runs from
// -5 to 20 in logical units, which still covers the 4 and 6 pixel canvases after the viewport
// origin moves by (2, 1). The clip box is checked apart from the pixels, and the last test works
// on regions alone, without a DC.
std::string Fill(DibCanvas& d) {
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
  RECT all{-5, -5, 20, 20};
  FillRect(d.dc, &all, b);
  DeleteObject(b);
  return d.map(d.width, d.height, {{'.', 0xFFFFFF}, {'#', 0}});
}

TEST(GdiClip, ClipOperationsNarrowWhatFillRectReaches) {
  struct Case {
    const char* name;
    void (*clip)(HDC);
    int clipType;
    // The expected clip box is in logical units: in the shifted case it stays {0, 0, 2, 2}
    // although the pixels land in columns 2 and 3 of rows 1 and 2.
    RECT box;
    const char* rows[6];
  } cases[] = {
      {"intersect",
       [](HDC dc) { IntersectClipRect(dc, 1, 1, 4, 3); },
       SIMPLEREGION,
       {1, 1, 4, 3},
       {"......", ".###..", ".###..", "......", "......", "......"}},
      {"exclude",
       [](HDC dc) { ExcludeClipRect(dc, 1, 1, 5, 5); },
       COMPLEXREGION,
       {0, 0, 6, 6},
       {"######", "#....#", "#....#", "#....#", "#....#", "######"}},
      {"region",
       [](HDC dc) {
         HRGN a = CreateRectRgn(0, 0, 2, 2), b = CreateRectRgn(4, 4, 6, 6);
         // The destination may also be a source, so a becomes the union of two corner squares,
         // whose bounding box is the whole canvas.
         CombineRgn(a, a, b, RGN_OR);
         SelectClipRgn(dc, a);
         DeleteObject(a);  // the DC keeps its own copy
         DeleteObject(b);
       },
       COMPLEXREGION,
       {0, 0, 6, 6},
       {"##....", "##....", "......", "......", "....##", "....##"}},
      {"shifted origin",
       [](HDC dc) {
         // The origin has to move first, because the clip is kept in device units: the logical box
         // 0..2 then becomes x 2..4 and y 1..3.
         SetViewportOrgEx(dc, 2, 1, nullptr);
         IntersectClipRect(dc, 0, 0, 2, 2);
       },
       SIMPLEREGION,
       {0, 0, 2, 2},
       {"......", "..##..", "..##..", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibCanvas d(6, 6);
    d.clear(0xFFFFFF);
    c.clip(d.dc);
    RECT box{};
    EXPECT_EQ(GetClipBox(d.dc, &box), c.clipType);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    std::string expected;
    for (const char* r : c.rows) expected += std::string(r) + "\n";
    EXPECT_EQ(Fill(d), expected);
  }
}

TEST(GdiClip, SelectingNoRegionRestoresTheWholeBitmap) {
  DibCanvas d(4, 4);
  d.clear(0xFFFFFF);
  IntersectClipRect(d.dc, 0, 0, 1, 1);
  SelectClipRgn(d.dc, nullptr);
  RECT box{};
  EXPECT_EQ(GetClipBox(d.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(Fill(d), Rows({"####", "####", "####", "####"}));
}

TEST(GdiClip, RegionsCombineAndReportTheirShape) {
  // CombineRgn needs an existing region to write to, so r starts empty and is overwritten on each
  // pass.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, type;
    RECT box;
    // The two points test the shape beyond its box: for RGN_OR, (14, 0) lies inside the box but in
    // neither square.
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {5, 5}, {4, 4}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {14, 14}, {14, 0}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {9, 4}, {9, 9}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type);
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), c.type);
    EXPECT_TRUE(EqualRect(&box, &c.box));
    EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y));
    EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y));
  }
  // a may move only after the loop, which combines it on each pass; 0..10 shifted by (3, 4) gives
  // left 3 and bottom 14.
  EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
  RECT box{};
  GetRgnBox(a, &box);
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.bottom, 14);
  // Zero width is enough to make a region empty, whatever its height, yet its handle still has to
  // be deleted.
  HRGN empty = CreateRectRgn(5, 5, 5, 9);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  for (HRGN h : {a, b, r, empty}) DeleteObject(h);
}

}  // namespace
