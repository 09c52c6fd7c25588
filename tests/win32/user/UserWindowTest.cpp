// Windows: subclassing, geometry, painting, focus, capture and input routing.
#include "UserTestSupport.h"

#include <cstdio>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives windows through the public API and injected input, then compares the recorded messages,
// handles, pixels or rectangles with what is expected. Injected input stays queued until
// Win32rtPumpMessages delivers it, so the usual order is to create, pump, clear the log, inject,
// pump again and count. Windows from topLevel are destroyed by the fixture; those made directly
// must be added to created_. Several tests run tables of cases, and in some of them a case starts
// from the state the previous one left.
class UserWindowTest : public UserTest {};

// Holds the procedure that Subclass replaced. The test must fill it before the window gets its
// next message, as Subclass chains through it.
WNDPROC g_previous = nullptr;
int g_subclassSaw = 0;
// Answers WM_USER + 7 itself and hands everything else to the saved procedure, so a message
// missing from the log but counted here was stopped at this level.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 7) {
    ++g_subclassSaw;
    return 77;
  }
  return CallWindowProcA(g_previous, hwnd, msg, wParam, lParam);
}

TEST_F(UserWindowTest, SubclassingThroughGwlpWndprocSeesMessagesFirstAndChains) {
  HWND w = topLevel();
  g_subclassSaw = 0;
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(g_previous, RecordingProc);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC)), Subclass);
  Log().clear();
  EXPECT_EQ(SendMessageA(w, WM_USER + 7, 0, 0), 77);
  EXPECT_EQ(CountOf(w, WM_USER + 7), 0);  // swallowed by the subclass
  SetWindowTextA(w, "chained");
  EXPECT_EQ(CountOf(w, WM_SETTEXT), 1);  // passed on to the class procedure
  char text[32];
  EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 7);
  EXPECT_STREQ(text, "chained");
  // Still 1: the text messages went through Subclass without being counted.
  EXPECT_EQ(g_subclassSaw, 1);
  // Puts the class procedure back, so the messages of the window's destruction no longer pass
  // through Subclass.
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
}

TEST_F(UserWindowTest, WindowLongsAndTextRespectTheirBounds) {
  HWND w = topLevel();
  SetWindowLongPtrA(w, GWLP_USERDATA, 0x5A5A);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 0x5A5A);
  // A result of 0 could also be a valid stored value, so the error code is what shows the failure;
  // clearing it first rules out a stale one.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(w, 0), 0);  // the class has no extra bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  SetWindowTextA(w, "Longer than the buffer");
  char small[5] = "????";
  // Five bytes hold four characters and the terminator, and the returned count leaves the
  // terminator out. The full length is still 22.
  EXPECT_EQ(GetWindowTextA(w, small, sizeof small), 4);
  EXPECT_STREQ(small, "Long");
  EXPECT_EQ(GetWindowTextLengthA(w), 22);
  HWND c = child(w, 1234, RECT{1, 2, 3, 4});
  EXPECT_EQ(GetDlgCtrlID(c), 1234);
  EXPECT_EQ(GetDlgItem(w, 1234), c);
  EXPECT_EQ(GetParent(c), w);
}

TEST_F(UserWindowTest, ClientOriginFollowsTheFrame) {
  const struct {
    DWORD style;
    DWORD exStyle;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, 0},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
      {WS_POPUP | WS_BORDER, 0},
      {WS_POPUP, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    HWND w = CreateWindowExA(c.exStyle, RecordingClass(), "", c.style | WS_VISIBLE, 40, 30, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    // This window was not made by topLevel, so it has to be registered for TearDown here.
    created_.push_back(w);
    RECT adjusted{0, 0, 0, 0};
    // Adjusting an empty rectangle yields the frame alone: left and top come out negative or zero.
    // With a left border of 3, for example, adjusted.left is -3 and the client starts at x = 43.
    // The styles are read back from the window because creation may change the ones passed in.
    AdjustWindowRectEx(&adjusted, static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)));
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 40 - adjusted.left);
    EXPECT_EQ(origin.y, 30 - adjusted.top);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 300 - (adjusted.right - adjusted.left));
    EXPECT_EQ(client.bottom, 200 - (adjusted.bottom - adjusted.top));
    HWND kid = child(w, 1, RECT{10, 20, 30, 40});
    POINT p{0, 0};
    // A null destination means screen coordinates, so this gives the child's client origin on the
    // screen.
    MapWindowPoints(kid, nullptr, &p, 1);
    EXPECT_EQ(p.x, origin.x + 10);
    EXPECT_EQ(p.y, origin.y + 20);
  }
}

