// The progress bar's messages, repaints and pixels, each group a table of steps on one bar as
// the stock control answers them on Wine (classic look).
#include "ApiTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace {

using apitest::Pump;
using apitest::Runs;

// What reached the bar's window procedure while one message was handled. The steps of a table
// follow each other without the queue being read, so what one leaves to paint, the next finds.
struct Spy {
  WNDPROC original = nullptr;
  // Both count from the last reset, so code that checks them sets them to zero just before the
  // message it is interested in.
  int paints = 0, erases = 0;
};
// One record serves every bar. Each call of bar() overwrites the original procedure, which works
// while two bars exist together because windows of one class start with the same procedure.
Spy g_spy;

// Counts first and then passes everything on unchanged, so the control still paints and answers as
// it would without the spy.
LRESULT CALLBACK SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) ++g_spy.paints;
  if (msg == WM_ERASEBKGND) ++g_spy.erases;
  return CallWindowProcA(g_spy.original, hwnd, msg, wParam, lParam);
}

class ProgressBarTest : public apitest::DesktopWindowTest {
 protected:
  // The window class has to be registered before the first bar can be created.
  static void SetUpTestSuite() { ASSERT_TRUE(apitest::LoadCommonControls()); }

  // Returns a visible bar, watched by the spy, with its first painting done. A test therefore
  // starts with no update region left over from the creation. The bar is a child of parent_, and
  // tests that make several destroy them themselves.
  HWND bar(DWORD style = 0, int width = 200, int height = 20) {
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr);
    EXPECT_NE(pb, nullptr);
    // The procedure is replaced only after creation, so messages sent while the window is being
    // created are not counted.
    g_spy.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(pb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyProc)));
    UpdateWindow(parent_);
    Pump();
    return pb;
  }
  // The colours of the bar, its background and the frame around them, by letter.
  static std::map<COLORREF, char> Names(COLORREF bar = GetSysColor(COLOR_HIGHLIGHT),
                                        COLORREF face = GetSysColor(COLOR_BTNFACE)) {
    return {{bar, 'B'}, {face, 'F'}};
  }
};

// What a message does to the screen: nothing painted, painted before it returns without or with
// erasing the background, or left in the update region for a later WM_PAINT.
enum Repaint { None, Paint, PaintErase, Invalid };

struct Step {
  const char* what;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  // The answer of the message itself; the position below is asked for afterwards with PBM_GETPOS.
  LRESULT result;
  int pos;
  Repaint repaint;
};

// Sends each step and checks its answer, the position after it and how it was painted. The steps
// share the bar's state and its update region, so their order matters and a step cannot be moved
// or removed alone.
void RunSteps(HWND pb, const Step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.what);
    // Reset for each step, so the counts belong to this message and the position query after it.
    g_spy.paints = g_spy.erases = 0;
    EXPECT_EQ(SendMessageA(pb, s.msg, s.wParam, s.lParam), s.result);
    EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), s.pos);
    RECT update{};
    // FALSE asks for the region without erasing. The query leaves the region in place, so the next
    // step still finds what is pending.
    const bool pending = GetUpdateRect(pb, &update, FALSE) != FALSE;
    switch (s.repaint) {
      case None:  // what an earlier step left to paint may still be there
        EXPECT_EQ(g_spy.paints, 0);
        break;
      case Paint:
      case PaintErase:
        EXPECT_EQ(g_spy.paints, 1) << "painted before the message returns";
        EXPECT_EQ(g_spy.erases, s.repaint == PaintErase ? 1 : 0);
        EXPECT_FALSE(pending) << "nothing left to paint";
        break;
      case Invalid:
        EXPECT_EQ(g_spy.paints, 0);
        EXPECT_TRUE(pending) << "painted at the next WM_PAINT";
        break;
    }
  }
}

