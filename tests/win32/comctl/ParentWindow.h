// A top-level window that hosts one control under test and writes down what the control tells
// it (scroll codes, custom-draw stages, commands). Input is injected as a user would give it,
// on the virtual clock.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include "TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Gives control tests a visible parent window and a record of what the control sends it. Messages
// reach ParentProc, which appends them to the one log behind Parent(), and the tests read that
// log. SetUp and TearDown each end by replacing it, so no event or custom-draw answer carries over
// between tests. The input helpers inject first and pump afterwards, so tests can check the
// results when they return.
struct ScrollEvent {
  UINT msg;
  int code;
  int pos;
  bool operator==(const ScrollEvent&) const = default;
};

struct DrawEvent {
  DWORD stage;
  DWORD_PTR item;
  RECT rc;
  UINT state;
};

struct ParentLog {
  std::vector<ScrollEvent> scrolls;
  std::vector<DrawEvent> draws;
  std::vector<std::pair<int, int>> commands;  // (id, code)
  // The answer to each custom-draw notification; the default asks for every item.
  std::function<LRESULT(const NMCUSTOMDRAW&)> answer;
};

// The static in an inline function is one object for the whole program, so the window procedure
// and the tests share it.
inline ParentLog& Parent() {
  static ParentLog log;
  return log;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ParentLog& log = Parent();
  switch (msg) {
    case WM_HSCROLL:
    // The position is a signed 16-bit value: 0xFFFF is logged as -1, and one above 32767 would
    // turn negative.
    case WM_VSCROLL: log.scrolls.push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))}); return 0;
    case WM_COMMAND: log.commands.emplace_back(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
      const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
      // Other notifications leave the switch for DefWindowProcA and are not logged.
      if (h->code != static_cast<UINT>(NM_CUSTOMDRAW)) break;
      const NMCUSTOMDRAW* cd = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      log.draws.push_back({cd->dwDrawStage, cd->dwItemSpec, cd->rc, cd->uItemState});
      // Calling an empty std::function would throw, hence the test before the call.
      return log.answer ? log.answer(*cd) : CDRF_NOTIFYITEMDRAW;
    }
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ControlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Win32rtUseVirtualClock(TRUE);
    InitCommonControls();
    // The initialiser runs once per process, because registering the same class name again would
    // fail.
    static const char* cls = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = ParentProc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "ControlTestParent";
      RegisterClassA(&wc);
      return wc.lpszClassName;
    }();
    parent_ = CreateWindowExA(0, cls, "Test", WS_POPUP | WS_VISIBLE, 50, 50, 420, 300, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(parent_, nullptr);
    Win32rtPumpMessages();
    Parent() = ParentLog{};
  }
  void TearDown() override {
    // A test that stopped in mid-drag may still hold the capture.
    if (GetCapture()) ReleaseCapture();
    DestroyWindow(parent_);
    Win32rtPumpMessages();
    Parent() = ParentLog{};
  }

  // The rectangle is in the parent's client coordinates and holds edges, not a size: 10,10,379,33
  // makes a control of 369 by 23.
  HWND create(const char* cls, DWORD style, RECT r, const char* text = "", int id = 100) {
    HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr,
                                nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    Win32rtPumpMessages();
    return hwnd;
  }

  // Client coordinates of `hwnd` to the screen, where injected input lands.
  static POINT Screen(HWND hwnd, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
  }
  static void MoveTo(HWND hwnd, int x, int y) {
    const POINT pt = Screen(hwnd, x, y);
    Win32rtInjectMouseMove(pt.x, pt.y);
    Win32rtPumpMessages();
  }
  // No position is passed, so MoveTo has to place the pointer first.
  static void Button(bool down) {
    Win32rtInjectMouseButton(VK_LBUTTON, down ? TRUE : FALSE);
    Win32rtPumpMessages();
  }
  static void Press(UINT vk) {
    Win32rtInjectKey(vk, TRUE);
    Win32rtInjectKey(vk, FALSE);
    Win32rtPumpMessages();
  }
  static void Chord(UINT modifier, UINT vk) {
    Win32rtInjectKey(modifier, TRUE);
    Press(vk);
    Win32rtInjectKey(modifier, FALSE);
    Win32rtPumpMessages();
  }

  HWND parent_ = nullptr;
};
