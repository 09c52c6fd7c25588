// Null and stale handles, negative and huge sizes, INT_MIN and INT_MAX coordinates, empty and
// overlong strings, handed to the entry points the program and its users call. Each call must
// fail the way the API documents it, or clamp the way Windows does, and never crash, hang or
// overflow (the native suite runs this under ASan and UBSan too).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestHost.h"

namespace {

class HostileArgumentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitCommonControls(); }
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "hostile", WS_POPUP | WS_VISIBLE, 10, 10, 120, 90, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(window_, nullptr);
    HWND gone = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(DestroyWindow(gone));
    stale_ = gone;
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  HWND child(const char* cls, DWORD style) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, window_, nullptr, nullptr,
                           nullptr);
  }

  HWND window_ = nullptr;
  HWND stale_ = nullptr;
};

// A memory DC on a 32 x 32 bitmap painted white.
struct Canvas32 {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas32() {
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
  }
  ~Canvas32() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
};

// Window functions given a window that is not there: a null handle or a destroyed window's.
TEST_F(HostileArgumentsTest, WindowFunctionsRefuseNullAndStaleHandles) {
  struct Case {
    const char* call;
    std::function<intptr_t(HWND)> run;
    intptr_t failed;                 // the documented failure value
    bool nullToo;                    // null means the same as a stale handle (not the desktop or the thread)
    bool invalidHandleError = true;  // GetLastError says ERROR_INVALID_WINDOW_HANDLE
  };
  const Case cases[] = {
      // The documentation names no error for these and the Windows build on Wine reports another
      // one (access denied, invalid handle, none), so only the failure itself is checked.
      {"DestroyWindow", [](HWND h) { return intptr_t{DestroyWindow(h)}; }, FALSE, true, false},
      {"ShowWindow", [](HWND h) { return intptr_t{ShowWindow(h, SW_SHOW)}; }, FALSE, true},
      {"GetWindowRect",
       [](HWND h) {
         RECT r;
         return intptr_t{GetWindowRect(h, &r)};
       },
       FALSE, true},
      {"GetClientRect",
       [](HWND h) {
         RECT r;
         return intptr_t{GetClientRect(h, &r)};
       },
       FALSE, true},
      {"SetWindowPos", [](HWND h) { return intptr_t{SetWindowPos(h, nullptr, 1, 1, 5, 5, SWP_NOZORDER)}; }, FALSE,
       true},
      {"MoveWindow", [](HWND h) { return intptr_t{MoveWindow(h, 1, 1, 5, 5, TRUE)}; }, FALSE, true},
      {"SetWindowTextA", [](HWND h) { return intptr_t{SetWindowTextA(h, "x")}; }, FALSE, true},
      {"GetWindowTextA",
       [](HWND h) {
         char b[8] = "junk";
         return intptr_t{GetWindowTextA(h, b, 8)};
       },
       0, false},
      {"GetWindowTextLengthA", [](HWND h) { return intptr_t{GetWindowTextLengthA(h)}; }, 0, true},
      {"SendMessageA", [](HWND h) { return static_cast<intptr_t>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0)); }, 0, true},
      {"PostMessageA", [](HWND h) { return intptr_t{PostMessageA(h, WM_NULL, 0, 0)}; }, FALSE, false},
      {"SetTimer", [](HWND h) { return static_cast<intptr_t>(SetTimer(h, 7, 10, nullptr)); }, 0, false, false},
      {"GetDlgItem", [](HWND h) { return reinterpret_cast<intptr_t>(GetDlgItem(h, 1)); }, 0, true, false},
      {"SetWindowLongA", [](HWND h) { return static_cast<intptr_t>(SetWindowLongA(h, GWL_STYLE, 0)); }, 0, true},
      {"GetWindowLongA", [](HWND h) { return static_cast<intptr_t>(GetWindowLongA(h, GWL_STYLE)); }, 0, true},
      {"GetSystemMenu", [](HWND h) { return reinterpret_cast<intptr_t>(GetSystemMenu(h, FALSE)); }, 0, true, false},
      {"EndDialog", [](HWND h) { return intptr_t{EndDialog(h, 1)}; }, FALSE, true},
      {"GetDC", [](HWND h) { return reinterpret_cast<intptr_t>(GetDC(h)); }, 0, false},
      {"SetFocus", [](HWND h) { return reinterpret_cast<intptr_t>(SetFocus(h)); }, 0, false},
      {"InvalidateRect", [](HWND h) { return intptr_t{InvalidateRect(h, nullptr, TRUE)}; }, FALSE, false},
  };
  for (const Case& c : cases) {
    for (HWND h : {stale_, static_cast<HWND>(nullptr)}) {
      if (!h && !c.nullToo) continue;
      SCOPED_TRACE(std::string(c.call) + (h ? " (destroyed window)" : " (null)"));
      SetLastError(0);
      EXPECT_EQ(c.run(h), c.failed);
      if (c.invalidHandleError) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
      }
    }
  }
  EXPECT_FALSE(IsWindow(stale_));
  EXPECT_FALSE(IsWindow(nullptr));
}

