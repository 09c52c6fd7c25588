// The trackbar and the progress bar as windows: driven by injected mouse and keys on the
// virtual clock, watched through what they tell their parent and what they paint.
#include "ParentWindow.h"

#include <string>

namespace {

class TrackbarTest : public ControlWindowTest {
 protected:
  // The dialog's horizontal input: 369 x 23, range 0..1000, page 200 as the program sets it.
  HWND trackbar(DWORD style = TBS_HORZ | TBS_BOTH | TBS_NOTICKS) {
    // A vertical trackbar gets a box of 23 x 260 instead, the same thickness turned upright.
    HWND tb = create(TRACKBAR_CLASSA, style | WS_TABSTOP,
                     (style & TBS_VERT) ? RECT{10, 10, 33, 270} : RECT{10, 10, 379, 33});
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    SendMessageA(tb, TBM_SETPAGESIZE, 0, 200);
    Win32rtPumpMessages();
    // The pump has already delivered the first paint, so the logs start empty for the test proper.
    // The answer callback is left as it was.
    Parent().scrolls.clear();
    Parent().draws.clear();
    return tb;
  }
  static int Pos(HWND tb) { return static_cast<int>(SendMessageA(tb, TBM_GETPOS, 0, 0)); }
  // A snapshot in client coordinates: it goes stale as soon as the position changes.
  static RECT Thumb(HWND tb) {
    RECT rc{};
    SendMessageA(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  static RECT Channel(HWND tb) {
    RECT rc{};
    SendMessageA(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  static std::vector<int> Codes() {
    std::vector<int> codes;
    for (const ScrollEvent& e : Parent().scrolls) codes.push_back(e.code);
    return codes;
  }
};

TEST_F(TrackbarTest, HoldingAClickInTheChannelPagesOnceThenEveryHalfSecondUntilReleased) {
  HWND tb = trackbar();
  const RECT thumb = Thumb(tb);
  const int y = (thumb.top + thumb.bottom) / 2;
  MoveTo(tb, 300, y);
  const DWORD pressed = GetTickCount();
  Button(true);
  EXPECT_EQ(Pos(tb), 200) << "one page at once";
  EXPECT_EQ(GetCapture(), tb);

  // One more page every half second while held, until the thumb reaches the pointer. On the
  // virtual clock the steps are exact; on the real one the pages are held against the time
  // GetTickCount says has passed since the press: never one before its period.
  const struct {
    DWORD at;
    int pos;  // on the virtual clock; -1: still paging, 0: where the thumb stopped under the pointer
  } steps[] = {{499, 200}, {500, 400}, {1000, 600}, {1500, -1}, {2000, 0}, {2500, 0}};
  DWORD now = 0;
  int reached = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    Win32rtAdvanceTime(s.at - now);
    now = s.at;
    Win32rtPumpMessages();
    const int pos = Pos(tb);
    const DWORD elapsed = GetTickCount() - pressed;
    EXPECT_LE(pos / 200, 1 + static_cast<int>(elapsed / 500)) << "no repeat before its period";
    EXPECT_LE(pos, 1000);
    if (RunningOnWine() || s.pos < 0) continue;
    if (s.pos > 0) {
      EXPECT_EQ(pos, s.pos);
    } else {
      if (!reached) reached = pos;
      EXPECT_EQ(pos, reached) << "the thumb has reached the pointer: no more paging";
    }
  }
  if (RunningOnWine()) {
    // The real clock: the thumb stops under the pointer, however late the last pages came.
    Win32rtAdvanceTime(1500);
    reached = Pos(tb);
    EXPECT_GE(reached, 600);
    Win32rtAdvanceTime(1000);
    EXPECT_EQ(Pos(tb), reached) << "the thumb has reached the pointer: no more paging";
  }

  Button(false);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_FALSE(Parent().scrolls.empty());
  EXPECT_EQ(Parent().scrolls.front(), (ScrollEvent{WM_HSCROLL, TB_PAGEDOWN, 0}));
  EXPECT_EQ(Parent().scrolls.back().code, TB_ENDTRACK);
  const size_t pages = Parent().scrolls.size();
  Win32rtAdvanceTime(2000);
  Win32rtPumpMessages();
  EXPECT_EQ(Pos(tb), reached) << "released: no more paging";
  EXPECT_EQ(Parent().scrolls.size(), pages);

  // Left of the thumb pages the other way.
  Parent().scrolls.clear();
  MoveTo(tb, 12, y);
  Button(true);
  Button(false);
  EXPECT_EQ(Pos(tb), reached - 200);
  EXPECT_EQ(Parent().scrolls.front().code, TB_PAGEUP);
}

TEST_F(TrackbarTest, KeysMoveByLineAndPageAndToTheEndsWithTheirScrollCodes) {
  struct Case {
    UINT vk;
    int from, to, code;
  };
  // A code of -1 marks a key that cannot move the thumb. A page that is cut short still counts as
  // a page: 900 + 200 stops at 1000 and reports TB_PAGEDOWN.
  const Case cases[] = {
      {VK_RIGHT, 500, 501, TB_LINEDOWN}, {VK_DOWN, 500, 501, TB_LINEDOWN},
      {VK_LEFT, 500, 499, TB_LINEUP},    {VK_UP, 500, 499, TB_LINEUP},
      {VK_NEXT, 500, 700, TB_PAGEDOWN},  {VK_PRIOR, 500, 300, TB_PAGEUP},
      {VK_HOME, 500, 0, TB_TOP},         {VK_END, 500, 1000, TB_BOTTOM},
      {VK_NEXT, 900, 1000, TB_PAGEDOWN}, {VK_LEFT, 0, 0, -1},
      {VK_END, 1000, 1000, -1},
  };
  for (DWORD orientation : {static_cast<DWORD>(TBS_HORZ), static_cast<DWORD>(TBS_VERT)}) {
    HWND tb = trackbar(orientation | TBS_BOTH | TBS_NOTICKS);
    SetFocus(tb);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "vk " << c.vk << " from " << c.from << (orientation ? " vertical" : ""));
      SendMessageA(tb, TBM_SETPOS, TRUE, c.from);
      // Cleared after TBM_SETPOS, so that only what the key causes is compared.
      Parent().scrolls.clear();
      Press(c.vk);
      EXPECT_EQ(Pos(tb), c.to);
      const UINT msg = orientation == TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
      // A key that cannot move the thumb says nothing but the end of the key's track.
      std::vector<int> expected;
      // A moving key gives two messages, its own code and TB_ENDTRACK; at an end only the second
      // is left.
      if (c.code >= 0) expected.push_back(c.code);
      expected.push_back(TB_ENDTRACK);
      EXPECT_EQ(Codes(), expected);
      for (const ScrollEvent& e : Parent().scrolls) EXPECT_EQ(e.msg, msg);
    }
    DestroyWindow(tb);
  }
}

// The log must hold one TB_THUMBTRACK for each of the two moves, then TB_THUMBPOSITION and
// TB_ENDTRACK from the release. The press adds nothing, which is why the first entry already
// carries the halfway position.
TEST_F(TrackbarTest, DraggingTheThumbCapturesTheMouseAndReportsTrackThenPosition) {
  HWND tb = trackbar();
  const RECT thumb = Thumb(tb);
  const RECT channel = Channel(tb);
  const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
  MoveTo(tb, x, y);
  Button(true);
  EXPECT_EQ(GetCapture(), tb);
  EXPECT_EQ(Pos(tb), 0) << "a press on the thumb does not move it";

  // The thumb centre follows the pointer, also outside the window while captured.
  const int span = (channel.right - channel.left) - (thumb.right - thumb.left);
  MoveTo(tb, x + span / 2, y);
  const int half = Pos(tb);
  EXPECT_NEAR(half, 500, 3);
  // Far beyond the right end and below the window: the position is held at the maximum, and only
  // the capture still brings the move to the trackbar.
  MoveTo(tb, x + span * 3, y + 200);
  EXPECT_EQ(Pos(tb), 1000);
  Button(false);
  EXPECT_EQ(GetCapture(), nullptr);

  const std::vector<ScrollEvent>& s = Parent().scrolls;
  // Guards the four indexed entries below.
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0], (ScrollEvent{WM_HSCROLL, TB_THUMBTRACK, half}));
  EXPECT_EQ(s[1], (ScrollEvent{WM_HSCROLL, TB_THUMBTRACK, 1000}));
  EXPECT_EQ(s[2], (ScrollEvent{WM_HSCROLL, TB_THUMBPOSITION, 1000}));
  EXPECT_EQ(s[3].code, TB_ENDTRACK);
}

