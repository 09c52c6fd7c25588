// The edit and the button as windows, typed into and clicked as a user would, on the virtual
// clock; what they tell their parent is watched through its WM_COMMAND messages.
#include "ParentWindow.h"

#include <string>

namespace {

class EditTest : public ControlWindowTest {
 protected:
  HWND edit(DWORD style = 0, const char* text = "") {
    HWND ed = create("Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | style, RECT{10, 10, 110, 31}, text,
                     1008);
    SetFocus(ed);
    Win32rtPumpMessages();
    Parent().commands.clear();
    return ed;
  }
  static std::string Text(HWND ed) {
    char sz[128] = "";
    GetWindowTextA(ed, sz, sizeof sz);
    return sz;
  }
  static std::pair<int, int> Sel(HWND ed) {
    DWORD start = 0, end = 0;
    SendMessageA(ed, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  static int Changes() {
    int n = 0;
    for (const auto& c : Parent().commands)
      if (c.first == 1008 && c.second == EN_CHANGE) ++n;
    return n;
  }
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndEveryChangeIsReported) {
  HWND ed = edit();
  Win32rtInjectText("Varnel 1");
  Win32rtPumpMessages();
  EXPECT_EQ(Text(ed), "Varnel 1");
  EXPECT_EQ(Sel(ed), std::make_pair(8, 8));
  EXPECT_EQ(Changes(), 8);

  Press(VK_HOME);
  Press(VK_RIGHT);
  Win32rtInjectText("X");
  Win32rtPumpMessages();
  EXPECT_EQ(Text(ed), "VXarnel 1");
  Press(VK_BACK);
  Press(VK_DELETE);
  EXPECT_EQ(Text(ed), "Vrnel 1");
  Press(VK_END);
  Press(VK_DELETE);  // nothing after the caret: no change
  EXPECT_EQ(Text(ed), "Vrnel 1");
  EXPECT_EQ(Changes(), 11);
}

TEST_F(EditTest, ANumberEditRefusesTypedLettersButKeepsDigits) {
  HWND ed = edit(ES_NUMBER, "40");
  Press(VK_END);
  Win32rtInjectText("a5-b.0");
  Win32rtPumpMessages();
  EXPECT_EQ(Text(ed), "4050");
  EXPECT_EQ(Changes(), 2);
  // Only typing is filtered: text set by the program is kept as it is.
  SetWindowTextA(ed, "1x");
  EXPECT_EQ(Text(ed), "1x");
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingOrDeletingReplacesTheSelection) {
  struct Case {
    std::vector<UINT> keys;  // each pressed with Shift held
    std::pair<int, int> sel;
    UINT then;  // pressed without Shift
    const char* text;
  };
  const Case cases[] = {
      {{VK_LEFT, VK_LEFT}, {4, 6}, VK_BACK, "1234"},
      {{VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT}, {4, 6}, VK_DELETE, "1234"},
      {{VK_HOME}, {0, 6}, VK_DELETE, ""},
  };
  for (const Case& c : cases) {
    HWND ed = edit(0, "123456");
    SCOPED_TRACE(c.text);
    Press(VK_END);
    Win32rtInjectKey(VK_SHIFT, TRUE);
    for (UINT vk : c.keys) Press(vk);
    Win32rtInjectKey(VK_SHIFT, FALSE);
    Win32rtPumpMessages();
    EXPECT_EQ(Sel(ed), c.sel);
    Press(c.then);
    EXPECT_EQ(Text(ed), c.text);
    EXPECT_EQ(Sel(ed), std::make_pair(c.sel.first, c.sel.first));
    DestroyWindow(ed);
  }
}

// From the keyboard, a multi-line edit outside a dialog starts a line at Enter, keeps the
// caret's column going up and down, and selects across lines with Shift.
TEST_F(EditTest, AMultiLineEditTakesEnterAndSelectsAcrossLines) {
  HWND ed = create("Edit", ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP, RECT{10, 10, 150, 80}, "", 1008);
  SetFocus(ed);
  Win32rtPumpMessages();
  Win32rtInjectText("one");
  Press(VK_RETURN);
  Win32rtInjectText("second");
  Win32rtPumpMessages();
  EXPECT_EQ(Text(ed), "one\r\nsecond");
  Press(VK_UP);
  EXPECT_EQ(Sel(ed), std::make_pair(3, 3)) << "the end of the shorter line above";
  Win32rtInjectKey(VK_SHIFT, TRUE);
  Press(VK_DOWN);
  Win32rtInjectKey(VK_SHIFT, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(Sel(ed), std::make_pair(3, 8));
  Win32rtInjectKey(VK_CONTROL, TRUE);
  Press(VK_HOME);
  Win32rtInjectKey(VK_SHIFT, TRUE);
  Press(VK_END);
  Win32rtInjectKey(VK_SHIFT, FALSE);
  Win32rtInjectKey(VK_CONTROL, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(Sel(ed), std::make_pair(0, 11)) << "Ctrl+Shift+End from the start: all of it";
  Press(VK_DELETE);
  EXPECT_EQ(Text(ed), "");
}

TEST_F(EditTest, CopyAndPasteGoThroughTheClipboard) {
  HWND from = edit(0, "250");
  SendMessageA(from, EM_SETSEL, 0, -1);
  Chord(VK_CONTROL, 'C');
  HWND to = create("Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | ES_NUMBER, RECT{10, 40, 110, 61}, "1", 1012);
  SetFocus(to);
  Win32rtPumpMessages();
  Press(VK_END);
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(Text(to), "1250");

  // Cut takes the selection away and a paste gives it back.
  SendMessageA(to, EM_SETSEL, 1, 3);
  SendMessageA(to, WM_CUT, 0, 0);
  EXPECT_EQ(Text(to), "10");
  SendMessageA(to, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(to), "1250");
  EXPECT_EQ(Text(from), "250");
}

// One level of undo: a run of typing is one step, a second undo takes the first one back,
// and text the program sets cannot be undone.
TEST_F(EditTest, UndoTakesBackTheLastChangeAndASecondUndoRedoesIt) {
  HWND ed = edit(0, "40");
  EXPECT_FALSE(SendMessageA(ed, EM_CANUNDO, 0, 0)) << "WM_SETTEXT left something to undo";
  Press(VK_END);
  Win32rtInjectText("123");
  Win32rtPumpMessages();
  ASSERT_TRUE(SendMessageA(ed, EM_CANUNDO, 0, 0));
  Chord(VK_CONTROL, 'Z');
  EXPECT_EQ(Text(ed), "40") << "the typed run was not one step";
  SendMessageA(ed, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(ed), "40123");
  // A caret move ends the run; the next typing is a step of its own.
  Press(VK_HOME);
  Win32rtInjectText("9");
  Win32rtPumpMessages();
  SendMessageA(ed, WM_UNDO, 0, 0);
  EXPECT_EQ(Text(ed), "40123");
  // Paste, Delete and Backspace runs are steps too.
  SendMessageA(ed, EM_SETSEL, 0, 2);
  SendMessageA(ed, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(ed), "123");
  SendMessageA(ed, EM_UNDO, 0, 0);
  // Deviation: Wine carries the "9" undone before into the Delete's step, so undoing the Delete
  // (and later the Backspaces) gives "940123", selected (0, 3); each of our steps undoes itself.
  if (!RunningOnWine()) {
    EXPECT_EQ(Text(ed), "40123");
    EXPECT_EQ(Sel(ed), std::make_pair(0, 2)) << "the selection did not come back with the text";
  }
  Press(VK_END);
  Press(VK_BACK);
  Press(VK_BACK);
  SendMessageA(ed, EM_UNDO, 0, 0);
  if (!RunningOnWine()) {
    EXPECT_EQ(Text(ed), "40123");
  }
  // What cannot be undone: the program's own text, and a replacement it marks so.
  SendMessageA(ed, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
  EXPECT_FALSE(SendMessageA(ed, EM_CANUNDO, 0, 0));
  SendMessageA(ed, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("y"));
  EXPECT_TRUE(SendMessageA(ed, EM_CANUNDO, 0, 0));
  SendMessageA(ed, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageA(ed, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageA(ed, EM_UNDO, 0, 0)) << "a single-line edit always answers TRUE";
  SetWindowTextA(ed, "5");
  EXPECT_FALSE(SendMessageA(ed, EM_CANUNDO, 0, 0));
  // A read-only edit undoes nothing.
  Press(VK_END);
  Win32rtInjectText("6");
  Win32rtPumpMessages();
  SendMessageA(ed, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(SendMessageA(ed, EM_CANUNDO, 0, 0)) << "the step is kept, only not undone";
  EXPECT_TRUE(SendMessageA(ed, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(ed), "56");
}

class ButtonTest : public ControlWindowTest {
 protected:
  static int Clicks(int id) {
    int n = 0;
    for (const auto& c : Parent().commands)
      if (c.first == id && c.second == BN_CLICKED) ++n;
    return n;
  }
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseOnTheButtonByMouseOrSpace) {
  HWND btn = create("Button", BS_PUSHBUTTON | WS_TABSTOP, RECT{20, 20, 95, 41}, "Freeze", 1014);
  MoveTo(btn, 10, 10);
  Button(true);
  EXPECT_EQ(Clicks(1014), 0) << "nothing until the release";
  EXPECT_NE(SendMessageA(btn, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  Button(false);
  EXPECT_EQ(Clicks(1014), 1);
  EXPECT_EQ(GetFocus(), btn) << "a click takes the focus";

  // Released elsewhere: no click.
  Button(true);
  MoveTo(btn, 200, 10);
  EXPECT_EQ(SendMessageA(btn, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "pressed look goes with the pointer";
  Button(false);
  EXPECT_EQ(Clicks(1014), 1);

  // Let go outside with no move in between (as a message sender may): still no click.
  SendMessageA(btn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(btn, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
  EXPECT_EQ(Clicks(1014), 1);

  // Space clicks on its release.
  Win32rtInjectKey(VK_SPACE, TRUE);
  Win32rtPumpMessages();
  EXPECT_EQ(Clicks(1014), 1);
  Win32rtInjectKey(VK_SPACE, FALSE);
  Win32rtPumpMessages();
  EXPECT_EQ(Clicks(1014), 2);

  // A disabled button is deaf to both.
  EnableWindow(btn, FALSE);
  MoveTo(btn, 10, 10);
  Button(true);
  Button(false);
  Press(VK_SPACE);
  EXPECT_EQ(Clicks(1014), 2);
}

}  // namespace