// Positions and sizes past what any screen has: sizes below zero become zero, and a window is
// never larger than the window manager's 16-bit range, wherever it is put.
TEST_F(HostileArgumentsTest, WindowSizesAreClampedAndNeverNegative) {
  struct Case {
    int x, y, cx, cy;
  };
  const Case cases[] = {
      {0, 0, -5, -1},
      {0, 0, INT_MIN, INT_MIN},
      {INT_MIN, INT_MIN, 20, 20},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-100000, 100000, 1 << 30, 1 << 30},
  };
  HWND c = child("STATIC", 0);
  for (HWND w : {window_, c}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << (w == c ? "child " : "popup ") << k.x << ", " << k.y << ", " << k.cx << " x "
                                      << k.cy);
      EXPECT_TRUE(MoveWindow(w, k.x, k.y, k.cx, k.cy, TRUE));
      RECT r{};
      ASSERT_TRUE(GetWindowRect(w, &r));
      const long long width = static_cast<long long>(r.right) - r.left,
                      height = static_cast<long long>(r.bottom) - r.top;
      EXPECT_GE(width, 0);
      EXPECT_GE(height, 0);
      EXPECT_LE(width, 32767);
      EXPECT_LE(height, 32767);
      if (k.cx <= 0) {
        EXPECT_EQ(width, 0);
      }
      RECT client{};
      ASSERT_TRUE(GetClientRect(w, &client));
      EXPECT_GE(client.right, 0);
      EXPECT_GE(client.bottom, 0);
      UpdateWindow(w);
    }
  }
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST_F(HostileArgumentsTest, EmptyAndOverlongTextsAreCopiedAsFarAsTheBufferGoes) {
  const std::string longText(100000, 'w');
  for (HWND w : {window_, child("BUTTON", BS_PUSHBUTTON), child("EDIT", ES_AUTOHSCROLL)}) {
    EXPECT_TRUE(SetWindowTextA(w, ""));
    EXPECT_EQ(GetWindowTextLengthA(w), 0);
    char small[10] = "junk";
    EXPECT_EQ(GetWindowTextA(w, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(SetWindowTextA(w, longText.c_str()));
    EXPECT_EQ(GetWindowTextLengthA(w), 100000);
    EXPECT_EQ(GetWindowTextA(w, small, sizeof small), 9);
    EXPECT_EQ(std::string(small), std::string(9, 'w'));
    EXPECT_EQ(GetWindowTextA(w, small, 1), 0);
    EXPECT_STREQ(small, "");
    UpdateWindow(w);
  }
}

// A new edit control takes 32,767 characters from the user; EM_LIMITTEXT 0 lifts that to the
// largest a single-line control has, and WM_SETTEXT is never cut to the limit.
TEST_F(HostileArgumentsTest, EditControlsLimitTypingAsWindowsDoes) {
  HWND edit = child("EDIT", ES_AUTOHSCROLL);
  // The documented default; the Windows build on Wine starts at 30,000 instead.
  if (!RunningOnWine()) {
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 32767);
  }
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  for (char c : std::string("12345")) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(GetWindowTextLengthA(edit), 3);
  const std::string longText(40000, '7');
  SetWindowTextA(edit, longText.c_str());
  EXPECT_EQ(GetWindowTextLengthA(edit), 40000);
  // Selections past either end are held to the text.
  for (const auto& [from, to] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN}, std::pair{-5, 50000}}) {
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_LE(start, 40000u);
    EXPECT_LE(end, 40000u);
    EXPECT_LE(start, end);
  }
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  UpdateWindow(edit);
}

