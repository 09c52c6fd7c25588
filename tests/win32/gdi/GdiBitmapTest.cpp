// DIB sections: drawing lands in the very memory the bits pointer shows, whatever the row order
// and depth; blits and DIB calls move pixels between bitmaps and DCs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "GdiTestSupport.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

HBITMAP MakeDib(int w, int h, int bpp, void** bits, std::vector<RGBQUAD> palette = {}) {
  DibInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = w;
  info.header.biHeight = h;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bpp);
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = static_cast<DWORD>(palette.size());
  for (size_t i = 0; i < palette.size(); ++i) info.colors[i] = palette[i];
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(GdiBitmap, DrawingLandsInTheDibSectionsOwnMemory) {
  struct Case {
    int height, bpp;  // negative height: top-down
    size_t stride;
  } cases[] = {{-3, 32, 20}, {3, 32, 20}, {-3, 24, 16}, {3, 24, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bpp << " bpp, height " << c.height);
    void* bits = nullptr;
    HBITMAP bm = MakeDib(5, c.height, c.bpp, &bits);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(SetPixel(dc, 4, 0, RGB(0x11, 0x22, 0x33)), RGB(0x11, 0x22, 0x33));
    // The top row is the first row in memory only for a top-down DIB.
    const auto* row = static_cast<const uint8_t*>(bits) + (c.height < 0 ? 0 : 2 * c.stride);
    const uint8_t* p = row + 4 * (c.bpp / 8);
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    // And what the program writes there is what the DC reads.
    uint8_t* q = static_cast<uint8_t*>(bits) + (c.height < 0 ? 2 * c.stride : 0);
    q[0] = 0x01;
    q[1] = 0x02;
    q[2] = 0x03;
    EXPECT_EQ(GetPixel(dc, 0, 2), RGB(0x03, 0x02, 0x01));
    EXPECT_EQ(GetPixel(dc, 5, 0), CLR_INVALID);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST(GdiBitmap, PaletteDibsReadAndWriteThroughTheirColourTable) {
  void* bits = nullptr;
  HBITMAP bm = MakeDib(8, -1, 1, &bits, {RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}});
  ASSERT_NE(bm, nullptr);
  static_cast<uint8_t*>(bits)[0] = 0x81;  // pixels 0 and 7 use colour 1
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  SetPixel(dc, 1, 0, RGB(0, 250, 0));  // nearest entry: colour 1
  EXPECT_EQ(static_cast<uint8_t*>(bits)[0], 0xC1);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}

TEST(GdiBitmap, BlitsApplyTheirRasterOperation) {
  DibCanvas src(2, 1), dst(2, 1);
  src.bits[0] = 0x00FF00FF;
  src.bits[1] = 0x000000FF;
  struct Case {
    DWORD rop;
    DWORD before, after0, after1;
  } cases[] = {
      {SRCCOPY, 0x123456, 0xFF00FF, 0x0000FF},
      {SRCAND, 0x0F0F0F, 0x0F000F, 0x00000F},
      {SRCINVERT, 0x0000FF, 0xFF0000, 0x000000},
      {SRCPAINT, 0x00FF00, 0xFFFFFF, 0x00FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop);
    dst.clear(c.before);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.at(0, 0), c.after0);
    EXPECT_EQ(dst.at(1, 0), c.after1);
  }
  HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
  HGDIOBJ old = SelectObject(dst.dc, brush);
  EXPECT_TRUE(PatBlt(dst.dc, 1, 0, 1, 1, PATCOPY));
  EXPECT_EQ(dst.at(1, 0), 0x102030u);
  SelectObject(dst.dc, old);
  DeleteObject(brush);
}

TEST(GdiBitmap, StretchDIBitsDrawsAnIconMaskAndItsColours) {
  // A 2 x 2 bottom-up 1-bpp mask (bottom row first) and a 32-bpp colour image, combined the way
  // icons are drawn: AND with the mask, then XOR with the colours.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[2];
  } mask{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
  const uint8_t maskBits[8] = {0x40, 0, 0, 0, 0x00, 0, 0, 0};  // bottom row: transparent at x = 1
  BITMAPINFO colour{};
  colour.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const uint32_t colourBits[4] = {0x00AA0000, 0x00000000, 0x0000BB00, 0x000000CC};
  DibCanvas d(2, 2);
  d.clear(0x00123456);
  EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 2, 2, 0, 0, 2, 2, maskBits, reinterpret_cast<BITMAPINFO*>(&mask), DIB_RGB_COLORS,
                          SRCAND),
            2);
  EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 2, 2, 0, 0, 2, 2, colourBits, &colour, DIB_RGB_COLORS, SRCINVERT), 2);
  EXPECT_EQ(d.at(0, 0), 0x0000BB00u);
  EXPECT_EQ(d.at(1, 0), 0x000000CCu);
  EXPECT_EQ(d.at(0, 1), 0x00AA0000u);
  EXPECT_EQ(d.at(1, 1), 0x00123456u);
}

