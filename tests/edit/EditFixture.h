// Edits in a top-level window of their own, in the dialog font. Plain Win32 only, so the same
// cases run natively and against the stock edit on Wine.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

class EditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const char* cls = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "EditTestParent";
      RegisterClassA(&wc);
      return wc.lpszClassName;
    }();
    parent_ = CreateWindowExA(0, cls, "Edit", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(parent_, nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    font_ = CreateFontIndirectA(&lf);
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    DeleteObject(font_);
    Pump();
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // An edit at (10, 10) in the parent, with the dialog font unless `withFont` is false.
  HWND Create(DWORD style, DWORD exStyle = 0, int width = 120, int height = 24, bool withFont = true) {
    HWND e = CreateWindowExA(exStyle, "EDIT", "hello", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
    if (e && withFont) SendMessageA(e, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    return e;
  }

  // The height of a line of text in the dialog font.
  int LineHeight() const {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    return tm.tmHeight;
  }

  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
};

inline std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Wine identifies itself through an export of ntdll; our runtime and Windows have none.
inline bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
