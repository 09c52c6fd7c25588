// Buttons in a top-level window of their own that writes down every WM_COMMAND it hears.
// Plain Win32 only, so the same cases run natively and against the stock button on Wine.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

class ButtonFixture : public ::testing::Test {
 public:
  static inline std::string heard;  // "id:code" for each WM_COMMAND, space separated

 protected:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
      if (!heard.empty()) heard += ' ';
      heard += std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam));
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    static const char* cls = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = ParentProc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "ButtonTestParent";
      RegisterClassA(&wc);
      return wc.lpszClassName;
    }();
    parent_ = CreateWindowExA(0, cls, "Buttons", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(parent_, nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    font_ = CreateFontIndirectA(&lf);
    heard.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    DeleteObject(font_);
  }

  HWND Create(DWORD style, int id = 100, const char* text = "Button", int y = 10) {
    HWND b = CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | style, 10, y, 120, 24, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (b) SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    return b;
  }

  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
};