TEST_F(TrackbarTest, CustomDrawAsksForTheChannelThenTheThumbWithTheirRectanglesAndSkipsWhatIsAnsweredSkip) {
  HWND tb = trackbar();
  SendMessageA(tb, TBM_SETPOS, TRUE, 500);
  // Read after TBM_SETPOS, since the thumb's rectangle has to match the one in the notification.
  const RECT thumb = Thumb(tb), channel = Channel(tb);
  // The parent paints the thumb itself, in a colour nothing else uses.
  Parent().answer = [](const NMCUSTOMDRAW& cd) -> LRESULT {
    // The answer to CDDS_PREPAINT decides what follows: without the item flag neither channel nor
    // thumb would be announced, without the postpaint flag the closing CDDS_POSTPAINT would be
    // missing.
    if (cd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (cd.dwDrawStage == CDDS_ITEMPREPAINT && cd.dwItemSpec == TBCD_THUMB) {
      HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
      FillRect(cd.hdc, &cd.rc, brush);
      DeleteObject(brush);
      return CDRF_SKIPDEFAULT;
    }
    // Leaves the channel to the trackbar, which the last check of this test relies on.
    return CDRF_DODEFAULT;
  };
  Parent().draws.clear();
  // RDW_UPDATENOW paints before the call returns, so the log is complete without a pump.
  RedrawWindow(tb, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

  std::vector<std::pair<DWORD, DWORD_PTR>> order;
  // The item is compared as 0 outside the item stages, where it has no meaning.
  for (const DrawEvent& d : Parent().draws) order.emplace_back(d.stage, d.stage & CDDS_ITEM ? d.item : 0);
  const std::vector<std::pair<DWORD, DWORD_PTR>> expected{{CDDS_PREPAINT, 0},
                                                          {CDDS_PREERASE, 0},
                                                          {CDDS_POSTERASE, 0},
                                                          {CDDS_ITEMPREPAINT, TBCD_CHANNEL},
                                                          {CDDS_ITEMPREPAINT, TBCD_THUMB},
                                                          {CDDS_POSTPAINT, 0}};
  EXPECT_EQ(order, expected);
  // The comparison above only reports a difference; this one stops the test before entries 3 and 4
  // are read from a shorter log.
  ASSERT_EQ(Parent().draws.size(), expected.size());
  EXPECT_TRUE(EqualRect(&Parent().draws[3].rc, &channel));
  EXPECT_TRUE(EqualRect(&Parent().draws[4].rc, &thumb));
  EXPECT_EQ(Parent().draws[4].state & CDIS_SELECTED, 0u);

  // The thumb shows the parent's colour only: the stock thumb was not painted over it.
  for (int x = thumb.left; x < thumb.right; ++x)
    for (int y = thumb.top; y < thumb.bottom; ++y) {
      ASSERT_EQ(Win32rtGetClientPixel(tb, x, y), RGB(1, 2, 3)) << x << "," << y;
    }
  // ...and the channel was painted by the trackbar (its groove is not the background).
  EXPECT_NE(Win32rtGetClientPixel(tb, channel.left, channel.top), GetSysColor(COLOR_BTNFACE));
}

// The dialog learns of every move through the paints that follow it, so what repaints matters.
TEST_F(TrackbarTest, ChangesThatShowRepaintAndNotifyTheParentOthersDoNot) {
  HWND tb = trackbar();
  SendMessageA(tb, TBM_SETPOS, TRUE, 300);
  // Works off the paint due from the move to 300, which would otherwise be counted for the first
  // case.
  UpdateWindow(tb);
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool repaints;
  };
  // The order matters: "same position" is the same only because the case before it moved to 400.
  // The range cases set the range already in force, so the redraw flag alone makes the difference.
  const Case cases[] = {
      {"new position", TBM_SETPOS, TRUE, 400, true},
      {"same position", TBM_SETPOS, TRUE, 400, false},
      {"range with redraw", TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000), true},
      {"range without redraw", TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000), false},
      {"tick frequency", TBM_SETTICFREQ, 10, 0, false},
  };
  for (const Case& c : cases) {
    Parent().draws.clear();
    SendMessageA(tb, c.msg, c.wParam, c.lParam);
    // Paints only if something was invalidated, so an empty log means that the message left the
    // window as it was.
    UpdateWindow(tb);
    const bool painted = !Parent().draws.empty() && Parent().draws.front().stage == CDDS_PREPAINT;
    EXPECT_EQ(painted, c.repaints) << c.what;
  }
}

