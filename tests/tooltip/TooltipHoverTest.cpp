// Tips shown where the pointer rests on a tool: TTF_SUBCLASS tools hear their window's mouse
// messages themselves, others through TTM_RELAYEVENT.
#include "TooltipFixture.h"

namespace {

constexpr UINT_PTR kRectTool = 7;
const int kShow = static_cast<int>(TTN_SHOW);
const int kPop = static_cast<int>(TTN_POP);
const int kGetText = static_cast<int>(TTN_GETDISPINFOA);
constexpr char kCovered[] = "another window of the shared screen is under the pointer";
constexpr char kDisturbed[] = "another suite moved the shared pointer";

// The tip shows where the pointer rests, unless something else moved the pointer meanwhile.
#define EXPECT_TIP_SHOWS()                                      \
  do {                                                          \
    if (!WaitUntilShown()) {                                    \
      if (!PointerStayed()) GTEST_SKIP() << kDisturbed;         \
      FAIL() << "the tip did not show where the pointer rests"; \
    }                                                           \
  } while (0)

class TooltipHover : public TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    CreateTip(TTS_ALWAYSTIP);
    Send(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(50, 0));
  }
  // The pointer at `at` in `window`, and the window told so. False when another window of the
  // shared screen (on Wine) is under the pointer there: the stock tip then rightly shows nothing.
  bool MoveTo(HWND window, POINT at) {
    POINT screen = at;
    ClientToScreen(window, &screen);
    SetWindowPos(parent_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCursorPos(screen.x, screen.y);
    pointer_ = screen;
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    return WindowFromPoint(screen) == window;
  }
  // Whether the pointer is still where MoveTo put it: on Wine the other suites running at the
  // same time move the one pointer of the shared screen.
  bool PointerStayed() const {
    POINT now{};
    GetCursorPos(&now);
    return now.x == pointer_.x && now.y == pointer_.y;
  }
  POINT pointer_{};
  void Click(HWND window, POINT at) const {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
};

// Resting on a tool shows its tip below the pointer; a click takes it away.
TEST_F(TooltipHover, ASubclassingToolShowsItsTipWhereThePointerRests) {
  TTTOOLINFOA ti = Tool(kRectTool, "Rect tool", TTF_SUBCLASS, RECT{100, 100, 200, 200});
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Forget();
  if (!MoveTo(parent_, POINT{150, 150})) GTEST_SKIP() << kCovered;
  EXPECT_TIP_SHOWS();
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kShow, kRectTool}}));
  POINT cursor{};
  GetCursorPos(&cursor);
  const RECT r = WindowRect();
  EXPECT_EQ(r.left, cursor.x - 1);
  EXPECT_EQ(r.top, cursor.y + 19);

  EXPECT_TRUE(Send(TTM_GETCURRENTTOOLA));
  char text[80] = "";
  TTTOOLINFOA current{};
  current.cbSize = sizeof current;
  current.lpszText = text;
  ASSERT_TRUE(Send(TTM_GETCURRENTTOOLA, 0, &current));
  EXPECT_EQ(current.uId, kRectTool);
  EXPECT_EQ(current.uFlags, UINT{TTF_SUBCLASS});
  EXPECT_STREQ(text, "Rect tool");

  Forget();
  Click(parent_, POINT{150, 150});
  EXPECT_FALSE(IsWindowVisible(tip_));
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kPop, kRectTool}}));
  EXPECT_FALSE(Send(TTM_GETCURRENTTOOLA));
}

// A tool that is a window, with its text from the owner: asked for just before it shows.
TEST_F(TooltipHover, AWindowToolAsksForItsTextAsItShows) {
  // A window of its own class: a static control is transparent to the pointer.
  HWND child = CreateWindowExA(0, kParentClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent_, nullptr, nullptr,
                               nullptr);
  const auto id = reinterpret_cast<UINT_PTR>(child);
  TTTOOLINFOA ti = Tool(id, LPSTR_TEXTCALLBACKA, TTF_IDISHWND | TTF_SUBCLASS);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  Forget();
  if (!MoveTo(child, POINT{20, 20})) GTEST_SKIP() << kCovered;
  EXPECT_TIP_SHOWS();
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kGetText, id}, {kShow, id}}));
  TTTOOLINFOA current{};
  current.cbSize = sizeof current;
  char text[80] = "unchanged";
  current.lpszText = text;
  ASSERT_TRUE(Send(TTM_GETCURRENTTOOLA, 0, &current));
  EXPECT_EQ(current.lpszText, LPSTR_TEXTCALLBACKA);
  Send(TTM_POP);
  EXPECT_FALSE(IsWindowVisible(tip_));
  DestroyWindow(child);
}