TEST_F(UserWindowTest, EraseFillsTheClassBrushOnlyInsideTheUpdateRegion) {
  HWND w = topLevel();
  Win32rtPumpMessages();
  EXPECT_EQ(Win32rtGetClientPixel(w, 5, 5), RGB(255, 255, 255));
  // Paint the client black by hand, then invalidate one corner only.
  HDC dc = GetDC(w);
  RECT all;
  GetClientRect(w, &all);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(w, dc);
  RECT corner{0, 0, 10, 10};
  // TRUE asks for the background to be erased, but just inside this 10 by 10 corner. Pixel (5, 5)
  // turns white again while (15, 15) keeps the black painted by hand.
  InvalidateRect(w, &corner, TRUE);
  Win32rtPumpMessages();
  EXPECT_EQ(Win32rtGetClientPixel(w, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(Win32rtGetClientPixel(w, 15, 15), RGB(0, 0, 0));
}

TEST_F(UserWindowTest, ChildPaintingIsClippedToTheChildAndItsParent) {
  HWND w = topLevel();
  // The child is 25 by 25 and starts outside its parent, so its last visible pixel is (19, 19) in
  // the parent's client coordinates. The right and bottom edges, 20, are exclusive, hence the
  // white pixels expected there.
  HWND c = child(w, 1, RECT{-5, -5, 20, 20});
  Win32rtPumpMessages();
  HDC dc = GetDC(c);
  // Far larger than the child on all sides, so clipping alone limits what turns black.
  RECT huge{-100, -100, 100, 100};
  FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(c, dc);
  EXPECT_EQ(Win32rtGetClientPixel(w, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Win32rtGetClientPixel(w, 19, 19), RGB(0, 0, 0));
  EXPECT_EQ(Win32rtGetClientPixel(w, 20, 20), RGB(255, 255, 255));
  EXPECT_EQ(Win32rtGetClientPixel(w, 19, 20), RGB(255, 255, 255));
}

TEST_F(UserWindowTest, FocusMovesWithKillAndSetFocusAndKeysGoToTheFocus) {
  HWND w = topLevel();
  HWND a = child(w, 1, RECT{0, 0, 10, 10});
  HWND b = child(w, 2, RECT{10, 0, 20, 10});
  SetFocus(a);
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  // The focus messages in order; the IME's own (WM_IME_SETCONTEXT, which Windows sends the
  // top-level window between them) are not the focus's.
  std::vector<std::pair<HWND, UINT>> focus;
  for (const auto& r : Log())
    if (r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS) focus.emplace_back(r.hwnd, r.msg);
  EXPECT_EQ(focus, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
  EXPECT_EQ(GetFocus(), b);

  Log().clear();
  Win32rtInjectText("a1");
  Win32rtPumpMessages();
  std::string chars;
  for (const auto& r : Log())
    if (r.hwnd == b && r.msg == WM_CHAR) chars.push_back(static_cast<char>(r.wParam));
  EXPECT_EQ(chars, "a1");
  // Alt+key is a system key.
  Log().clear();
  Win32rtInjectKey(VK_MENU, TRUE);
  Win32rtInjectKey('X', TRUE);
  Win32rtInjectKey('X', FALSE);
  Win32rtInjectKey(VK_MENU, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(CountOf(b, WM_SYSKEYDOWN), 2);
  EXPECT_EQ(CountOf(b, WM_KEYDOWN), 0);

  // A disabled window loses the focus.
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(b));
  EXPECT_EQ(CountOf(b, WM_ENABLE), 1);
}

TEST_F(UserWindowTest, MouseGoesToTheWindowUnderItUnlessCapturedOrDisabled) {
  HWND w = topLevel(100, 100, 200, 150);
  HWND c = child(w, 1, RECT{10, 10, 60, 60});
  Win32rtPumpMessages();
  // The child covers 10 to 60 on both axes, so (20, 20) is over it and (100, 100) is over the
  // parent alone.
  POINT inChild{20, 20};
  ClientToScreen(w, &inChild);
  POINT outside{100, 100};
  ClientToScreen(w, &outside);

  Log().clear();
  Win32rtInjectMouseMove(inChild.x, inChild.y);
  Win32rtPumpMessages();
  EXPECT_EQ(CountOf(c, WM_MOUSEMOVE), 1);

  SetCapture(c);
  Log().clear();
  Win32rtInjectMouseMove(outside.x, outside.y);
  Win32rtPumpMessages();
  EXPECT_EQ(CountOf(c, WM_MOUSEMOVE), 1);
  EXPECT_EQ(CountOf(w, WM_MOUSEMOVE), 0);
  // Needed before the clicks below, which must be routed by pointer position and not by capture.
  ReleaseCapture();

  // Clicks on a disabled top-level window are dropped; on a disabled child they reach the parent.
  EnableWindow(c, FALSE);
  Log().clear();
  Win32rtInjectMouseMove(inChild.x, inChild.y);
  Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
  Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(CountOf(c, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(CountOf(w, WM_LBUTTONDOWN), 1);
  EnableWindow(w, FALSE);
  Log().clear();
  // The pointer still rests over the child, so no new move is needed. Now both windows are
  // disabled and nobody gets the click.
  Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
  Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(CountOf(w, WM_LBUTTONDOWN), 0);
  EnableWindow(w, TRUE);
}

void EndAnyMenu(void*) { EndMenu(); }

// The right button's release, Shift+F10 and the menu key ask the window for its context menu:
// at the pointer (screen coordinates), or at no point (-1, -1) from the keyboard. A child that
// leaves WM_CONTEXTMENU to DefWindowProc passes it to its parent, naming itself.
TEST_F(UserWindowTest, TheRightButtonShiftF10AndTheMenuKeyAskForTheContextMenu) {
  HWND w = topLevel(100, 100, 200, 150);
  HWND c = child(w, 1, RECT{10, 10, 60, 60});
  Win32rtPumpMessages();
  SetFocus(c);
  POINT at{20, 30};
  ClientToScreen(w, &at);
  auto press = [](UINT vk) {
    Win32rtInjectKey(vk, TRUE);
    Win32rtInjectKey(vk, FALSE);
  };
  const struct {
    const char* name;
    void (*give)(POINT);
    bool fromKeyboard;
  } ways[] = {
      {"the right button",
       [](POINT p) {
         Win32rtInjectMouseMove(p.x, p.y);
         Win32rtInjectMouseButton(VK_RBUTTON, TRUE);
         Win32rtInjectMouseButton(VK_RBUTTON, FALSE);
       },
       false},
      {"Shift+F10",
       [](POINT) {
         Win32rtInjectKey(VK_SHIFT, TRUE);
         Win32rtInjectKey(VK_F10, TRUE);
         Win32rtInjectKey(VK_F10, FALSE);
         Win32rtInjectKey(VK_SHIFT, FALSE);
       },
       true},
      {"the menu key",
       [](POINT) {
         Win32rtInjectKey(VK_APPS, TRUE);
         Win32rtInjectKey(VK_APPS, FALSE);
       },
       true},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Log().clear();
    way.give(at);
    Win32rtSetIdleProc(EndAnyMenu, nullptr);
    Win32rtPumpMessages();
    Win32rtSetIdleProc(nullptr, nullptr);
    std::vector<Recorded> asked;
    for (const auto& r : Log())
      if (r.msg == WM_CONTEXTMENU) asked.push_back(r);
    ASSERT_EQ(asked.size(), 2u) << "sent to the child, then passed to its parent";
    for (const auto& r : asked) {
      EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), c);
      const POINT p{static_cast<short>(LOWORD(r.lParam)), static_cast<short>(HIWORD(r.lParam))};
      if (way.fromKeyboard) {
        EXPECT_EQ(p.x, -1);
        EXPECT_EQ(p.y, -1);
      } else {
        EXPECT_EQ(p.x, at.x);
        EXPECT_EQ(p.y, at.y);
      }
    }
    EXPECT_EQ(asked[0].hwnd, c);
    EXPECT_EQ(asked[1].hwnd, w);
  }
  // F10 alone and the left button ask for nothing.
  Log().clear();
  press(VK_F10);
  Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
  Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
  Win32rtSetIdleProc(EndAnyMenu, nullptr);
  Win32rtPumpMessages();
  Win32rtSetIdleProc(nullptr, nullptr);
  EXPECT_EQ(CountOf(c, WM_CONTEXTMENU) + CountOf(w, WM_CONTEXTMENU), 0);
}

// WindowFromPoint passes over hidden and disabled windows; ChildWindowFromPoint takes the point
// in the parent's client coordinates and answers hidden and disabled children too.
TEST_F(UserWindowTest, WindowFromPointAndChildWindowFromPointFindTheWindowUnderAPoint) {
  HWND w = topLevel(100, 100, 200, 150);
  HWND shown = child(w, 1, RECT{10, 10, 60, 60});
  HWND hidden = child(w, 2, RECT{70, 10, 120, 60}, 0);
  HWND disabled = child(w, 3, RECT{130, 10, 180, 60}, WS_VISIBLE | WS_DISABLED);
  Win32rtPumpMessages();
  const struct {
    const char* what;
    POINT client;
    HWND fromPoint, childFromPoint;
  } cases[] = {
      {"on the shown child", {20, 20}, shown, shown},    {"on the hidden child", {80, 20}, w, hidden},
      {"on the disabled child", {140, 20}, w, disabled}, {"on the parent alone", {100, 100}, w, w},
      {"left of the client area", {-2, 20}, w, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    POINT screen = c.client;
    ClientToScreen(w, &screen);
    EXPECT_EQ(WindowFromPoint(screen), c.fromPoint);
    EXPECT_EQ(ChildWindowFromPoint(w, c.client), c.childFromPoint);
  }
  // Deviation: Wine gives a forged handle back as the window under the point; we fail the call
  // as every call given a handle that names no window.
  const HWND forged = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  EXPECT_EQ(ChildWindowFromPoint(forged, POINT{1, 1}), RunningOnWine() ? forged : nullptr);
}

// GetMessagePos and GetMessageTime describe the message last taken from the queue.
TEST_F(UserWindowTest, MessagePositionAndTimeAreThoseOfTheLastMessageRetrieved) {
  HWND w = topLevel(100, 100, 200, 150);
  Win32rtPumpMessages();
  POINT at{30, 40};
  ClientToScreen(w, &at);
  Win32rtAdvanceTime(250);
  const DWORD sent = GetTickCount();
  Win32rtInjectMouseMove(at.x, at.y);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  const DWORD taken = GetTickCount();
  const DWORD pos = GetMessagePos();
  EXPECT_EQ(static_cast<short>(LOWORD(pos)), at.x);
  EXPECT_EQ(static_cast<short>(HIWORD(pos)), at.y);
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), msg.time);
  // Stamped when the input reached the queue: on Windows the clock may tick on between the
  // sending and that, so the time lies between the sending and the taking.
  EXPECT_GE(msg.time, sent);
  EXPECT_LE(msg.time, taken);
}

struct Visit {
  std::vector<HWND> seen;
  size_t stopAfter = 100;
  HWND destroyOnFirst = nullptr;
};
BOOL CALLBACK RecordVisit(HWND h, LPARAM p) {
  auto* v = reinterpret_cast<Visit*>(p);
  v->seen.push_back(h);
  if (v->destroyOnFirst) {
    DestroyWindow(v->destroyOnFirst);
    v->destroyOnFirst = nullptr;
  }
  return v->seen.size() < v->stopAfter;
}

// EnumChildWindows visits every descendant, not just the children, stops when the callback says
// so, and skips a window the callback destroyed; EnumWindows visits top-level windows only.
TEST_F(UserWindowTest, EnumerationVisitsDescendantsOrTopLevelWindowsAndStopsWhenAsked) {
  HWND w = topLevel();
  HWND a = child(w, 1, RECT{0, 0, 50, 50});
  HWND grandchild = child(a, 2, RECT{0, 0, 10, 10});
  HWND b = child(w, 3, RECT{60, 0, 110, 50});
  const WNDENUMPROC record = RecordVisit;
  Visit all;
  EXPECT_TRUE(EnumChildWindows(w, record, reinterpret_cast<LPARAM>(&all)));
  EXPECT_EQ(all.seen.size(), 3u);
  for (HWND h : {a, grandchild, b}) EXPECT_NE(std::find(all.seen.begin(), all.seen.end(), h), all.seen.end());
  EXPECT_EQ(std::find(all.seen.begin(), all.seen.end(), w), all.seen.end());

  Visit first;
  first.stopAfter = 1;
  EnumChildWindows(w, record, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.seen.size(), 1u);

  Visit tops;
  EXPECT_TRUE(EnumWindows(record, reinterpret_cast<LPARAM>(&tops)));
  EXPECT_NE(std::find(tops.seen.begin(), tops.seen.end(), w), tops.seen.end());
  for (HWND h : {a, grandchild, b}) EXPECT_EQ(std::find(tops.seen.begin(), tops.seen.end(), h), tops.seen.end());

  Visit destroying;
  destroying.destroyOnFirst = a;  // and with it the grandchild
  EnumChildWindows(w, record, reinterpret_cast<LPARAM>(&destroying));
  EXPECT_EQ(std::find(destroying.seen.begin() + 1, destroying.seen.end(), grandchild), destroying.seen.end());
  EXPECT_FALSE(EnumChildWindows(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234)), record,
                                reinterpret_cast<LPARAM>(&destroying)));
}

TEST_F(UserWindowTest, SystemMenuItemsFollowTheWindowStyle) {
  HWND main = topLevel(0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX);
  HMENU menu = GetSystemMenu(main, FALSE);
  ASSERT_NE(menu, nullptr);
  // Items by position as "command" in hex, "-" for a separator, "(grayed)" after a grayed one.
  std::string items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    char item[32] = "-";
    if (!(state & MF_SEPARATOR))
      std::snprintf(item, sizeof item, "%x%s", GetMenuItemID(menu, i), (state & MF_GRAYED) ? "(grayed)" : "");
    items += (i ? " " : "") + std::string(item);
  }
  if (RunningOnWine()) {
    // Deviation: Wine adds its own "About Wine" (0xf141) after a separator, and grays the items
    // only when the menu opens; we keep the stock items and gray them as soon as they are asked for.
    EXPECT_EQ(items, "f120 f010 f000 f020 f030 - f060 - f141");
  } else {
    EXPECT_EQ(items, "f120(grayed) f010 f000 f020 f030(grayed) - f060");
  }
  const int stock = GetMenuItemCount(menu);
  ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 0x10, "&About..."));
  EXPECT_EQ(GetMenuItemCount(menu), stock + 2);
  char text[32];
  EXPECT_EQ(GetMenuStringA(menu, 0x10, text, sizeof text, MF_BYCOMMAND), 9);
  EXPECT_STREQ(text, "&About...");
  EXPECT_EQ(GetSystemMenu(main, FALSE), menu);

  HWND plain = topLevel(0, 0, 100, 100, WS_POPUP | WS_BORDER);
  EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
}

