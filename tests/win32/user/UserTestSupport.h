// A window class whose procedure records what it is sent, on the virtual clock.
#pragma once

#include <windows.h>
#include "TestHost.h"

#include <gtest/gtest.h>

#include <vector>

// Gives window tests a shared fixture and a log of what their windows receive. Windows made by
// topLevel and child use one class, whose procedure appends each message to Log before default
// handling; tests clear the log, act, then count or scan it.
struct Recorded {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Logged before the default handling, so messages sent from inside it come later in the log.
  Log().push_back({hwnd, msg, wParam, lParam});
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline const char* RecordingClass() {
  // The static initialiser registers the class once, on the first call.
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "UserTestRecorder";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// Messages of one kind the log holds for `hwnd`.
inline int CountOf(HWND hwnd, UINT msg) {
  int n = 0;
  for (const auto& r : Log())
    if (r.hwnd == hwnd && r.msg == msg) ++n;
  return n;
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Win32rtUseVirtualClock(TRUE);
    // Pumped before the log is cleared, so leftover messages are not counted in the next test.
    Win32rtPumpMessages();
    Log().clear();
  }
  void TearDown() override {
    // A test may have destroyed its window already.
    for (HWND h : created_)
      if (IsWindow(h)) DestroyWindow(h);
    // Unhooked before pumping, as the context may have been a local of the finished test.
    Win32rtSetIdleProc(nullptr, nullptr);
    Win32rtPumpMessages();
  }
  HWND topLevel(int x = 100, int y = 100, int w = 200, int h = 150, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    HWND hwnd = CreateWindowExA(0, RecordingClass(), "Test", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    created_.push_back(hwnd);
    return hwnd;
  }
  HWND child(HWND parent, int id, RECT r, DWORD style = WS_VISIBLE) {
    // Not added to created_: a child is destroyed with its parent.
    return CreateWindowExA(0, RecordingClass(), "", WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  }
  std::vector<HWND> created_;
};