// A bitmap compatible with the screen keeps colours; one compatible with a fresh memory DC is
// as monochrome as the 1x1 bitmap that DC starts with.
TEST(GdiBitmap, GetDIBitsReadsACompatibleBitmapBottomUp) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const struct {
    HDC compatibleWith;
    int bitsPixel;
    uint32_t bottomRight, topLeft;
  } cases[] = {
      {screen, 32, 0x040506u, 0xF0E0D0u},
      {dc, 1, 0x000000u, 0xFFFFFFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bitsPixel);
    HBITMAP bm = CreateCompatibleBitmap(c.compatibleWith, 2, 2);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, c.bitsPixel);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 0, 0, RGB(0xF0, 0xE0, 0xD0));
    SetPixel(dc, 1, 1, RGB(4, 5, 6));
    SelectObject(dc, old);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t out[4] = {};
    EXPECT_EQ(GetDIBits(dc, bm, 0, 2, out, &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[1], c.bottomRight);  // first row in memory is the bottom row
    EXPECT_EQ(out[2], c.topLeft);
    DeleteObject(bm);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// A control's off-screen bitmap comes and goes with every repaint, in the same few sizes: each
// new one is black all over, whatever the one deleted before it held.
TEST(GdiBitmap, ACompatibleBitmapMadeAfterADeletedOneIsBlack) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const SIZE sizes[] = {{369, 26}, {26, 260}, {300, 30}, {2, 2}};
  for (int round = 0; round < 3; ++round) {
    for (const SIZE& size : sizes) {
      SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << ", round " << round);
      HBITMAP bm = CreateCompatibleBitmap(screen, size.cx, size.cy);
      ASSERT_NE(bm, nullptr);
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 1);
      ASSERT_EQ(GetDIBits(dc, bm, 0, static_cast<UINT>(size.cy), pixels.data(), &bi, DIB_RGB_COLORS), size.cy);
      size_t lit = 0;
      for (uint32_t p : pixels) lit += (p & 0xFFFFFFu) != 0;
      EXPECT_EQ(lit, 0u);
      // White all over before it goes, for the next one to be made in its place.
      HGDIOBJ old = SelectObject(dc, bm);
      PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
      SelectObject(dc, old);
      DeleteObject(bm);
    }
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(GdiBitmap, ImpossibleBitmapsAreRefused) {
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(MakeDib(0, 4, 32, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(MakeDib(4, 4, 7, &bits), nullptr);
  EXPECT_EQ(MakeDib(1 << 20, 1 << 20, 32, &bits), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

// A negative size counts as its magnitude; no size at all gives the 1x1 monochrome bitmap.
TEST(GdiBitmap, CreateBitmapTakesTheMagnitudeOfItsSize) {
  const struct {
    int width, height;
    LONG bmWidth, bmHeight;
    WORD bitsPixel;
  } cases[] = {{-3, -2, 3, 2, 32}, {0, 4, 1, 1, 1}, {4, 0, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    HBITMAP bm = CreateBitmap(c.width, c.height, 1, 32, nullptr);
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.bmWidth);
    EXPECT_EQ(info.bmHeight, c.bmHeight);
    EXPECT_EQ(info.bmBitsPixel, c.bitsPixel);
    DeleteObject(bm);
  }
}

// A bitmap whose pixels cannot be had fails with ERROR_NOT_ENOUGH_MEMORY, and the program goes
// on. Natively and without a sanitizer only: the address-space limit that makes the allocation
// fail would take the sanitizer's shadow memory with it.
TEST(GdiBitmap, ABitmapThatCannotBeAllocatedFailsTheCall) {
#if defined(_WIN32) || defined(UNDER_ASAN)
  GTEST_SKIP() << "needs an address-space limit of its own";
#else
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  ASSERT_GT(pages, 0);
  HDC dc = GetDC(nullptr);  // of the screen's depth
  // Room for 64 MB more than the process has now; the bitmap wants 256 MB.
  rlimit tight = old;
  tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  SetLastError(0);
  HBITMAP big = CreateCompatibleBitmap(dc, 8192, 8192);
  const DWORD error = GetLastError();
  setrlimit(RLIMIT_AS, &old);
  EXPECT_EQ(big, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  HBITMAP small = CreateCompatibleBitmap(dc, 16, 16);
  EXPECT_NE(small, nullptr);
  DeleteObject(small);
  ReleaseDC(nullptr, dc);
#endif
}

}  // namespace
