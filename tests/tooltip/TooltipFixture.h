// One tooltip owned by a top-level window of its own, with every notification that window
// hears written down. Plain Win32 only, so the same cases run natively and against the stock
// tooltip on Wine.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A notification as the owner heard it: its code and the tool's id.
struct Notice {
  int code;
  UINT_PTR id;
  bool operator==(const Notice& other) const { return code == other.code && id == other.id; }
};
std::ostream& operator<<(std::ostream& out, const Notice& n);

bool RunningOnWine();

class TooltipFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A tooltip of `style` owned by the parent.
  HWND CreateTip(DWORD style = 0, DWORD exStyle = 0);
  // A tool of the parent with its own text.
  TTTOOLINFOA Tool(UINT_PTR id, const char* text, UINT flags = 0, RECT rect = RECT{0, 0, 0, 0}) const;
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessageA(tip_, msg, wParam, lParam); }
  LRESULT Send(UINT msg, WPARAM wParam, const void* p) const {
    return SendMessageA(tip_, msg, wParam, reinterpret_cast<LPARAM>(p));
  }
  RECT WindowRect() const;
  void Pump() const;
  // Pumps until the tip shows or hides (`shown`), for at most a few seconds.
  bool WaitUntilShown(bool shown = true) const;
  // Pumps for a while, several initial delays of the hover tests; whether the tip showed.
  bool ShowsSoon() const;

  std::vector<Notice> Notices() const;  // without custom draw
  void Forget() const;

  HWND parent_ = nullptr;
  HWND tip_ = nullptr;
};

// The parent's window class, which tests may use for tools that are windows.
extern const char kParentClass[];

// What the parent answers to TTN_GETDISPINFO.
extern const char kCallbackText[];