// The system menu tracked from the keyboard: Alt+Space opens it, the idle procedure plays the
// user, and the chosen command arrives as WM_SYSCOMMAND.
// Once the keys are played out the menu is given a while to act on them; a menu still up after
// that is ended (EndMenu), so that a case that fails does so instead of leaving the loop waiting.
struct MenuScript {
  std::vector<UINT> keys;
  size_t next = 0;
  int idleAfter = 0;
};
void PlayMenuKeys(void* context) {
  auto* s = static_cast<MenuScript*>(context);
  if (s->next >= s->keys.size()) {
    if (++s->idleAfter == 100) EndMenu();
    return;
  }
  const UINT vk = s->keys[s->next++];
  Win32rtInjectKey(vk, TRUE);
  Win32rtInjectKey(vk, FALSE);
}

TEST_F(UserWindowTest, SystemMenuOpensWithAltSpaceAndSendsTheChosenCommand) {
  HWND w = topLevel(50, 50, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE);
  HMENU menu = GetSystemMenu(w, FALSE);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  // B: Wine adds an "&About Wine" item of its own to every system menu, which would share A.
  AppendMenuA(menu, MF_STRING, 0x10, "A&bout...");
  const struct {
    std::vector<UINT> keys;
    UINT command;
  } cases[] = {
      {{'B'}, 0x10},                               // the mnemonic
      {{VK_UP, VK_RETURN}, 0x10},                  // from the first item, Up wraps to the last
      {{VK_DOWN, VK_RETURN, VK_ESCAPE}, SC_MOVE},  // opened on Restore, Down is Move (and leave the move)
      {{VK_ESCAPE}, 0},
  };
  for (const auto& c : cases) {
    MenuScript script{c.keys};
    Win32rtSetIdleProc(PlayMenuKeys, &script);
    Log().clear();
    Win32rtInjectKey(VK_MENU, TRUE);
    Win32rtInjectKey(VK_SPACE, TRUE);
    Win32rtInjectKey(VK_SPACE, FALSE);
    Win32rtInjectKey(VK_MENU, FALSE);
    Win32rtPumpMessages();
    Win32rtSetIdleProc(nullptr, nullptr);
    std::vector<WPARAM> commands;
    for (const auto& r : Log())
      if (r.hwnd == w && r.msg == WM_SYSCOMMAND && r.wParam != SC_KEYMENU) commands.push_back(r.wParam);
    if (c.command) EXPECT_EQ(commands, (std::vector<WPARAM>{c.command}));
    else EXPECT_TRUE(commands.empty());
  }
}

