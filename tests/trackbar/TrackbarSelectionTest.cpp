// The selection (TBS_ENABLESELRANGE), page and line sizes.
#include "TrackbarFixture.h"

namespace {

using TrackbarSelection = TrackbarFixture;

struct SelectionCase {
  const char* what;
  DWORD style;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  long start, end;
};

// The start is raised to the minimum and the end lowered to the maximum; past the other end of
// the range they are kept as given, and never ordered. Only a trackbar that has a selection at
// all keeps them.
TEST_F(TrackbarSelection, EndsAreKeptWithinTheirSideOfTheRangeAndOnlyWithEnableSelRange) {
  const SelectionCase cases[] = {
      {"both ends", TBS_ENABLESELRANGE, TBM_SETSEL, TRUE, MAKELPARAM(20, 60), 20, 60},
      {"start beyond the range", TBS_ENABLESELRANGE, TBM_SETSELSTART, TRUE, 150, 150, 0},
      {"end below the range", TBS_ENABLESELRANGE, TBM_SETSELEND, FALSE, -5, 0, -5},
      {"ignored without the style", 0, TBM_SETSEL, TRUE, MAKELPARAM(20, 60), 0, 0},
      {"start ignored without the style", 0, TBM_SETSELSTART, TRUE, 30, 0, 0},
      {"end ignored without the style", 0, TBM_SETSELEND, TRUE, 30, 0, 0},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Create(c.style, 200, 30);
    EXPECT_EQ(Send(c.msg, c.wParam, c.lParam), 0);
    EXPECT_EQ(Send(TBM_GETSELSTART), c.start);
    EXPECT_EQ(Send(TBM_GETSELEND), c.end);
    DestroyWindow(tb_);
  }
}

// With a range of 5..10, the selection's ends as the stock control keeps them.
TEST_F(TrackbarSelection, EndsOutsideTheRangeAreClampedToItsOwnSideWhenSet) {
  const struct {
    const char* what;
    UINT msg;
    LPARAM lParam;
    long start, end;
  } cases[] = {
      {"TBM_SETSEL below the minimum", TBM_SETSEL, MAKELPARAM(0, 10), 5, 10},
      {"TBM_SETSEL beyond the maximum", TBM_SETSEL, MAKELPARAM(5, 20), 5, 10},
      {"TBM_SETSEL around the range", TBM_SETSEL, MAKELPARAM(-3, 30), 5, 10},
      {"TBM_SETSEL reversed, inside", TBM_SETSEL, MAKELPARAM(9, 6), 9, 6},
      {"TBM_SETSELSTART below the minimum", TBM_SETSELSTART, 0, 5, 0},
      {"TBM_SETSELSTART beyond the maximum", TBM_SETSELSTART, 20, 20, 0},
      {"TBM_SETSELEND beyond the maximum", TBM_SETSELEND, 20, 0, 10},
      {"TBM_SETSELEND below the minimum", TBM_SETSELEND, 2, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(TBS_ENABLESELRANGE, 200, 30);
    Send(TBM_SETRANGE, FALSE, MAKELPARAM(5, 10));
    EXPECT_EQ(Send(c.msg, TRUE, c.lParam), 0);
    EXPECT_EQ(Send(TBM_GETSELSTART), c.start);
    EXPECT_EQ(Send(TBM_GETSELEND), c.end);
    DestroyWindow(tb_);
  }
}

TEST_F(TrackbarSelection, ReversedEndsSurviveARangeChangeAndClearSelEmptiesIt) {
  Create(TBS_ENABLESELRANGE, 200, 30);
  Send(TBM_SETSELSTART, TRUE, 70);
  Send(TBM_SETSELEND, TRUE, 30);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(40, 50));
  EXPECT_EQ(Send(TBM_GETSELSTART), 70);
  EXPECT_EQ(Send(TBM_GETSELEND), 30);
  EXPECT_EQ(Send(TBM_CLEARSEL, TRUE), 0);
  EXPECT_EQ(Send(TBM_GETSELSTART), 0);
  EXPECT_EQ(Send(TBM_GETSELEND), 0);
}

// A selection channel is wide enough to show the selection inside it, and the thumb grows two
// pixels to cover it.
TEST_F(TrackbarSelection, TheSelectionChannelIsWideAndItsThumbLonger) {
  const struct {
    DWORD style;
    int width, height;
    RECT thumb, channel;
  } cases[] = {
      {TBS_ENABLESELRANGE, 200, 30, {8, 2, 19, 25}, {8, 5, 192, 20}},
      {TBS_ENABLESELRANGE | TBS_TOP, 200, 40, {8, 10, 19, 33}, {8, 15, 192, 30}},
      {TBS_ENABLESELRANGE | TBS_BOTH, 200, 40, {8, 10, 19, 33}, {8, 14, 192, 29}},
      {TBS_ENABLESELRANGE | TBS_VERT, 40, 200, {2, 8, 25, 19}, {5, 8, 20, 192}},
      {TBS_ENABLESELRANGE, 200, 20, {6, 2, 13, 17}, {6, 4, 194, 13}},
      {TBS_ENABLESELRANGE, 200, 16, {5, 2, 10, 13}, {5, 3, 195, 9}},
  };
  for (const auto& c : cases) {
    Create(c.style, c.width, c.height);
    EXPECT_PRED2(SameRect, Thumb(), c.thumb) << Describe(Thumb());
    EXPECT_PRED2(SameRect, Channel(), c.channel) << Describe(Channel());
    DestroyWindow(tb_);
  }
}

// The selection fills the channel's inside, a pixel short of its edges, between the places the
// tics of its ends have; reversed ends fill the same way, one pixel further on.
TEST_F(TrackbarSelection, TheSelectionIsPaintedInsideTheChannel) {
  const struct {
    const char* what;
    int start, end;
    int from, to;  // first and one past the last highlighted column
  } cases[] = {
      {"in order", 20, 60, 47, 117},
      {"reversed", 60, 20, 48, 118},
      {"past the maximum", 50, 150, 100, 187},
  };
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(TBS_ENABLESELRANGE | TBS_NOTICKS, 200, 30);
    Send(TBM_SETSELSTART, FALSE, c.start);
    Send(TBM_SETSELEND, TRUE, c.end);
    Flush();
    int w = 0, h = 0;
    const std::vector<unsigned> px = Pixels(tb_, w, h);
    for (int y = 8; y <= 16; ++y) {
      EXPECT_EQ(PixelAt(px, w, c.from, y), highlight) << y;
      EXPECT_EQ(PixelAt(px, w, c.to - 1, y), highlight) << y;
      EXPECT_NE(PixelAt(px, w, c.from - 1, y), highlight) << y;
      EXPECT_NE(PixelAt(px, w, c.to, y), highlight) << y;
    }
    EXPECT_NE(PixelAt(px, w, c.from + 5, 7), highlight) << "a pixel inside the groove";
    EXPECT_NE(PixelAt(px, w, c.from + 5, 17), highlight);
    DestroyWindow(tb_);
  }
}

