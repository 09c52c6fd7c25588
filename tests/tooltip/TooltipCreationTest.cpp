// The styles a tip has whatever it is created with.
#include "TooltipFixture.h"

#include <climits>

namespace {

using TooltipCreation = TooltipFixture;

// Styles are compared whole, so a bit too many fails as surely as one missing. WS_CAPTION is
// WS_BORDER and WS_DLGFRAME together, which is why taking the caption away still leaves the
// border.
TEST_F(TooltipCreation, EveryTipIsABorderedPopupToolWindow) {
  const struct {
    const char* what;
    DWORD style, exStyle;
    DWORD expected, expectedEx;
  } cases[] = {
      {"no style", 0, 0, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, WS_EX_TOOLWINDOW},
      {"a popup", WS_POPUP, 0, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, WS_EX_TOOLWINDOW},
      {"its own styles kept", TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
       WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER | TTS_ALWAYSTIP | TTS_NOPREFIX, WS_EX_TOOLWINDOW},
      {"a caption taken away", WS_CAPTION, 0, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, WS_EX_TOOLWINDOW},
      {"a dialog frame taken away", WS_DLGFRAME, 0, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, WS_EX_TOOLWINDOW},
      {"visible stays visible", WS_VISIBLE, 0, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER | WS_VISIBLE, WS_EX_TOOLWINDOW},
      {"extended styles kept", 0, WS_EX_CLIENTEDGE, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER,
       WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateTip(c.style, c.exStyle);
    ASSERT_NE(tip_, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tip_, GWL_STYLE)), c.expected);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tip_, GWL_EXSTYLE)), c.expectedEx);
    EXPECT_EQ(GetWindow(tip_, GW_OWNER), parent_);
    // CreateTip overwrites tip_ on the next round, and TearDown knows only the last handle.
    DestroyWindow(tip_);
  }
}

TEST_F(TooltipCreation, AChildStyleBecomesAPopup) {
  CreateTip(WS_CHILD);
  ASSERT_NE(tip_, nullptr);
  const auto style = static_cast<DWORD>(GetWindowLongA(tip_, GWL_STYLE));
  EXPECT_EQ(style & WS_CHILD, 0u);
  EXPECT_EQ(style & (WS_POPUP | WS_BORDER), DWORD{WS_POPUP | WS_BORDER});
}

TEST_F(TooltipCreation, StartsWithNoToolsNoMarginsTheInfoColoursAndTheStandardDelays) {
  CreateTip();
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT), 0);
  // Filled with nines first, so the zeros expected below must have been written by the tip.
  RECT margin{9, 9, 9, 9};
  Send(TTM_GETMARGIN, 0, &margin);
  const RECT none{0, 0, 0, 0};
  EXPECT_TRUE(EqualRect(&margin, &none));
  EXPECT_EQ(static_cast<COLORREF>(Send(TTM_GETTIPBKCOLOR)), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(static_cast<COLORREF>(Send(TTM_GETTIPTEXTCOLOR)), GetSysColor(COLOR_INFOTEXT));
  // The autopop time is ten times the initial one and the reshow time a fifth of it, the same
  // ratios TTDT_AUTOMATIC uses below.
  EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_INITIAL), 500);
  EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_AUTOPOP), 5000);
  EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_RESHOW), 100);
  // Without a structure to fill, the message only tells whether there is a current tool.
  EXPECT_EQ(Send(TTM_GETCURRENTTOOLA), FALSE);
  EXPECT_FALSE(IsWindowVisible(tip_));
}

// TTDT_AUTOMATIC sets all three from one time; an lParam of -1 gives each its default back.
TEST_F(TooltipCreation, DelayTimesAreSetOneByOneOrAllFromOne) {
  // One tip serves all the steps, so each row expects what the earlier ones left: after "initial"
  // sets 300, "autopop" still expects 300 beside its own 2000. Reordering the rows changes the
  // expected values.
  CreateTip();
  const struct {
    const char* what;
    WPARAM which;
    int time;
    LRESULT initial, autopop, reshow;
  } steps[] = {
      {"initial", TTDT_INITIAL, 300, 300, 5000, 100},
      {"autopop", TTDT_AUTOPOP, 2000, 300, 2000, 100},
      {"reshow", TTDT_RESHOW, 50, 300, 2000, 50},
      {"automatic", TTDT_AUTOMATIC, 1000, 1000, 10000, 200},
      {"initial back to its default", TTDT_INITIAL, -1, 500, 10000, 200},
      {"all back to their defaults", TTDT_AUTOMATIC, -1, 500, 5000, 100},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Deviation: Wine's tooltip takes -1 as 65535 ms; ours restores the default, as documented.
    if (s.time < 0 && RunningOnWine()) break;
    // MAKELPARAM keeps only the low 16 bits of the time and would turn -1 into 65535, so -1 is
    // passed as a full LPARAM.
    Send(TTM_SETDELAYTIME, s.which, s.time < 0 ? LPARAM{-1} : MAKELPARAM(s.time, 0));
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_INITIAL), s.initial);
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_AUTOPOP), s.autopop);
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_RESHOW), s.reshow);
  }
}

TEST_F(TooltipCreation, ColoursAndMarginsAreKeptAsGiven) {
  CreateTip();
  EXPECT_EQ(Send(TTM_SETTIPBKCOLOR, RGB(10, 20, 30)), 0);
  EXPECT_EQ(Send(TTM_SETTIPTEXTCOLOR, RGB(40, 50, 60)), 0);
  EXPECT_EQ(static_cast<COLORREF>(Send(TTM_GETTIPBKCOLOR)), RGB(10, 20, 30));
  EXPECT_EQ(static_cast<COLORREF>(Send(TTM_GETTIPTEXTCOLOR)), RGB(40, 50, 60));
  const RECT margin{1, 2, 3, 4};
  Send(TTM_SETMARGIN, 0, &margin);
  RECT got{};
  Send(TTM_GETMARGIN, 0, &got);
  EXPECT_TRUE(EqualRect(&got, &margin));
  EXPECT_EQ(Send(TTM_SETMARGIN, 0, nullptr), 0) << "no rectangle: nothing happens";

  // Margins past any window's size are kept, and a tip shown with them still works.
  const RECT huge{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  // Left plus right is already past the range of an int here, so the test goes on to show and
  // paint the tip instead of only reading the margins back.
  Send(TTM_SETMARGIN, 0, &huge);
  // A tracking tool is shown by TTM_TRACKACTIVATE itself, with no pointer or delay involved.
  TTTOOLINFOA ti = Tool(1, "huge", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  UpdateWindow(tip_);
  Send(TTM_GETMARGIN, 0, &got);
  EXPECT_TRUE(EqualRect(&got, &huge));
  EXPECT_TRUE(IsWindow(tip_));
  EXPECT_EQ(Send(TTM_GETMARGIN, 0, nullptr), 0);
}

}  // namespace