// The user's hand on the mouse, played by the idle procedure once the move or size loop that the
// press started waits for input: to the point, then the button up. Should the loop still run
// after that, Escape ends it, so that the case fails instead of waiting.
struct DragScript {
  POINT to;
  int step = 0;
};
void PlayDrag(void* context) {
  auto* s = static_cast<DragScript*>(context);
  if (s->step == 0) Win32rtInjectMouseMove(s->to.x, s->to.y);
  else if (s->step == 1) Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
  else if (s->step == 100) {
    Win32rtInjectKey(VK_ESCAPE, TRUE);
    Win32rtInjectKey(VK_ESCAPE, FALSE);
  }
  if (s->step < 101) ++s->step;
}

TEST_F(UserWindowTest, DraggingTheCaptionMovesAndTheFrameSizes) {
  HWND w = topLevel(100, 100, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE);
  Win32rtPumpMessages();
  const struct {
    POINT grab;  // window coordinates
    int dx, dy;
    RECT expected;
  } cases[] = {
      {{150, 10}, 40, 25, {140, 125, 440, 325}},   // caption: moves
      {{299, 100}, -50, 0, {140, 125, 390, 325}},  // right edge: narrower
      {{150, 199}, 0, 30, {140, 125, 390, 355}},   // bottom edge: taller
  };
  for (const auto& c : cases) {
    RECT r;
    GetWindowRect(w, &r);
    Win32rtInjectMouseMove(r.left + c.grab.x, r.top + c.grab.y);
    Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
    DragScript drag{POINT{r.left + c.grab.x + c.dx, r.top + c.grab.y + c.dy}};
    Win32rtSetIdleProc(PlayDrag, &drag);
    Win32rtPumpMessages();
    Win32rtSetIdleProc(nullptr, nullptr);
    EXPECT_GE(drag.step, 2) << "the loop ended before the user let go";
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserWindowTest, CloseCommandDestroysByDefault) {
  HWND w = topLevel();
  // Sent, not posted, so the default handling has finished and the window is gone by the next
  // line.
  SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w));
}

}  // namespace