// A selection set before the range shrank inside it covers the whole range, and so the whole
// channel. Natively only: the stock control on Wine paints a short strip past the range's end
// instead, outside the channel.
TEST_F(TrackbarSelection, ASelectionAcrossTheWholeRangeFillsTheChannel) {
#ifdef _WIN32
  GTEST_SKIP() << "the stock control paints a strip past the range's end";
#else
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const struct {
    const char* what;
    int start, end;
    bool shown;
  } cases[] = {
      {"across both ends", 20, 60, true},
      {"wholly before", 0, 20, false},
      {"wholly after", 60, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(TBS_ENABLESELRANGE | TBS_NOTICKS | TBS_NOTHUMB, 200, 30);
    Send(TBM_SETSEL, FALSE, MAKELPARAM(c.start, c.end));
    Send(TBM_SETRANGE, TRUE, MAKELPARAM(30, 50));
    Flush();
    int w = 0, h = 0;
    const std::vector<unsigned> px = Pixels(tb_, w, h);
    int highlighted = 0;
    for (int x = 0; x < w; ++x) highlighted += PixelAt(px, w, x, 12) == highlight;
    // The range's ends sit at columns 13 and 187 of a 200-pixel control.
    EXPECT_EQ(highlighted, c.shown ? 187 - 13 : 0);
    if (c.shown) {
      EXPECT_EQ(PixelAt(px, w, 13, 12), highlight);
      EXPECT_EQ(PixelAt(px, w, 186, 12), highlight);
    }
    for (int x = 188; x < w; ++x) EXPECT_NE(PixelAt(px, w, x, 8), highlight) << "past the channel at " << x;
    DestroyWindow(tb_);
  }
#endif
}

// The ends of a selection get wedges among the tics, widening away from the thumb.
TEST_F(TrackbarSelection, SelectionEndsAreMarkedAmongTheTics) {
  Create(TBS_ENABLESELRANGE, 200, 30);
  Send(TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
  Flush();
  int w = 0, h = 0;
  const std::vector<unsigned> px = Pixels(tb_, w, h);
  const COLORREF mark = GetSysColor(COLOR_3DDKSHADOW);
  const struct {
    int x, y;
    bool marked;
  } pixels[] = {{47, 27, true},  {46, 27, false},  {46, 28, true},  {45, 29, true},  {48, 29, false},
                {116, 27, true}, {117, 27, false}, {117, 28, true}, {118, 29, true}, {115, 29, false}};
  for (const auto& p : pixels) EXPECT_EQ(PixelAt(px, w, p.x, p.y) == mark, p.marked) << p.x << "," << p.y;

  Send(TBM_SETSEL, TRUE, MAKELPARAM(40, 40));
  Flush();
  const std::vector<unsigned> empty = Pixels(tb_, w, h);
  for (int x = 78; x <= 86; ++x) EXPECT_NE(PixelAt(empty, w, x, 29), mark) << "an empty selection has no wedges, " << x;
}

TEST_F(TrackbarSelection, PageSizeFollowsTheRangeUntilSetAndMinusOneGivesItBack) {
  Create(0, 200, 30);
  const struct {
    const char* what;
    UINT msg;
    LPARAM lParam;
    LRESULT result;  // of the message, -999 for none expected
    long page;
  } steps[] = {
      {"set 7", TBM_SETPAGESIZE, 7, 20, 7},
      {"a range keeps a set size", TBM_SETRANGE, MAKELPARAM(0, 1000), 0, 7},
      {"-1", TBM_SETPAGESIZE, -1, 7, 200},
      {"a fifth of the range", TBM_SETRANGE, MAKELPARAM(0, 50), 0, 10},
      {"at least 1", TBM_SETRANGE, MAKELPARAM(0, 4), 0, 1},
      {"rounded down", TBM_SETRANGE, MAKELPARAM(0, 14), 0, 2},
      {"inverted range", TBM_SETRANGE, MAKELPARAM(10, 5), 0, -1},
      {"-2 is kept", TBM_SETPAGESIZE, -2, -1, -2},
      {"0 is kept", TBM_SETPAGESIZE, 0, -2, 0},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Send(s.msg, FALSE, s.lParam), s.result) << s.what;
    EXPECT_EQ(Send(TBM_GETPAGESIZE), s.page) << s.what;
  }
}

TEST_F(TrackbarSelection, LineSizeKeepsWhatItIsGiven) {
  Create(0, 200, 30);
  EXPECT_EQ(Send(TBM_SETLINESIZE, 0, 5), 1);
  EXPECT_EQ(Send(TBM_SETLINESIZE, 0, -1), 5);
  EXPECT_EQ(Send(TBM_GETLINESIZE), -1);
  EXPECT_EQ(Send(TBM_SETLINESIZE, 0, 0), -1);
}

}  // namespace
