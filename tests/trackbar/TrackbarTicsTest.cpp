// Tic marks: automatic ones, ones set by hand, the array TBM_GETPTICS hands out, where they sit
// and how they are drawn above, below or beside the thumb.
#include "TrackbarFixture.h"

#include <vector>

namespace {

class TrackbarTics : public TrackbarFixture {
 protected:
  std::vector<long> SortedTics() const {
    std::vector<long> out;
    for (WPARAM i = 0;; ++i) {
      const LRESULT t = Send(TBM_GETTIC, i);
      if (t == -1) break;
      out.push_back(static_cast<long>(t));
    }
    return out;
  }
  std::vector<long> ArrayTics() const {
    std::vector<long> out;
    const auto* p = reinterpret_cast<const DWORD*>(Send(TBM_GETPTICS));
    const LRESULT n = Send(TBM_GETNUMTICS);
    for (LRESULT i = 0; p && i + 2 < n; ++i) out.push_back(static_cast<long>(static_cast<LONG>(p[i])));
    return out;
  }
};

struct TicCase {
  const char* what;
  DWORD style;
  int width;
  int maxFirst;          // TBM_SETRANGE 0..maxFirst before the frequency, or -1
  int frequency;         // 0: not sent
  int maxAfter;          // TBM_SETRANGE 0..maxAfter after the frequency, or -1
  std::vector<int> set;  // TBM_SETTIC, in this order, after the rest
  long numTics;
  std::vector<long> sorted;
  long firstTicPos;
};

TEST_F(TrackbarTics, CountsArrayAndPositionsFollowStyleFrequencyAndRange) {
  const TicCase cases[] = {
      {"automatic, frequency 1", TBS_AUTOTICKS, 200, 10, 0, -1, {}, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 30},
      {"automatic, frequency 2", TBS_AUTOTICKS, 200, 10, 2, -1, {}, 6, {2, 4, 6, 8}, 47},
      {"frequency before the range", TBS_AUTOTICKS, 200, -1, 3, 10, {}, 5, {3, 6, 9}, 65},
      {"frequency without TBS_AUTOTICKS", 0, 200, 10, 2, -1, {}, 2, {}, -1},
      {"frequency 0 leaves only the ends", TBS_AUTOTICKS, 200, 10, -100, -1, {}, 2, {}, -1},
      {"set by hand, ends included", 0, 200, 10, 0, -1, {7, 3, 0, 10, 11, -1, 3, 5}, 8, {0, 3, 3, 5, 7, 10}, 13},
      {"hand tics join the automatic ones", TBS_AUTOTICKS, 200, 10, 4, -1, {7}, 5, {4, 7, 8}, 82},
      {"TBS_NOTICKS counts none but keeps them",
       TBS_NOTICKS | TBS_AUTOTICKS,
       200,
       10,
       0,
       -1,
       {5},
       0,
       {1, 2, 3, 4, 5, 5, 6, 7, 8, 9},
       30},
  };
  for (const TicCase& c : cases) {
    SCOPED_TRACE(c.what);
    Create(c.style, c.width, 30);
    if (c.maxFirst >= 0) Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, c.maxFirst));
    if (c.frequency) Send(TBM_SETTICFREQ, c.frequency < 0 ? 0 : c.frequency);
    if (c.maxAfter >= 0) Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, c.maxAfter));
    for (int t : c.set) Send(TBM_SETTIC, 0, t);
    EXPECT_EQ(Send(TBM_GETNUMTICS), c.numTics);
    EXPECT_EQ(SortedTics(), c.sorted);
    EXPECT_EQ(Send(TBM_GETTICPOS, 0), c.firstTicPos);
    EXPECT_EQ(Send(TBM_GETTIC, c.sorted.size()), -1) << "past the last tic";
    EXPECT_EQ(Send(TBM_GETTICPOS, c.sorted.size()), -1);
    DestroyWindow(tb_);
  }
}

TEST_F(TrackbarTics, TwoHundredAutomaticTicsAndTheirPositions) {
  Create(TBS_AUTOTICKS, 300, 30);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 200));
  EXPECT_EQ(Send(TBM_GETNUMTICS), 201);
  const long positions[] = {14, 15, 17, 18, 19, 21, 22, 23, 25, 26, 28};
  for (WPARAM i = 0; i < 11; ++i) EXPECT_EQ(Send(TBM_GETTICPOS, i), positions[i]) << "tic " << i + 1;
  EXPECT_EQ(Send(TBM_GETTICPOS, 198), 285);
}

