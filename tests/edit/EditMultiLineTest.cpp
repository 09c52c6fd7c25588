// A multi-line edit's lines: word wrap, the line messages on wrapped text, positions, vertical
// scrolling, the caret keys across lines, Enter, and what fits without ES_AUTOVSCROLL.
#include "EditFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class EditMultiLineTest : public EditFixture {
 protected:
  int Width(const std::string& s) const {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    return size.cx;
  }

  // A multi-line edit whose formatting rectangle is `room` pixels wide.
  HWND CreateWithRoom(DWORD style, int room, int height = 80) {
    HWND probe = Create(ES_MULTILINE | style, 0, 200, height);
    RECT fr{};
    SendMessageA(probe, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
    const int frame = 200 - (fr.right - fr.left);
    DestroyWindow(probe);
    return Create(ES_MULTILINE | style, 0, room + frame, height);
  }

  static std::vector<LRESULT> LineStarts(HWND e) {
    std::vector<LRESULT> starts;
    const auto n = SendMessageA(e, EM_GETLINECOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) starts.push_back(SendMessageA(e, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
    return starts;
  }

  static DWORD Caret(HWND e) {
    DWORD start = 0, end = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }

  static void Key(HWND e, WPARAM vk) { SendMessageA(e, WM_KEYDOWN, vk, 0); }

  static std::string Text(HWND e) {
    char buffer[128] = {};
    GetWindowTextA(e, buffer, sizeof buffer);
    return buffer;
  }

  static RECT FormatRect(HWND e) {
    RECT fr{};
    SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
    return fr;
  }
};

TEST_F(EditMultiLineTest, WrapsAtWordsWhenNotScrollingSideways) {
  const struct {
    const char* text;
    std::string roomFor;  // what just fits on a line
    DWORD style;
    std::vector<LRESULT> starts;
  } cases[] = {
      // The word that does not fit goes down whole; the space before it stays up.
      {"alpha beta gamma", "alpha beta ga", 0, {0, 11}},
      // A line breaks before the last character that fits, so a word that ends just at the
      // edge goes down as well, as with the stock edit.
      {"alpha beta gamma", "alpha beta ", 0, {0, 6, 11}},
      // Spaces do not start a line while a word is there to start it.
      {"one two   three", "one two", 0, {0, 4, 10}},
      // A word longer than a line is cut one character short of what fits.
      {"abcdefghijabcdefghijab", "abcdefghij", 0, {0, 9, 18}},
      // A hard break ends a line whatever fits.
      {"ab\r\ncd ef gh", "cd ef gh", 0, {0, 4}},
      {"alpha beta gamma", "alpha beta ", ES_AUTOHSCROLL, {0}},
      {"alpha beta gamma", "alpha beta ", WS_HSCROLL, {0}},
  };
  for (const auto& c : cases) {
    HWND e = CreateWithRoom(c.style, Width(c.roomFor) + 1);
    SetWindowTextA(e, c.text);
    EXPECT_EQ(LineStarts(e), c.starts) << c.text << " style " << std::hex << c.style;
    DestroyWindow(e);
  }
}

TEST_F(EditMultiLineTest, LineMessagesOnWrappedText) {
  // "alpha beta gamma " | "delta epsilon"
  HWND e = CreateWithRoom(0, Width("alpha beta gamma de") + 1);
  SetWindowTextA(e, "alpha beta gamma delta epsilon");
  ASSERT_EQ(LineStarts(e), (std::vector<LRESULT>{0, 17}));
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 3, 0), 17) << "the trailing space is the line's";
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 17, 0), 13);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 16, 0), 0);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 17, 0), 1) << "a soft break's index starts the next line";
  char buffer[32] = {};
  const WORD room = 30;
  std::memcpy(buffer, &room, sizeof room);
  const auto n = SendMessageA(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer));
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), "delta epsilon");

  const RECT fr = FormatRect(e);
  const LRESULT second = SendMessageA(e, EM_POSFROMCHAR, 17, 0);
  EXPECT_EQ(static_cast<short>(LOWORD(second)), fr.left);
  EXPECT_EQ(static_cast<short>(HIWORD(second)), fr.top + LineHeight());

  // End goes to the end of the wrapped line (the next line's first index), and Down from there
  // keeps to that far right.
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 0);
  Key(e, VK_END);
  EXPECT_EQ(Caret(e), 17u);
  Key(e, VK_DOWN);
  EXPECT_EQ(Caret(e), 30u);
  SendMessageA(e, EM_SETSEL, 20, 20);
  Key(e, VK_HOME);
  EXPECT_EQ(Caret(e), 17u);
}

