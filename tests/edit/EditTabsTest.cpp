// A multi-line edit's tabs (EM_SETTABSTOPS, in dialog units of its font) and the line breaks
// it finds in its text: CR LF, CR CR LF and a lone LF break a line, a lone CR shows nothing.
#include "EditFixture.h"

#include <string>
#include <vector>

namespace {

class EditTabsTest : public EditFixture {
 protected:
  // The dialog font's horizontal base unit: four dialog units across.
  int BaseX() const {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    return static_cast<int>((size.cx / 26 + 1) / 2);
  }
  int Width(const char* s) const {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32A(dc, s, lstrlenA(s), &size);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    return size.cx;
  }
  static POINT Pos(HWND e, int index) {
    const LRESULT p = SendMessageA(e, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    return POINT{static_cast<short>(LOWORD(p)), static_cast<short>(HIWORD(p))};
  }
};

TEST_F(EditTabsTest, TabsGoToTheStopsSetInDialogUnits) {
  struct Case {
    std::vector<INT> stops;  // sent as they stand; none for the default
    int c, d, e;             // dialog units from the line's start to each letter after a tab
  };
  constexpr int kNoAdvance = -1;  // a tab that moves nothing: the letter follows the one before
  const Case cases[] = {
      {{}, 32, 64, 96},        // every 32 dialog units
      {{16}, 16, 32, 48},      // one: that interval
      {{10, 30}, 10, 30, 64},  // several: those stops, then the grid of 32
      {{10, 30, 100}, 10, 30, 100},
      {{40, 20}, 40, 64, 96},  // a stop behind the text is passed over
      {{0}, kNoAdvance, kNoAdvance, kNoAdvance},
      {{-8}, kNoAdvance, kNoAdvance, kNoAdvance},
  };
  HWND e = Create(ES_MULTILINE | ES_AUTOHSCROLL, 0, 300, 80);
  ASSERT_NE(e, nullptr);
  SetWindowTextA(e, "ab\tc\td\te");
  const int base = BaseX();
  const int left = Pos(e, 0).x;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stops.size() << " stops, first " << (c.stops.empty() ? 0 : c.stops[0]));
    EXPECT_TRUE(SendMessageA(e, EM_SETTABSTOPS, c.stops.size(),
                             c.stops.empty() ? 0 : reinterpret_cast<LPARAM>(c.stops.data())));
    const auto at = [&](int units, const char* before) {
      return left + (units == kNoAdvance ? Width(before) : units * base / 4);
    };
    EXPECT_EQ(Pos(e, 3).x, at(c.c, "ab"));
    EXPECT_EQ(Pos(e, 5).x, at(c.d, "abc"));
    EXPECT_EQ(Pos(e, 7).x, at(c.e, "abcd"));
  }
  // None again: the default comes back.
  EXPECT_TRUE(SendMessageA(e, EM_SETTABSTOPS, 0, 0));
  EXPECT_EQ(Pos(e, 3).x, left + 32 * base / 4);
}

TEST_F(EditTabsTest, LoneCrAndLfAreLaidOutAsTheStockEditLaysThemOut) {
  struct Line {
    int start, length;
  };
  struct Case {
    const char* text;
    std::vector<Line> lines;
    int cr;  // a lone CR's index, -1 if none: the next character stands where it does
  };
  const Case cases[] = {
      {"ab\rcd", {{0, 5}}, 2},
      {"ab\ncd", {{0, 2}, {3, 2}}, -1},
      {"ab\r\r\ncd", {{0, 2}, {5, 2}}, -1},
      {"ab\n\rcd", {{0, 2}, {3, 3}}, 3},
      {"ab\r\n\ncd", {{0, 2}, {4, 0}, {5, 2}}, -1},
      {"ab\r", {{0, 3}}, -1},
  };
  HWND e = Create(ES_MULTILINE | ES_AUTOHSCROLL, 0, 300, 80);
  ASSERT_NE(e, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    SetWindowTextA(e, c.text);
    ASSERT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const LRESULT start = SendMessageA(e, EM_LINEINDEX, i, 0);
      EXPECT_EQ(start, c.lines[i].start) << "line " << i;
      EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, static_cast<WPARAM>(start), 0), c.lines[i].length) << "line " << i;
      if (i > 0) {
        EXPECT_GT(Pos(e, c.lines[i].start).y, Pos(e, c.lines[i - 1].start).y) << "line " << i;
      }
    }
    if (c.cr >= 0) {
      EXPECT_EQ(Pos(e, c.cr + 1).x, Pos(e, c.cr).x);
      EXPECT_EQ(Pos(e, c.cr + 1).y, Pos(e, c.cr).y);
    }
  }
}

}  // namespace
