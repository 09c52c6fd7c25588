// Pixels of Rectangle, RoundRect and Ellipse against what the same calls paint in our Windows
// build on Wine, where this test runs too: P is the pen, B the brush.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GdiTestSupport.h"

namespace {

// Shapes, lines, edges, focus rectangles and fills are drawn on small canvases and compared with
// pictures made of characters. The largest test runs through a table: Painted draws one ShapeCase
// and reads the pixels back as text, Expected joins the stored rows into the same form, and the
// two strings must be equal. The other tests draw on a canvas directly and check its map or single
// pixels. Each case starts from a freshly cleared canvas, so nothing painted earlier can hide a
// missing pixel.
enum class Shape { Rectangle, RoundRect, Ellipse };

// One drawing call and the picture it has to give. A case without the pen is drawn with NULL_PEN,
// not with a pen in the brush's colour. The ellipse sizes are the corner arguments of RoundRect;
// the other two shapes ignore them and list 0.
struct ShapeCase {
  Shape shape;
  bool pen;
  // Width and height are added to 2 to give the right and bottom edges, which lie just outside the
  // shape: with w 3 the box runs from 2 to 5 and the pen covers columns 2, 3 and 4. A 1 x 1 box is
  // the exception, as it paints nothing even with the pen.
  int w, h, ellipseW, ellipseH;
  // There must be h + 2 strings of w + 2 characters, since Painted reads exactly that area: a 1 x
  // 2 box takes four rows of three.
  std::vector<const char*> rows;  // the box at (2, 2) with a one-pixel margin, from (1, 1)
};

// Every RoundRect with its 2 x 2 corner is exact; larger corners and ellipses are exact for the
// sizes listed (a 16 x 16 ellipse still differs by a pixel in four rows).
// Pixel pictures, one row of the picture per string: kept one case per line.
// clang-format off
const ShapeCase kMeasured[] = {
    {Shape::Rectangle, true, 1, 1, 0, 0, {"...", "...", "..."}},
    {Shape::RoundRect, true, 1, 1, 2, 2, {"...", "...", "..."}},
    {Shape::Rectangle, true, 1, 2, 0, 0, {"...", ".P.", ".P.", "..."}},
    {Shape::RoundRect, true, 1, 2, 2, 2, {"...", ".P.", ".P.", "..."}},
    {Shape::Rectangle, true, 2, 1, 0, 0, {"....", ".PP.", "...."}},
    {Shape::RoundRect, true, 2, 1, 2, 2, {"....", ".PP.", "...."}},
    {Shape::Rectangle, true, 1, 3, 0, 0, {"...", ".P.", ".P.", ".P.", "..."}},
    {Shape::RoundRect, true, 1, 3, 2, 2, {"...", ".P.", ".P.", ".P.", "..."}},
    {Shape::Rectangle, true, 3, 1, 0, 0, {".....", ".PPP.", "....."}},
    {Shape::RoundRect, true, 3, 1, 2, 2, {".....", ".PPP.", "....."}},
    {Shape::Rectangle, true, 1, 6, 0, 0, {"...", ".P.", ".P.", ".P.", ".P.", ".P.", ".P.", "..."}},
    {Shape::RoundRect, true, 1, 6, 2, 2, {"...", ".P.", ".P.", ".P.", ".P.", ".P.", ".P.", "..."}},
    {Shape::Rectangle, true, 6, 1, 0, 0, {"........", ".PPPPPP.", "........"}},
    {Shape::RoundRect, true, 6, 1, 2, 2, {"........", ".PPPPPP.", "........"}},
    {Shape::Rectangle, true, 2, 3, 0, 0, {"....", ".PP.", ".PP.", ".PP.", "...."}},
    {Shape::RoundRect, true, 2, 3, 2, 2, {"....", ".PP.", ".PP.", ".PP.", "...."}},
    {Shape::Rectangle, true, 3, 2, 0, 0, {".....", ".PPP.", ".PPP.", "....."}},
    {Shape::RoundRect, true, 3, 2, 2, 2, {".....", ".PPP.", ".PPP.", "....."}},
    {Shape::Rectangle, true, 2, 6, 0, 0, {"....", ".PP.", ".PP.", ".PP.", ".PP.", ".PP.", ".PP.", "...."}},
    {Shape::RoundRect, true, 2, 6, 2, 2, {"....", ".PP.", ".PP.", ".PP.", ".PP.", ".PP.", ".PP.", "...."}},
    {Shape::Rectangle, true, 6, 2, 0, 0, {"........", ".PPPPPP.", ".PPPPPP.", "........"}},
    {Shape::RoundRect, true, 6, 2, 2, 2, {"........", ".PPPPPP.", ".PPPPPP.", "........"}},
    {Shape::Rectangle, true, 3, 3, 0, 0, {".....", ".PPP.", ".PBP.", ".PPP.", "....."}},
    {Shape::RoundRect, true, 3, 3, 2, 2, {".....", ".PPP.", ".PBP.", ".PPP.", "....."}},
    {Shape::Rectangle, true, 3, 6, 0, 0, {".....", ".PPP.", ".PBP.", ".PBP.", ".PBP.", ".PBP.", ".PPP.", "....."}},
    {Shape::RoundRect, true, 3, 6, 2, 2, {".....", ".PPP.", ".PBP.", ".PBP.", ".PBP.", ".PBP.", ".PPP.", "....."}},
    {Shape::RoundRect, true, 10, 8, 3, 3, {"............", "..PPPPPPPP..", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", "..PPPPPPPP..", "............"}},
    {Shape::RoundRect, true, 10, 8, 4, 4, {"............", "..PPPPPPPP..", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", ".PBBBBBBBBP.", "..PPPPPPPP..", "............"}},
    {Shape::RoundRect, true, 12, 12, 6, 6, {"..............", "...PPPPPPPP...", "..PBBBBBBBBP..", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", "..PBBBBBBBBP..", "...PPPPPPPP...", ".............."}},
    {Shape::RoundRect, true, 12, 12, 8, 8, {"..............", "...PPPPPPPP...", "..PBBBBBBBBP..", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", "..PBBBBBBBBP..", "...PPPPPPPP...", ".............."}},
    {Shape::RoundRect, true, 14, 10, 7, 5, {"................", "...PPPPPPPPPP...", ".PPBBBBBBBBBBPP.", ".PBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBP.", ".PPBBBBBBBBBBPP.", "...PPPPPPPPPP...", "................"}},
    {Shape::RoundRect, true, 20, 14, 12, 12, {"......................", ".....PPPPPPPPPPPP.....", "...PPBBBBBBBBBBBBPP...", "..PBBBBBBBBBBBBBBBBP..", "..PBBBBBBBBBBBBBBBBP..", ".PBBBBBBBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBBBBBBBP.", ".PBBBBBBBBBBBBBBBBBBP.", "..PBBBBBBBBBBBBBBBBP..", "..PBBBBBBBBBBBBBBBBP..", "...PPBBBBBBBBBBBBPP...", ".....PPPPPPPPPPPP.....", "......................"}},
    {Shape::RoundRect, true, 6, 6, 4, 4, {"........", "..PPPP..", ".PBBBBP.", ".PBBBBP.", ".PBBBBP.", ".PBBBBP.", "..PPPP..", "........"}},
    {Shape::Ellipse, true, 1, 1, 0, 0, {"...", "...", "..."}},
    {Shape::Ellipse, true, 2, 2, 0, 0, {"....", ".PP.", ".PP.", "...."}},
    {Shape::Ellipse, true, 3, 3, 0, 0, {".....", "..P..", ".PBP.", "..P..", "....."}},
    {Shape::Ellipse, true, 4, 4, 0, 0, {"......", "..PP..", ".PBBP.", ".PBBP.", "..PP..", "......"}},
    {Shape::Ellipse, true, 5, 5, 0, 0, {".......", "..PPP..", ".PBBBP.", ".PBBBP.", ".PBBBP.", "..PPP..", "......."}},
    {Shape::Ellipse, true, 6, 6, 0, 0, {"........", "...PP...", "..PBBP..", ".PBBBBP.", ".PBBBBP.", "..PBBP..", "...PP...", "........"}},
    {Shape::Ellipse, true, 7, 7, 0, 0, {".........", "...PPP...", "..PBBBP..", ".PBBBBBP.", ".PBBBBBP.", ".PBBBBBP.", "..PBBBP..", "...PPP...", "........."}},
    {Shape::Ellipse, true, 8, 6, 0, 0, {"..........", "...PPPP...", "..PBBBBP..", ".PBBBBBBP.", ".PBBBBBBP.", "..PBBBBP..", "...PPPP...", ".........."}},
    {Shape::Ellipse, true, 6, 8, 0, 0, {"........", "...PP...", "..PBBP..", ".PBBBBP.", ".PBBBBP.", ".PBBBBP.", ".PBBBBP.", "..PBBP..", "...PP...", "........"}},
    {Shape::Ellipse, true, 9, 9, 0, 0, {"...........", "....PPP....", "..PPBBBPP..", "..PBBBBBP..", ".PBBBBBBBP.", ".PBBBBBBBP.", ".PBBBBBBBP.", "..PBBBBBP..", "..PPBBBPP..", "....PPP....", "..........."}},
    {Shape::Ellipse, true, 12, 7, 0, 0, {"..............", "....PPPPPP....", "..PPBBBBBBPP..", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", ".PBBBBBBBBBBP.", "..PPBBBBBBPP..", "....PPPPPP....", ".............."}},
    {Shape::Rectangle, false, 1, 1, 0, 0, {"...", "...", "..."}},
    {Shape::RoundRect, false, 1, 1, 2, 2, {"...", "...", "..."}},
    {Shape::Rectangle, false, 1, 2, 0, 0, {"...", "...", "...", "..."}},
    {Shape::RoundRect, false, 1, 2, 2, 2, {"...", "...", "...", "..."}},
    {Shape::Rectangle, false, 2, 1, 0, 0, {"....", "....", "...."}},
    {Shape::RoundRect, false, 2, 1, 2, 2, {"....", "....", "...."}},
    {Shape::Rectangle, false, 1, 3, 0, 0, {"...", "...", "...", "...", "..."}},
    {Shape::RoundRect, false, 1, 3, 2, 2, {"...", "...", "...", "...", "..."}},
    {Shape::Rectangle, false, 3, 1, 0, 0, {".....", ".....", "....."}},
    {Shape::RoundRect, false, 3, 1, 2, 2, {".....", ".....", "....."}},
    {Shape::Rectangle, false, 1, 6, 0, 0, {"...", "...", "...", "...", "...", "...", "...", "..."}},
    {Shape::RoundRect, false, 1, 6, 2, 2, {"...", "...", "...", "...", "...", "...", "...", "..."}},
    {Shape::Rectangle, false, 6, 1, 0, 0, {"........", "........", "........"}},
    {Shape::RoundRect, false, 6, 1, 2, 2, {"........", "........", "........"}},
    {Shape::Rectangle, false, 2, 3, 0, 0, {"....", ".B..", ".B..", "....", "...."}},
    {Shape::RoundRect, false, 2, 3, 2, 2, {"....", ".B..", ".B..", "....", "...."}},
    {Shape::Rectangle, false, 3, 2, 0, 0, {".....", ".BB..", ".....", "....."}},
    {Shape::RoundRect, false, 3, 2, 2, 2, {".....", ".BB..", ".....", "....."}},
    {Shape::Rectangle, false, 2, 6, 0, 0, {"....", ".B..", ".B..", ".B..", ".B..", ".B..", "....", "...."}},
    {Shape::RoundRect, false, 2, 6, 2, 2, {"....", ".B..", ".B..", ".B..", ".B..", ".B..", "....", "...."}},
    {Shape::Rectangle, false, 6, 2, 0, 0, {"........", ".BBBBB..", "........", "........"}},
    {Shape::RoundRect, false, 6, 2, 2, 2, {"........", ".BBBBB..", "........", "........"}},
    {Shape::Rectangle, false, 3, 3, 0, 0, {".....", ".BB..", ".BB..", ".....", "....."}},
    {Shape::RoundRect, false, 3, 3, 2, 2, {".....", ".BB..", ".BB..", ".....", "....."}},
    {Shape::Rectangle, false, 3, 6, 0, 0, {".....", ".BB..", ".BB..", ".BB..", ".BB..", ".BB..", ".....", "....."}},
    {Shape::RoundRect, false, 3, 6, 2, 2, {".....", ".BB..", ".BB..", ".BB..", ".BB..", ".BB..", ".....", "....."}},
    {Shape::RoundRect, false, 10, 8, 3, 3, {"............", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", "..BBBBBBBB..", "............"}},
    {Shape::RoundRect, false, 10, 8, 4, 4, {"............", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBBBBBBBBB.", "..BBBBBBBB..", "............"}},
    {Shape::RoundRect, false, 12, 12, 6, 6, {"..............", "...BBBBBBBB...", "..BBBBBBBBBB..", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", "..BBBBBBBBBB..", "...BBBBBBBB...", ".............."}},
    {Shape::RoundRect, false, 12, 12, 8, 8, {"..............", "...BBBBBBBB...", "..BBBBBBBBBB..", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", "..BBBBBBBBBB..", "...BBBBBBBB...", ".............."}},
    {Shape::RoundRect, false, 14, 10, 7, 5, {"................", "...BBBBBBBBBB...", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBB.", "...BBBBBBBBBB...", "................"}},
    {Shape::RoundRect, false, 20, 14, 12, 12, {"......................", ".....BBBBBBBBBBBB.....", "...BBBBBBBBBBBBBBBB...", "..BBBBBBBBBBBBBBBBBB..", "..BBBBBBBBBBBBBBBBBB..", ".BBBBBBBBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBBBBBBBB.", ".BBBBBBBBBBBBBBBBBBBB.", "..BBBBBBBBBBBBBBBBBB..", "..BBBBBBBBBBBBBBBBBB..", "...BBBBBBBBBBBBBBBB...", ".....BBBBBBBBBBBB.....", "......................"}},
    {Shape::RoundRect, false, 6, 6, 4, 4, {"........", "..BBBB..", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", "..BBBB..", "........"}},
    {Shape::Ellipse, false, 1, 1, 0, 0, {"...", "...", "..."}},
    {Shape::Ellipse, false, 2, 2, 0, 0, {"....", ".B..", "....", "...."}},
    {Shape::Ellipse, false, 3, 3, 0, 0, {".....", "..B..", ".BBB.", "..B..", "....."}},
    {Shape::Ellipse, false, 4, 4, 0, 0, {"......", "..BB..", ".BBBB.", ".BBBB.", "..BB..", "......"}},
    {Shape::Ellipse, false, 5, 5, 0, 0, {".......", "..BBB..", ".BBBBB.", ".BBBBB.", ".BBBBB.", "..BBB..", "......."}},
    {Shape::Ellipse, false, 6, 6, 0, 0, {"........", "...BB...", "..BBBB..", ".BBBBBB.", ".BBBBBB.", "..BBBB..", "...BB...", "........"}},
    {Shape::Ellipse, false, 7, 7, 0, 0, {".........", "...BBB...", "..BBBBB..", ".BBBBBBB.", ".BBBBBBB.", ".BBBBBBB.", "..BBBBB..", "...BBB...", "........."}},
    {Shape::Ellipse, false, 8, 6, 0, 0, {"..........", "...BBBB...", "..BBBBBB..", ".BBBBBBBB.", ".BBBBBBBB.", "..BBBBBB..", "...BBBB...", ".........."}},
    {Shape::Ellipse, false, 6, 8, 0, 0, {"........", "...BB...", "..BBBB..", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", "..BBBB..", "...BB...", "........"}},
    {Shape::Ellipse, false, 9, 9, 0, 0, {"...........", "....BBB....", "..BBBBBBB..", "..BBBBBBB..", ".BBBBBBBBB.", ".BBBBBBBBB.", ".BBBBBBBBB.", "..BBBBBBB..", "..BBBBBBB..", "....BBB....", "..........."}},
    {Shape::Ellipse, false, 12, 7, 0, 0, {"..............", "....BBBBBB....", "..BBBBBBBBBB..", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", ".BBBBBBBBBBBB.", "..BBBBBBBBBB..", "....BBBBBB....", ".............."}},
};
// clang-format on

std::string Expected(const ShapeCase& c) {
  std::string out;
  // The last row gets a line end too, as in Painted; without it equal pictures would compare as
  // different.
  for (const char* r : c.rows) out += std::string(r) + "\n";
  return out;
}

// Draws the case with its box at (2, 2) and turns the area around it back into text. The canvas
// has room to spare: the widest case, 20 by 14, is read up to column 22 and row 16.
std::string Painted(const ShapeCase& c) {
  DibCanvas d(40, 40);
  d.clear(0xFFFFFF);
  // Pen and brush are both made in every case, even when NULL_PEN takes the pen's place, so the
  // clean-up below is the same for all. RGB(255, 0, 0) is the COLORREF 0x0000FF, but the canvas
  // reads as 0xRRGGBB, so pen pixels come back as 0xFF0000 and brush pixels as 0x0000FF.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  // Without a pen the small boxes lose their right column and bottom row: a 3 x 3 rectangle fills
  // 2 x 2 pixels and one that is 1 wide fills none. RoundRects with corners larger than 2 x 2 and
  // ellipses from 3 x 3 up fill their full size instead, so the two kinds cannot share one rule.
  HGDIOBJ oldPen = SelectObject(d.dc, c.pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(d.dc, brush);
  switch (c.shape) {
    case Shape::Rectangle: Rectangle(d.dc, 2, 2, 2 + c.w, 2 + c.h); break;
    case Shape::RoundRect: RoundRect(d.dc, 2, 2, 2 + c.w, 2 + c.h, c.ellipseW, c.ellipseH); break;
    case Shape::Ellipse: Ellipse(d.dc, 2, 2, 2 + c.w, 2 + c.h); break;
  }
  // The old objects go back first, because DeleteObject does not free an object at once while a DC
  // still has it selected.
  SelectObject(d.dc, oldPen);
  SelectObject(d.dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  std::string out;
  // Starts one pixel before the box and ends one after it, so paint that spills over an edge is
  // caught: for a 3 x 3 box this reads rows and columns 1 to 5.
  for (int y = 1; y < 3 + c.h; ++y) {
    for (int x = 1; x < 3 + c.w; ++x) {
      const DWORD v = d.at(x, y);
      // No row in the table holds a '?', so a pixel of some other colour, such as a blended edge,
      // fails the comparison and can be seen in the output.
      out += v == 0xFFFFFF ? '.' : v == 0xFF0000 ? 'P' : v == 0x0000FF ? 'B' : '?';
    }
    out += '\n';
  }
  return out;
}

// Serves the trace message only. The last branch takes whatever is left, so a new Shape would be
// reported as an ellipse until it gets a branch of its own.
const char* Name(Shape s) {
  return s == Shape::Rectangle ? "Rectangle" : s == Shape::RoundRect ? "RoundRect" : "Ellipse";
}

TEST(GdiRaster, ShapesPaintThePixelsOfTheWindowsBuild) {
  for (const ShapeCase& c : kMeasured) {
    // The table is one long loop, and a failure by itself shows just two pictures; the trace tells
    // which call, size and corner they belong to.
    SCOPED_TRACE(::testing::Message() << Name(c.shape) << (c.pen ? " with pen " : " without pen ") << c.w << "x" << c.h
                                      << " corner " << c.ellipseW << "x" << c.ellipseH);
    EXPECT_EQ(Painted(c), Expected(c));
  }
}

TEST(GdiRaster, RoundRectWithATwoPixelCornerIsARectangleWhicheverWayTheBoxRuns) {
  // Inverted boxes are drawn as if put in order; corners of 2 x 2 cut nothing.
  const RECT boxes[] = {{2, 2, 10, 8}, {10, 8, 2, 2}, {10, 2, 2, 8}, {2, 8, 10, 2}};
  std::string first;
  for (const RECT& b : boxes) {
    DibCanvas d(14, 12);
    d.clear(0xFFFFFF);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    // No pen is selected, so the outline is drawn by the DC's default BLACK_PEN, which the legend
    // below shows as 'P'.
    HGDIOBJ old = SelectObject(d.dc, brush);
    RoundRect(d.dc, b.left, b.top, b.right, b.bottom, 2, 2);
    const std::string map = d.map(14, 12, {{'.', 0xFFFFFF}, {'P', 0x000000}, {'B', 0x0000FF}});
    SelectObject(d.dc, old);
    DeleteObject(brush);
    // The four orders share one picture: columns 2 to 9 and rows 2 to 7, which is the box 2..10 by
    // 2..8 without its right and bottom edges.
    EXPECT_EQ(map, Rows({"..............", "..............", "..PPPPPPPP....", "..PBBBBBBP....", "..PBBBBBBP....",
                         "..PBBBBBBP....", "..PBBBBBBP....", "..PPPPPPPP....", "..............", "..............",
                         "..............", ".............."}))
        << b.left << "," << b.top << "," << b.right << "," << b.bottom;
  }
}

TEST(GdiRaster, LinesLeaveOutTheirEndPoint) {
  DibCanvas d(12, 12);
  d.clear(0xFFFFFF);
  MoveToEx(d.dc, 2, 2, nullptr);
  // Each LineTo starts where the last one ended. This one stops at column 7, and the corner (8, 2)
  // is painted as the first pixel of the next line.
  LineTo(d.dc, 8, 2);
  LineTo(d.dc, 8, 6);
  // Five columns left over three rows: the line paints (8, 6), (7, 7), (6, 7), (5, 8) and (4, 8),
  // then stops before (3, 9), which leaves row 9 empty.
  LineTo(d.dc, 3, 9);
  MoveToEx(d.dc, 1, 10, nullptr);
  // Nine columns right and one row down: the step falls in the middle, with columns 1 to 5 on row
  // 10 and 6 to 9 on row 11. The end point (10, 11) stays white.
  LineTo(d.dc, 10, 11);
  EXPECT_EQ(d.map(12, 12, {{'.', 0xFFFFFF}, {'#', 0}}),
            Rows({"............", "............", "..#######...", "........#...", "........#...", "........#...",
                  "........#...", "......##....", "....##......", "............", ".#####......", "......####.."}));
}

TEST(GdiRaster, DrawEdgeSunkenPaintsTheSystemColoursAndShrinksTheBox) {
  DibCanvas d(16, 12);
  // The highlight may well be white, and on a white canvas it could not be told from pixels left
  // alone; green keeps them apart.
  d.clear(0x00FF00);
  RECT r{2, 2, 14, 10};
  // BF_ADJUST writes the space inside the edge back to r. The edge is two rings of one pixel, so
  // each side moves in by 2 and {2, 2, 14, 10} becomes {4, 4, 12, 8}; without the flag r would
  // keep its old values.
  ASSERT_TRUE(DrawEdge(d.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.bottom, 8);
  // GetSysColor returns 0x00BBGGRR while the canvas reads as 0xRRGGBB, so red and blue have to
  // change places before the two can be compared.
  auto px = [](int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  // s shadow, h highlight, d dark shadow, l light: top and left rings first, bottom and right
  // drawn over their ends.
  const std::vector<std::pair<char, DWORD>> legend = {{'.', 0x00FF00},
                                                      {'l', px(COLOR_3DLIGHT)},
                                                      {'d', px(COLOR_3DDKSHADOW)},
                                                      {'h', px(COLOR_BTNHIGHLIGHT)},
                                                      {'s', px(COLOR_BTNSHADOW)}};
  // The order of drawing shows in the corners: the highlight owns (13, 2) and (2, 9), where it
  // meets the shadow, and the light colour owns (12, 3) and (3, 8) in the inner ring. The middle
  // stays green because BF_MIDDLE is not given.
  EXPECT_EQ(d.map(16, 12, legend),
            Rows({"................", "................", "..sssssssssssh..", "..sdddddddddlh..", "..sd........lh..",
                  "..sd........lh..", "..sd........lh..", "..sd........lh..", "..sllllllllllh..", "..hhhhhhhhhhhh..",
                  "................", "................"}));
}

TEST(GdiRaster, DrawEdgeFlatAndMonoUseOneColourPerRing) {
  struct Case {
    UINT flags;
    // These are system colour indexes, not colours; they are looked up inside the loop.
    int outer, inner;
  } cases[] = {{BF_RECT | BF_FLAT, COLOR_BTNSHADOW, COLOR_BTNFACE},
               {BF_RECT | BF_MONO, COLOR_WINDOWFRAME, COLOR_WINDOW}};
  for (const Case& c : cases) {
    DibCanvas d(8, 8);
    d.clear(0x00FF00);
    // In this box the outer ring runs through rows and columns 1 and 6 and the inner one through 2
    // and 5, so (3, 3) is the first pixel that must still have the background colour.
    RECT r{1, 1, 7, 7};
    DrawEdge(d.dc, &r, EDGE_SUNKEN, c.flags);
    const COLORREF o = GetSysColor(c.outer), i = GetSysColor(c.inner);
    // Opposite corners are compared with the same colour. A plain sunken edge has shadow at the
    // top left and highlight at the bottom right, so this pair fails if the flag is ignored and
    // those two colours differ.
    EXPECT_EQ(d.at(1, 1), static_cast<DWORD>((GetRValue(o) << 16) | (GetGValue(o) << 8) | GetBValue(o)));
    EXPECT_EQ(d.at(6, 6), static_cast<DWORD>((GetRValue(o) << 16) | (GetGValue(o) << 8) | GetBValue(o)));
    EXPECT_EQ(d.at(2, 2), static_cast<DWORD>((GetRValue(i) << 16) | (GetGValue(i) << 8) | GetBValue(i)));
    EXPECT_EQ(d.at(5, 5), static_cast<DWORD>((GetRValue(i) << 16) | (GetGValue(i) << 8) | GetBValue(i)));
    EXPECT_EQ(d.at(3, 3), 0x00FF00u);
  }
}

TEST(GdiRaster, FocusRectIsADottedXorThatUndoesItself) {
  DibCanvas d(14, 11);
  d.clear(0xFFFFFF);
  RECT r{2, 2, 12, 9};
  // Inverting white gives black, so the dots show as '#'. On the border the pixels whose x + y is
  // odd are flipped: (3, 2) and (2, 3) are, the corner (2, 2) is not. The right and bottom edges
  // are left out, which puts the last dots in column 11 and row 8.
  DrawFocusRect(d.dc, &r);
  EXPECT_EQ(d.map(14, 11, {{'.', 0xFFFFFF}, {'#', 0}}),
            Rows({"..............", "..............", "...#.#.#.#.#..", "..#...........", "...........#..",
                  "..#...........", "...........#..", "..#...........", "...#.#.#.#.#..", "..............",
                  ".............."}));
  // The second call has to name the same rectangle, so that it flips the same dots back; a box
  // moved by one pixel would add dots instead of removing them.
  DrawFocusRect(d.dc, &r);
  // npos means that the picture holds nothing but white pixels and line ends.
  EXPECT_EQ(d.map(14, 11, {{'.', 0xFFFFFF}}).find_first_not_of(".\n"), std::string::npos);
}

TEST(GdiRaster, FillRectPutsAnInvertedBoxInOrderOnePixelOver) {
  DibCanvas d(10, 10);
  d.clear(0xFFFFFF);
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
  // The edges named first are painted and the ones named last are not: {8, 8, 2, 2} fills columns
  // and rows 3 to 8, where {2, 2, 8, 8} would fill 2 to 7. Swapping the edges before the fill
  // would therefore give a box one pixel too far up and left.
  RECT r{8, 8, 2, 2};
  EXPECT_TRUE(FillRect(d.dc, &r, b));
  // The brush was passed to FillRect and never selected by the test, so there is nothing to put
  // back before deleting it.
  DeleteObject(b);
  EXPECT_EQ(d.map(10, 10, {{'.', 0xFFFFFF}, {'B', 0x0000FF}}),
            Rows({"..........", "..........", "..........", "...BBBBBB.", "...BBBBBB.", "...BBBBBB.", "...BBBBBB.",
                  "...BBBBBB.", "...BBBBBB.", ".........."}));
}

}  // namespace
