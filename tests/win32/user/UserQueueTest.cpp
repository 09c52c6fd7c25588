// The message queue's priorities and the timers, on the virtual clock.
#include "UserTestSupport.h"

#include <algorithm>

namespace {

// Pins down which pending message the queue yields first, how often WM_PAINT and WM_TIMER are
// produced, and when timers fall due. A test makes its window, usually pumps the creation messages
// away, sets up its state and then takes or peeks at messages. Time is moved by
// Win32rtAdvanceTime, or by GetMessageA when it has nothing else to return, so exact millisecond
// limits can be checked.
class UserQueueTest : public UserTest {
 protected:
  // Removes and returns the next message for `hwnd` without waiting (0 when there is none).
  UINT next(HWND hwnd) {
    MSG msg;
    if (!PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) return 0;
    DispatchMessageA(&msg);
    return msg.message;
  }
};

TEST_F(UserQueueTest, PostedBeforeQuitBeforeInputBeforePaintBeforeTimer) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  SetTimer(w, 1, 10, nullptr);
  Sleep(50);  // the timer is due, its message not yet made
  InvalidateRect(w, nullptr, TRUE);
  PostQuitMessage(3);
  RECT rc;
  GetWindowRect(w, &rc);
  Win32rtInjectMouseMove(rc.left + 50, rc.top + 60);
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostMessageA(w, WM_USER + 2, 0, 0);

  std::vector<UINT> order;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    if (msg.message == WM_TIMER) break;
    DispatchMessageA(&msg);
  }
  const std::vector<UINT> expected{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_MOUSEMOVE, WM_PAINT, WM_TIMER};
  EXPECT_EQ(order, expected);
  KillTimer(w, 1);
}

TEST_F(UserQueueTest, PaintIsMadeOncePerWindowUntilValidated) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  InvalidateRect(w, nullptr, FALSE);
  RECT part{0, 0, 5, 5};
  // This second rectangle joins the pending update region and adds no second WM_PAINT.
  InvalidateRect(w, &part, FALSE);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, w);
  // Not validated yet: still there.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  DispatchMessageA(&msg);  // DefWindowProc validates
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

// Once a look at the queue has found nothing to paint, every way of leaving a window something
// to paint is seen by the next look: the queue may not answer from what it saw before.
TEST_F(UserQueueTest, EachWayOfLeavingSomethingToPaintIsSeenAfterALookThatFoundNone) {
  struct Case {
    const char* what;
    bool childHidden;          // the child starts hidden
    void (*make)(HWND, HWND);  // (top, child)
    bool onChild;              // which window must be painted
  };
  const Case cases[] = {
      {"a child invalidated", false, [](HWND, HWND c) { InvalidateRect(c, nullptr, FALSE); }, true},
      {"an internal paint", false, [](HWND t, HWND) { RedrawWindow(t, nullptr, nullptr, RDW_INTERNALPAINT); }, false},
      {"a hidden child shown", true, [](HWND, HWND c) { ShowWindow(c, SW_SHOWNA); }, true},
      {"a child made larger", false,
       [](HWND, HWND c) { SetWindowPos(c, nullptr, 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND top = topLevel();
    HWND kid = child(top, 1, RECT{10, 10, 50, 40}, c.childHidden ? 0 : WS_VISIBLE);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
    ASSERT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    c.make(top, kid);
    std::vector<HWND> painted;
    while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) && painted.size() < 8) {
      painted.push_back(msg.hwnd);
      DispatchMessageA(&msg);
    }
    EXPECT_NE(std::find(painted.begin(), painted.end(), c.onChild ? kid : top), painted.end());
    DestroyWindow(top);
  }
}

// Natively the virtual clock runs a timer to the millisecond; on Windows time passes for real,
// so a timer is checked as not there only while less than its period has passed (GetTickCount
// tells), and a due one is given a generous while to arrive.
class UserTimerTest : public UserQueueTest {
 protected:
  static constexpr DWORD kSlack = 2000;  // real time only: how long a due timer may take to show
  bool timerWaits(HWND w) {
    MSG msg;
    return PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_NOREMOVE) != FALSE;
  }
  bool timerArrives(HWND w) {
    const DWORD start = GetTickCount();
    while (!timerWaits(w)) {
      if (!RunningOnWine() || GetTickCount() - start > kSlack) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
    }
    return true;
  }
};

