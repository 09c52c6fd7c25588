// GDI objects made from descriptions: brushes and pens from their LOG structures, what GetObject
// gives back of them, and 16-bit DIB sections with their pixels.
#include "ApiTestSupport.h"

#include <cstring>
#include <vector>

namespace {

// CreateBrushIndirect hands back the very handle GetStockObject gives for NULL_BRUSH, so the test
// compares handles first and then the description read back.
TEST(GdiObjects, AHollowBrushIsTheStockNullBrush) {
  const HGDIOBJ stock = GetStockObject(NULL_BRUSH);
  // Colour and hatch are non-zero here, so the zeros read back below can only come from the stock
  // brush and not from this description.
  LOGBRUSH lb{BS_HOLLOW, RGB(9, 8, 7), 4};
  HBRUSH hollow = CreateBrushIndirect(&lb);
  EXPECT_EQ(hollow, stock);
  LOGBRUSH out{};
  ASSERT_EQ(GetObjectA(hollow, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(out.lbStyle, UINT{BS_NULL});
  EXPECT_EQ(out.lbColor, COLORREF{0});
  EXPECT_EQ(out.lbHatch, ULONG_PTR{0});
  // Deleting a stock object answers TRUE yet leaves it alive, which the type query on the other
  // copy of the handle confirms.
  EXPECT_TRUE(DeleteObject(hollow));
  EXPECT_EQ(GetObjectType(stock), DWORD{OBJ_BRUSH}) << "deleting it keeps the stock object";
}

TEST(GdiObjects, APenIsGivenBackWholeOrNotAtAll) {
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  ASSERT_NE(pen, nullptr);
  // A LOGPEN is 16 bytes (style 4, width point 8, colour 4), so sizes 1 and 15 are answered with
  // 0, while 16 and 24 are both answered with 16. The larger size never makes GetObject claim more
  // than the structure.
  const struct {
    int size;
    int answer;
  } cases[] = {
      {1, 0},
      {static_cast<int>(sizeof(LOGPEN)) - 1, 0},
      {static_cast<int>(sizeof(LOGPEN)), static_cast<int>(sizeof(LOGPEN))},
      {static_cast<int>(sizeof(LOGPEN)) + 8, static_cast<int>(sizeof(LOGPEN))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    unsigned char buffer[64];
    // The fill makes a write visible: on a refused size the first byte must still be 0xA5.
    std::memset(buffer, 0xA5, sizeof buffer);
    EXPECT_EQ(GetObjectA(pen, c.size, buffer), c.answer);
    if (c.answer == 0) {
      EXPECT_EQ(buffer[0], 0xA5) << "nothing written";
    }
  }
  // A null buffer asks how much room the description takes, whatever size is passed along with it.
  EXPECT_EQ(GetObjectA(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  // A brush, by contrast, is copied as far as the buffer goes.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // Four bytes are fewer than a LOGBRUSH needs. The answer is the number of bytes copied, 4, where
  // a pen would have answered 0.
  unsigned char part[4] = {};
  EXPECT_EQ(GetObjectA(brush, sizeof part, part), static_cast<int>(sizeof part));
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST(GdiObjects, CreatePenIndirectAcceptsEveryStyleAndDrawsTheOnesItCannotHaveSolid) {
  const struct {
    UINT style;
    UINT kept;
  } cases[] = {
      {PS_SOLID, PS_SOLID},
      {PS_DASH, PS_DASH},
      {PS_DOT, PS_DOT},
      {PS_DASHDOT, PS_DASHDOT},
      {PS_DASHDOTDOT, PS_DASHDOTDOT},
      {PS_INSIDEFRAME, PS_INSIDEFRAME},
      {7, PS_SOLID},  // PS_USERSTYLE: only ExtCreatePen has one
      {8, PS_SOLID},  // PS_ALTERNATE: likewise
      {15, PS_SOLID},
      {PS_DASH | 0x10000, PS_SOLID},  // with a geometric pen's flag: not a cosmetic style
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // Only the x of the width point counts; y is ignored. The width of 3 is expected back for the
    // dashed styles too, so being wide does not change the style a pen reports.
    LOGPEN lp{c.style, POINT{3, 0}, RGB(10, 20, 30)};
    HPEN pen = CreatePenIndirect(&lp);
    ASSERT_NE(pen, nullptr);
    LOGPEN out{};
    ASSERT_EQ(GetObjectA(pen, sizeof out, &out), static_cast<int>(sizeof out));
    EXPECT_EQ(out.lopnStyle, c.kept);
    EXPECT_EQ(out.lopnWidth.x, 3);
    EXPECT_EQ(out.lopnColor, RGB(10, 20, 30));
    DeleteObject(pen);
  }
  // PS_NULL gives the shared stock pen whatever width and colour are asked for, so nothing was
  // created and nothing is deleted here.
  LOGPEN none{PS_NULL, POINT{3, 0}, RGB(10, 20, 30)};
  EXPECT_EQ(CreatePenIndirect(&none), GetStockObject(NULL_PEN));
}

// A 16-bit DIB section: BI_RGB is 5-5-5, BI_BITFIELDS takes the masks after the header.
struct Dib16 {
  HBITMAP bitmap = nullptr;
  // Points into the pixel memory that belongs to the bitmap, so it is valid only as long as the
  // bitmap is.
  WORD* bits = nullptr;
  HDC dc = nullptr;
  // The bitmap the new DC held before, kept because it has to go back in before the DC is deleted.
  HGDIOBJ old = nullptr;

  // A refused section is not reported here: bitmap, bits and dc stay null, and the caller checks
  // bitmap. The mask tests rely on that to observe the refusal.
  Dib16(int width, int height, DWORD compression, DWORD red = 0, DWORD green = 0, DWORD blue = 0) {
    // The masks must follow the header directly, where a BITMAPINFO has its colour table, because
    // that is where CreateDIBSection looks for them with BI_BITFIELDS.
    struct {
      BITMAPINFOHEADER header;
      DWORD masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height makes the rows run top-down, so bits[0] is the top left pixel and, at a
    // width of 4, bits[4] starts the second row.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = compression;
    info.masks[0] = red;
    info.masks[1] = green;
    info.masks[2] = blue;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = static_cast<WORD*>(pixels);
    if (bitmap) {
      dc = CreateCompatibleDC(nullptr);
      old = SelectObject(dc, bitmap);
    }
  }
  // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected. After a failed construction both handles are null and nothing happens.
  ~Dib16() {
    if (dc) {
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
  }
  // A copy would hold the same handles and release them a second time.
  Dib16(const Dib16&) = delete;
  Dib16& operator=(const Dib16&) = delete;
};

TEST(GdiObjects, SixteenBitSectionsPackAndUnpackTheirPixelsByTheirMasks) {
  const struct {
    const char* what;
    DWORD compression, red, green, blue;
    // Packing drops the low bits of each channel. RGB(200,100,50) in 5-5-5 is 25, 12 and 6, so
    // 0x6400 + 0x0180 + 0x0006 = 0x6586; in 5-6-5 green keeps six bits, 100 / 4 = 25, which gives
    // 0xCB26. RGB(7,3,4) falls below one step in every channel and becomes 0.
    WORD filled[4];    // white, RGB(200,100,50), RGB(7,3,4), RGB(8,4,8) painted by FillRect
    // Unpacking repeats a channel's top bits in the low ones, so full stays 255. Five bits of 16
    // give 128 + 4 = 132; six bits of 33 give 132 + 2 = 134. 0x7FFF read as 5-6-5 has a red of
    // only 15, hence 120 + 3 = 123.
    COLORREF read[3];  // 0x7FFF, 0x4210 and 0x0421 as GetPixel gives them
  } cases[] = {
      {"BI_RGB",
       BI_RGB,
       0,
       0,
       0,
       {0x7FFF, 0x6586, 0x0000, 0x0401},
       {RGB(255, 255, 255), RGB(132, 132, 132), RGB(8, 8, 8)}},
      {"5-5-5 fields",
       BI_BITFIELDS,
       0x7C00,
       0x03E0,
       0x001F,
       {0x7FFF, 0x6586, 0x0000, 0x0401},
       {RGB(255, 255, 255), RGB(132, 132, 132), RGB(8, 8, 8)}},
      {"5-6-5 fields",
       BI_BITFIELDS,
       0xF800,
       0x07E0,
       0x001F,
       {0xFFFF, 0xCB26, 0x0000, 0x0821},
       {RGB(123, 255, 255), RGB(66, 65, 132), RGB(0, 134, 8)}},
  };
  const COLORREF colours[4] = {RGB(255, 255, 255), RGB(200, 100, 50), RGB(7, 3, 4), RGB(8, 4, 8)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dib16 dib(4, 2, c.compression, c.red, c.green, c.blue);
    ASSERT_NE(dib.bitmap, nullptr);
    ASSERT_NE(dib.bits, nullptr);

    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(dib.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
    // Four pixels of two bytes make 8, already a multiple of four, so there is no padding; two
    // such rows give the 16 bytes of biSizeImage.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
    EXPECT_EQ(ds.dsBm.bmBits, dib.bits);
    EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD{16});
    EXPECT_EQ(ds.dsBmih.biCompression, DWORD{BI_BITFIELDS}) << "a 5-5-5 section answers with its masks too";
    // The BI_RGB case passes zero masks, so the expected ones are the 5-5-5 defaults instead of
    // the table's.
    const DWORD red = c.compression == BI_RGB ? 0x7C00 : c.red;
    EXPECT_EQ(ds.dsBitfields[0], red);
    EXPECT_EQ(ds.dsBitfields[1], c.compression == BI_RGB ? DWORD{0x03E0} : c.green);
    EXPECT_EQ(ds.dsBitfields[2], DWORD{0x001F});

    for (int x = 0; x < 4; ++x) {
      // Right and bottom are exclusive, so each rectangle covers one pixel of the top row.
      RECT r{x, 0, x + 1, 1};
      HBRUSH brush = CreateSolidBrush(colours[x]);
      FillRect(dib.dc, &r, brush);
      DeleteObject(brush);
    }
    // GDI may hold drawing calls back in a batch. They have to be carried out before the memory is
    // read directly.
    GdiFlush();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.bits[x], c.filled[x]) << "column " << x;

    const WORD raw[3] = {0x7FFF, 0x4210, 0x0421};
    // The other direction: raw words go straight into the second row and are read back through the
    // DC.
    for (int x = 0; x < 3; ++x) dib.bits[4 + x] = raw[x];
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dib.dc, x, 1), c.read[x]) << "column " << x;
    SetPixel(dib.dc, 3, 1, RGB(255, 0, 0));
    GdiFlush();
    // Full red sets every bit of the red field and no other, so the stored word equals the red
    // mask. Index 7 is column 3 of the second row.
    EXPECT_EQ(dib.bits[7], static_cast<WORD>(red));
  }
}

TEST(GdiObjects, SixteenBitSectionsNeedTheirMasks) {
  Dib16 none(4, 2, BI_BITFIELDS, 0, 0, 0);
  EXPECT_EQ(none.bitmap, nullptr);
  // Two masks out of three are not enough either.
  Dib16 noBlue(4, 2, BI_BITFIELDS, 0xF800, 0x07E0, 0);
  EXPECT_EQ(noBlue.bitmap, nullptr);
}

// Windows maps a section's pixels in whole pages, so a program that writes past its last row,
// up to the end of that page, writes memory of the section's own.
TEST(GdiObjects, ADibSectionsMemoryIsWholePages) {
  // The images take 36, 4, 84 and 20000 bytes. The first three fit in one page of 4096; the last
  // needs five, 20480 bytes.
  const struct { int width, height, bpp; } cases[] = {{3, 3, 32}, {1, 1, 24}, {5, 7, 16}, {1000, 5, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bpp);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = c.width;
    info.bmiHeader.biHeight = c.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(c.bpp);
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // Rows are padded to whole 32-bit units: 5 pixels of 16 bits are 80 bits, rounded up to 96, so
    // 12 bytes.
    const size_t stride = ((static_cast<size_t>(c.width) * c.bpp + 31) / 32) * 4;
    const size_t size = stride * static_cast<size_t>(c.height);
    const size_t pages = (size + 4095) / 4096 * 4096;
    auto* bytes = static_cast<unsigned char*>(pixels);
    // Writes from the end of the image to the end of its last page. If the section had less memory
    // behind it, this loop would fault or damage something else.
    for (size_t i = size; i < pages; ++i) bytes[i] = 0x5A;
    EXPECT_EQ(bytes[pages - 1], 0x5A);
    DIBSECTION ds{};
    GetObjectA(bitmap, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(size)) << "the image itself is no larger";
    DeleteObject(bitmap);
  }
}

}  // namespace