TEST_F(TrackbarTest, APressedThumbIsDrawnSelected) {
  HWND tb = trackbar();
  const RECT thumb = Thumb(tb);
  MoveTo(tb, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  Parent().draws.clear();
  Button(true);
  UpdateWindow(tb);
  auto thumbState = [] {
    for (const DrawEvent& d : Parent().draws)
      if (d.stage == CDDS_ITEMPREPAINT && d.item == TBCD_THUMB) return static_cast<int>(d.state);
    return -1;
  };
  RedrawWindow(tb, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Deviation: the stock trackbar on Wine reports a pressed thumb CDIS_HOT only; ours adds
  // CDIS_SELECTED, by which the shaded control shows its pressed colour.
  if (!RunningOnWine()) {
    EXPECT_NE(thumbState() & CDIS_SELECTED, 0);
  }
  Button(false);
  Parent().draws.clear();
  RedrawWindow(tb, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(thumbState() & CDIS_SELECTED, 0);
}

class ProgressTest : public ControlWindowTest {};

// No step is set here, so the ten is the control's own default.
TEST_F(ProgressTest, StepItAdvancesByTenAndWrapsPastTheEnd) {
  HWND pb = create(PROGRESS_CLASSA, PBS_SMOOTH | WS_BORDER, RECT{10, 10, 367, 30});
  SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  struct Case {
    int from, after;
  };
  // Landing on the maximum is kept; going past it starts again from the minimum.
  const Case cases[] = {{0, 10}, {35, 45}, {90, 100}, {95, 5}, {100, 10}};
  for (const Case& c : cases) {
    SendMessageA(pb, PBM_SETPOS, static_cast<WPARAM>(c.from), 0);
    EXPECT_EQ(SendMessageA(pb, PBM_STEPIT, 0, 0), c.from) << "returns the old position";
    EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), c.after) << "from " << c.from;
  }

  // The bar shows the position: half the inner width in the highlight colour, the rest the face.
  SendMessageA(pb, PBM_SETPOS, 50, 0);
  UpdateWindow(pb);
  RECT rc{};
  GetClientRect(pb, &rc);
  // One pixel of margin on each side is left out. With a client width of 355 the inner width is
  // 353, half of it rounded up is 177, and end is 178: pixels 1 to 177 are filled and 178 is the
  // first in the face colour.
  const int inner = rc.right - 2;
  const int end = 1 + (inner + 1) / 2;
  EXPECT_EQ(Win32rtGetClientPixel(pb, 1, rc.bottom / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Win32rtGetClientPixel(pb, end - 1, rc.bottom / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Win32rtGetClientPixel(pb, end, rc.bottom / 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Win32rtGetClientPixel(pb, 0, rc.bottom / 2), GetSysColor(COLOR_BTNFACE)) << "one pixel of margin";
}

}  // namespace
