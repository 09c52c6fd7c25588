// The window chrome: moving and sizing from the system menu or the keyboard, the caption
// buttons a style leaves out.
#include "UserTestSupport.h"

#include <cstring>

namespace {

// Drives the window frame as a user would and checks the resulting rectangles, messages, pixels
// and icons. The move and size loops block inside the system command, so a script of steps is
// handed to an idle procedure that plays one step per call. The remaining tests inject mouse input
// at caption buttons or inspect the description prepared for the window system. The message log is
// cleared before the actions whose messages are counted.
class UserMoveSizeTest : public UserTest {};

// The user, played by the idle procedure: one step each time the queue runs dry.
struct Step {
  enum Kind { Key, Pointer, Click } kind;
  UINT vk = 0;
  int dx = 0, dy = 0;  // Pointer: from where the pointer is
};
struct UserScript {
  std::vector<Step> steps;
  size_t next = 0;
};
// Does nothing once the script is finished, so a script must contain the step that ends the loop,
// such as Enter, Escape or a click.
void PlaySteps(void* context) {
  auto* s = static_cast<UserScript*>(context);
  if (s->next >= s->steps.size()) return;
  // The index moves on before the input is injected, so a step is played once.
  const Step& step = s->steps[s->next++];
  switch (step.kind) {
    case Step::Key:
      Win32rtInjectKey(step.vk, TRUE);
      Win32rtInjectKey(step.vk, FALSE);
      break;
    case Step::Pointer: {
      // Read at the time of the step because the move loop may itself have placed the pointer.
      POINT at;
      GetCursorPos(&at);
      Win32rtInjectMouseMove(at.x + step.dx, at.y + step.dy);
      break;
    }
    case Step::Click:
      Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
      Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
      break;
  }
}
Step K(UINT vk) { return {Step::Key, vk}; }
Step P(int dx, int dy) { return {Step::Pointer, 0, dx, dy}; }

// Never smaller than 150 x 100, never wider than 260.
LRESULT CALLBACK MinMaxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETMINMAXINFO) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMinTrackSize = POINT{150, 100};
    // Only the width is limited; the maximum height keeps the value already in the structure.
    mmi->ptMaxTrackSize.x = 260;
    return 0;
  }
  // Everything else goes to the recording procedure, which the message counts below depend on.
  return RecordingProc(hwnd, msg, wParam, lParam);
}