TEST_F(ProgressBarTest, StartsEmptyOnAHundredWithStepTenInTheNormalState) {
  HWND pb = bar();
  EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), 0);
  // With no structure passed, wParam picks the limit: TRUE the minimum, FALSE the maximum.
  EXPECT_EQ(SendMessageA(pb, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageA(pb, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageA(pb, PBM_GETSTEP, 0, 0), 10);
  EXPECT_EQ(SendMessageA(pb, PBM_GETSTATE, 0, 0), PBST_NORMAL);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(pb, PBM_GETBARCOLOR, 0, 0)), CLR_DEFAULT);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(pb, PBM_GETBKCOLOR, 0, 0)), CLR_DEFAULT);
  EXPECT_EQ(SendMessageA(pb, WM_GETDLGCODE, 0, 0), 0);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(pb, GWL_EXSTYLE)) & WS_EX_STATICEDGE, DWORD{WS_EX_STATICEDGE});
  RECT rc{};
  GetClientRect(pb, &rc);
  // The static edge takes one pixel on each side, leaving 198 by 18 of the 200 by 20 window. The
  // pixel tests below count on this size.
  EXPECT_EQ(rc.right, 198);
  EXPECT_EQ(rc.bottom, 18);
}

TEST_F(ProgressBarTest, ItsThinEdgeReplacesAClientEdgeButComesInsideABorder) {
  struct Frame {
    const char* what;
    DWORD style, exStyle;
    DWORD keptStyle, keptEx;
    int clientWidth, clientHeight;
  };
  // The static edge costs 2 pixels in each direction: 40 by 20 becomes 38 by 18. A border stays
  // and costs another 2, giving 36 by 16. A client edge is removed from the extended style, so its
  // size is that of the plain bar.
  const Frame frames[] = {
      {"no frame asked for", 0, 0, 0, WS_EX_STATICEDGE, 38, 18},
      {"a border", WS_BORDER, 0, WS_BORDER, WS_EX_STATICEDGE, 36, 16},
      {"a client edge", 0, WS_EX_CLIENTEDGE, 0, WS_EX_STATICEDGE, 38, 18},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    HWND pb = CreateWindowExA(f.exStyle, PROGRESS_CLASSA, "", WS_CHILD | f.style, 0, 0, 40, 20, parent_, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(pb, GWL_STYLE)) & WS_BORDER, f.keptStyle);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(pb, GWL_EXSTYLE)) & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE), f.keptEx);
    RECT rc{};
    GetClientRect(pb, &rc);
    EXPECT_EQ(rc.right, f.clientWidth);
    EXPECT_EQ(rc.bottom, f.clientHeight);
    DestroyWindow(pb);
  }
}

TEST_F(ProgressBarTest, PositionChangesRepaintAtOnceAndAMoveBackErases) {
  HWND pb = bar();
  // The position messages answer the old position. A value out of range is held at the nearer
  // limit, but SETPOS 150 on a bar standing at 100 repaints although nothing moves, while SETPOS
  // 50 at 50 does not: the request counts, not the held value. STEPIT is not held but wraps: 100 +
  // 10 = 110 is past 100 and comes back as 10.
  const Step steps[] = {
      {"SETPOS forward", PBM_SETPOS, 50, 0, 0, 50, Paint},
      {"SETPOS to where it is", PBM_SETPOS, 50, 0, 50, 50, None},
      {"SETPOS back", PBM_SETPOS, 20, 0, 50, 20, PaintErase},
      {"DELTAPOS forward", PBM_DELTAPOS, 15, 0, 20, 35, Paint},
      {"DELTAPOS back", PBM_DELTAPOS, static_cast<WPARAM>(-5), 0, 35, 30, PaintErase},
      {"DELTAPOS by nothing", PBM_DELTAPOS, 0, 0, 30, 30, None},
      {"STEPIT", PBM_STEPIT, 0, 0, 30, 40, Paint},
      {"SETPOS beyond the maximum", PBM_SETPOS, 200, 0, 40, 100, Paint},
      {"SETPOS beyond the maximum again repaints", PBM_SETPOS, 150, 0, 100, 100, Paint},
      {"SETPOS below the minimum", PBM_SETPOS, static_cast<WPARAM>(-5), 0, 100, 0, PaintErase},
      {"DELTAPOS beyond the maximum", PBM_DELTAPOS, 500, 0, 0, 100, Paint},
      {"STEPIT past the maximum wraps", PBM_STEPIT, 0, 0, 100, 10, PaintErase},
      {"SETSTEP answers the old step", PBM_SETSTEP, 7, 0, 10, 10, None},
      {"GETSTEP", PBM_GETSTEP, 0, 0, 7, 10, None},
  };
  RunSteps(pb, steps, std::size(steps));
}

