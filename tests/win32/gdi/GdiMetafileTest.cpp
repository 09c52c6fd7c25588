// Enhanced-metafile recording: the records, their parameters and the object numbering match
// what the Windows build records on Wine for the same calls, where this test runs too.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GdiTestSupport.h"

namespace {

// Drawing calls made on an enhanced-metafile DC are checked from two sides: the records and header
// they leave behind, and the pixels that come out when the picture is played. Collect turns the
// enumerated records into a vector of Record, so one comparison covers their order, numbering and
// parameters. RedBox records the small picture that the playback tests stretch, mirror and shrink.
// CloseEnhMetaFile has to come before enumeration or playback, since it ends the recording DC and
// yields the handle that both need.
struct Record {
  DWORD type;
  std::vector<DWORD> params;
  bool operator==(const Record& o) const { return type == o.type && params == o.params; }
};

// gtest uses this to print the vectors when they differ: the type in decimal, the parameters in
// hex.
std::ostream& operator<<(std::ostream& os, const Record& r) {
  os << r.type << ":";
  for (DWORD p : r.params) os << " " << std::hex << p << std::dec;
  return os;
}

int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) {
  auto* out = reinterpret_cast<std::vector<Record>*>(data);
  Record r{rec->iType, {}};
  // A record is 8 bytes of type and size followed by DWORD parameters, hence (nSize - 8) / 4. The
  // header and the blit keep an empty list, so only their place in the sequence is compared here.
  if (rec->iType != EMR_HEADER && rec->iType != EMR_BITBLT)
    for (DWORD i = 0; i < (rec->nSize - 8) / 4; ++i) r.params.push_back(rec->dParm[i]);
  out->push_back(r);
  // Zero would end the enumeration at this record.
  return 1;
}