// What Wine's trackbar reports for a vertical one: places measured across the channel, running
// backwards (the documentation speaks of the distance from the top).
TEST_F(TrackbarTics, VerticalTicPositionsAreThoseWineReports) {
  const struct {
    DWORD style;
    int width;
    WPARAM length;  // TBM_SETTHUMBLENGTH, 0 for none
    long positions[9];
  } cases[] = {
      {TBS_VERT, 30, 0, {18, 16, 15, 13, 11, 10, 8, 7, 5}},
      {TBS_VERT | TBS_LEFT, 30, 0, {28, 26, 25, 23, 21, 20, 18, 17, 15}},
      {TBS_VERT | TBS_BOTH, 40, 0, {27, 25, 24, 22, 20, 19, 17, 16, 14}},
      {TBS_VERT | TBS_LEFT | TBS_FIXEDLENGTH, 50, 28, {35, 33, 30, 28, 25, 23, 21, 18, 16}},
  };
  for (const auto& c : cases) {
    Create(c.style | TBS_AUTOTICKS, c.width, 200);
    if (c.length) Send(TBM_SETTHUMBLENGTH, c.length);
    Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    Flush();
    for (WPARAM i = 0; i < 9; ++i)
      EXPECT_EQ(Send(TBM_GETTICPOS, i), c.positions[i]) << "style " << c.style << " tic " << i + 1;
    DestroyWindow(tb_);
  }
}

