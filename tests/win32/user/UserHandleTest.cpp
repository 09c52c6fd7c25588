// Handles that are stale, forged or of another type fail the call the Win32 way.
#include "UserTestSupport.h"

namespace {

// Passes dead, forged and wrong-type handles to window, menu and icon calls and checks the failure
// value and, for many of them, the last error. Live windows exist beside the dead ones, so a stale
// handle that resolved to a reused entry would be noticed. Further tests cover heavy reuse of
// handles and the destruction of a whole window tree, whose message order is read from the shared
// log.
class UserHandleTest : public UserTest {};

TEST_F(UserHandleTest, DeadForgedAndForeignWindowHandlesFailWithInvalidWindowHandle) {
  HWND alive = topLevel();
  HWND dead = topLevel();
  ASSERT_TRUE(DestroyWindow(dead));
  HWND reused = topLevel();  // may take the dead window's slot: the generation tells them apart
  HMENU menu = CreatePopupMenu();
  const struct {
    const char* what;
    HWND hwnd;
  } cases[] = {
      {"destroyed", dead},
      {"forged small value", reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))},
      {"forged with the window tag", reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1FFF0003))},
      {"a menu handle", reinterpret_cast<HWND>(menu)},
      {"beyond 32 bits", reinterpret_cast<HWND>(~static_cast<uintptr_t>(0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // In a 32-bit process all ones is no handle beyond 32 bits but one USER reads as HWND_BROADCAST.
    if (sizeof(HWND) == 4 && c.hwnd == reinterpret_cast<HWND>(~static_cast<uintptr_t>(0))) continue;
    EXPECT_FALSE(IsWindow(c.hwnd));
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrA(c.hwnd, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(c.hwnd));
    // Deviation: Wine answers ERROR_ACCESS_DENIED, as for another thread's window.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RunningOnWine() ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageA(c.hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(c.hwnd, WM_USER, 0, 0));
    RECT rc;
    EXPECT_FALSE(GetClientRect(c.hwnd, &rc));
    EXPECT_EQ(SetTimer(c.hwnd, 1, 100, nullptr), 0u);
  }
  EXPECT_TRUE(IsWindow(alive));
  EXPECT_TRUE(IsWindow(reused));
  EXPECT_NE(reused, dead);
  DestroyMenu(menu);
}

// A generation counter that wrapped (at 4,096 reuses of a slot, as it once did) would make the
// destroyed window's handle name a live window again.
TEST_F(UserHandleTest, ADestroyedWindowStaysInvalidThroughTwentyThousandReusesOfTheTable) {
  HWND first = CreateWindowExA(0, RecordingClass(), "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(DestroyWindow(first));
  // Each window costs Wine milliseconds: there a thousand reuses show that handles are not
  // handed out again at once, and the generation's wrap is ours to prove natively.
  const int cycles = RunningOnWine() ? 1000 : 20000;
  for (int i = 0; i < cycles; ++i) {
    HWND next = CreateWindowExA(0, RecordingClass(), "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(next, nullptr) << "cycle " << i;
    ASSERT_NE(next, first) << "cycle " << i;
    ASSERT_FALSE(IsWindow(first)) << "cycle " << i;
    ASSERT_TRUE(DestroyWindow(next));
  }
  Log().clear();
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_ID), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(first));
  // Deviation: Wine answers ERROR_ACCESS_DENIED, as for another thread's window.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(RunningOnWine() ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(UserHandleTest, MenuAndIconHandlesAreCheckedToo) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 7, "Seven"));
  ASSERT_TRUE(DestroyMenu(menu));
  SetLastError(0);
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  // Deviation: Wine fails both calls without a reason; we say the handle is no menu or icon.
  if (!RunningOnWine()) {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  }
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 8, "Eight"));
  EXPECT_FALSE(DestroyMenu(menu));

  HICON forged = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x40010001));
  SetLastError(0);
  EXPECT_FALSE(DestroyIcon(forged));
  if (!RunningOnWine()) {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
  }
}

TEST_F(UserHandleTest, DestroyingAParentInvalidatesTheWholeTreeAndItsTimers) {
  HWND top = topLevel();
  // Builds a chain of three, top then a then b, with the timer on the innermost window.
  HWND a = child(top, 1, RECT{0, 0, 10, 10});
  HWND b = child(a, 2, RECT{0, 0, 5, 5});
  ASSERT_NE(SetTimer(b, 5, 10, nullptr), 0u);
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  // WM_DESTROY goes parent first, WM_NCDESTROY children first.
  std::vector<HWND> destroy, ncdestroy;
  for (const auto& r : Log()) {
    if (r.msg == WM_DESTROY) destroy.push_back(r.hwnd);
    if (r.msg == WM_NCDESTROY) ncdestroy.push_back(r.hwnd);
  }
  EXPECT_EQ(destroy, (std::vector<HWND>{top, a, b}));
  EXPECT_EQ(ncdestroy, (std::vector<HWND>{b, a, top}));
  // Fifty milliseconds is five periods of the 10 ms timer, so one that outlived its window would
  // have a message to deliver here.
  Win32rtAdvanceTime(50);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

}  // namespace
