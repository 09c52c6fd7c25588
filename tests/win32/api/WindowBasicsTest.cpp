// The desktop window as programs use it (parent, owner, its rectangle) and
// MsgWaitForMultipleObjects without handles.
#include "ApiTestSupport.h"

#include <string>

namespace {

using apitest::DesktopWindowTest;
using apitest::PlainClass;
using apitest::Pump;

// Compares what the window API reports about the desktop with what programs rely on, then checks
// how popups, owned windows and children relate to it. Later tests hold AdjustWindowRect against
// real frames and poll MsgWaitForMultipleObjects with a handle count of zero. The tests on the
// DesktopWindowTest fixture use its parent_ as a popup already made, while the plain ones create
// their own window or need none. Windows made inside a test are destroyed there.
TEST(Desktop, IsAWindowCoveringTheScreenThatNobodyDestroys) {
  const HWND desktop = GetDesktopWindow();
  ASSERT_TRUE(IsWindow(desktop));
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_TRUE(IsWindowVisible(desktop));
  // The buffer starts empty, so a failed GetClassNameA shows up as a plain mismatch; #32769 is the
  // system's class name for the desktop.
  char cls[32] = "";
  GetClassNameA(desktop, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32769");
  RECT rc{};
  ASSERT_TRUE(GetWindowRect(desktop, &rc));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(EqualRect(&rc, &screen)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
  ASSERT_TRUE(GetClientRect(desktop, &rc));
  EXPECT_TRUE(EqualRect(&rc, &screen));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(desktop, GWL_STYLE)),
            DWORD{WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN});
  EXPECT_EQ(GetParent(desktop), nullptr);
  EXPECT_EQ(GetAncestor(desktop, GA_PARENT), nullptr);
  // The desktop's client origin is the screen origin, so the mapping must leave 5,7 unchanged.
  POINT pt{5, 7};
  ClientToScreen(desktop, &pt);
  EXPECT_EQ(pt.x, 5);
  EXPECT_EQ(pt.y, 7);
  HDC dc = GetDC(desktop);
  ASSERT_NE(dc, nullptr);
  EXPECT_GT(GetDeviceCaps(dc, LOGPIXELSX), 0);
  ReleaseDC(desktop, dc);

  // Cleared first, so that the code read below can only come from DestroyWindow.
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(desktop));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
  EXPECT_TRUE(IsWindow(desktop));
}

TEST_F(DesktopWindowTest, APopupMadeOnTheDesktopHasNoOwner) {
  EXPECT_EQ(GetWindow(parent_, GW_OWNER), nullptr);
  // For a popup GetParent answers with the owner, here none, while GA_PARENT gives the real
  // parent.
  EXPECT_EQ(GetParent(parent_), nullptr);
  EXPECT_EQ(GetAncestor(parent_, GA_PARENT), GetDesktopWindow());
  // IsChild does not count the desktop as an ancestor, even though GA_PARENT has just named it.
  EXPECT_FALSE(IsChild(GetDesktopWindow(), parent_));
  EXPECT_NE(GetWindow(GetDesktopWindow(), GW_CHILD), nullptr) << "the desktop's windows are the top-level ones";
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(parent_, GWL_STYLE)) & WS_CHILD, 0u);

  // A window it owns still has the desktop as its parent.
  HWND owned = CreateWindowExA(0, PlainClass(), "owned", WS_POPUP, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent_);
  // The same call that gave null for parent_ gives the owner here, so GetParent alone cannot tell
  // an owner from a parent.
  EXPECT_EQ(GetParent(owned), parent_);
  EXPECT_EQ(GetAncestor(owned, GA_PARENT), GetDesktopWindow());
  DestroyWindow(owned);
}

