// The formatting rectangle and the margins: EM_GETRECT, EM_SETRECT, EM_SETRECTNP, EM_SETMARGINS,
// EM_GETMARGINS.
#include "EditFixture.h"

namespace {

RECT FormatRect(HWND e) {
  RECT r{-1, -1, -1, -1};
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

using EditRectTest = EditFixture;

// The default rectangle: the client area less the sunken edge's pixel and the margins, one line
// high for a single-line edit, as many whole lines as fit for a multi-line one.
TEST_F(EditRectTest, DefaultRectangleFollowsEdgeMarginsAndLines) {
  const int lh = LineHeight();
  const struct {
    DWORD style, ex;
    int width, height;
    int left, top, rightInset;  // rightInset: from the client's right edge
    int lines;                  // 0: the lines that fit in the client height
  } cases[] = {
      {0, 0, 120, 24, 3, 0, 3, 1},
      {0, WS_EX_CLIENTEDGE, 120, 24, 4, 1, 4, 1},
      {ES_MULTILINE, 0, 120, 40, 3, 0, 3, 0},
      {ES_MULTILINE, WS_EX_CLIENTEDGE, 120, 44, 4, 1, 4, 0},
  };
  for (const auto& c : cases) {
    HWND e = Create(c.style, c.ex, c.width, c.height);
    ASSERT_NE(e, nullptr);
    RECT client{};
    GetClientRect(e, &client);
    const int inner = client.bottom - 2 * c.top;
    const int lines = c.lines ? c.lines : inner / lh;
    const RECT r = FormatRect(e);
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style << " ex " << c.ex << ": " << Describe(r));
    EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(3, 3));
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right, client.right - c.rightInset);
    EXPECT_EQ(r.bottom, c.top + lines * lh);
    DestroyWindow(e);
  }
}

TEST_F(EditRectTest, NoFontNoMargins) {
  HWND e = Create(0, 0, 120, 24, false);
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), 0);
  EXPECT_EQ(FormatRect(e).left, 0);
}

// Margins set one side at a time, and EC_USEFONTINFO in lParam asks for the font's.
TEST_F(EditRectTest, MarginsSetAndReported) {
  HWND e = Create(0, WS_EX_CLIENTEDGE);
  RECT client{};
  GetClientRect(e, &client);
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(7, 9));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(7, 9));
  RECT r = FormatRect(e);
  EXPECT_EQ(r.left, 1 + 7);
  EXPECT_EQ(r.right, client.right - 1 - 9);
  SendMessageA(e, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(20, 2));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(7, 2));
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(EC_USEFONTINFO, EC_USEFONTINFO));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(3, 3));
  // A new font brings its own margins.
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(7, 9));
  SendMessageA(e, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(3, 3));
}

// A multi-line edit takes the rectangle it is given, less the margins, shortened to whole lines; resizing the
// control gives it the default again. A single-line edit keeps its own.
TEST_F(EditRectTest, SetRectOnMultiLineOnly) {
  const int lh = LineHeight();
  HWND multi = Create(ES_MULTILINE, 0, 120, 60);
  HWND single = Create(0, 0, 120, 24);
  const RECT before = FormatRect(single);
  for (UINT msg : {static_cast<UINT>(EM_SETRECT), static_cast<UINT>(EM_SETRECTNP)}) {
    RECT set{20, 5, 80, 5 + lh + lh / 2};
    SendMessageA(multi, msg, 0, reinterpret_cast<LPARAM>(&set));
    RECT r = FormatRect(multi);
    EXPECT_EQ(Describe(r), Describe(RECT{20 + 3, 5, 80 - 3, 5 + lh})) << msg << ": the margins stay inside";
    SendMessageA(single, msg, 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_EQ(Describe(FormatRect(single)), Describe(before)) << msg;
  }
  // Taller than the control: the rectangle ends at the client's bottom.
  RECT tall{0, 0, 100, 500};
  SendMessageA(multi, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&tall));
  RECT client{};
  GetClientRect(multi, &client);
  EXPECT_EQ(FormatRect(multi).bottom, client.bottom);
  // Deviation: a null rectangle restores the default, as documented; Wine's edit keeps the old one.
  SendMessageA(multi, EM_SETRECT, 0, 0);
  if (!RunningOnWine()) {
    EXPECT_EQ(Describe(FormatRect(multi)), Describe(RECT{3, 0, client.right - 3, (client.bottom / lh) * lh}));
  }
  SetWindowPos(multi, nullptr, 0, 0, 150, 60, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(multi, &client);
  EXPECT_EQ(Describe(FormatRect(multi)), Describe(RECT{3, 0, client.right - 3, (client.bottom / lh) * lh}));
}

}  // namespace