// Ranges at the ends of int: positions are held to the range and paging, stepping and
// deltas never overflow past it.
TEST_F(HostileArgumentsTest, TrackbarAndProgressBarRangesAtTheEndsOfInt) {
  // The Windows build on Wine does not come back from a trackbar position of INT_MAX in this
  // range (Wine's own control), so this half is checked natively only.
  if (!RunningOnWine()) {
    HWND bar = child(TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS);
    SendMessageA(bar, TBM_SETTICFREQ, 1, 0);
    SendMessageA(bar, TBM_SETRANGEMIN, FALSE, INT_MIN);
    SendMessageA(bar, TBM_SETRANGEMAX, TRUE, INT_MAX);
    SendMessageA(bar, TBM_SETPAGESIZE, 0, INT_MAX);
    SendMessageA(bar, TBM_SETLINESIZE, 0, INT_MAX);
    for (LPARAM pos : {LPARAM{INT_MAX}, LPARAM{INT_MIN}, LPARAM{0}}) {
      SendMessageA(bar, TBM_SETPOS, TRUE, pos);
      EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), pos);
      for (WPARAM key : {VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_HOME, VK_END}) {
        SendMessageA(bar, WM_KEYDOWN, key, 0);
        const LRESULT now = SendMessageA(bar, TBM_GETPOS, 0, 0);
        EXPECT_GE(now, INT_MIN);
        EXPECT_LE(now, INT_MAX);
      }
      UpdateWindow(bar);
    }
  }

  HWND progress = child(PROGRESS_CLASSA, 0);
  SendMessageA(progress, PBM_SETRANGE32, static_cast<WPARAM>(INT_MIN), INT_MAX);
  SendMessageA(progress, PBM_SETSTEP, static_cast<WPARAM>(INT_MAX), 0);
  for (int pos : {INT_MAX, INT_MIN, 0}) {
    SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    EXPECT_EQ(static_cast<int>(SendMessageA(progress, PBM_GETPOS, 0, 0)), pos);
    SendMessageA(progress, PBM_DELTAPOS, static_cast<WPARAM>(INT_MAX), 0);
    SendMessageA(progress, PBM_DELTAPOS, static_cast<WPARAM>(INT_MIN), 0);
    SendMessageA(progress, PBM_STEPIT, 0, 0);
    UpdateWindow(progress);
  }
  // A range given backwards or empty does not divide by zero when painting.
  SendMessageA(progress, PBM_SETRANGE32, 5, 5);
  UpdateWindow(progress);
  SendMessageA(progress, PBM_SETRANGE32, static_cast<WPARAM>(INT_MAX), INT_MIN);
  UpdateWindow(progress);
}

// GDI objects that are gone, or were never made.
TEST_F(HostileArgumentsTest, GdiRefusesNullAndStaleObjects) {
  Canvas32 c;
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(brush));
  HDC goneDc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(goneDc));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(SelectObject(c.dc, brush), nullptr);
  EXPECT_EQ(SelectObject(c.dc, nullptr), nullptr);
  LOGBRUSH lb;
  EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), 0);
  EXPECT_FALSE(DeleteDC(goneDc));
  EXPECT_FALSE(Rectangle(goneDc, 0, 0, 5, 5));
  EXPECT_EQ(GetPixel(goneDc, 0, 0), CLR_INVALID);
  EXPECT_FALSE(BitBlt(c.dc, 0, 0, 5, 5, goneDc, 0, 0, SRCCOPY));
  EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(c.at(0, 0), RGB(255, 255, 255));
}

