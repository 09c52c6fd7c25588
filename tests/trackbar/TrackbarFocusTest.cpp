// The focus the trackbar takes is announced to WinEvent hooks, whichever way it came.
#include "TrackbarFixture.h"

#include <vector>

namespace {

std::vector<HWND>& Focused() {
  static std::vector<HWND> focused;
  return focused;
}

void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT && child == CHILDID_SELF) Focused().push_back(hwnd);
}

class TrackbarFocus : public TrackbarFixture {
 protected:
  void SetUp() override {
    TrackbarFixture::SetUp();
    Focused().clear();
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, GetModuleHandleA(nullptr), RecordFocus,
                            GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    if (hook_) UnhookWinEvent(hook_);
    TrackbarFixture::TearDown();
  }
  bool Announced(HWND hwnd) const {
    for (HWND h : Focused())
      if (h == hwnd) return true;
    return false;
  }
  HWINEVENTHOOK hook_ = nullptr;
};

// A top-level trackbar shown at creation is activated, and DefWindowProc's WM_ACTIVATE gives it
// the focus: that focus is announced as SetFocus's is.
TEST_F(TrackbarFocus, ATopLevelTrackbarFocusedByItsActivationIsAnnounced) {
  HWND top = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_POPUP | WS_VISIBLE, 60, 60, 200, 30, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(top, nullptr);
  if (GetFocus() != top) {
    DestroyWindow(top);
    GTEST_SKIP() << "another window of the shared screen kept the activation";
  }
  EXPECT_TRUE(Announced(top));
  DestroyWindow(top);
}

TEST_F(TrackbarFocus, EveryPathThatMovesTheFocusAnnouncesTheWindowThatGetsIt) {
  Create(0, 200, 30);
  SetActiveWindow(parent_);
  SetFocus(parent_);
  if (GetFocus() != parent_) GTEST_SKIP() << "another window of the shared screen kept the activation";

  Focused().clear();
  SetFocus(tb_);
  ASSERT_EQ(GetFocus(), tb_);
  EXPECT_EQ(Focused(), std::vector<HWND>{tb_}) << "SetFocus";

  Focused().clear();
  SetFocus(tb_);
  EXPECT_TRUE(Focused().empty()) << "no change, no event";

  // Hiding the focused control hands the focus on to its parent.
  Focused().clear();
  ShowWindow(tb_, SW_HIDE);
  EXPECT_NE(GetFocus(), tb_);
  if (GetFocus()) {
    EXPECT_TRUE(Announced(GetFocus())) << "hidden: the focus handed on";
  }
}

}  // namespace