TEST_F(UserTimerTest, TimerPeriodsAreClampedAsOnWindows) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  const struct {
    UINT asked;
    DWORD notYet, due;
  } cases[] = {
      {0, 9, 10}, {1, 9, 10}, {10, 9, 10}, {250, 249, 250}, {0xFFFFFFFFu, 0x7FFFFFFEu, 0x7FFFFFFFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // Real time cannot wait for the longest period: there it is only seen not to come early.
    const bool wholePeriod = !RunningOnWine() || c.due <= 1000;
    const DWORD start = GetTickCount();
    ASSERT_EQ(SetTimer(w, 9, c.asked, nullptr), 9u);
    Sleep(wholePeriod ? c.notYet : 300);
    const bool early = timerWaits(w);
    if (GetTickCount() - start < c.due) {
      EXPECT_FALSE(early);
    }
    if (wholePeriod) {
      Sleep(c.due - c.notYet);
      EXPECT_TRUE(timerArrives(w));
    }
    KillTimer(w, 9);
    MSG msg;
    while (PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
  }
}

TEST_F(UserTimerTest, ElapsedPeriodsCoalesceIntoOneTimerMessage) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  SetTimer(w, 1, 20, nullptr);
  SetTimer(w, 2, 50, nullptr);
  Sleep(1000);
  int ones = 0, twos = 0;
  MSG msg;
  while (PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    (msg.wParam == 1 ? ones : twos)++;
  }
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(twos, 1);
  // The next period starts when the message is taken. Deviation: Wine keeps the periods the
  // timer was set on, so the next message may come sooner; ours waits a whole period.
  const DWORD taken = GetTickCount();
  Sleep(19);
  const bool early = PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_NOREMOVE) != FALSE;
  if (!RunningOnWine() && GetTickCount() - taken < 20) {
    EXPECT_FALSE(early);
  }
  Sleep(1);
  ASSERT_TRUE(timerArrives(w));
  ASSERT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(KillTimer(w, 1));
  ASSERT_TRUE(KillTimer(w, 2));
  EXPECT_FALSE(KillTimer(w, 2));
}

int g_ticks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

TEST_F(UserQueueTest, TimerProceduresAreCalledButForgedOnesAreNot) {
  g_ticks = 0;
  // Without a window the requested id is ignored, so the returned one is needed for KillTimer.
  const UINT_PTR id = SetTimer(nullptr, 0, 10, CountTick);
  ASSERT_NE(id, 0u);
  Win32rtAdvanceTime(10);
  Win32rtPumpMessages();
  EXPECT_EQ(g_ticks, 1);
  KillTimer(nullptr, id);
  // A WM_TIMER posted with a made-up procedure address is not called.
  HWND w = topLevel();
  PostMessageA(w, WM_TIMER, 1, static_cast<LPARAM>(0x12345678));
  Win32rtPumpMessages();
  EXPECT_EQ(g_ticks, 1);
}

// GetMessage sleeps until the timer is due; natively the virtual clock jumps straight there.
TEST_F(UserQueueTest, GetMessageWaitsForTheNextTimer) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  const DWORD start = GetTickCount();
  SetTimer(w, 4, 500, nullptr);
  MSG msg;
  do {
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    DispatchMessageA(&msg);
  } while (msg.message != WM_TIMER);
  const DWORD waited = GetTickCount() - start;
  if (RunningOnWine()) {
    EXPECT_GE(waited, 490u);  // the real clock: not before the period, give or take its tick
  } else {
    EXPECT_EQ(waited, 500u);
  }
  KillTimer(w, 4);
}

}  // namespace