TEST_F(HostileArgumentsTest, BitmapsLargerThanMemoryAreRefused) {
  HDC screen = GetDC(nullptr);
  // Sizes no memory holds. (Negative ones are refused here too; the Windows build on Wine makes
  // bitmaps of them, and the documentation says nothing, so they are not part of this table.)
  for (const auto& [w, h] : {std::pair{INT_MAX, INT_MAX}, std::pair{1 << 20, 1 << 20}, std::pair{INT_MAX, 1}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    HBITMAP b = CreateCompatibleBitmap(screen, w, h);
    EXPECT_EQ(b, nullptr);
    if (b) DeleteObject(b);
    b = CreateBitmap(w, h, 1, 32, nullptr);
    EXPECT_EQ(b, nullptr);
    if (b) DeleteObject(b);
  }
  ReleaseDC(nullptr, screen);
}

// Drawing with coordinates and extents at the ends of int touches exactly what lies inside the
// target, and comes back at once.
TEST_F(HostileArgumentsTest, DrawingAtTheEndsOfIntPaintsWhatIsInsideAndNoMore) {
  struct Case {
    const char* call;
    std::function<void(HDC)> draw;
    bool coversInside;  // the whole 32 x 32 target ends up black
  };
#ifdef _WIN32
  // The Windows build on Wine does not come back from these (Wine's own GDI), so there is no
  // answer of Windows' to compare with; natively they must simply be safe.
  const std::vector<std::string> notOnWine = {"StretchBlt INT_MIN wide"};
#else
  const std::vector<std::string> notOnWine;
#endif
  const Case cases[] = {
      {"Rectangle over everything", [](HDC dc) { Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, true},
      {"Rectangle far away", [](HDC dc) { Rectangle(dc, INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX); }, false},
      {"Ellipse over everything", [](HDC dc) { Ellipse(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, false},
      {"RoundRect with INT_MIN corners", [](HDC dc) { RoundRect(dc, -4, -4, 40, 40, INT_MIN, INT_MIN); }, false},
      {"FillRect over everything",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       true},
      {"PatBlt INT_MIN wide", [](HDC dc) { PatBlt(dc, 16, 16, INT_MIN, INT_MIN, BLACKNESS); }, false},
      {"PatBlt from INT_MIN, INT_MAX wide", [](HDC dc) { PatBlt(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, BLACKNESS); },
       false},
      {"StretchBlt INT_MIN wide", [](HDC dc) { StretchBlt(dc, 16, 16, INT_MIN, INT_MIN, dc, 0, 0, 4, 4, SRCCOPY); },
       false},
      {"StretchBlt from INT_MAX sources",
       [](HDC dc) { StretchBlt(dc, 0, 0, 32, 32, dc, INT_MAX, INT_MIN, INT_MAX, INT_MAX, SRCCOPY); }, false},
      {"BitBlt INT_MAX wide", [](HDC dc) { BitBlt(dc, -5, -5, INT_MAX, INT_MAX, nullptr, 0, 0, BLACKNESS); }, true},
      {"MoveToEx/LineTo across",
       [](HDC dc) {
         MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
         LineTo(dc, INT_MAX, INT_MAX);
       },
       false},
      {"TextOutA far off", [](HDC dc) { TextOutA(dc, INT_MAX, INT_MIN, "text", 4); }, false},
      {"DrawTextA in an INT_MIN..INT_MAX box",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         DrawTextA(dc, "text", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
       },
       false},
      {"FrameRect around everything",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       false},
      {"InvertRect over everything twice",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         InvertRect(dc, &r);
         InvertRect(dc, &r);
       },
       false},
      {"DrawFocusRect around everything",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         DrawFocusRect(dc, &r);
       },
       false},
      {"DrawEdge around everything",
       [](HDC dc) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
       },
       false},
      {"viewport origin at INT_MAX",
       [](HDC dc) {
         SetViewportOrgEx(dc, INT_MAX, INT_MIN, nullptr);
         Rectangle(dc, INT_MAX, INT_MIN, 0, 0);
         SetViewportOrgEx(dc, 0, 0, nullptr);
       },
       false},
      {"SetPixel at INT_MIN", [](HDC dc) { SetPixel(dc, INT_MIN, INT_MAX, 0); }, false},
      {"text in fonts of INT_MIN and INT_MAX height",
       [](HDC dc) {
         for (int height : {INT_MIN, INT_MAX, 0, -1}) {
           HFONT font = CreateFontA(height, INT_MIN, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
           HGDIOBJ old = SelectObject(dc, font);
           TextOutA(dc, 0, 0, "Wg", 2);
           SIZE extent{};
           GetTextExtentPoint32A(dc, "Wg", 2, &extent);
           SelectObject(dc, old);
           DeleteObject(font);
         }
       },
       false},
  };
  for (const Case& k : cases) {
    if (std::find(notOnWine.begin(), notOnWine.end(), k.call) != notOnWine.end()) continue;
    SCOPED_TRACE(k.call);
    Canvas32 c;
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    k.draw(c.dc);
    if (k.coversInside) {
      EXPECT_EQ(c.at(0, 0), RGB(0, 0, 0));
      EXPECT_EQ(c.at(31, 31), RGB(0, 0, 0));
    }
    EXPECT_NE(GetPixel(c.dc, 5, 5), CLR_INVALID);
  }
  // Far away means nothing inside.
  Canvas32 c;
  Rectangle(c.dc, INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX);
  PatBlt(c.dc, INT_MIN, INT_MIN, 5, 5, BLACKNESS);
  EXPECT_EQ(c.at(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(c.at(31, 31), RGB(255, 255, 255));
}

// The rectangle helpers work in 32 bits and wrap around at the ends, never trapping.
TEST_F(HostileArgumentsTest, RectangleHelpersAtTheEndsOfInt) {
  RECT r{INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1};
  EXPECT_TRUE(OffsetRect(&r, 2, -2));
  EXPECT_EQ(r.left, INT_MIN);
  EXPECT_EQ(r.top, INT_MAX - 1);
  r = RECT{0, 0, 10, 10};
  EXPECT_TRUE(InflateRect(&r, INT_MAX, INT_MIN));
  EXPECT_EQ(r.left, -INT_MAX);
  EXPECT_EQ(r.right, static_cast<LONG>(static_cast<uint32_t>(10) + static_cast<uint32_t>(INT_MAX)));
  RECT a{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, b{0, 0, 5, 5}, out{};
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_TRUE(EqualRect(&out, &b));
  EXPECT_TRUE(UnionRect(&out, &a, &b));
  EXPECT_TRUE(EqualRect(&out, &a));
  EXPECT_FALSE(IsRectEmpty(&a));
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{INT_MAX, 0}));
}

}  // namespace
