// Lines and characters: EM_GETLINECOUNT, EM_LINEINDEX, EM_LINELENGTH, EM_LINEFROMCHAR,
// EM_GETLINE; the password character; EM_POSFROMCHAR and EM_CHARFROMPOS.
#include "EditFixture.h"

#include <cstring>
#include <string>

namespace {

using EditLinesTest = EditFixture;

std::string Line(HWND e, int line) {
  char buffer[32] = {};
  const WORD room = 20;
  std::memcpy(buffer, &room, sizeof room);
  const auto n = SendMessageA(e, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
  return std::string(buffer, static_cast<size_t>(n));
}

TEST_F(EditLinesTest, MultiLineTextByLine) {
  HWND e = Create(ES_MULTILINE | ES_AUTOVSCROLL, 0, 160, 80);
  SetWindowTextA(e, "one\r\ntwo words\r\n\r\nlast");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
  const struct {
    int line;
    LRESULT index, length;
    const char* text;
  } cases[] = {
      {0, 0, 3, "one"},
      {1, 5, 9, "two words"},
      {2, 16, 0, ""},
      {3, 18, 4, "last"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, c.line, 0), c.index) << c.line;
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, static_cast<WPARAM>(c.index), 0), c.length) << c.line;
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, static_cast<WPARAM>(c.index), 0), c.line) << c.line;
    EXPECT_EQ(Line(e, c.line), c.text) << c.line;
  }
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 4, 0), -1) << "past the last line";
  SendMessageA(e, EM_SETSEL, 7, 7);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1) << "-1: the caret's line";
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 5);
  SetWindowTextA(e, "");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1) << "an empty edit has one line";
}

TEST_F(EditLinesTest, SingleLineIsOneLine) {
  HWND e = Create(ES_AUTOHSCROLL);
  SetWindowTextA(e, "just this");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 4, 0), 0);
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 0, 0), 9);
  EXPECT_EQ(Line(e, 0), "just this");
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the first character shown";
}

// Nothing to scroll in one line of text: a multi-line edit says it scrolled none, a single-line
// one takes no scrolling or tab stops; EM_FMTLINES answers what it was asked.
TEST_F(EditLinesTest, ScrollingAndFormattingAnswers) {
  const struct {
    DWORD style;
    LRESULT scroll, lineScroll, tabStops, fmtLines;
  } cases[] = {
      {ES_MULTILINE, MAKELRESULT(0, TRUE), TRUE, TRUE, TRUE},
      {0, FALSE, FALSE, FALSE, TRUE},
  };
  for (const auto& c : cases) {
    HWND e = Create(c.style, 0, 160, 60);
    SetWindowTextA(e, "one line");
    // Deviation: a valid request answers TRUE in its high word, as documented, with the lines
    // scrolled (none) in the low one; Wine's multi-line edit answers 0 when it cannot scroll.
    if (!RunningOnWine() || !(c.style & ES_MULTILINE)) {
      EXPECT_EQ(SendMessageA(e, EM_SCROLL, SB_LINEDOWN, 0), c.scroll) << c.style;
    }
    EXPECT_EQ(SendMessageA(e, EM_LINESCROLL, 0, 1), c.lineScroll) << c.style;
    const int stops = 16;
    EXPECT_EQ(SendMessageA(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stops)), c.tabStops) << c.style;
    EXPECT_EQ(SendMessageA(e, EM_FMTLINES, TRUE, 0), c.fmtLines) << c.style;
    EXPECT_EQ(SendMessageA(e, EM_GETTHUMB, 0, 0), 0) << c.style;
    DestroyWindow(e);
  }
}

TEST_F(EditLinesTest, PasswordCharacter) {
  HWND e = Create(ES_PASSWORD);
  EXPECT_NE(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), 0);
  SendMessageA(e, EM_SETPASSWORDCHAR, '#', 0);
  EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), '#');
  SendMessageA(e, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), 0) << "0 shows the text";
  EXPECT_EQ(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD, 0);
  HWND plain = Create(0);
  EXPECT_EQ(SendMessageA(plain, EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(EditLinesTest, PositionsOfCharacters) {
  HWND e = Create(0, WS_EX_CLIENTEDGE, 160, 24);
  SetWindowTextA(e, "abc");
  RECT fr{};
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
  const LRESULT first = SendMessageA(e, EM_POSFROMCHAR, 0, 0);
  EXPECT_EQ(static_cast<short>(LOWORD(first)), fr.left);
  EXPECT_EQ(static_cast<short>(HIWORD(first)), fr.top);
  const LRESULT second = SendMessageA(e, EM_POSFROMCHAR, 1, 0);
  EXPECT_GT(static_cast<short>(LOWORD(second)), static_cast<short>(LOWORD(first)));
  EXPECT_EQ(LOWORD(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(second) + 1, HIWORD(second) + 2))), 1);
}

}  // namespace