TEST_F(ProgressBarTest, RangesAnswerTheOldRangeInTwoWordsAndHoldThePosition) {
  HWND pb = bar();
  SendMessageA(pb, PBM_SETPOS, 10, 0);
  // The answer packs the old minimum in the low word and the old maximum in the high one, so -10
  // and -5 are cut to 16 bits there. SETRANGE reads its words unsigned: 0xFFF0 becomes 65520,
  // above the maximum of 16, and the position lands on that maximum. SETRANGE32 takes whole signed
  // values.
  const Step steps[] = {
      {"SETRANGE", PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100), 10, Invalid},
      {"the same range again still invalidates", PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 50), 10, Invalid},
      {"SETRANGE32 below zero", PBM_SETRANGE32, static_cast<WPARAM>(-10), -5, MAKELONG(0, 50), -5, Invalid},
      {"GETRANGE minimum", PBM_GETRANGE, TRUE, 0, -10, -5, None},
      {"GETRANGE maximum", PBM_GETRANGE, FALSE, 0, -5, -5, None},
      {"SETRANGE's words are unsigned", PBM_SETRANGE, 0, MAKELPARAM(0xFFF0, 0x10), MAKELONG(-10, -5), 16, Invalid},
      {"GETRANGE unsigned minimum", PBM_GETRANGE, TRUE, 0, 0xFFF0, 16, None},
      {"a range of one value", PBM_SETRANGE32, 5, 5, MAKELONG(0xFFF0, 0x10), 5, Invalid},
      {"SETPOS elsewhere repaints but stays", PBM_SETPOS, 9, 0, 5, 5, PaintErase},
      {"STEPIT on one value does nothing", PBM_STEPIT, 0, 0, 5, 5, None},
  };
  RunSteps(pb, steps, std::size(steps));
  // Given a structure, PBM_GETRANGE fills in both limits as full integers, whichever limit wParam
  // selects for the answer.
  PBRANGE range{};
  SendMessageA(pb, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 5);
  EXPECT_EQ(range.iHigh, 5);
}

TEST_F(ProgressBarTest, StepsWrapPastEitherEndAndOnAnInvertedRange) {
  HWND pb = bar();
  // SETSTEP shows as Invalid in two places only because the range change before it is still
  // waiting to be painted; elsewhere it is None. On (10, 5) every position is below the minimum or
  // above the maximum, so stepping keeps folding it: 5 + 2 = 7 lies 3 below the 10, and 3 below
  // the maximum of 5 is 2.
  const Step steps[] = {
      {"SETRANGE32 (10, 5) holds the position at 5", PBM_SETRANGE32, 10, 5, MAKELONG(0, 100), 5, Invalid},
      {"SETSTEP 2", PBM_SETSTEP, 2, 0, 10, 5, Invalid},
      {"5 + 2 comes back in from the maximum", PBM_STEPIT, 0, 0, 5, 2, PaintErase},
      {"2 + 2", PBM_STEPIT, 0, 0, 2, 4, Paint},
      {"4 + 2", PBM_STEPIT, 0, 0, 4, 1, PaintErase},
      {"1 + 2", PBM_STEPIT, 0, 0, 1, 3, Paint},
      {"3 + 2", PBM_STEPIT, 0, 0, 3, 5, Paint},
      {"SETPOS on the inverted range lands on its maximum", PBM_SETPOS, 7, 0, 5, 5, Paint},
      {"SETPOS 0 there too", PBM_SETPOS, 0, 0, 5, 5, Paint},
      {"DELTAPOS there too", PBM_DELTAPOS, 1, 0, 5, 5, Paint},
      {"SETSTEP -3", PBM_SETSTEP, static_cast<WPARAM>(-3), 0, 2, 5, None},
      {"5 - 3", PBM_STEPIT, 0, 0, 5, 2, PaintErase},
      {"2 - 3", PBM_STEPIT, 0, 0, 2, 4, Paint},
      {"SETRANGE32 (0, 100)", PBM_SETRANGE32, 0, 100, MAKELONG(10, 5), 4, Invalid},
      {"SETSTEP -30", PBM_SETSTEP, static_cast<WPARAM>(-30), 0, -3, 4, Invalid},
      {"SETPOS 10", PBM_SETPOS, 10, 0, 4, 10, PaintErase},  // erases what SETRANGE left to erase
      {"10 - 30 comes back from the maximum", PBM_STEPIT, 0, 0, 10, 80, Paint},
      {"80 - 30", PBM_STEPIT, 0, 0, 80, 50, PaintErase},
      {"SETSTEP 250", PBM_SETSTEP, 250, 0, -30, 50, None},
      {"50 + 250 wraps by the range", PBM_STEPIT, 0, 0, 50, 0, PaintErase},
  };
  RunSteps(pb, steps, std::size(steps));
}