TEST_F(UserMoveSizeTest, KeyboardMoveAndSizeFollowArrowsAndPointerAndEscapeRestores) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MinMaxProc;
  wc.lpszClassName = "UserTestMinMax";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, wc.lpszClassName, "Test", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE,
                           100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
  created_.push_back(w);
  const struct {
    const char* name;
    UINT command;
    std::vector<Step> steps;
    RECT expected;  // from the window at (100, 100, 300, 250)
    // Deviation: Wine sizes only the edge the first arrow picked; a perpendicular arrow then
    // does nothing. We make that a corner, so the keyboard can size two edges at once.
    LONG wineTop = -1;
  } cases[] = {
      {"move by arrows", SC_MOVE, {K(VK_RIGHT), K(VK_RIGHT), K(VK_DOWN), K(VK_RETURN)}, {116, 108, 316, 258}},
      {"move by pointer, click keeps", SC_MOVE, {P(30, 0), P(0, -20), {Step::Click}}, {130, 80, 330, 230}},
      {"escape puts it back", SC_MOVE, {K(VK_LEFT), P(50, 50), K(VK_ESCAPE)}, {100, 100, 300, 250}},
      {"first arrow picks the edge", SC_SIZE, {K(VK_RIGHT), K(VK_RIGHT), K(VK_RETURN)}, {100, 100, 308, 250}},
      {"a corner: left then up",
       SC_SIZE,
       {K(VK_LEFT), K(VK_UP), K(VK_LEFT), K(VK_UP), K(VK_RETURN)},
       {92, 92, 300, 250},
       100},
      {"pointer moves the chosen edge", SC_SIZE, {K(VK_DOWN), P(0, 24), K(VK_RETURN)}, {100, 100, 300, 274}},
      {"never below the minimum",
       SC_SIZE,
       {K(VK_RIGHT), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_LEFT), K(VK_RETURN)},
       {100, 100, 250, 250}},
      {"never above the maximum", SC_SIZE, {K(VK_LEFT), P(-200, 0), K(VK_RETURN)}, {40, 100, 300, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(w, nullptr, 100, 100, 200, 150, SWP_NOZORDER);
    Win32rtInjectMouseMove(600, 400);
    Win32rtPumpMessages();
    Log().clear();
    UserScript script{c.steps};
    Win32rtSetIdleProc(PlaySteps, &script);
    SendMessageA(w, WM_SYSCOMMAND, c.command, 0);
    Win32rtSetIdleProc(nullptr, nullptr);
    EXPECT_EQ(script.next, c.steps.size());
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, RunningOnWine() && c.wineTop >= 0 ? c.wineTop : c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    EXPECT_EQ(CountOf(w, WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(CountOf(w, WM_EXITSIZEMOVE), 1);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // From the keyboard the pointer is put on the caption to move the window.
  UserScript script{{K(VK_RETURN)}};
  Win32rtSetIdleProc(PlaySteps, &script);
  SendMessageA(w, WM_SYSCOMMAND, SC_MOVE, 0);
  Win32rtSetIdleProc(nullptr, nullptr);
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCAPTION);
}

TEST_F(UserMoveSizeTest, AltSpaceThenMMovesTheWindowFromTheKeyboard) {
  HWND w = topLevel(100, 100, 200, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE);
  Win32rtPumpMessages();
  // M chooses Move from the system menu, and three Downs of 8 pixels take the top from 100 to 124.
  UserScript script{{K('M'), K(VK_DOWN), K(VK_DOWN), K(VK_DOWN), K(VK_RETURN)}};
  Win32rtSetIdleProc(PlaySteps, &script);
  // The whole chord is injected before the pump; the menu and the move loop then run inside it,
  // fed by the script.
  Win32rtInjectKey(VK_MENU, TRUE);
  Win32rtInjectKey(VK_SPACE, TRUE);
  Win32rtInjectKey(VK_SPACE, FALSE);
  Win32rtInjectKey(VK_MENU, FALSE);
  Win32rtPumpMessages();
  Win32rtSetIdleProc(nullptr, nullptr);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 124);
  EXPECT_EQ(CountOf(w, WM_EXITSIZEMOVE), 1);
}

TEST_F(UserMoveSizeTest, ABoxTheStyleLeavesOutNeitherPressesNorActs) {
  const struct {
    UINT hit;
    bool acts;
    UINT command;
  } cases[] = {
      {HTMAXBUTTON, false, SC_MAXIMIZE},  // drawn greyed beside a minimise box
      {HTMINBUTTON, true, SC_MINIMIZE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hit);
    HWND w = topLevel(100, 100, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE);
    Win32rtPumpMessages();
    RECT box{};
    for (int x = 100; x < 400; ++x)
      if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, 110)) == static_cast<LRESULT>(c.hit)) {
        if (!box.right) box.left = x;
        box.right = x + 1;
      }
    ASSERT_GT(box.right, box.left);
    auto pixels = [&] {
      std::vector<COLORREF> out;
      for (int y = 105; y < 118; ++y)
        for (int x = box.left; x < box.right; ++x) out.push_back(Win32rtGetScreenPixel(x, y));
      return out;
    };
    const auto before = pixels();
    Log().clear();
    Win32rtInjectMouseMove((box.left + box.right) / 2, 110);
    Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
    // While the button is held the box shows whether it presses; then the user lets go.
    std::vector<COLORREF> held;
    OtherHand hand([&] {
      // A box that presses shows it within a moment; one that does not is given a second.
      for (int i = 0; i < 50 && (held = pixels()) == before; ++i) Sleep(20);
      Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
    });
    Win32rtPumpMessages();
    hand.finish();
    Win32rtPumpMessages();
    EXPECT_EQ(held != before, c.acts);
    int commands = 0;
    for (const auto& r : Log())
      if (r.hwnd == w && r.msg == WM_SYSCOMMAND && (r.wParam & 0xFFF0) == c.command) ++commands;
    EXPECT_EQ(commands, c.acts ? 1 : 0);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(IsIconic(w) != 0, c.acts);
    DestroyWindow(w);
  }
  HWND w = topLevel(100, 100, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE);
  // Deviation (docs/deviations.md, the system menu): Wine grays the item only when the menu opens;
  // we gray it as soon as the menu is asked for, so its state is right whenever it is read.
  if (!RunningOnWine()) {
    EXPECT_TRUE(GetMenuState(GetSystemMenu(w, FALSE), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  }
}

}  // namespace
