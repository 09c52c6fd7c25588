// What each style asks its parent (WM_CTLCOLORSTATIC) and what it paints with the answer: text
// and images on the parent's brush; rectangles in system colours; frames, the etched frame and
// SS_SIMPLE's text leave the rest to the parent; the etched lines ask nothing.
#include "StaticFixture.h"

#include <string>

namespace {

using StaticColourTest = StaticFixture;

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

TEST(StaticRegisterTest, RegisterClassExChecksItsSize) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc - 4;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "StaticTestWrongSize";
  SetLastError(0);
  // Deviation: a structure of another size is refused, as documented; Wine's takes it.
  if (!RunningOnWine()) {
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  wc.lpszClassName = "StaticTestBadSize";
  wc.cbSize = sizeof wc;
  const ATOM atom = RegisterClassExA(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClassExA(&wc), 0) << "twice";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXA back{};
  back.cbSize = sizeof back;
  EXPECT_EQ(GetClassInfoExA(wc.hInstance, "StaticTestBadSize", &back), atom);
  EXPECT_TRUE(UnregisterClassA("StaticTestBadSize", wc.hInstance));
}

TEST_F(StaticColourTest, EveryStyleAndItsBrush) {
  enum Colour { Brush, Parent, Sys };
  const struct {
    DWORD style;
    const char* text;
    bool asks;
    Colour centre;  // at the middle of the control
    int sysColour;  // for Sys
  } cases[] = {
      {SS_LEFT, "a", true, Brush, 0},
      {SS_CENTER, "a", true, Brush, 0},
      {SS_RIGHT, "a", true, Brush, 0},
      {SS_SIMPLE, "a", true, Parent, 0},
      {SS_LEFTNOWORDWRAP, "a", true, Brush, 0},
      {SS_ICON, "", true, Brush, 0},
      {SS_BITMAP, "", true, Brush, 0},
      {SS_ENHMETAFILE, "", true, Brush, 0},
      {SS_BLACKRECT, "", true, Sys, COLOR_3DDKSHADOW},
      {SS_GRAYRECT, "", true, Sys, COLOR_3DSHADOW},
      {SS_WHITERECT, "", true, Sys, COLOR_3DHIGHLIGHT},
      {SS_BLACKFRAME, "", true, Parent, 0},
      {SS_GRAYFRAME, "", true, Parent, 0},
      {SS_WHITEFRAME, "", true, Parent, 0},
      {SS_ETCHEDFRAME, "", true, Parent, 0},
  };
  std::string seen;
  for (const auto& c : cases) {
    HWND s = Create(c.style, c.text);
    ASSERT_NE(s, nullptr);
    UpdateWindow(parent_);
    asks = 0;
    const COLORREF centre = PaintedAt(s, 30, 20);
    const COLORREF want = c.centre == Brush ? kBrushColour
                          : c.centre == Sys ? GetSysColor(c.sysColour)
                                            : GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(asks > 0, c.asks) << "style " << c.style;
    EXPECT_EQ(centre, want) << "style " << c.style;
    DestroyWindow(s);
  }
}

// The etched lines ask nothing of the parent and keep to a window two pixels thick (on Wine its
// client area is empty and the window a pixel longer at each end; ours keeps the length and
// draws the line in the client area).
TEST_F(StaticColourTest, EtchedLines) {
  for (DWORD style : {static_cast<DWORD>(SS_ETCHEDHORZ), static_cast<DWORD>(SS_ETCHEDVERT)}) {
    HWND s = Create(style);
    UpdateWindow(parent_);
    asks = 0;
    PaintedAt(s, 0, 0);
    RECT rc{};
    GetWindowRect(s, &rc);
    EXPECT_EQ(asks, 0) << style;
    const int thick = style == SS_ETCHEDHORZ ? rc.bottom - rc.top : rc.right - rc.left;
    EXPECT_EQ(thick, 2) << style;
    DestroyWindow(s);
  }
}

// A frame's one-pixel border in its system colour.
TEST_F(StaticColourTest, FramesDrawTheirBorder) {
  const struct {
    DWORD style;
    int sysColour;
  } cases[] = {
      {SS_BLACKFRAME, COLOR_3DDKSHADOW},
      {SS_GRAYFRAME, COLOR_3DSHADOW},
      {SS_WHITEFRAME, COLOR_3DHIGHLIGHT},
  };
  for (const auto& c : cases) {
    HWND s = Create(c.style);
    UpdateWindow(parent_);
    EXPECT_EQ(PaintedAt(s, 0, 20), GetSysColor(c.sysColour)) << c.style;
    EXPECT_EQ(PaintedAt(s, 59, 20), GetSysColor(c.sysColour)) << c.style;
    DestroyWindow(s);
  }
}

}  // namespace