// Eight steps from a start position, for steps and ranges of every sign, inverted and empty ones
// among them: the positions the stock control goes through on Wine.
TEST_F(ProgressBarTest, StepsGoThroughTheSamePositionsForEveryRangeAndStep) {
  struct Case {
    int min, max, step, start;
    // The first entry may differ from start, since PBM_SETPOS holds it in the range: start 0 on
    // (10, 5) gives 5.
    std::vector<int> positions;  // after PBM_SETPOS start, then after each PBM_STEPIT
  };
  // The wrap goes by the width of the range, not by width plus one: on (0, 100), 95 + 30 = 125
  // becomes 25 and 5 - 30 = -25 becomes 75. Landing exactly on a limit is no wrap, so a step of
  // 100 alternates between 0 and 100. Inverted ranges can leave their limits altogether: on (5,
  // -10), -10 + 2 = -8 is 13 below 5 and ends 13 below -10, at -23.
  const Case cases[] = {
      {0, 100, 10, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80}},
      {0, 100, 30, 95, {95, 25, 55, 85, 15, 45, 75, 5, 35}},
      {0, 100, -30, 5, {5, 75, 45, 15, 85, 55, 25, 95, 65}},
      {0, 100, 100, 0, {0, 100, 0, 100, 0, 100, 0, 100, 0}},
      {0, 100, -100, 0, {0, 100, 0, 100, 0, 100, 0, 100, 0}},
      {0, 100, 250, 0, {0, 50, 0, 50, 0, 50, 0, 50, 0}},
      {0, 100, -250, 50, {50, 100, 50, 100, 50, 100, 50, 100, 50}},
      {10, 5, 2, 0, {5, 2, 4, 1, 3, 5, 2, 4, 1}},
      {10, 5, -2, 0, {5, 3, 1, 4, 2, 5, 3, 1, 4}},
      {10, 5, 7, 0, {5, 12, 14, 11, 13, 10, 12, 14, 11}},
      {-10, 5, 2, 0, {0, 2, 4, -9, -7, -5, -3, -1, 1}},
      {5, -10, 2, 0, {-10, -23, -21, -19, -17, -15, -13, -11, -24}},
      {5, -10, -3, 0, {-10, -13, -16, -19, -22, -10, -13, -16, -19}},
      {-50, -10, 15, 0, {-10, -35, -20, -45, -30, -15, -40, -25, -10}},
      {-10, -50, 15, 0, {-50, -75, -60, -85, -70, -55, -80, -65, -50}},
      {0, 1, 1, 0, {0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {1, 0, 1, 0, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {0, 0, 5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {7, 7, -5, 0, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
      {0, 3, 2, 0, {0, 2, 1, 3, 2, 1, 3, 2, 1}},
      {100, 0, 30, 50, {0, -70, -40, -10, -80, -50, -20, -90, -60}},
      {100, 0, -30, 50, {0, -30, -60, -90, -20, -50, -80, -10, -40}},
      {-5, 5, 4, -5, {-5, -1, 3, -3, 1, 5, -1, 3, -3}},
      {20, 10, 0, 0, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
  };
  HWND pb = bar();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.min << ", " << c.max << ") by " << c.step << " from " << c.start);
    // The range goes first because the start position is held by the range in force when it is
    // set. All cases share one bar, so each sets range, step and position anew.
    SendMessageA(pb, PBM_SETRANGE32, static_cast<WPARAM>(c.min), c.max);
    SendMessageA(pb, PBM_SETSTEP, static_cast<WPARAM>(c.step), 0);
    SendMessageA(pb, PBM_SETPOS, static_cast<WPARAM>(c.start), 0);
    std::vector<int> seen{static_cast<int>(SendMessageA(pb, PBM_GETPOS, 0, 0))};
    for (size_t i = 1; i < c.positions.size(); ++i) {
      SendMessageA(pb, PBM_STEPIT, 0, 0);
      seen.push_back(static_cast<int>(SendMessageA(pb, PBM_GETPOS, 0, 0)));
    }
    // The sequences are compared whole, so a failure shows the entire path and not just the first
    // wrong step.
    EXPECT_EQ(seen, c.positions);
  }
}

TEST_F(ProgressBarTest, RangesAndColoursLeaveTheWholeBarToEraseAndPaint) {
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool invalidates;
  };
  const Case cases[] = {
      {"SETBARCOLOR", PBM_SETBARCOLOR, 0, RGB(1, 2, 3), true},
      {"SETBKCOLOR", PBM_SETBKCOLOR, 0, RGB(1, 2, 3), true},
      {"SETRANGE", PBM_SETRANGE, 0, MAKELPARAM(0, 50), true},
      {"SETRANGE32", PBM_SETRANGE32, 0, 60, true},
      {"SETSTATE", PBM_SETSTATE, PBST_ERROR, 0, true},
      {"SETSTEP", PBM_SETSTEP, 3, 0, false},
      {"SETMARQUEE without the style", PBM_SETMARQUEE, TRUE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh bar for each case, so that no update region is left from the case before.
    HWND pb = bar();
    SendMessageA(pb, c.msg, c.wParam, c.lParam);
    RECT update{};
    // Deviation: Wine 8's bar has no states and ignores PBM_SETSTATE; Windows repaints in the
    // state's colour, and ours repaints too.
    if (c.msg == PBM_SETSTATE && apitest::RunningOnWine()) {
      // The bar is destroyed here as well, because continue skips the end of the loop.
      DestroyWindow(pb);
      continue;
    }
    EXPECT_EQ(GetUpdateRect(pb, &update, FALSE) != FALSE, c.invalidates);
    if (c.invalidates) {
      // The whole client area, not just the part whose look changed.
      const RECT all{0, 0, 198, 18};
      EXPECT_TRUE(EqualRect(&update, &all));
    }
    // UpdateWindow sends WM_PAINT only when something is invalid, so the counts are 0 for the
    // messages that leave the bar alone and 1 for the others.
    g_spy.paints = g_spy.erases = 0;
    UpdateWindow(pb);
    EXPECT_EQ(g_spy.paints, c.invalidates ? 1 : 0);
    EXPECT_EQ(g_spy.erases, c.invalidates ? 1 : 0);
    DestroyWindow(pb);
  }
}

TEST_F(ProgressBarTest, ColoursAndStatesAnswerWhatTheyReplace) {
  HWND pb = bar();
  SendMessageA(pb, PBM_SETPOS, 50, 0);
  Pump();
  // The colour setters answer the colour they replace, CLR_DEFAULT the first time, and invalidate
  // even when the colour stays the same. SETSTATE is marked None because that only demands that
  // nothing was painted yet; it accepts a pending region, and so fits a bar that ignores the
  // message as well as one that invalidates.
  const Step steps[] = {
      {"SETBARCOLOR", PBM_SETBARCOLOR, 0, RGB(0, 255, 0), static_cast<LRESULT>(CLR_DEFAULT), 50, Invalid},
      {"SETBARCOLOR again", PBM_SETBARCOLOR, 0, RGB(0, 255, 0), RGB(0, 255, 0), 50, Invalid},
      {"GETBARCOLOR", PBM_GETBARCOLOR, 0, 0, RGB(0, 255, 0), 50, None},
      {"SETBKCOLOR", PBM_SETBKCOLOR, 0, RGB(0, 0, 255), static_cast<LRESULT>(CLR_DEFAULT), 50, Invalid},
      {"GETBKCOLOR", PBM_GETBKCOLOR, 0, 0, RGB(0, 0, 255), 50, None},
      {"SETSTATE answers the state it replaces", PBM_SETSTATE, PBST_ERROR, 0, PBST_NORMAL, 50, None},
  };
  RunSteps(pb, steps, std::size(steps));
  Pump();
  // Row 9 is in the middle of the 18. Half of the 196 pixels inside the margins is 98, which needs
  // eight blocks at 13 pixels each: with the margin they end at 103, leaving 95.
  EXPECT_EQ(Runs(pb, 9, false, Names(RGB(0, 255, 0), RGB(0, 0, 255))),
            "F1 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F95")
      << "the gaps and the margin in the background colour";

  // Wine 8 answers PBST_NORMAL to every state query.
  if (apitest::RunningOnWine()) return;
  // A refused state answers 0 and changes nothing, as the later GETSTATE shows: still paused after
  // the values 4 and 0.
  const Step states[] = {
      {"GETSTATE error", PBM_GETSTATE, 0, 0, PBST_ERROR, 50, None},
      {"SETSTATE paused", PBM_SETSTATE, PBST_PAUSED, 0, PBST_ERROR, 50, Invalid},
      {"SETSTATE of no state is refused", PBM_SETSTATE, 4, 0, 0, 50, None},
      {"SETSTATE zero is refused", PBM_SETSTATE, 0, 0, 0, 50, None},
      {"GETSTATE paused", PBM_GETSTATE, 0, 0, PBST_PAUSED, 50, None},
      {"SETSTATE normal", PBM_SETSTATE, PBST_NORMAL, 0, PBST_PAUSED, 50, Invalid},
  };
  RunSteps(pb, states, std::size(states));
}

struct Look {
  const char* what;
  DWORD style;
  int width, height, pos;
  // Each letter is a colour and the number its length in pixels, so the numbers of a line add up
  // to 198.
  std::string runs;  // along the middle of the bar: left to right, or top to bottom
};

TEST_F(ProgressBarTest, PaintsBlocksTwoThirdsAsLongAsTheBarIsThickOrOneSmoothBar) {
  // A bar 20 thick has 18 inside and 16 between the margins; two thirds, rounded, are blocks of 11
  // with gaps of 2. At 37 per cent, 196 * 0.37 = 72.5 rounds to 73: a smooth bar fills just that,
  // while a block bar shows every block begun, six at 13 pixels each. When full, 15 blocks take
  // 195 and the sixteenth keeps a single pixel.
  const Look looks[] = {
      {"empty", 0, 200, 20, 0, "F198"},
      {"one per cent shows a whole block", 0, 200, 20, 1, "F1 B11 F186"},
      {"37 per cent", 0, 200, 20, 37, "F1 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F121"},
      {"full: the last block cut at the end", 0, 200, 20, 100,
       "F1 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B1 "
       "F1"},
      {"a thin bar has short blocks", 0, 200, 10, 10, "F1 B4 F2 B4 F2 B4 F2 B4 F175"},
      {"a thick bar long ones", 0, 200, 40, 50, "F1 B24 F2 B24 F2 B24 F2 B24 F95"},
      {"smooth, one per cent", PBS_SMOOTH, 200, 20, 1, "F1 B2 F195"},
      {"smooth 37", PBS_SMOOTH, 200, 20, 37, "F1 B73 F124"},
      {"smooth full", PBS_SMOOTH, 200, 20, 100, "F1 B196 F1"},
      {"vertical 37, from the bottom", PBS_VERTICAL, 20, 200, 37, "F121 B11 F2 B11 F2 B11 F2 B11 F2 B11 F2 B11 F1"},
      {"vertical smooth 37", PBS_VERTICAL | PBS_SMOOTH, 20, 200, 37, "F124 B73 F1"},
      {"a wide vertical bar", PBS_VERTICAL, 40, 200, 50, "F95 B24 F2 B24 F2 B24 F2 B24 F1"},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.what);
    HWND pb = bar(l.style, l.width, l.height);
    SendMessageA(pb, PBM_SETPOS, static_cast<WPARAM>(l.pos), 0);
    RECT rc{};
    GetClientRect(pb, &rc);
    const bool vertical = (l.style & PBS_VERTICAL) != 0;
    // Every line across the bar but the margins on either side is the same.
    const int across = vertical ? rc.right : rc.bottom;
    const std::string margin = "F" + std::to_string(vertical ? rc.bottom : rc.right);
    for (int at = 0; at < across; ++at) {
      // The outermost line on either side is margin and shows only the background over its whole
      // length.
      const bool edge = at == 0 || at == across - 1;
      EXPECT_EQ(Runs(pb, at, vertical, Names()), edge ? margin : l.runs) << (vertical ? "column " : "row ") << at;
    }
    DestroyWindow(pb);
  }
}

TEST_F(ProgressBarTest, AMoveBackShowsWithoutWaitingForTheQueue) {
  HWND pb = bar(PBS_SMOOTH);
  SendMessageA(pb, PBM_SETPOS, 80, 0);
  // Both messages go out with no Pump between or after them. If the move back only invalidated the
  // bar, the pixels from 21 to 158 would still show the old position.
  SendMessageA(pb, PBM_SETPOS, 10, 0);
  EXPECT_EQ(Runs(pb, 9, false, Names()), "F1 B20 F177");
}

TEST_F(ProgressBarTest, AMarqueeMovesAGroupOfFiveBlocksOneBlockATick) {
  HWND pb = bar(PBS_MARQUEE);
  // Five blocks of 11 and four gaps of 2 make 63, and the margin brings it to 64, so 134 remain.
  const std::string start = "F1 B11 F2 B11 F2 B11 F2 B11 F2 B11 F134";
  EXPECT_EQ(Runs(pb, 9, false, Names()), start) << "the group stands at the start until it is set going";
  HWND smooth = bar(PBS_MARQUEE | PBS_SMOOTH);
  EXPECT_EQ(Runs(smooth, 9, false, Names()), "F1 B5 F192") << "smooth: five pixels";
  DestroyWindow(smooth);
  // The answer is TRUE rather than an old position, and the position stays 0.
  EXPECT_EQ(SendMessageA(pb, PBM_SETPOS, 30, 0), TRUE) << "a marquee has no position to set";
  EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(SendMessageA(pb, PBM_SETMARQUEE, TRUE, 20), TRUE);
  // Each tick moves the group one block (13 pixels) on; the first change seen is some ticks on.
  std::string seen = start;
  // The difference is taken as a signed number below, so the limit of five seconds also holds when
  // the tick count wraps to zero in between.
  const DWORD until = GetTickCount() + 5000;
  while (seen == start && static_cast<int>(until - GetTickCount()) > 0) {
    // Waits for a message, but no longer than 50 milliseconds at a time, so the loop checks the
    // deadline even when nothing arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
    seen = Runs(pb, 9, false, Names());
  }
  EXPECT_EQ(SendMessageA(pb, PBM_SETMARQUEE, FALSE, 0), FALSE);
  Pump();
  // Read again after stopping, because another tick may have come between the last look and the
  // stop.
  seen = Runs(pb, 9, false, Names());
  // The first run is the margin plus 13 for every tick: "F14" gives (14 - 1) / 13 = 1. stoi stops
  // at the blank after the number.
  const int ticks = seen.size() > 1 && seen[0] == 'F' ? (std::stoi(seen.substr(1)) - 1) / 13 : 0;
  ASSERT_GE(ticks, 1) << seen;
  // After ten ticks 134 - 130 = 4 pixels remain behind the group. One more would push it past the
  // end, and the line expected below would no longer describe it.
  ASSERT_LE(ticks, 10) << seen;
  EXPECT_EQ(seen, "F" + std::to_string(1 + 13 * ticks) + " B11 F2 B11 F2 B11 F2 B11 F2 B11 F" +
                      std::to_string(134 - 13 * ticks));
  EXPECT_EQ(SendMessageA(pb, PBM_SETMARQUEE, FALSE, 0), FALSE);
  const std::string stopped = seen;
  // Three times the interval of 20 milliseconds, so a timer still running would have moved the
  // group by now.
  Sleep(60);
  Pump();
  EXPECT_EQ(Runs(pb, 9, false, Names()), stopped) << "stopped where it was";
}

}  // namespace