// TTF_CENTERTIP puts the tip under its tool, centred, a pixel below it, wherever the pointer is.
TEST_F(TooltipHover, ACentredTipSitsUnderItsTool) {
  HWND child = CreateWindowExA(0, kParentClass, "", WS_CHILD | WS_VISIBLE, 20, 30, 60, 40, parent_, nullptr, nullptr,
                               nullptr);
  const struct {
    const char* what;
    UINT flags;
    UINT_PTR id;
    HWND window;
    POINT at;
  } cases[] = {
      {"a rectangle", TTF_SUBCLASS | TTF_CENTERTIP, kRectTool, parent_, {150, 120}},
      {"a window", TTF_SUBCLASS | TTF_CENTERTIP | TTF_IDISHWND, reinterpret_cast<UINT_PTR>(child), child, {10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTTOOLINFOA ti = Tool(c.id, "AB", c.flags, RECT{100, 100, 200, 160});
    ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
    if (!MoveTo(c.window, c.at)) GTEST_SKIP() << kCovered;
    EXPECT_TIP_SHOWS();
    RECT tool = ti.rect;
    if (c.flags & TTF_IDISHWND) GetWindowRect(child, &tool);
    else MapWindowPoints(parent_, nullptr, reinterpret_cast<POINT*>(&tool), 2);
    const RECT r = WindowRect();
    EXPECT_EQ(r.left, (tool.left + tool.right) / 2 - (r.right - r.left) / 2);
    EXPECT_EQ(r.top, tool.bottom + 1);
    Send(TTM_POP);
    Send(TTM_DELTOOLA, 0, &ti);
    SetCursorPos(1200, 1000);
  }
  DestroyWindow(child);
}

// A tool without TTF_SUBCLASS shows nothing until its window's messages are relayed.
TEST_F(TooltipHover, WithoutSubclassingTheMessagesAreRelayed) {
  TTTOOLINFOA ti = Tool(kRectTool, "Relayed", 0, RECT{100, 100, 200, 200});
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  if (!MoveTo(parent_, POINT{150, 150})) GTEST_SKIP() << kCovered;
  EXPECT_FALSE(ShowsSoon()) << "nobody told the tip";

  MSG msg{};
  msg.hwnd = parent_;
  msg.message = WM_MOUSEMOVE;
  msg.lParam = MAKELPARAM(150, 150);
  GetCursorPos(&msg.pt);
  Send(TTM_RELAYEVENT, 0, &msg);
  EXPECT_TIP_SHOWS();
}

// Deviation: Wine's TTM_SETTOOLINFO keeps the window unsubclassed; as documented, ours gives the
// tool what TTM_ADDTOOL would have.
TEST_F(TooltipHover, SetToolInfoWithSubclassListensToTheToolsWindow) {
  if (RunningOnWine()) GTEST_SKIP() << "Wine's tooltip subclasses only in TTM_ADDTOOL";
  TTTOOLINFOA ti = Tool(kRectTool, "Later", 0, RECT{100, 100, 200, 200});
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  ti.uFlags = TTF_SUBCLASS;
  Send(TTM_SETTOOLINFOA, 0, &ti);
  if (!MoveTo(parent_, POINT{150, 150})) GTEST_SKIP() << kCovered;
  EXPECT_TIP_SHOWS();
  Send(TTM_POP);

  ti.uFlags = 0;
  Send(TTM_SETTOOLINFOA, 0, &ti);
  MoveTo(parent_, POINT{160, 160});
  EXPECT_FALSE(ShowsSoon()) << "no longer subclassed";
}

// The tip goes when the pointer leaves its tool, and an inactive tip never shows.
TEST_F(TooltipHover, LeavingTheToolOrDeactivatingTheTipHidesIt) {
  TTTOOLINFOA ti = Tool(kRectTool, "Rect tool", TTF_SUBCLASS, RECT{100, 100, 200, 200});
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  if (!MoveTo(parent_, POINT{150, 150})) GTEST_SKIP() << kCovered;
  EXPECT_TIP_SHOWS();
  Forget();
  MoveTo(parent_, POINT{20, 20});
  EXPECT_TRUE(WaitUntilShown(false));
  EXPECT_EQ(Notices(), (std::vector<Notice>{{kPop, kRectTool}}));

  Send(TTM_ACTIVATE, FALSE);
  MoveTo(parent_, POINT{150, 150});
  EXPECT_FALSE(ShowsSoon());
}

}  // namespace
