// GDI may hold drawing calls back and write them later (GdiFlush). Whatever it holds must be in
// the bitmap before anything can see or change its pixels: the same boxes drawn into a
// compatible bitmap and into a DIB section give the same pixels through every way of reading
// them, and what is drawn after the boxes lands on top of them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GdiTestSupport.h"

namespace {

constexpr int kW = 40, kH = 28;

// A box the way a shaded control paints its levels: a brush and a pen made, selected, used
// and deleted for each one.
void Level(HDC dc, int l, int t, int r, int b, COLORREF brush, COLORREF pen, bool round = false) {
  HBRUSH hb = CreateSolidBrush(brush);
  HPEN hp = CreatePen(PS_SOLID, 1, pen);
  HGDIOBJ ob = SelectObject(dc, hb), op = SelectObject(dc, hp);
  if (round) RoundRect(dc, l, t, r, b, 2, 2);
  else Rectangle(dc, l, t, r, b);
  // The old pen and brush go back first, because GDI does not delete one that is still selected in
  // a DC.
  SelectObject(dc, op);
  SelectObject(dc, ob);
  DeleteObject(hp);
  DeleteObject(hb);
}

// Nested levels, a box whose outline and inside differ, one without a pen, boxes that cross
// and boxes side by side with a gap between them.
void Boxes(HDC dc, int shade = 0) {
  // The left and right edges step in by one each time, the top and bottom by one every second
  // time: i = 0 covers 0, 0, 40, 28 and i = 8 covers 8, 4, 32, 24. Odd levels are rounded, so
  // their corners leave a little of the level below showing.
  for (int i = 0; i < 9; ++i)
    Level(dc, i, i / 2, kW - i, kH - i / 2, RGB(40 + 20 * i, 30 + shade, 200 - 10 * i),
          RGB(40 + 20 * i, 30 + shade, 200 - 10 * i), i % 2 == 1);
  Level(dc, 3, 3, 15, 12, RGB(250, 10, 10), RGB(10, 10, 250));
  // Without a pen, Rectangle ends one pixel earlier at the right and bottom: this box fills
  // columns 10 to 20 and rows 8 to 18. The stock pen is not ours to delete.
  HGDIOBJ op = SelectObject(dc, GetStockObject(NULL_PEN));
  // Only this box and the nested levels depend on shade, so a second call with another shade can
  // be told from the first.
  HBRUSH hb = CreateSolidBrush(RGB(10, 200, 10 + shade));
  HGDIOBJ ob = SelectObject(dc, hb);
  Rectangle(dc, 10, 8, 22, 20);
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(hb);
  Level(dc, 18, 2, 30, 9, RGB(1, 2, 3), RGB(1, 2, 3));
  Level(dc, 24, 5, 38, 25, RGB(90, 90, 0), RGB(0, 90, 90));
  Level(dc, 2, 20, 8, 26, RGB(7, 70, 170), RGB(7, 70, 170));
  Level(dc, 12, 21, 20, 27, RGB(170, 70, 7), RGB(170, 70, 7));
}

// The top byte of a 32-bit BI_RGB pixel holds no colour and may differ between ways of drawing, so
// it is cleared before comparing. bits must point at kW * kH pixels; at 32 bits a pixel the rows
// have no padding.
std::vector<DWORD> Masked(const DWORD* bits) {
  std::vector<DWORD> out(bits, bits + kW * kH);
  for (DWORD& p : out) p &= 0x00FFFFFF;
  return out;
}

// Reads a memory DC's pixels out through a blit into a DIB section.
std::vector<DWORD> BlitOut(HDC dc) {
  DibCanvas out(kW, kH);
  BitBlt(out.dc, 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
  // The blit itself may be held back, and reading out.bits directly does not make GDI write it.
  GdiFlush();
  return Masked(out.bits);
}

std::vector<DWORD> ReadDIBits(HBITMAP bitmap) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = kW;
  // A negative height asks for the top row first, so pixel (x, y) is at y * kW + x, the order in
  // which the GetPixel cases collect theirs.
  bi.bmiHeader.biHeight = -kH;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Pixels GetDIBits fails to write keep this filler and cannot pass for black.
  std::vector<DWORD> out(kW * kH, 0xDEADBEEF);
  // GetDIBits wants a bitmap that is selected into no DC, so callers take theirs out of its DC or
  // delete that DC first.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, kH, out.data(), &bi, DIB_RGB_COLORS), kH);
  ReleaseDC(nullptr, screen);
  return Masked(out.data());
}

// What is drawn after the boxes, alike on both targets.
using Step = std::function<void(HDC)>;

// A memory DC on a bitmap compatible with the screen: the kind of bitmap a control paints
// through off screen. Observing may delete the DC (dc becomes null).
struct Offscreen {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  // An observer that selects the bitmap out and in again must store the new return value here, as
  // the destructor puts it back.
  HGDIOBJ old = nullptr;
  Offscreen() {
    HDC screen = GetDC(nullptr);
    // The screen DC gives a colour bitmap; a fresh memory DC would give a monochrome one.
    bitmap = CreateCompatibleBitmap(screen, kW, kH);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Offscreen() {
    if (dc) {
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    // Comes last, once no DC holds the bitmap, and runs even when an observer has deleted the DC.
    DeleteObject(bitmap);
  }
};

using Observe = std::function<std::vector<DWORD>(Offscreen&)>;

// Draws the same steps into a DIB section and flushes before its bits are read. The background
// 0x00102030 is the colour Drawn fills with: a pixel here is 0x00RRGGBB, while a COLORREF keeps
// red in the lowest byte.
std::vector<DWORD> Reference(const Step& after) {
  DibCanvas dib(kW, kH);
  dib.clear(0x00102030);
  Boxes(dib.dc);
  after(dib.dc);
  GdiFlush();
  return Masked(dib.bits);
}

std::vector<DWORD> Drawn(const Step& after, const Observe& observe) {
  Offscreen off;
  EXPECT_NE(off.bitmap, nullptr);
  HBRUSH clear = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
  const RECT all{0, 0, kW, kH};
  FillRect(off.dc, &all, clear);
  DeleteObject(clear);
  Boxes(off.dc);
  after(off.dc);
  // There is no flush before observe: the boxes may still be held at this point, and the
  // observer's own calls must get them written. A GdiFlush here would hide a missing one.
  return observe(off);
}

// A bitmap of the same size painted white and deleted: the memory a new one may be given.
void LeaveWhiteBitmapBehind() {
  Offscreen off;
  const RECT all{0, 0, kW, kH};
  FillRect(off.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The result is dropped; the blit is there to get the white fill into the bitmap before it is
  // deleted.
  BlitOut(off.dc);
}

// An empty std::function would throw when called, so drawing nothing still needs a body.
const Step kNothing = [](HDC) {};

TEST(GdiBatch, HeldBoxesAreWrittenBeforeTheirPixelsAreRead) {
  const struct {
    const char* name;
    Observe observe;
  } cases[] = {
      {"a blit from the DC", [](Offscreen& o) { return BlitOut(o.dc); }},
      {"GdiFlush, then a blit",
       [](Offscreen& o) {
         EXPECT_TRUE(GdiFlush());
         return BlitOut(o.dc);
       }},
      {"GetPixel",
       [](Offscreen& o) {
         std::vector<DWORD> out;
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x) {
             const COLORREF c = GetPixel(o.dc, x, y);
             // Turns a COLORREF into the 0x00RRGGBB of the other readers: RGB(250, 10, 10) is
             // 0x000A0AFA and becomes 0x00FA0A0A.
             out.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
           }
         return out;
       }},
      {"GetDIBits once the bitmap is selected out",
       [](Offscreen& o) {
         SelectObject(o.dc, o.old);
         std::vector<DWORD> out = ReadDIBits(o.bitmap);
         o.old = SelectObject(o.dc, o.bitmap);
         return out;
       }},
      {"GetDIBits once the DC is deleted",
       [](Offscreen& o) {
         // The DC goes while the bitmap is still selected into it, so this is the last moment at
         // which boxes held for it can be written. The null tells the destructor to leave the DC
         // alone.
         DeleteDC(o.dc);
         o.dc = nullptr;
         return ReadDIBits(o.bitmap);
       }},
      {"the bitmap selected into another DC",
       [](Offscreen& o) {
         // A bitmap can be selected into only one memory DC at a time, so it leaves the first
         // before the second takes it.
         SelectObject(o.dc, o.old);
         HDC other = CreateCompatibleDC(nullptr);
         HGDIOBJ was = SelectObject(other, o.bitmap);
         std::vector<DWORD> out = BlitOut(other);
         SelectObject(other, was);
         DeleteDC(other);
         o.old = SelectObject(o.dc, o.bitmap);
         return out;
       }},
  };
  const std::vector<DWORD> expected = Reference(kNothing);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drawn(kNothing, c.observe), expected);
  }
}

TEST(GdiBatch, WhatIsDrawnAfterHeldBoxesLandsOnTopOfThem) {
  const struct {
    const char* name;
    Step after;
  } cases[] = {
      {"an inverting PatBlt", [](HDC dc) { PatBlt(dc, 5, 4, 20, 15, DSTINVERT); }},
      {"a focus rectangle, then a box",
       [](HDC dc) {
         const RECT r{4, 3, 30, 22};
         // DrawFocusRect inverts, so the second call erases the first. That works only if the
         // boxes are written before the first call; written between the two, they would cover the
         // first frame and the second would stay visible. The box drawn between lies inside the
         // frame and does not touch it.
         DrawFocusRect(dc, &r);
         Level(dc, 6, 6, 12, 12, RGB(0, 255, 0), RGB(255, 0, 0));
         DrawFocusRect(dc, &r);
       }},
      {"pixels and lines",
       [](HDC dc) {
         for (int i = 0; i < 12; ++i) SetPixel(dc, 3 + 2 * i, 13, RGB(255, 255, 0));
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, kW, kH);
       }},
      {"FillRect",
       [](HDC dc) {
         const RECT r{7, 9, 33, 14};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
       }},
      {"a FillRect, then levels nested as a vertical control's",
       [](HDC dc) {
         const RECT r{0, 0, 1, 1};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         Level(dc, 2, 1, 38, 27, RGB(60, 0, 0), RGB(60, 0, 0));
         Level(dc, 3, 2, 37, 26, RGB(70, 0, 0), RGB(0, 70, 0));
         for (int i = 1; i < 12; ++i)
           Level(dc, 3 + i, 2, 37 - i, 26, RGB(70 + 10 * i, 0, 0), RGB(70 + 10 * i, 0, 0), true);
       }},
      {"levels across the whole bitmap",
       [](HDC dc) {
         // Empties whatever is held, so the levels below start afresh. The first of them covers
         // all 40 x 28 pixels and nothing of the earlier boxes may show.
         GdiFlush();
         Level(dc, 0, 0, kW, kH, RGB(0, 60, 0), RGB(0, 60, 0));
         Level(dc, 1, 1, kW - 1, kH - 1, RGB(0, 70, 0), RGB(0, 70, 0));
         for (int i = 1; i < 12; ++i)
           Level(dc, 1 + i, 1, kW - 1 - i, kH - 1, RGB(0, 70 + 10 * i, 0), RGB(0, 70 + 10 * i, 0));
       }},
      {"a blit of the DC onto itself", [](HDC dc) { BitBlt(dc, 20, 12, 18, 14, dc, 1, 1, SRCCOPY); }},
      {"boxes under a new clip",
       [](HDC dc) {
         // The boxes already drawn had no clip, so they must not be cut by this one even if they
         // are written after it is set.
         IntersectClipRect(dc, 6, 5, 26, 17);
         Boxes(dc, 40);
         SelectClipRgn(dc, nullptr);
       }},
      {"boxes under a clip of two pieces",
       [](HDC dc) {
         HRGN a = CreateRectRgn(0, 0, 14, 10), b = CreateRectRgn(20, 12, 40, 28);
         CombineRgn(a, a, b, RGN_OR);
         // The DC keeps a copy of the region, so both regions can be deleted afterwards. Columns
         // 14 to 19 belong to neither piece.
         SelectClipRgn(dc, a);
         Boxes(dc, 50);
         SelectClipRgn(dc, nullptr);
         DeleteObject(a);
         DeleteObject(b);
       }},
      {"boxes from a moved origin",
       [](HDC dc) {
         SetViewportOrgEx(dc, 9, 6, nullptr);
         Boxes(dc, 60);
         // BlitOut reads from (0, 0) in this DC's coordinates; with the origin left at (9, 6) it
         // would copy the wrong part.
         SetViewportOrgEx(dc, 0, 0, nullptr);
       }},
      {"boxes in a saved state, then restored",
       [](HDC dc) {
         const int saved = SaveDC(dc);
         IntersectClipRect(dc, 0, 0, 20, 28);
         Boxes(dc, 70);
         RestoreDC(dc, saved);
         // Reaches from column 15 to 34, across the saved state's clip edge at 20: it would be cut
         // there if the clip outlived RestoreDC.
         Level(dc, 15, 10, 35, 20, RGB(200, 200, 200), RGB(20, 20, 20));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Drawn(c.after, [](Offscreen& o) { return BlitOut(o.dc); }), Reference(c.after));
  }
}

TEST(GdiBatch, ANewCompatibleBitmapIsBlackWhereverNothingWasDrawn) {
  const struct {
    const char* name;
    Step draw;
    Observe observe;
  } cases[] = {
      {"nothing drawn, a blit", kNothing, [](Offscreen& o) { return BlitOut(o.dc); }},
      {"nothing drawn, GetDIBits", kNothing,
       [](Offscreen& o) {
         SelectObject(o.dc, o.old);
         std::vector<DWORD> out = ReadDIBits(o.bitmap);
         o.old = SelectObject(o.dc, o.bitmap);
         return out;
       }},
      {"boxes, a blit", [](HDC dc) { Boxes(dc); }, [](Offscreen& o) { return BlitOut(o.dc); }},
      {"a line, a blit",
       [](HDC dc) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, kW, kH);
       },
       [](Offscreen& o) { return BlitOut(o.dc); }},
      {"boxes, GetPixel", [](HDC dc) { Level(dc, 5, 5, 20, 20, RGB(9, 9, 9), RGB(9, 9, 9)); },
       [](Offscreen& o) {
         std::vector<DWORD> out;
         for (int y = 0; y < kH; ++y)
           for (int x = 0; x < kW; ++x) {
             const COLORREF c = GetPixel(o.dc, x, y);
             out.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
           }
         return out;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DibCanvas dib(kW, kH);
    // Black is set explicitly here, while the Offscreen below gets no fill at all and has to be
    // black by itself.
    dib.clear(0);
    c.draw(dib.dc);
    GdiFlush();
    const std::vector<DWORD> expected = Masked(dib.bits);
    // Comes directly before the new bitmap is made, so that white pixels left in reused memory
    // would show.
    LeaveWhiteBitmapBehind();
    Offscreen off;
    c.draw(off.dc);
    EXPECT_EQ(c.observe(off), expected);
  }
}

}  // namespace