TEST(Desktop, AChildOfTheDesktopIsATopLevelWindowWithTheDesktopAsParent) {
  // With WS_CHILD the menu argument is the control id, which GetDlgCtrlID reads back as 5 below.
  // The position is relative to the desktop's client area and therefore also a screen position.
  HWND child = CreateWindowExA(0, PlainClass(), "child", WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, GetDesktopWindow(),
                               reinterpret_cast<HMENU>(5), nullptr, nullptr);
  ASSERT_NE(child, nullptr) << GetLastError();
  Pump();
  RECT rc{};
  GetWindowRect(child, &rc);
  // Position plus size: 20 + 50 = 70 and 30 + 40 = 70.
  const RECT expected{20, 30, 70, 70};
  EXPECT_TRUE(EqualRect(&rc, &expected));
  EXPECT_EQ(GetParent(child), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(child, GA_PARENT), GetDesktopWindow());
  // The walk to the root stops below the desktop, so this child is its own root.
  EXPECT_EQ(GetAncestor(child, GA_ROOT), child);
  EXPECT_FALSE(IsChild(GetDesktopWindow(), child));
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  // The whole style is compared, not masked, so a bit added on creation, such as WS_CLIPSIBLINGS,
  // would fail here.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)), DWORD{WS_CHILD | WS_VISIBLE});
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  EXPECT_EQ(origin.x, 20);
  EXPECT_EQ(origin.y, 30);
  // A child is never the active window, not even on the desktop, and takes no focus.
  EXPECT_NE(GetActiveWindow(), child);
  SetActiveWindow(child);
  EXPECT_NE(GetActiveWindow(), child);
  SetFocus(child);
  EXPECT_NE(GetFocus(), child);
  EXPECT_TRUE(DestroyWindow(child));
}