TEST_F(TrackbarTics, SetTicAcceptsTheWholeRangeAndNothingOutside) {
  Create(0, 200, 30);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  const struct {
    int at;
    LRESULT result;
  } cases[] = {{0, TRUE}, {10, TRUE}, {5, TRUE}, {5, TRUE}, {11, FALSE}, {-1, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(Send(TBM_SETTIC, 0, c.at), c.result) << c.at;
}

// The array keeps the order the tics were set in; reading them one by one sorts it.
TEST_F(TrackbarTics, TheArrayIsTheOneTheControlKeeps) {
  Create(0, 200, 30);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  EXPECT_EQ(Send(TBM_GETPTICS), 0) << "no tics, no array";
  for (int t : {7, 3, 5}) Send(TBM_SETTIC, 0, t);
  EXPECT_EQ(ArrayTics(), (std::vector<long>{7, 3, 5}));
  EXPECT_EQ(Send(TBM_GETTIC, 0), 3);
  EXPECT_EQ(ArrayTics(), (std::vector<long>{3, 5, 7}));
}

// The automatic tics replace the array whenever the range or the frequency changes, hand tics
// included; TBM_CLEARTICS takes all of them until then.
TEST_F(TrackbarTics, AutomaticTicsAreRebuiltByRangeAndFrequencyAndClearedByClearTics) {
  Create(TBS_AUTOTICKS, 200, 30);
  EXPECT_EQ(Send(TBM_GETNUMTICS), 2) << "none before the first range or frequency";
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  Send(TBM_SETTIC, 0, 7);
  Send(TBM_SETTICFREQ, 4);
  EXPECT_EQ(SortedTics(), (std::vector<long>{4, 8}));
  Send(TBM_SETRANGEMAX, FALSE, 20);
  EXPECT_EQ(SortedTics(), (std::vector<long>{4, 8, 12, 16}));
  Send(TBM_SETRANGEMIN, FALSE, 2);
  EXPECT_EQ(SortedTics(), (std::vector<long>{6, 10, 14, 18}));
  Send(TBM_CLEARTICS, FALSE);
  EXPECT_EQ(Send(TBM_GETNUMTICS), 2);
  EXPECT_EQ(Send(TBM_GETPTICS), 0);
  Send(TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
  EXPECT_EQ(SortedTics(), (std::vector<long>{4, 8}));
}

TEST_F(TrackbarTics, ClearTicsRepaintsOnlyWhenAsked) {
  Create(TBS_AUTOTICKS, 200, 30);
  Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  Flush();
  Send(TBM_CLEARTICS, FALSE);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(tb_, &update, FALSE));
  Send(TBM_CLEARTICS, TRUE);
  EXPECT_TRUE(GetUpdateRect(tb_, &update, FALSE));
}

// Where the marks are drawn: a 4-pixel mark at each end, 3 pixels for the others, two pixels
// off the thumb on the side (or sides) the style names, in the dark shadow colour.
struct TicPaintCase {
  const char* what;
  DWORD style;
  int width, height;
  bool vertical;
  int endAt;                // the mark for the minimum: x (or y) of the mark
  int interiorAt;           // the mark for 1 of 0..10
  std::vector<int> starts;  // first row (or column) of the end mark on each side drawn
};

TEST_F(TrackbarTics, MarksAreDrawnBesideTheThumbOnTheSidesTheStyleNames) {
  const TicPaintCase cases[] = {
      {"below", TBS_AUTOTICKS, 200, 30, false, 13, 30, {25}},
      {"above", TBS_AUTOTICKS | TBS_TOP, 200, 30, false, 13, 30, {5}},
      {"both", TBS_AUTOTICKS | TBS_BOTH, 200, 40, false, 13, 30, {5, 33}},
      {"right", TBS_AUTOTICKS | TBS_VERT, 30, 200, true, 13, 30, {25}},
      {"left", TBS_AUTOTICKS | TBS_VERT | TBS_LEFT, 30, 200, true, 13, 30, {5}},
  };
  const COLORREF mark = GetSysColor(COLOR_3DDKSHADOW);
  for (const TicPaintCase& c : cases) {
    SCOPED_TRACE(c.what);
    Create(c.style, c.width, c.height);
    Send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    Flush();
    int w = 0, h = 0;
    const std::vector<unsigned> px = Pixels(tb_, w, h);
    auto at = [&](int along, int across) {
      return c.vertical ? PixelAt(px, w, across, along) : PixelAt(px, w, along, across);
    };
    for (int start : c.starts) {
      const bool before = start < 10;
      // End marks are 4 long, interior ones 3, both ending (or starting) two pixels off the thumb.
      for (int k = 0; k < 4; ++k) EXPECT_EQ(at(c.endAt, start + k), mark) << "end mark, pixel " << k;
      const int interiorFrom = before ? start + 1 : start;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(at(c.interiorAt, interiorFrom + k), mark) << "interior mark, pixel " << k;
      EXPECT_NE(at(c.interiorAt, before ? start : start + 3), mark) << "interior marks are shorter";
      EXPECT_NE(at(c.endAt + 1, start + 1), mark) << "a mark is one pixel wide";
    }
    DestroyWindow(tb_);
  }
}

// Custom draw offers the tics as an item of their own, with the whole client area, between the
// channel and the thumb; without tics there is no such item.
TEST_F(TrackbarTics, CustomDrawOffersTheTicsItemOnlyWhenTicsShow) {
  for (const DWORD style : {static_cast<DWORD>(TBS_AUTOTICKS), static_cast<DWORD>(TBS_NOTICKS)}) {
    Create(style, 200, 30);
    InvalidateRect(tb_, nullptr, TRUE);
    Flush();
    std::vector<DWORD_PTR> items;
    for (const Heard& d : Draws())
      if (d.pos == static_cast<int>(CDDS_ITEMPREPAINT)) {
        items.push_back(d.item);
        if (d.item == TBCD_TICS) {
          EXPECT_TRUE(SameRect(d.rc, RECT{0, 0, 200, 30})) << Describe(d.rc);
        }
      }
    if (style & TBS_NOTICKS) EXPECT_EQ(items, (std::vector<DWORD_PTR>{TBCD_CHANNEL, TBCD_THUMB}));
    else EXPECT_EQ(items, (std::vector<DWORD_PTR>{TBCD_CHANNEL, TBCD_TICS, TBCD_THUMB}));
    DestroyWindow(tb_);
  }
}

}  // namespace

namespace {

// Bad input: automatic tics over a range of four billion at frequency 1. Ours keeps some and
// does not ask for gigabytes (how many is its own choice, so the case asks only that they are
// far fewer); the selection and the places far outside the range stay numbers. Natively only,
// a deliberate deviation: the stock control tries to build the whole array.
TEST_F(TrackbarTics, AHugeRangeOfAutomaticTicsStaysBounded) {
#ifdef _WIN32
  GTEST_SKIP() << "the stock control builds the whole array";
#else
  Create(TBS_AUTOTICKS | TBS_ENABLESELRANGE, 200, 30);
  Send(TBM_SETRANGEMIN, FALSE, INT32_MIN);
  Send(TBM_SETRANGEMAX, FALSE, INT32_MAX);
  const LRESULT tics = Send(TBM_GETNUMTICS);
  EXPECT_GT(tics, 2);
  EXPECT_LT(tics, LRESULT{1} << 24);
  Send(TBM_SETRANGE, FALSE, MAKELPARAM(0, 1));
  Send(TBM_SETSELSTART, FALSE, INT32_MAX);
  Send(TBM_SETSELEND, TRUE, INT32_MIN);
  Send(TBM_SETTIC, 0, 1);
  Flush();
  EXPECT_EQ(Send(TBM_GETNUMTICS), 3);
  EXPECT_EQ(Send(TBM_GETTICPOS, 0), 187);
#endif
}

}  // namespace
