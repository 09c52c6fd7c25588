// A DC over one of USER's surfaces: drawing lands at the DC's origin and stays in its clip.
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "gdi/WindowDC.h"

namespace {

TEST(GdiClip, SurfaceDCsDrawAtTheirOriginWithinTheirClip) {
  win32::Surface s;
  s.resize(8, 6, 0xFFFFFF);
  win32::Region clip(RECT{2, 1, 8, 6});
  // Leaves an L in surface coordinates: columns 2 to 7 in rows 1 and 2, columns 2 and 3 below.
  clip.subtract(win32::Region(RECT{4, 3, 8, 6}));
  HDC dc = win32::gdi::CreateSurfaceDC(&s, POINT{2, 1}, clip, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(win32::gdi::SurfaceOfDC(dc), &s);
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
  // From origin (2, 1) this overshoots the surface on every side, so the clip alone shapes the
  // result.
  RECT all{-10, -10, 10, 10};
  FillRect(dc, &all, b);
  DeleteObject(b);
  std::string map;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) map += s.row(y)[x] == 0 ? '#' : '.';
    map += '\n';
  }
  EXPECT_EQ(map, Rows({"........", "..######", "..######", "..##....", "..##....", "..##...."}));
  RECT box{};
  GetClipBox(dc, &box);
  // The box comes back relative to the DC's origin: surface edges 2 and 8 less 2 give 0 and 6.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 6);
  EXPECT_TRUE(win32::gdi::DestroySurfaceDC(dc));
  // A handle already destroyed is refused and no longer maps to a surface.
  EXPECT_FALSE(win32::gdi::DestroySurfaceDC(dc));
  EXPECT_EQ(win32::gdi::SurfaceOfDC(dc), nullptr);
}

}  // namespace
