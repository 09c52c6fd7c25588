// One trackbar in a top-level window of its own, with everything the parent hears written
// down. Plain Win32 only, so the same cases run natively and against the stock trackbar on Wine.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Heard {
  UINT msg;        // WM_HSCROLL, WM_VSCROLL or WM_NOTIFY
  int code;        // scroll code or notification code
  int pos;         // scroll position, or the custom-draw stage
  DWORD_PTR item;  // custom-draw item
  RECT rc;
  UINT state;
};

class TrackbarFixture : public ::testing::Test {
 public:
  static constexpr int kId = 100;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A trackbar at (20, 20) in the parent's client area.
  HWND Create(DWORD style, int width, int height);
  // Every pending paint of the parent and its children, now.
  void Flush() const;

  RECT Thumb() const;
  RECT Channel() const;
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessageA(tb_, msg, wParam, lParam); }
  void Mouse(UINT msg, int x, int y, WPARAM keys) const;
  void Key(UINT vk) const;

  // The client area as it is on screen, 0x00RRGGBB per pixel.
  std::vector<unsigned> Pixels(HWND hwnd, int& width, int& height) const;
  COLORREF PixelAt(const std::vector<unsigned>& pixels, int width, int x, int y) const;

  // Forgets what the parent heard so far.
  void Forget() const;
  std::vector<Heard> Scrolls() const;
  std::vector<Heard> Draws() const;

  HWND parent_ = nullptr;
  HWND tb_ = nullptr;
};

std::string Describe(const RECT& r);
bool SameRect(const RECT& a, const RECT& b);
