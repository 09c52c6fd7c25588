// What the API tests share: a test window on the desktop, the message pump, reading pixels
// back, and knowing when the real API under test is Wine's.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "TestHost.h"

#include <map>
#include <string>

namespace apitest {

using ::RunningOnWine;

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline const char* PlainClass() {
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "ApiTestWindow";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// The common controls loaded the way many programs load them: by name, with
// InitCommonControlsEx looked up in the module.
inline bool LoadCommonControls() {
  HMODULE comctl = LoadLibraryA("comctl32.dll");
  if (!comctl) return false;
  using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto init = reinterpret_cast<InitEx>(
      reinterpret_cast<void (*)(void)>(GetProcAddress(comctl, "InitCommonControlsEx")));
  if (!init) return false;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  return init(&icc) != FALSE;
}

// A shown top-level test window, made as a child of the desktop window.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, PlainClass(), "API test", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                              GetDesktopWindow(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr) << GetLastError();
    UpdateWindow(parent_);
    Pump();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    Pump();
  }
  HWND parent_ = nullptr;
};

// The colours along one row (or column) of a window's client area as runs, "F1 B11 F2": the
// letters come from `names`, '?' for a colour not named.
inline std::string Runs(HWND hwnd, int at, bool column, const std::map<COLORREF, char>& names) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  HDC dc = GetDC(hwnd);
  const int n = column ? rc.bottom : rc.right;
  std::string out;
  char current = 0;
  int count = 0;
  auto flush = [&] {
    if (!count) return;
    if (!out.empty()) out += ' ';
    out += current;
    out += std::to_string(count);
  };
  for (int i = 0; i < n; ++i) {
    const COLORREF c = column ? GetPixel(dc, at, i) : GetPixel(dc, i, at);
    const auto it = names.find(c);
    const char name = it == names.end() ? '?' : it->second;
    if (name != current) {
      flush();
      current = name;
      count = 0;
    }
    ++count;
  }
  flush();
  ReleaseDC(hwnd, dc);
  return out;
}

}  // namespace apitest