// AdjustWindowRect gives the window rectangle a client rectangle needs: the frame of a window
// made with that style, as AdjustWindowRectEx gives it without extended styles.
TEST(AdjustWindowRect, AddsTheFrameAWindowOfTheStyleHasAndTheMenuBarWhenAsked) {
  const struct {
    const char* what;
    DWORD style;
  } cases[] = {
      {"overlapped window", WS_OVERLAPPEDWINDOW}, {"caption and system menu", WS_POPUP | WS_CAPTION | WS_SYSMENU},
      {"thin border", WS_POPUP | WS_BORDER},      {"dialog frame", WS_POPUP | WS_DLGFRAME},
      {"sizing frame", WS_POPUP | WS_THICKFRAME}, {"no frame", WS_POPUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = CreateWindowExA(0, PlainClass(), "", c.style, 50, 60, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    RECT client{}, window{};
    GetClientRect(w, &client);
    GetWindowRect(w, &window);
    // A RECT is laid out as two POINTs, so mapping two points moves both corners from client to
    // screen coordinates, the space GetWindowRect reports in.
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // AdjustWindowRect changes its argument in place; client is kept intact because two more
    // copies are taken from it below.
    RECT adjusted = client;
    ASSERT_TRUE(AdjustWindowRect(&adjusted, c.style, FALSE));
    EXPECT_TRUE(EqualRect(&adjusted, &window))
        << adjusted.left << "," << adjusted.top << "," << adjusted.right << "," << adjusted.bottom;
    RECT ex = client;
    AdjustWindowRectEx(&ex, c.style, FALSE, 0);
    EXPECT_TRUE(EqualRect(&adjusted, &ex));
    RECT withMenu = client;
    ASSERT_TRUE(AdjustWindowRect(&withMenu, c.style, TRUE));
    // The menu bar only raises the top edge: with a menu height of 20, a window top at 60 would
    // give 40, and the bottom stays where it was.
    EXPECT_EQ(withMenu.top, window.top - GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(withMenu.bottom, window.bottom);
    DestroyWindow(w);
  }
}

TEST_F(DesktopWindowTest, MovingAChildToTheDesktopAndBack) {
  HWND child = CreateWindowExA(0, PlainClass(), "c", WS_CHILD, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  // SetParent returns the previous parent, so each call in this test also confirms where the one
  // before it left the child.
  EXPECT_EQ(SetParent(child, GetDesktopWindow()), parent_);
  EXPECT_EQ(GetParent(child), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(child, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(child, GA_ROOT), child);
  // A null parent means the desktop, where the child already is, so the previous parent is the
  // desktop too.
  EXPECT_EQ(SetParent(child, nullptr), GetDesktopWindow());
  // And back into a window, shown there: it paints inside it.
  EXPECT_EQ(SetParent(child, parent_), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(child, GA_ROOT), parent_);
  // The child was created without WS_VISIBLE and has to be shown before drawing to it can reach
  // the screen.
  SetWindowPos(child, nullptr, 5, 5, 10, 10, SWP_NOZORDER | SWP_SHOWWINDOW);
  Pump();
  HDC dc = GetDC(child);
  RECT all{0, 0, 10, 10};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(child, dc);
  dc = GetDC(parent_);
  // With the child at 5,5, pixel 6,6 of the parent is pixel 1,1 of the child, so black here proves
  // that the child painted at its new place.
  EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0, 0, 0));
  ReleaseDC(parent_, dc);
  DestroyWindow(child);
}

// ---- MsgWaitForMultipleObjects with no handles ---------------------------------------------------

TEST_F(DesktopWindowTest, MsgWaitReturnsAtOnceForWhatTheMaskAsksForAndTimesOutOtherwise) {
  Pump();
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the window is passed
    // in when the case runs.
    void (*prepare)(HWND);
    DWORD mask;
    DWORD expected;
  };
  const Case cases[] = {
      {"nothing there", [](HWND) {}, QS_ALLINPUT, WAIT_TIMEOUT},
      {"a posted message", [](HWND w) { PostMessageA(w, WM_USER, 0, 0); }, QS_ALLINPUT, WAIT_OBJECT_0},
      {"a posted message the mask leaves out", [](HWND w) { PostMessageA(w, WM_USER, 0, 0); }, QS_KEY, WAIT_TIMEOUT},
      {"a thread message", [](HWND) { PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0); }, QS_POSTMESSAGE,
       WAIT_OBJECT_0},
      {"a window to paint", [](HWND w) { InvalidateRect(w, nullptr, TRUE); }, QS_PAINT, WAIT_OBJECT_0},
      {"a window to paint, the mask leaves it out", [](HWND w) { InvalidateRect(w, nullptr, TRUE); }, QS_KEY,
       WAIT_TIMEOUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(parent_);
    // A timeout of 0 makes this a poll. Input is reported as WAIT_OBJECT_0 plus the handle count,
    // which with no handles is WAIT_OBJECT_0 itself.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, c.mask), c.expected);
    // Waiting does not take the message: it is still there.
    if (c.expected == WAIT_OBJECT_0) {
      EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, c.mask), WAIT_OBJECT_0);
    }
    // Clears what this case queued, so that it cannot satisfy the wait of a later one.
    Pump();
  }
}

TEST_F(DesktopWindowTest, MsgWaitWakesForATimerBeforeItsTimeout) {
  ASSERT_NE(SetTimer(parent_, 7, 20, nullptr), 0u);
  // Whatever else wakes the wait is dispatched; the timer comes long before the timeout.
  bool timer = false;
  // The limit on rounds keeps a timer that never arrives from looping forever while other messages
  // go on waking the wait.
  for (int waits = 0; !timer && waits < 100; ++waits) {
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), WAIT_OBJECT_0);
    MSG msg;
    // The queue is emptied before waiting again, since messages already seen by a peek no longer
    // count as new input and might not wake the next wait.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_TIMER && msg.hwnd == parent_ && msg.wParam == 7) timer = true;
      else DispatchMessageA(&msg);
    }
  }
  EXPECT_TRUE(timer);
  // A timer repeats every 20 ms until it is killed.
  KillTimer(parent_, 7);
}

TEST(MsgWait, HandlesThatAreNotThereFailTheCall) {
  // Wine reads the missing array and reports an access violation instead.
  if (apitest::RunningOnWine()) GTEST_SKIP() << "Wine reads the NULL handle array";
  // Reset so that the error checked below belongs to this call: one handle is announced but the
  // array is null.
  SetLastError(0);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

}  // namespace