TEST_F(EditMultiLineTest, PositionsAndPointsOnLines) {
  HWND e = Create(ES_MULTILINE | ES_AUTOHSCROLL, 0, 100, 80);
  SetWindowTextA(e, "one two\r\nthree\r\n\r\nx");
  const RECT fr = FormatRect(e);
  const int lh = LineHeight();
  const struct {
    WPARAM index;
    int line;
  } starts[] = {{0, 0}, {9, 1}, {16, 2}, {18, 3}};
  for (const auto& c : starts) {
    const LRESULT pos = SendMessageA(e, EM_POSFROMCHAR, c.index, 0);
    EXPECT_EQ(static_cast<short>(LOWORD(pos)), fr.left) << c.index;
    EXPECT_EQ(static_cast<short>(HIWORD(pos)), fr.top + c.line * lh) << c.index;
  }
  // A line's CR lies just beyond its last character.
  const LRESULT cr = SendMessageA(e, EM_POSFROMCHAR, 7, 0);
  EXPECT_EQ(static_cast<short>(LOWORD(cr)), fr.left + Width("one two"));
  EXPECT_EQ(static_cast<short>(HIWORD(cr)), fr.top);
  EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 19, 0), -1) << "past the last character";

  const struct {
    int x, y;
    LRESULT answer;
  } points[] = {
      {fr.left + 1, fr.top + 1, MAKELONG(0, 0)},
      {fr.right - 2, fr.top + 1, MAKELONG(7, 0)},  // beyond the end: the line's end
      {fr.left + 1, fr.top + lh + 1, MAKELONG(9, 1)},
      {fr.right - 2, fr.top + 2 * lh + 1, MAKELONG(16, 2)},  // an empty line
      {fr.left + 1, fr.top + 5 * lh + 1, MAKELONG(18, 3)},   // below the text: its last line
      {150, fr.top + 1, -1},                                 // outside the control
      {fr.left + 1, -3, -1},
  };
  for (const auto& p : points) {
    EXPECT_EQ(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y)), p.answer) << p.x << "," << p.y;
  }
}

TEST_F(EditMultiLineTest, LineLengthOfTheSelection) {
  HWND e = Create(ES_MULTILINE | ES_AUTOHSCROLL, 0, 160, 80);
  SetWindowTextA(e, "one two\r\nthree four\r\nfive");
  const struct {
    int anchor, caret;
    LRESULT unselected;
  } cases[] = {
      {12, 12, 10},                    // no selection: the caret's line
      {12, 14, 8},                     // within a line: the rest of it
      {2, 11, 2 + 8}, {2, 22, 2 + 3},  // across three lines: only the first's start and the last's end count
      {11, 2, 2 + 8},                  // either way round
  };
  for (const auto& c : cases) {
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
    // Deviation: the unselected characters whichever end the caret is at, as documented; Wine
    // counts from the wrong ends of a selection made backwards.
    if (RunningOnWine() && c.anchor > c.caret) continue;
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), c.unselected) << c.anchor << ".." << c.caret;
  }
}

class EditScrollTest : public EditMultiLineTest {
 protected:
  void SetUp() override {
    EditMultiLineTest::SetUp();
    // Ten lines of one character, three shown.
    edit_ = Create(ES_MULTILINE | ES_AUTOVSCROLL, 0, 100, 3 * LineHeight() + 2);
    SetWindowTextA(edit_, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  }
  LRESULT First() const { return SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0); }
  HWND edit_ = nullptr;
};

TEST_F(EditScrollTest, LineScrollStopsAtTheLastPage) {
  const struct {
    int lines;
    LRESULT first;
  } cases[] = {{2, 2}, {100, 7}, {-1, 6}, {-100, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageA(edit_, EM_LINESCROLL, 0, c.lines), TRUE);
    EXPECT_EQ(First(), c.first) << c.lines;
  }
  SendMessageA(edit_, EM_LINESCROLL, 0, 4);
  const LRESULT pos = SendMessageA(edit_, EM_POSFROMCHAR, 0, 0);
  EXPECT_EQ(static_cast<short>(HIWORD(pos)), FormatRect(edit_).top - 4 * LineHeight()) << "scrolled out above";
}

