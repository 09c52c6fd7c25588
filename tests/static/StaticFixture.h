// Statics in a parent registered with RegisterClassEx that answers WM_CTLCOLORSTATIC with a
// brush of its own and counts the asks. Plain Win32 only, for both builds.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

class StaticFixture : public ::testing::Test {
 public:
  static constexpr COLORREF kBrushColour = RGB(200, 30, 40);
  static inline int asks = 0;
  static inline HBRUSH brush = nullptr;

 protected:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CTLCOLORSTATIC) {
      ++asks;
      return reinterpret_cast<LRESULT>(brush);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  void SetUp() override {
    static const ATOM atom = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = ParentProc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "StaticTestParent";
      return RegisterClassExA(&wc);
    }();
    ASSERT_NE(atom, 0);
    brush = CreateSolidBrush(kBrushColour);
    parent_ = CreateWindowExA(0, MAKEINTATOM(atom), "Static", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    asks = 0;
  }
  void TearDown() override {
    DestroyWindow(parent_);
    DeleteObject(brush);
  }

  HWND Create(DWORD style, const char* text = "", int w = 60, int h = 40) {
    return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
  }

  // Paints `w` again now and answers the colour at client (x, y).
  COLORREF PaintedAt(HWND w, int x, int y) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(w);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
  }

  HWND parent_ = nullptr;
};
