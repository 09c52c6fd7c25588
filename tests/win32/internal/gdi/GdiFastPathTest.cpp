// The raster fast paths (row copies, span fills, runs of pen pixels, the cached clip) against
// the pixel-by-pixel path they replace: every case paints twice onto the same noise, once each
// way, and every pixel must come out the same. The cases aim at the edges where a row loop goes
// wrong: clip rectangles cutting a row, a blit onto itself in either direction, negative
// extents, mirrored and scaled StretchBlt, sources reaching outside their bitmap, bottom-up rows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <windows.h>

#include "GdiTestSupport.h"
#include "gdi/RasterPaths.h"

namespace {

constexpr int kW = 61, kH = 47;

// The canvas, filled with noise with the top byte set too: no path may let it through.
struct Dib : DibCanvas {
  explicit Dib(bool bottomUp) : DibCanvas(kW, kH, bottomUp) {
    unsigned v = 12345;
    for (int i = 0; i < kW * kH; ++i) {
      v = v * 1103515245u + 12345u;
      bits[i] = v;
    }
  }
  std::vector<DWORD> pixels() const { return std::vector<DWORD>(bits, bits + kW * kH); }
};

// A clip with holes and rows cut in several places, and a viewport that moves everything.
void ClipAndShift(HDC dc) {
  HRGN ring = CreateRectRgn(3, 2, 55, 44);
  HRGN hole = CreateRectRgn(17, 11, 29, 30);
  HRGN notch = CreateRectRgn(40, 0, 43, 47);
  CombineRgn(ring, ring, hole, RGN_DIFF);
  CombineRgn(ring, ring, notch, RGN_DIFF);
  SelectClipRgn(dc, ring);
  DeleteObject(ring);
  DeleteObject(hole);
  DeleteObject(notch);
  SetViewportOrgEx(dc, 2, -1, nullptr);
}

using Paint = std::function<void(HDC dc, HDC other)>;

struct Case {
  const char* name;
  Paint paint;
};

void Blit(HDC dc, HDC src, int x, int y, int w, int h, int sx, int sy, DWORD rop) {
  HBRUSH brush = CreateSolidBrush(RGB(90, 160, 30));
  HGDIOBJ old = SelectObject(dc, brush);
  BitBlt(dc, x, y, w, h, src, sx, sy, rop);
  SelectObject(dc, old);
  DeleteObject(brush);
}

const Case kCases[] = {
    {"SrcCopyFromOther", [](HDC d, HDC o) { Blit(d, o, 5, 4, 40, 30, 9, 7, SRCCOPY); }},
    {"SrcCopyOntoItselfDownRight", [](HDC d, HDC) { Blit(d, d, 7, 5, 40, 30, 4, 3, SRCCOPY); }},
    {"SrcCopyOntoItselfUpLeft", [](HDC d, HDC) { Blit(d, d, 4, 3, 40, 30, 7, 5, SRCCOPY); }},
    {"SourcePartlyOutside", [](HDC d, HDC o) { Blit(d, o, 2, 2, 50, 40, -6, 20, SRCCOPY); }},
    {"NegativeExtents", [](HDC d, HDC o) { Blit(d, o, 50, 40, -30, -20, 40, 30, SRCCOPY); }},
    {"SrcAnd", [](HDC d, HDC o) { Blit(d, o, 0, 0, kW, kH, 1, 1, SRCAND); }},
    {"SrcPaint", [](HDC d, HDC o) { Blit(d, o, 0, 0, kW, kH, 0, 0, SRCPAINT); }},
    {"SrcInvert", [](HDC d, HDC o) { Blit(d, o, 3, 3, 33, 21, 0, 0, SRCINVERT); }},
    {"SrcErase", [](HDC d, HDC o) { Blit(d, o, 3, 3, 33, 21, 0, 0, SRCERASE); }},
    {"NotSrcCopy", [](HDC d, HDC o) { Blit(d, o, 3, 3, 33, 21, 0, 0, NOTSRCCOPY); }},
    {"MergeCopy", [](HDC d, HDC o) { Blit(d, o, 3, 3, 33, 21, 0, 0, MERGECOPY); }},
    {"PatInvertAndDstInvert",
     [](HDC d, HDC o) {
       Blit(d, o, 1, 1, 30, 30, 0, 0, PATINVERT);
       Blit(d, o, 20, 10, 30, 30, 0, 0, DSTINVERT);
     }},
    {"UncommonRop", [](HDC d, HDC o) { Blit(d, o, 1, 1, 50, 40, 2, 2, 0x00B8074A); }},
    {"StretchUp", [](HDC d, HDC o) { StretchBlt(d, 1, 2, 57, 41, o, 3, 4, 13, 9, SRCCOPY); }},
    {"StretchDown", [](HDC d, HDC o) { StretchBlt(d, 1, 2, 20, 15, o, 0, 0, kW, kH, SRCCOPY); }},
    {"StretchMirrored", [](HDC d, HDC o) { StretchBlt(d, 55, 2, -50, 40, o, 0, 0, 25, 40, SRCCOPY); }},
    {"StretchSourceMirrored", [](HDC d, HDC o) { StretchBlt(d, 2, 44, 50, -40, o, 40, 30, -30, -20, SRCINVERT); }},
    {"StretchOntoItself", [](HDC d, HDC) { StretchBlt(d, 0, 0, kW, kH, d, 5, 5, 30, 20, SRCCOPY); }},
    {"PatBlt",
     [](HDC d, HDC) {
       HBRUSH b = CreateSolidBrush(RGB(200, 10, 120));
       HGDIOBJ old = SelectObject(d, b);
       PatBlt(d, 50, 40, -45, -33, PATCOPY);
       PatBlt(d, 10, 5, 30, 30, PATINVERT);
       SelectObject(d, old);
       DeleteObject(b);
     }},
    {"FillFrameInvert",
     [](HDC d, HDC) {
       HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
       RECT r{4, 3, 52, 40}, f{1, 1, 59, 45}, i{10, 8, 33, 41}, inverted{30, 30, 8, 8};
       FillRect(d, &r, b);
       FillRect(d, &inverted, b);
       FrameRect(d, &f, b);
       InvertRect(d, &i);
       DeleteObject(b);
     }},
    {"RectanglesAndRoundRects",
     [](HDC d, HDC) {
       // The shaded control's way: a brush and a pen per level, each level one pixel in.
       for (int k = 0; k < 12; ++k) {
         HBRUSH b = CreateSolidBrush(RGB(20 * k, 255 - 20 * k, 90));
         HPEN p = CreatePen(PS_SOLID, 1, RGB(255 - 20 * k, 20 * k, 40));
         HGDIOBJ ob = SelectObject(d, b), op = SelectObject(d, p);
         if (k % 2) Rectangle(d, k, k, kW - k, kH - 2 * k);
         else RoundRect(d, k, k, kW - k, kH - 2 * k, 2, 2);
         SelectObject(d, ob);
         SelectObject(d, op);
         DeleteObject(b);
         DeleteObject(p);
       }
       HGDIOBJ op = SelectObject(d, GetStockObject(NULL_PEN));
       Rectangle(d, 30, 2, 58, 20);
       SelectObject(d, op);
     }},
    {"NarrowBoxesOfEveryWidth",
     [](HDC d, HDC) {
       // Widths where the vector stores change shape (under 4, 4 to 8, just over 8 and 16),
       // as outlined boxes, plain fills and outlines round nothing.
       HBRUSH b = CreateSolidBrush(RGB(30, 200, 90));
       HPEN p = CreatePen(PS_SOLID, 1, RGB(200, 40, 160));
       HGDIOBJ ob = SelectObject(d, b), op = SelectObject(d, p);
       int x = 0;
       for (int w = 1; w <= 19 && x + w <= kW; x += w + 1, ++w) {
         Rectangle(d, x, 1, x + w, kH - 1 - w);
         RECT fill{x, kH - 1 - w, x + w, kH};
         FillRect(d, &fill, b);
       }
       Rectangle(d, 20, 10, 22, 40);
       Rectangle(d, 5, 30, 60, 32);
       SelectObject(d, ob);
       SelectObject(d, op);
       DeleteObject(b);
       DeleteObject(p);
     }},
    {"NarrowCopiesOfEveryWidth",
     [](HDC d, HDC o) {
       int x = 0;
       for (int w = 1; w <= 19 && x + w <= kW; x += w + 1, ++w) BitBlt(d, x, 2 + w % 3, w, 30, o, 40 - w, w, SRCCOPY);
       BitBlt(d, 3, 35, 9, 10, d, 1, 33, SRCCOPY);
     }},
    {"LinesInEveryDirection",
     [](HDC d, HDC) {
       HPEN p = CreatePen(PS_SOLID, 1, RGB(240, 120, 60));
       HGDIOBJ op = SelectObject(d, p);
       const POINT c{30, 23};
       const POINT ends[] = {{58, 23}, {2, 23}, {30, 1},  {30, 45}, {58, 30}, {2, 10},
                             {55, 44}, {3, 2},  {36, 45}, {22, 1},  {59, 24}, {1, 22}};
       for (const POINT& e : ends) {
         MoveToEx(d, c.x, c.y, nullptr);
         LineTo(d, e.x, e.y);
       }
       SelectObject(d, op);
       DeleteObject(p);
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FastPath : public ::testing::TestWithParam<std::tuple<Case, bool, bool>> {};

std::vector<DWORD> PaintOnce(const Case& c, bool clipped, bool bottomUp, bool generic) {
  win32::gdi::SetGenericRasterOnly(generic);
  Dib target(bottomUp), other(!bottomUp);
  for (int i = 0; i < kW * kH; ++i) other.bits[i] ^= 0x00A5A5A5;
  if (clipped) ClipAndShift(target.dc);
  c.paint(target.dc, other.dc);
  win32::gdi::SetGenericRasterOnly(false);
  return target.pixels();
}

TEST_P(FastPath, PaintsWhatThePixelByPixelPathPaints) {
  const auto& [c, clipped, bottomUp] = GetParam();
  const std::vector<DWORD> generic = PaintOnce(c, clipped, bottomUp, true);
  const std::vector<DWORD> fast = PaintOnce(c, clipped, bottomUp, false);
  int differing = 0, first = -1;
  for (int i = 0; i < kW * kH; ++i)
    if ((generic[i] & 0xFFFFFF) != (fast[i] & 0xFFFFFF)) {
      if (first < 0) first = i;
      ++differing;
    }
  EXPECT_EQ(differing, 0) << "first at (" << first % kW << ", " << first / kW << "): generic " << std::hex
                          << (first >= 0 ? generic[first] : 0) << ", fast " << (first >= 0 ? fast[first] : 0);
}

INSTANTIATE_TEST_SUITE_P(Raster, FastPath,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Clipped" : "") +
                                  (std::get<2>(info.param) ? "_BottomUp" : "");
                         });

// A DC's clip is remembered between calls; a new clip must be seen by the very next call.
TEST(FastPathClip, FollowsEveryChangeOfTheClip) {
  Dib d(false);
  HBRUSH b = CreateSolidBrush(RGB(9, 9, 9));
  RECT all{0, 0, kW, kH};
  FillRect(d.dc, &all, b);  // caches the unclipped bounds
  HRGN left = CreateRectRgn(0, 0, 10, kH);
  SelectClipRgn(d.dc, left);
  HBRUSH w = CreateSolidBrush(RGB(250, 250, 250));
  FillRect(d.dc, &all, w);
  EXPECT_EQ(d.bits[5] & 0xFFFFFF, 0xFAFAFAu);
  EXPECT_EQ(d.bits[20] & 0xFFFFFF, 0x090909u);
  IntersectClipRect(d.dc, 0, 0, 3, 3);
  FillRect(d.dc, &all, b);
  EXPECT_EQ(d.bits[2] & 0xFFFFFF, 0x090909u);
  EXPECT_EQ(d.bits[5] & 0xFFFFFF, 0xFAFAFAu);
  SaveDC(d.dc);
  SelectClipRgn(d.dc, nullptr);
  RestoreDC(d.dc, -1);
  FillRect(d.dc, &all, w);
  EXPECT_EQ(d.bits[kW * 10 + 20] & 0xFFFFFF, 0x090909u) << "RestoreDC brought back the narrow clip";
  DeleteObject(left);
  DeleteObject(b);
  DeleteObject(w);
}

}  // namespace