TEST_F(EditScrollTest, ScrollByLinesAndPages) {
  const struct {
    WPARAM code;
    short scrolled;
    LRESULT first;
  } cases[] = {
      {SB_LINEDOWN, 1, 1}, {SB_PAGEDOWN, 3, 4}, {SB_PAGEDOWN, 3, 7},
      {SB_LINEUP, -1, 6},  {SB_PAGEUP, -3, 3},  {SB_PAGEUP, -3, 0},
  };
  for (const auto& c : cases) {
    const LRESULT answer = SendMessageA(edit_, EM_SCROLL, c.code, 0);
    EXPECT_EQ(static_cast<short>(LOWORD(answer)), c.scrolled) << c.code;
    EXPECT_EQ(HIWORD(answer), TRUE) << c.code;
    EXPECT_EQ(First(), c.first) << c.code;
  }
  EXPECT_EQ(SendMessageA(edit_, EM_SCROLL, SB_TOP, 0), FALSE) << "not one of the four";
}

TEST_F(EditScrollTest, CaretKeysScrollTheCaretIntoView) {
  SetFocus(edit_);
  const struct {
    WPARAM vk;
    DWORD caret;
    LRESULT first;
  } steps[] = {
      {VK_DOWN, 3, 0}, {VK_DOWN, 6, 0},  {VK_DOWN, 9, 1},   {VK_DOWN, 12, 2},
      {VK_END, 13, 2}, {VK_NEXT, 22, 5}, {VK_PRIOR, 13, 4}, {VK_UP, 10, 3},
  };
  for (const auto& s : steps) {
    Key(edit_, s.vk);
    EXPECT_EQ(Caret(edit_), s.caret) << s.vk;
    EXPECT_EQ(First(), s.first) << s.vk;
  }
  SendMessageA(edit_, EM_SETSEL, 27, 27);
  SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(First(), 7);
}

TEST_F(EditMultiLineTest, CaretCrossesLines) {
  HWND e = Create(ES_MULTILINE | ES_AUTOVSCROLL, 0, 100, 80);
  SetFocus(e);
  SetWindowTextA(e, "abcdef\r\nab\r\nabcdefgh");
  SendMessageA(e, EM_SETSEL, 5, 5);
  const struct {
    WPARAM vk;
    DWORD caret;
  } steps[] = {
      {VK_DOWN, 10},  // a shorter line: its end
      {VK_DOWN, 14},  // from there, not from where the caret was before
      {VK_HOME, 12}, {VK_END, 20}, {VK_UP, 10},   {VK_UP, 2}, {VK_UP, 2},  // the first line: nowhere higher
      {VK_RIGHT, 3}, {VK_END, 6},  {VK_RIGHT, 8},                          // a CR LF is one step
      {VK_LEFT, 6},
  };
  for (const auto& s : steps) {
    Key(e, s.vk);
    EXPECT_EQ(Caret(e), s.caret) << s.vk;
  }
  // Backspace and Delete take a whole CR LF.
  SendMessageA(e, EM_SETSEL, 8, 8);
  SendMessageA(e, WM_CHAR, '\b', 0);
  EXPECT_EQ(Text(e), "abcdefab\r\nabcdefgh");
  SendMessageA(e, EM_SETSEL, 8, 8);
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "abcdefababcdefgh");
}

TEST_F(EditMultiLineTest, MouseSelectsAcrossLines) {
  HWND e = Create(ES_MULTILINE | ES_AUTOHSCROLL, 0, 120, 80);
  SetWindowTextA(e, "first\r\nsecond\r\nthird");
  const RECT fr = FormatRect(e);
  const int lh = LineHeight();
  SendMessageA(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fr.left + 1, fr.top + 2 * lh + 2));
  SendMessageA(e, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(fr.left + Width("fi"), fr.top + 2));
  SendMessageA(e, WM_LBUTTONUP, 0, MAKELPARAM(fr.left + Width("fi"), fr.top + 2));
  DWORD start = 0, end = 0;
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 15u);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0) << "where the selection starts";
}