TEST(GdiMetafile, RecordsTheCallSequenceWithWindowsObjectNumbers) {
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(mdc, nullptr);
  EXPECT_EQ(GetObjectType(mdc), static_cast<DWORD>(OBJ_ENHMETADC));
  HBRUSH br = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  // A creation record is written when an object is first selected, not when it is made: the pen
  // exists before this line, yet its record follows the brush's selection.
  HGDIOBJ ob = SelectObject(mdc, br);
  HGDIOBJ op = SelectObject(mdc, pen);
  EXPECT_EQ(ob, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(op, GetStockObject(BLACK_PEN));
  // Right and bottom are recorded as the last pixel drawn, so 30 and 40 appear as 29 and 39.
  RoundRect(mdc, 1, 2, 30, 40, 2, 2);
  HBRUSH br2 = CreateSolidBrush(RGB(7, 8, 9));
  SelectObject(mdc, br2);
  Rectangle(mdc, 3, 4, 5, 6);
  // br still holds number 1, so selecting it again adds a select record and no second creation.
  SelectObject(mdc, br);
  SelectObject(mdc, ob);
  SelectObject(mdc, op);
  // The deletions free numbers 3, 1 and 2 in that order, and br3 then gets 1: the lowest free
  // number is reused, not the one freed last.
  DeleteObject(br2);
  DeleteObject(br);
  DeleteObject(pen);
  HBRUSH br3 = CreateSolidBrush(RGB(10, 11, 12));
  SelectObject(mdc, br3);
  // Stock objects need no creation record; they are selected by their stock index with the top bit
  // set.
  SelectObject(mdc, GetStockObject(NULL_BRUSH));
  SelectObject(mdc, GetStockObject(NULL_PEN));
  SelectObject(mdc, GetStockObject(BLACK_BRUSH));
  DeleteObject(br3);
  RECT fr{1, 1, 4, 4};
  HBRUSH br4 = CreateSolidBrush(RGB(13, 14, 15));
  // FillRect records the brush's creation and selection, a blit, and the selection of the brush
  // that was current before, by now BLACK_BRUSH.
  FillRect(mdc, &fr, br4);
  DeleteObject(br4);
  HENHMETAFILE emf = CloseEnhMetaFile(mdc);
  ASSERT_NE(emf, nullptr);
  EXPECT_EQ(GetObjectType(mdc), 0u);
  // A null buffer asks for the size alone: 108 bytes of header, 100 for the blit and 404 for the
  // other 25 records.
  EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), 612u);
  std::vector<Record> got;
  EXPECT_TRUE(EnumEnhMetaFile(nullptr, emf, Collect, &got, nullptr));
  // Colours are stored as 0x00BBGGRR, so RGB(1, 2, 3) appears as 0x030201. The last value of the
  // end record, 20, is that record's own size.
  const std::vector<Record> expected = {
      {EMR_HEADER, {}},
      {EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, 0x030201, 0}},
      {EMR_SELECTOBJECT, {1}},
      {EMR_CREATEPEN, {2, PS_SOLID, 1, 0, 0x060504}},
      {EMR_SELECTOBJECT, {2}},
      {EMR_ROUNDRECT, {1, 2, 29, 39, 2, 2}},
      {EMR_CREATEBRUSHINDIRECT, {3, BS_SOLID, 0x090807, 0}},
      {EMR_SELECTOBJECT, {3}},
      {EMR_RECTANGLE, {3, 4, 4, 5}},
      {EMR_SELECTOBJECT, {1}},
      {EMR_SELECTOBJECT, {0x80000000 | WHITE_BRUSH}},
      {EMR_SELECTOBJECT, {0x80000000 | BLACK_PEN}},
      {EMR_DELETEOBJECT, {3}},
      {EMR_DELETEOBJECT, {1}},
      {EMR_DELETEOBJECT, {2}},
      {EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, 0x0C0B0A, 0}},
      {EMR_SELECTOBJECT, {1}},
      {EMR_SELECTOBJECT, {0x80000000 | NULL_BRUSH}},
      {EMR_SELECTOBJECT, {0x80000000 | NULL_PEN}},
      {EMR_SELECTOBJECT, {0x80000000 | BLACK_BRUSH}},
      {EMR_DELETEOBJECT, {1}},
      {EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, 0x0F0E0D, 0}},
      {EMR_SELECTOBJECT, {1}},
      {EMR_BITBLT, {}},
      {EMR_SELECTOBJECT, {0x80000000 | BLACK_BRUSH}},
      {EMR_DELETEOBJECT, {1}},
      {EMR_EOF, {0, 16, 20}},
  };
  EXPECT_EQ(got, expected);
  std::vector<BYTE> bytes(612);
  ASSERT_EQ(GetEnhMetaFileBits(emf, 612, bytes.data()), 612u);
  ENHMETAHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
  EXPECT_EQ(h.nRecords, 27u);
  EXPECT_EQ(h.nBytes, 612u);
  // The bounds join all the drawing, last pixels included: the top comes from the FillRect at (1,
  // 1), the right and bottom from the RoundRect.
  EXPECT_EQ(h.rclBounds.left, 1);
  EXPECT_EQ(h.rclBounds.top, 1);
  EXPECT_EQ(h.rclBounds.right, 29);
  EXPECT_EQ(h.rclBounds.bottom, 39);
  EXPECT_TRUE(DeleteEnhMetaFile(emf));
  EXPECT_FALSE(DeleteEnhMetaFile(emf));
}

int CALLBACK StopAtSecond(HDC, HANDLETABLE*, const ENHMETARECORD*, int, LPARAM data) {
  // Gives 1 for the first record and 0 for the second, so seen ends at 2 although the rectangle
  // and end records are still to come after the header.
  return ++*reinterpret_cast<int*>(data) < 2;
}

TEST(GdiMetafile, EnumerationStopsWhenTheCallbackSaysSo) {
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(mdc, 0, 0, 2, 2);
  HENHMETAFILE emf = CloseEnhMetaFile(mdc);
  int seen = 0;
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, emf, StopAtSecond, &seen, nullptr));
  EXPECT_EQ(seen, 2);
  DeleteEnhMetaFile(emf);
}

// A red rectangle with the black pen, pixels 2..7 by 2..5, recorded with the frame given.
HENHMETAFILE RedBox(const RECT* frame) {
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, frame, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(mdc, red);
  Rectangle(mdc, 2, 2, 8, 6);
  SelectObject(mdc, old);
  // The brush has to leave the DC before it is deleted. The caller owns the metafile returned
  // below and must delete it.
  DeleteObject(red);
  return CloseEnhMetaFile(mdc);
}

