// Tips of more than one line: the text broken at its line breaks and, once TTM_SETMAXTIPWIDTH
// gives the window a width to keep within, at spaces; the tip sized to its lines.
#include "TooltipFixture.h"

#include "Recording.h"

#include <algorithm>
#include <string>

namespace {

constexpr UINT_PTR kTracked = 700;

class TooltipLines : public TooltipFixture {
 protected:
  // A tracked tip of `text` shown, with its window's size.
  SIZE Shown(const char* text, int maxWidth) {
    CreateTip();
    Send(TTM_SETMAXTIPWIDTH, 0, maxWidth);
    TTTOOLINFOA ti = Tool(kTracked, text, TTF_TRACK | TTF_ABSOLUTE);
    Send(TTM_ADDTOOLA, 0, &ti);
    Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
    Send(TTM_TRACKACTIVATE, TRUE, &ti);
    const RECT r = WindowRect();
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  int Width(const std::string& s) const {
    HDC dc = GetDC(tip_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(tip_, dc);
    return extent.cx;
  }
  int LineHeight() const {
    HDC dc = GetDC(tip_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(tip_, dc);
    return tm.tmHeight;
  }
};

TEST_F(TooltipLines, TheMaximumWidthIsKeptAndAnswered) {
  CreateTip();
  EXPECT_EQ(Send(TTM_GETMAXTIPWIDTH), -1) << "any width at first";
  EXPECT_EQ(Send(TTM_SETMAXTIPWIDTH, 0, 120), -1) << "the previous width";
  EXPECT_EQ(Send(TTM_SETMAXTIPWIDTH, 0, 80), 120);
  EXPECT_EQ(Send(TTM_GETMAXTIPWIDTH), 80);
}

TEST_F(TooltipLines, LinesAndTheTipsSize) {
  // The window around one line of "x": what the border and the padding add.
  const SIZE one = Shown("x", -1);
  const int frameX = one.cx - Width("x");
  const int lh = LineHeight();
  const int frameY = one.cy - lh;
  DestroyWindow(tip_);
  const struct {
    const char* text;
    const char* maxWidthFor;  // the widest text the window may hold; null for any width
    const char* widest;       // the widest line, as it is measured
    int lines;
  } cases[] = {
      {"one two three four five six", nullptr, "one two three four five six", 1},
      // Line breaks break a tip of any width; one at the end adds no line.
      {"one two\nthree", nullptr, "one two", 2},
      {"a\r\nbb", nullptr, "bb", 2},
      {"end\n", nullptr, "end", 1},
      // What follows a tab is not shown.
      {"x\ty", nullptr, "x", 1},
      // Broken at spaces to keep within the window's width, a broken line's last space
      // counting when it fits.
      {"one two three four five six", "one two three four ", "one two three four ", 2},
      {"one two three four five six", "five six", "five six", 5},
      {"one two\nthree four five", "four five", "four five", 3},
      // A word wider than the tip stands on a line of its own; leading spaces stay.
      {"abcdefghijklmnopqrstuvwxyz", "abcdef", "abcdefghijklmnopqrstuvwxyz", 1},
      {"  lead", "  lead", "  lead", 1},
  };
  for (const auto& c : cases) {
    CreateTip();
    const int maxWidth = c.maxWidthFor ? Width(c.maxWidthFor) + frameX : -1;
    const int widest = Width(c.widest);
    DestroyWindow(tip_);
    const SIZE size = Shown(c.text, maxWidth);
    EXPECT_EQ(size.cx, widest + frameX) << c.text << " in " << maxWidth;
    EXPECT_EQ(size.cy, c.lines * lh + frameY) << c.text << " in " << maxWidth;
    DestroyWindow(tip_);
  }
}

// Each line is painted below the last, from the same left edge.
TEST_F(TooltipLines, EachLineIsPaintedBelowTheLast) {
  const COLORREF background = RGB(250, 240, 120), text = RGB(20, 40, 160);
  const SIZE size = Shown("ll\nllll", -1);
  Send(TTM_SETTIPBKCOLOR, background);
  Send(TTM_SETTIPTEXTCOLOR, text);
  InvalidateRect(tip_, nullptr, TRUE);
  UpdateWindow(tip_);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = recording::ClientPixels(tip_, width, height);
  ASSERT_EQ(width, size.cx - 2);
  const uint32_t ink = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
  const int lh = LineHeight();
  // The rightmost inked column in each line's band of rows.
  const auto rightmost = [&](int top) {
    int right = -1;
    for (int y = top; y < std::min(height, top + lh); ++y)
      for (int x = 0; x < width; ++x)
        if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] == ink)
          right = std::max(right, x);
    return right;
  };
  const int first = rightmost(2), second = rightmost(2 + lh);
  ASSERT_GE(first, 0) << "the first line was painted";
  EXPECT_GT(second, first) << "the second, longer line under it";
}

}  // namespace
