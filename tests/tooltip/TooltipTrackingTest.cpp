// Tracked tips: shown and moved by the program, with the notifications their tool hears.
#include "TooltipFixture.h"

namespace {

using TooltipTracking = TooltipFixture;

constexpr UINT_PTR kTracked = 600;
const int kShow = static_cast<int>(TTN_SHOW);
const int kPop = static_cast<int>(TTN_POP);

// Each placing of a shown tracked tip shows it afresh; TTN_POP comes when it is taken away.
TEST_F(TooltipTracking, TheToolHearsShowOnEveryPlacingAndPopAtTheEnd) {
  CreateTip();
  TTTOOLINFOA ti = Tool(kTracked, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  const struct {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<Notice> heard;
    bool visible;
  } steps[] = {
      {"placed while hidden", TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100), {}, false},
      {"activated", TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti), {{kShow, kTracked}}, true},
      {"placed again", TTM_TRACKPOSITION, 0, MAKELPARAM(120, 110), {{kShow, kTracked}}, true},
      {"deactivated", TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti), {{kPop, kTracked}}, false},
      {"deactivated again", TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti), {}, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Forget();
    Send(s.msg, s.wParam, s.lParam);
    EXPECT_EQ(Notices(), s.heard);
    EXPECT_EQ(IsWindowVisible(tip_) != FALSE, s.visible);
  }
}

// The tip's window starts a pixel up and left of the point, and the margins widen it around the
// text.
TEST_F(TooltipTracking, MarginsGrowTheTipAroundItsText) {
  CreateTip();
  TTTOOLINFOA ti = Tool(kTracked, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  const RECT plain = WindowRect();
  EXPECT_EQ(plain.left, 99);
  EXPECT_EQ(plain.top, 99);
  EXPECT_GT(plain.right - plain.left, 10);

  const RECT margin{5, 6, 7, 8};
  Send(TTM_SETMARGIN, 0, &margin);
  Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  const RECT wide = WindowRect();
  EXPECT_EQ(wide.left, 99);
  EXPECT_EQ(wide.top, 99);
  EXPECT_EQ(wide.right - wide.left, plain.right - plain.left + 12);
  EXPECT_EQ(wide.bottom - wide.top, plain.bottom - plain.top + 14);

  const RECT none{0, 0, 0, 0};
  Send(TTM_SETMARGIN, 0, &none);
  Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  const RECT back = WindowRect();
  EXPECT_TRUE(EqualRect(&back, &plain));
}

// Without TTS_NOPREFIX an ampersand before a character is not shown ("&&" shows one); a tip of
// TTF_CENTERTIP is centred on its point.
TEST_F(TooltipTracking, PrefixesAreDroppedUnlessNoPrefixAndACentredTipSitsOnItsPoint) {
  const auto sizeOf = [&](DWORD style, const char* text, UINT flags) {
    CreateTip(style);
    TTTOOLINFOA ti = Tool(kTracked, text, TTF_TRACK | TTF_ABSOLUTE | flags);
    Send(TTM_ADDTOOLA, 0, &ti);
    Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
    Send(TTM_TRACKACTIVATE, TRUE, &ti);
    const RECT r = WindowRect();
    DestroyWindow(tip_);
    return r;
  };
  const auto width = [](const RECT& r) { return r.right - r.left; };
  const RECT plain = sizeOf(0, "AB", 0);
  EXPECT_EQ(width(sizeOf(0, "A&B", 0)), width(plain));
  const RECT kept = sizeOf(TTS_NOPREFIX, "A&B", 0);
  EXPECT_GT(width(kept), width(plain));
  EXPECT_EQ(width(sizeOf(0, "A&&B", 0)), width(kept));
  EXPECT_EQ(width(sizeOf(0, "AB&", 0)), width(sizeOf(TTS_NOPREFIX, "AB&", 0))) << "a last ampersand stays";

  const RECT centred = sizeOf(0, "AB", TTF_CENTERTIP);
  EXPECT_EQ(width(centred), width(plain));
  EXPECT_EQ(centred.left, 100 - width(centred) / 2);
  EXPECT_EQ(centred.top, 100 - (centred.bottom - centred.top) / 2);
}

// The bubble is the tip inside its border, for a tool whether shown or not; TTM_ADJUSTRECT goes
// between the text's rectangle and the window's.
TEST_F(TooltipTracking, TheBubbleSizeIsTheTipInsideItsBorderAndAdjustRectGoesBothWays) {
  CreateTip();
  TTTOOLINFOA ti = Tool(kTracked, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  const LRESULT hidden = Send(TTM_GETBUBBLESIZE, 0, &ti);
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  const RECT r = WindowRect();
  const LRESULT shown = Send(TTM_GETBUBBLESIZE, 0, &ti);
  EXPECT_EQ(LOWORD(shown), r.right - r.left - 2);
  EXPECT_EQ(HIWORD(shown), r.bottom - r.top - 2);
  // Deviation: Wine measures whatever the tip shows at the time (nothing yet: 4 x 4); ours
  // measures the tool it is given, as documented.
  if (!RunningOnWine()) {
    EXPECT_EQ(hidden, shown);
  }

  // Deviation: Wine 8's TTM_ADJUSTRECT does nothing and returns 0; ours does what it documents.
  if (RunningOnWine()) return;
  const RECT margin{5, 6, 7, 8};
  Send(TTM_SETMARGIN, 0, &margin);
  RECT text{10, 20, 110, 60};
  EXPECT_TRUE(Send(TTM_ADJUSTRECT, TRUE, &text));
  const RECT window{2, 11, 120, 71};
  EXPECT_TRUE(EqualRect(&text, &window));
  EXPECT_TRUE(Send(TTM_ADJUSTRECT, FALSE, &text));
  const RECT back{10, 20, 110, 60};
  EXPECT_TRUE(EqualRect(&text, &back));
  EXPECT_FALSE(Send(TTM_ADJUSTRECT, TRUE, nullptr));
}

// The current tool is the one the pointer shows; a tracked tip is not it.
TEST_F(TooltipTracking, ATrackedToolIsNotTheCurrentTool) {
  CreateTip();
  TTTOOLINFOA ti = Tool(kTracked, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  ASSERT_TRUE(IsWindowVisible(tip_));
  EXPECT_FALSE(Send(TTM_GETCURRENTTOOLA));
  TTTOOLINFOA q{};
  q.cbSize = sizeof q;
  EXPECT_FALSE(Send(TTM_GETCURRENTTOOLA, 0, &q));
}

// TTM_ACTIVATE is about the pointer: a tracked tip shows whatever it says.
TEST_F(TooltipTracking, AnInactiveTipStillTracksAndDeletingTheToolHidesIt) {
  CreateTip();
  TTTOOLINFOA ti = Tool(kTracked, "Tracked", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Send(TTM_ACTIVATE, FALSE);
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  EXPECT_TRUE(IsWindowVisible(tip_));
  Send(TTM_DELTOOLA, 0, &ti);
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT), 0);
  // Deviation: Wine's tip stays on screen for the tool that is gone; ours goes with it.
  if (!RunningOnWine()) {
    EXPECT_FALSE(IsWindowVisible(tip_));
  }
}

}  // namespace