// The picture's frame is mapped onto the rectangle given, whose right and bottom edges are the
// picture's too; a rectangle given backwards mirrors it, an empty one plays it as recorded.
TEST(GdiMetafile, PlaysThePictureOntoTheRectangle) {
  HENHMETAFILE emf = RedBox(nullptr);
  ASSERT_NE(emf, nullptr);
  const struct {
    // The target's last column and row are drawn on: the box covers pixels 2..7 by 2..5, so {2, 2,
    // 7, 5} plays it at its own size and {2, 2, 8, 6} makes it one pixel wider and taller. {8, 1,
    // 4, 5} runs from column 8 back to 4.
    RECT to;
    std::string picture;
  } cases[] = {
      {{2, 2, 7, 5},
       Rows({"..........", "..........", "..kkkkkk..", "..krrrrk..", "..krrrrk..", "..kkkkkk..", "..........",
             ".........."})},
      {{2, 2, 8, 6},
       Rows({"..........", "..........", "..kkkkkkk.", "..krrrrrk.", "..krrrrrk.", "..krrrrrk.", "..kkkkkkk.",
             ".........."})},
      {{0, 0, 8, 6},
       Rows({"kkkkkkkkk.", "krrrrrrrk.", "krrrrrrrk.", "krrrrrrrk.", "krrrrrrrk.", "krrrrrrrk.", "kkkkkkkkk.",
             ".........."})},
      {{8, 1, 4, 5},
       Rows({"..........", "....kkkkk.", "....krrrk.", "....krrrk.", "....krrrk.", "....kkkkk.", "..........",
             ".........."})},
      {{1, 1, 1, 1},
       Rows({"..........", "..........", "..kkkkkk..", "..krrrrk..", "..krrrrk..", "..kkkkkk..", "..........",
             ".........."})},
  };
  for (const auto& c : cases) {
    DibCanvas canvas(10, 8);
    canvas.clear(0xFFFFFF);
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, emf, &c.to));
    EXPECT_EQ(canvas.map(10, 8, {{'.', 0xFFFFFF}, {'r', 0xFF0000}, {'k', 0}}), c.picture)
        << c.to.left << "," << c.to.top << "," << c.to.right << "," << c.to.bottom;
  }
  DeleteEnhMetaFile(emf);
}

TEST(GdiMetafile, PlayingUsesTheFrameGivenAndGivesTheDCBack) {
  // 20 by 10 mm: the box lies near the top left corner of a frame far larger than itself.
  const RECT frame{0, 0, 2000, 1000};
  HENHMETAFILE emf = RedBox(&frame);
  // The first call only asks for the size, which sets the length of the buffer filled by the
  // second.
  std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  ENHMETAHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  EXPECT_EQ(h.rclFrame.left, frame.left);
  EXPECT_EQ(h.rclFrame.top, frame.top);
  EXPECT_EQ(h.rclFrame.right, frame.right);
  EXPECT_EQ(h.rclFrame.bottom, frame.bottom);
  DibCanvas canvas(6, 4);
  canvas.clear(0xFFFFFF);
  // Noted before playing, because playback selects the picture's own brush and pen into this DC.
  const HGDIOBJ brush = GetCurrentObject(canvas.dc, OBJ_BRUSH), pen = GetCurrentObject(canvas.dc, OBJ_PEN);
  // The frame of 20 by 10 mm goes onto 20 by 10 units, about one pixel per millimetre, so the box
  // shrinks to two pixels of outline with no red left.
  const RECT to{0, 0, 20, 10};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, emf, &to));
  EXPECT_EQ(canvas.map(6, 4, {{'.', 0xFFFFFF}, {'r', 0xFF0000}, {'k', 0}}),
            Rows({"......", ".kk...", "......", "......"}));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, emf, nullptr));
  EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, nullptr, &to));
  DeleteEnhMetaFile(emf);
  EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, emf, &to)) << "a deleted metafile";
}

}  // namespace