TEST_F(EditMultiLineTest, EnterAndWhatFits) {
  const int lh = LineHeight();
  const struct {
    DWORD style;
    const char* text;
    int at;
    const char* typed;
    const char* result;
  } cases[] = {
      // Outside a dialog Enter always starts a line; Ctrl+Enter (a line feed) does too.
      {ES_MULTILINE | ES_AUTOVSCROLL, "ab", 1, "\r", "a\r\nb"},
      {ES_MULTILINE | ES_AUTOVSCROLL, "ab", 1, "\n", "a\r\nb"},
      {ES_AUTOHSCROLL, "ab", 1, "\r\n", "ab"},
      // Without ES_AUTOVSCROLL no more lines than are shown, but the last one takes characters.
      {ES_MULTILINE | ES_WANTRETURN, "a\r\nb\r\nc", 7, "\rx", "a\r\nb\r\ncx"},
      {ES_MULTILINE | ES_WANTRETURN, "a\r\nb\r\nc", 1, "\r", "a\r\nb\r\nc"},
      {ES_MULTILINE | ES_AUTOVSCROLL, "a\r\nb\r\nc", 7, "\r", "a\r\nb\r\nc\r\n"},
  };
  for (const auto& c : cases) {
    HWND e = Create(c.style, 0, 100, 3 * lh + 2);
    SetWindowTextA(e, c.text);
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(c.at), c.at);
    for (const char* t = c.typed; *t; ++t) SendMessageA(e, WM_CHAR, static_cast<WPARAM>(*t), 0);
    EXPECT_EQ(Text(e), c.result) << c.text << " + " << c.typed;
    DestroyWindow(e);
  }
  // A wrapping edit one line high takes no word that would wrap.
  HWND e = CreateWithRoom(0, Width("abc def ghi") + 1, lh + 2);
  SetWindowTextA(e, "");
  for (const char* t = "abc def ghi jkl"; *t; ++t) SendMessageA(e, WM_CHAR, static_cast<WPARAM>(*t), 0);
  EXPECT_EQ(Text(e), "abc def ghi");
}

}  // namespace

namespace {

using EditAlignmentTest = EditFixture;

// ES_CENTER and ES_RIGHT move the text within the formatting rectangle.
TEST_F(EditAlignmentTest, TextSitsWhereItsAlignmentPutsIt) {
  const struct {
    DWORD style;
    int spareShare;  // of the spare width before the text: 0, half (1) or all (2)
  } cases[] = {{ES_LEFT, 0}, {ES_CENTER, 1}, {ES_RIGHT, 2}};
  for (const auto& c : cases) {
    HWND e = Create(c.style, WS_EX_CLIENTEDGE, 120, 20);
    SetWindowTextA(e, "Right");
    RECT fr{};
    SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
    const LRESULT first = SendMessageA(e, EM_POSFROMCHAR, 0, 0);
    const LRESULT last = SendMessageA(e, EM_POSFROMCHAR, 4, 0);
    const int textWidth = static_cast<short>(LOWORD(last)) - static_cast<short>(LOWORD(first));
    EXPECT_GT(textWidth, 0);
    // The whole width of "Right" is its last character's position plus that character.
    HDC dc = GetDC(e);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE whole{};
    GetTextExtentPoint32A(dc, "Right", 5, &whole);
    SelectObject(dc, old);
    ReleaseDC(e, dc);
    const int spare = static_cast<int>(fr.right - fr.left) - whole.cx;
    const int expected = fr.left + (c.spareShare == 0 ? 0 : c.spareShare == 1 ? spare / 2 : spare);
    EXPECT_EQ(static_cast<short>(LOWORD(first)), expected) << "style " << c.style;
    DestroyWindow(e);
  }
}

// A single-line edit scrolls by whole characters: a caret past the right edge comes to two
// thirds of the width, as far as the text goes; one past the left edge to a third.
TEST_F(EditAlignmentTest, ScrollingKeepsTheCaretInView) {
  HWND e = Create(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 120, 20);
  SetWindowTextA(e, std::string(64, 'a').c_str());  // 18 characters show
  const struct {
    int caret;
    LRESULT first;
  } steps[] = {{18, 0}, {19, 7}, {40, 28}, {60, 46}, {64, 46}, {40, 34}, {10, 4}, {0, 0}};
  for (const auto& s : steps) {
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(s.caret), s.caret);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), s.first) << "caret " << s.caret;
  }
}

}  // namespace
