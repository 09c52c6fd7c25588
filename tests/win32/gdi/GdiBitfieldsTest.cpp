// 32-bit DIBs under BI_BITFIELDS: a section keeps its pixels in the layout its masks give, and
// bits handed to SetDIBits, StretchDIBits and GetDIBits are read through their masks.
#include <gtest/gtest.h>

#include <cstring>

#include "GdiTestSupport.h"

namespace {

// The three masks follow the header directly, where BITMAPINFO has its colour table. BITMAPINFO
// itself declares room for one entry only, hence a struct of its own.
struct FieldsInfo {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};

FieldsInfo Fields(int width, int height, DWORD red, DWORD green, DWORD blue) {
  FieldsInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 32;
  info.header.biCompression = BI_BITFIELDS;
  info.masks[0] = red;
  info.masks[1] = green;
  info.masks[2] = blue;
  return info;
}

// The result points into f, so f has to outlive its use.
const BITMAPINFO* Info(const FieldsInfo& f) { return reinterpret_cast<const BITMAPINFO*>(&f); }

struct Layout {
  const char* what;
  DWORD red, green, blue;
  // Each channel sits where its mask is: with red lowest, 0x11 stays in the low byte, 0x22 moves
  // up 8 bits and 0x33 up 16, giving 0x00332211.
  DWORD stored;  // RGB(0x11, 0x22, 0x33) in the section's memory
};

const Layout kLayouts[] = {
    {"8-8-8, as BI_RGB", 0xFF0000, 0xFF00, 0xFF, 0x00112233},
    {"red lowest", 0xFF, 0xFF00, 0xFF0000, 0x00332211},
    {"in the top bytes", 0xFF000000, 0xFF0000, 0xFF00, 0x11223300},
};

TEST(GdiBitfields, ThirtyTwoBitSectionsKeepTheirMasksLayout) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.what);
    // One row of three pixels: the first is filled, the second set by SetPixel, and the third
    // written through the bits pointer and read by GetPixel.
    const FieldsInfo info = Fields(3, -1, l.red, l.green, l.blue);
    void* p = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, Info(info), DIB_RGB_COLORS, &p, nullptr, 0);
    ASSERT_NE(section, nullptr);
    auto* bits = static_cast<DWORD*>(p);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);

    DIBSECTION ds{};
    // Asking for the full DIBSECTION size is what brings the header and masks along; a BITMAP
    // alone has neither.
    ASSERT_EQ(GetObjectA(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biCompression, DWORD{BI_BITFIELDS});
    EXPECT_EQ(ds.dsBitfields[0], l.red);
    EXPECT_EQ(ds.dsBitfields[1], l.green);
    EXPECT_EQ(ds.dsBitfields[2], l.blue);

    RECT r{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(RGB(0x11, 0x22, 0x33));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
    // Drawing may still be held back, and the bits are read directly below.
    GdiFlush();
    EXPECT_EQ(bits[0], l.stored) << "filled";
    EXPECT_EQ(bits[1], l.stored) << "one pixel";
    bits[2] = l.stored;
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0x11, 0x22, 0x33));

    // Read back as plain 32-bit pixels, 0x00RRGGBB.
    BITMAPINFO plain{};
    plain.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD out[3] = {};
    EXPECT_EQ(GetDIBits(dc, section, 0, 1, out, &plain, DIB_RGB_COLORS), 1);
    // All three pixels come back as one colour whichever way they were written, since GetDIBits
    // converts from the section's masks to the plain layout.
    for (DWORD v : out) EXPECT_EQ(v & 0xFFFFFF, DWORD{0x112233});

    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
  }
}

// Bits the program hands over in a layout of its own, ten bits a channel among them, land as
// the colours they hold.
TEST(GdiBitfields, BitsInAnyLayoutAreReadThroughTheirMasks) {
  // In the ten-bit case each 8-bit value fills the top eight bits of its channel: 0x11 becomes
  // 0x44 of 0x3FF, and dropping the two low bits gives 0x11 again.
  const struct {
    const char* what;
    DWORD red, green, blue, pixel;
  } cases[] = {
      {"8-8-8", 0xFF0000, 0xFF00, 0xFF, 0x00112233},
      {"red lowest", 0xFF, 0xFF00, 0xFF0000, 0x00332211},
      {"10-10-10", 0x3FF00000, 0x000FFC00, 0x000003FF, (0x11u << 22) | (0x22u << 12) | (0x33u << 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FieldsInfo info = Fields(2, 1, c.red, c.green, c.blue);
    // Both pixels are alike, so stretching 2 x 1 to 4 x 2 must give one colour everywhere, however
    // the pixels are spread.
    const DWORD source[2] = {c.pixel, c.pixel};

    DibCanvas stretched(4, 2);
    stretched.clear(0xFFFFFF);
    // The return value counts source rows, so it is 1 although two rows are drawn.
    EXPECT_EQ(StretchDIBits(stretched.dc, 0, 0, 4, 2, 0, 0, 2, 1, source, Info(info), DIB_RGB_COLORS, SRCCOPY), 1);
    GdiFlush();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(stretched.at(x, y) & 0xFFFFFF, DWORD{0x112233}) << x << "," << y;

    DibCanvas set(2, 1);
    // White differs from the expected colour, so a pixel that was never written fails the check.
    set.clear(0xFFFFFF);
    SelectObject(set.dc, set.old);  // SetDIBits writes a bitmap no DC holds
    EXPECT_EQ(SetDIBits(set.dc, set.bitmap, 0, 1, source, Info(info), DIB_RGB_COLORS), 1);
    SelectObject(set.dc, set.bitmap);
    GdiFlush();
    EXPECT_EQ(set.at(0, 0) & 0xFFFFFF, DWORD{0x112233});
    EXPECT_EQ(set.at(1, 0) & 0xFFFFFF, DWORD{0x112233});
  }
}

TEST(GdiBitfields, ThirtyTwoBitSectionsNeedTheirMasks) {
  // With all masks zero no channel has any bits, so no section can be made and p stays null.
  const FieldsInfo none = Fields(2, 2, 0, 0, 0);
  void* p = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, Info(none), DIB_RGB_COLORS, &p, nullptr, 0), nullptr);
  EXPECT_EQ(p, nullptr);
}

}  // namespace
