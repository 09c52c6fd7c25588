// Thumb length, TBS_FIXEDLENGTH, when the rectangles the control reports move, and the keys of
// TBS_DOWNISLEFT and TBS_REVERSED.
#include "TrackbarFixture.h"

namespace {

using TrackbarLayoutTest = TrackbarFixture;

// The length is measured across the channel, so only the control's height matters for these
// horizontal cases. A selection channel adds two pixels, 21 becoming 23 at height 30.
// TBM_SETTHUMBLENGTH counts only with TBS_FIXEDLENGTH; without it the 30 sent is ignored and 21
// stays.
TEST_F(TrackbarLayoutTest, ThumbLengthComesFromTheThicknessUnlessFixed) {
  const struct {
    const char* what;
    DWORD style;
    int height;
    WPARAM setLength;  // 0: TBM_SETTHUMBLENGTH not sent
    long length;
  } cases[] = {
      {"standard", 0, 30, 0, 21},
      {"thinner than the standard", 0, 20, 0, 15},
      {"thin", 0, 12, 0, 7},
      {"selection channel", TBS_ENABLESELRANGE, 30, 0, 23},
      {"fixed", TBS_FIXEDLENGTH, 30, 30, 30},
      {"fixed and short", TBS_FIXEDLENGTH, 40, 12, 12},
      {"not fixed: ignored", 0, 30, 30, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(c.style, 200, c.height);
    // Zero marks a case that sends nothing, so this table cannot express setting a length of 0.
    if (c.setLength) {
      EXPECT_EQ(Send(TBM_SETTHUMBLENGTH, c.setLength), 0);
    }
    EXPECT_EQ(Send(TBM_GETTHUMBLENGTH), c.length);
    DestroyWindow(tb_);
  }
}

// Until it is given one, a fixed-length thumb has the standard length whatever the control's
// size.
TEST_F(TrackbarLayoutTest, AFixedLengthThumbStartsAtTheStandardLength) {
  const struct {
    DWORD style;
    int width, height;
    long length;
    // The length is the extent across the channel: 23 - 2 = 21 vertically for a horizontal
    // control, and the same sum horizontally under TBS_VERT, where the sides swap.
    RECT thumb;
  } cases[] = {
      {TBS_FIXEDLENGTH, 0, 0, 21, {8, 2, 19, 23}},
      {TBS_FIXEDLENGTH, 200, 200, 21, {8, 2, 19, 23}},
      {TBS_FIXEDLENGTH, 200, 12, 21, {8, 2, 19, 23}},
      {TBS_FIXEDLENGTH | TBS_ENABLESELRANGE, 0, 0, 23, {8, 2, 19, 25}},
      {TBS_FIXEDLENGTH | TBS_ENABLESELRANGE, 200, 200, 23, {8, 2, 19, 25}},
      {TBS_FIXEDLENGTH | TBS_VERT, 12, 200, 21, {2, 8, 23, 19}},
  };
  for (const auto& c : cases) {
    // std::dec has to follow the style, or the sizes would print in hexadecimal too, 200 as c8.
    SCOPED_TRACE(testing::Message() << std::hex << c.style << std::dec << " " << c.width << "x" << c.height);
    Create(c.style, c.width, c.height);
    EXPECT_EQ(Send(TBM_GETTHUMBLENGTH), c.length);
    // RECT has no operator==, hence the predicate; Describe adds the actual rectangle to a
    // failure.
    EXPECT_PRED2(SameRect, Thumb(), c.thumb) << Describe(Thumb());
    DestroyWindow(tb_);
  }
}

// A fixed length shows in the rectangles only once the control lays itself out again: the thumb
// when it moves with a repaint, the channel when the control is painted.
TEST_F(TrackbarLayoutTest, AFixedLengthReachesTheRectanglesAtTheNextLayout) {
  Create(TBS_FIXEDLENGTH | TBS_NOTICKS, 200, 40);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  Send(TBM_SETTHUMBLENGTH, 30);
  EXPECT_PRED2(SameRect, Thumb(), (RECT{8, 2, 19, 23})) << Describe(Thumb());
  EXPECT_PRED2(SameRect, Channel(), (RECT{8, 9, 192, 13})) << Describe(Channel());
  // Position 10 is the range's maximum, so the thumb's right edge meets the channel's. The thumb
  // already has its new size, 15 by 30, but still ends at the old channel's 192.
  Send(TBM_SETPOS, TRUE, 10);
  EXPECT_PRED2(SameRect, Thumb(), (RECT{177, 2, 192, 32})) << "thumb moved along the old channel " << Describe(Thumb());
  Flush();
  EXPECT_PRED2(SameRect, Channel(), (RECT{10, 14, 190, 18})) << "painting lays the channel out " << Describe(Channel());
  // The width must really change to force a layout. The channel now ends at 210 - 10 = 200, and
  // the 15-pixel thumb starts at 185.
  SetWindowPos(tb_, nullptr, 0, 0, 210, 40, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_PRED2(SameRect, Thumb(), (RECT{185, 2, 200, 32})) << "a resize lays out both " << Describe(Thumb());
}

struct RectStep {
  const char* what;
  UINT msg;  // 0: a resize to 250 x 30
  WPARAM wParam;
  LPARAM lParam;
  long thumbLeft;
};

TEST_F(TrackbarLayoutTest, TheThumbRectangleMovesOnlyWhenTheControlLaysItselfOut) {
  Create(0, 200, 30);
  // The steps share one control and build on each other, so their order matters. The expected left
  // edge is 8 plus the position's share of the free travel, the channel's width less the thumb's
  // 11 pixels. At width 200 that is 184 - 11 = 173, so 100 of 200 gives 8 + 86 = 94; at width 250
  // it is 223, so 150 of 200 gives 8 + 167 = 175.
  const RectStep steps[] = {
      {"position without redraw", TBM_SETPOS, FALSE, 50, 8},
      {"range without redraw", TBM_SETRANGE, FALSE, MAKELPARAM(0, 200), 8},
      {"range with redraw", TBM_SETRANGE, TRUE, MAKELPARAM(0, 200), 8},
      {"the same position with redraw", TBM_SETPOS, TRUE, 50, 8},
      {"another position with redraw", TBM_SETPOS, TRUE, 100, 94},
      {"position without redraw", TBM_SETPOS, FALSE, 150, 94},
      {"resize", 0, 0, 0, 175},
      {"tic frequency", TBM_SETTICFREQ, 5, 0, 175},
      {"position without redraw", TBM_SETPOS, FALSE, 0, 175},
      {"tic frequency lays the thumb out", TBM_SETTICFREQ, 5, 0, 8},
  };
  for (const RectStep& s : steps) {
    if (s.msg) Send(s.msg, s.wParam, s.lParam);
    else SetWindowPos(tb_, nullptr, 0, 0, 250, 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Thumb().left, s.thumbLeft) << s.what;
  }
  Send(TBM_SETPOS, FALSE, 90);
  // Invalidating only marks the area for a later WM_PAINT. The rectangle must stay at 8 until
  // Flush, then show position 90: 8 + 223 * 90 / 200 = 108.
  InvalidateRect(tb_, nullptr, FALSE);
  EXPECT_EQ(Thumb().left, 8) << "invalidated, not painted";
  Flush();
  EXPECT_EQ(Thumb().left, 108) << "painted";
  Send(TBM_SETPOS, FALSE, 20);
  // The key steps on from the silently set 20 to 21, and 8 + 223 * 21 / 200 = 31. A thumb laid out
  // for 20 would be at 30, so the step itself is checked.
  Key(VK_RIGHT);
  EXPECT_EQ(Thumb().left, 31) << "moved by a key";
  // The style change alone must lay the control out; no resize or paint comes between it and the
  // check.
  SetWindowLongA(tb_, GWL_STYLE, GetWindowLongA(tb_, GWL_STYLE) | TBS_TOP);
  EXPECT_EQ(Thumb().top, 10) << "restyled";
}

struct KeyCase {
  DWORD style;
  UINT vk;
  // The notification code expected first from the key.
  int code;
  // Every case starts at 50 in the default range of 0..100, where a line is 1 and a page 20.
  long pos;
};

// Down is right and up is left; TBS_DOWNISLEFT turns that round. TBS_REVERSED changes nothing.
TEST_F(TrackbarLayoutTest, DownIsLeftTurnsTheKeysRound) {
  // The style swaps different keys by orientation. On a horizontal control Up, Down and the page
  // keys change direction while Left and Right keep theirs; on a vertical one Left and Right
  // change while Up and Down do not. Home and End still go to the minimum and maximum.
  const DWORD h = TBS_DOWNISLEFT, v = TBS_DOWNISLEFT | TBS_VERT;
  const KeyCase cases[] = {
      {h, VK_RIGHT, TB_LINEDOWN, 51},
      {h, VK_DOWN, TB_LINEUP, 49},
      {h, VK_UP, TB_LINEDOWN, 51},
      {h, VK_LEFT, TB_LINEUP, 49},
      {h, VK_NEXT, TB_PAGEUP, 30},
      {h, VK_PRIOR, TB_PAGEDOWN, 70},
      {h, VK_END, TB_BOTTOM, 100},
      {h, VK_HOME, TB_TOP, 0},
      {v, VK_RIGHT, TB_LINEUP, 49},
      {v, VK_LEFT, TB_LINEDOWN, 51},
      {v, VK_DOWN, TB_LINEDOWN, 51},
      {v, VK_UP, TB_LINEUP, 49},
      {TBS_REVERSED, VK_RIGHT, TB_LINEDOWN, 51},
      {TBS_REVERSED, VK_NEXT, TB_PAGEDOWN, 70},
      {0, VK_DOWN, TB_LINEDOWN, 51},
      {0, VK_PRIOR, TB_PAGEUP, 30},
  };
  for (const KeyCase& c : cases) {
    Create(c.style, (c.style & TBS_VERT) ? 30 : 200, (c.style & TBS_VERT) ? 200 : 30);
    Send(TBM_SETPOS, TRUE, 50);
    // Setting up must leave nothing behind, since the check below takes the first scroll heard as
    // the key's.
    Forget();
    Send(WM_KEYDOWN, c.vk, 1);
    const std::vector<Heard> heard = Scrolls();
    // This has to be an ASSERT: front() on an empty vector is undefined. A failure ends the whole
    // test, not just this case.
    ASSERT_FALSE(heard.empty()) << "style " << c.style << " key " << c.vk;
    EXPECT_EQ(heard.front().code, c.code) << "style " << c.style << " key " << c.vk;
    EXPECT_EQ(Send(TBM_GETPOS), c.pos) << "style " << c.style << " key " << c.vk;
    DestroyWindow(tb_);
  }
}

// Without TBS_BOTH the thumb points away from its tics: down, up, right or left.
TEST_F(TrackbarLayoutTest, ThePointedThumbsHaveTheirTipWhereTheStockOnesHave) {
  // The row next to the tip tells the edges apart: white on the left or upper side, dark on the
  // right or lower one, with grey between them.
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), white = GetSysColor(COLOR_BTNHIGHLIGHT),
                 grey = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* what;
    DWORD style;
    int width, height;
    // Client coordinates, the tip first. For "down" the thumb spans columns 8 to 18 and rows 2 to
    // 22, which puts the tip in the middle column, 13, of the last row, 22.
    struct {
      int x, y;
      COLORREF colour;
    } pixels[6];
  } cases[] = {
      {"down",
       0,
       200,
       30,
       {{13, 22, dark}, {12, 21, white}, {13, 21, grey}, {14, 21, dark}, {8, 18, face}, {18, 17, dark}}},
      {"up",
       TBS_TOP,
       200,
       40,
       {{13, 10, dark}, {12, 11, white}, {13, 11, grey}, {14, 11, dark}, {8, 14, face}, {8, 29, white}}},
      {"right",
       TBS_VERT,
       30,
       200,
       {{23, 13, dark}, {22, 13, grey}, {22, 12, white}, {22, 14, dark}, {18, 18, dark}, {18, 8, white}}},
      {"left",
       TBS_VERT | TBS_LEFT,
       40,
       200,
       {{10, 13, dark}, {11, 13, grey}, {11, 12, white}, {11, 14, dark}, {15, 8, white}, {29, 17, grey}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(c.style, c.width, c.height);
    // The control has to paint before its pixels are read back.
    Flush();
    int w = 0, h = 0;
    const std::vector<unsigned> px = Pixels(tb_, w, h);
    for (const auto& p : c.pixels) EXPECT_EQ(PixelAt(px, w, p.x, p.y), p.colour) << p.x << "," << p.y;
    DestroyWindow(tb_);
  }
}

}  // namespace
