// Dialogs from templates: keyboard navigation, default button, Escape, modal loops.
#include "UserTestSupport.h"
#include "TemplateBuilder.h"

#include <cstring>

namespace {

// Creates dialogs from templates built in memory and checks where the focus goes, which commands
// arrive and where windows are placed. Most tests create a template with RecordCommands as the
// dialog procedure, send keys through press() and then read the focus or g_commands, which SetUp()
// empties. DialogBoxIndirectParamA returns only when its dialog has ended, so the modal tests
// install an idle procedure beforehand to supply the Escape key, and remove it afterwards.
// RunningOnWine() selects the expectation where Wine behaves differently.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
enum { kEditId = 100, kFirstId = 101, kSecondId = 102, kLabelId = 103, kHiddenId = 104 };

// Ids of the clicked controls in order of arrival. It is global because the dialog procedure is a
// plain function, so it outlives each test and has to be cleared.
std::vector<WORD> g_commands;
INT_PTR CALLBACK RecordCommands(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  // BN_CLICKED is 0, which the commands for Enter and Escape carry in the high word too; an edit's
  // notifications have other codes and stay out of the list. Nothing here ends the dialog, so a
  // test can go on after IDOK or IDCANCEL.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    g_commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  (void)dlg;
  // TRUE for WM_INITDIALOG lets the dialog manager place the first focus; FALSE for the rest
  // leaves them to the default dialog handling.
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// The order of the controls is the tab order, and each WS_GROUP starts a new arrow-key group: the
// label alone, First with Second, then OK with Cancel. Moving a control or its flags changes what
// the navigation tests expect.
TemplateBuilder NavigationTemplate() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 100, "Keys");
  t.control(kEdit, "", kEditId, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12)
      .control(kStatic, "Label", kLabelId, SS_LEFT | WS_GROUP, 5, 20, 40, 8)
      .control(kButton, "First", kFirstId, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 5, 30, 50, 14)
      .control(kButton, "Second", kSecondId, BS_PUSHBUTTON | WS_TABSTOP, 60, 30, 50, 14)
      .control(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 5, 60, 50, 14)
      .control(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 60, 50, 14);
  return t;
}

class UserDialogTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    g_commands.clear();
  }
  // Shift goes down before the key and up after it, and the messages are pumped before returning,
  // so callers can check the focus straight away.
  void press(UINT vk, bool shift = false) {
    if (shift) Win32rtInjectKey(VK_SHIFT, TRUE);
    Win32rtInjectKey(vk, TRUE);
    Win32rtInjectKey(vk, FALSE);
    if (shift) Win32rtInjectKey(VK_SHIFT, FALSE);
    Win32rtPumpMessages();
  }
};

TEST_F(UserDialogTest, TabVisitsTabStopsInOrderAndWrapsBothWays) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  Win32rtPumpMessages();
  // WM_INITDIALOG returned TRUE: the first tab stop has the focus.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kEditId));
  // The label is passed over because it lacks WS_TABSTOP; after Cancel the walk wraps to the edit
  // and stops on First, where the backward walk begins.
  const int forward[] = {kFirstId, kSecondId, IDOK, IDCANCEL, kEditId, kFirstId};
  for (int id : forward) {
    press(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  const int backward[] = {kEditId, IDCANCEL, IDOK};
  for (int id : backward) {
    press(VK_TAB, true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  // Hidden and disabled controls are skipped.
  EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
  ShowWindow(GetDlgItem(dlg, kEditId), SW_HIDE);
  // The focus is on OK here. Cancel is disabled, the edit hidden and the label no tab stop, so Tab
  // goes on to First.
  press(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kFirstId);
}

TEST_F(UserDialogTest, ArrowsMoveWithinTheGroupOnly) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  SetFocus(GetDlgItem(dlg, kFirstId));
  // With two buttons in the group, every arrow leads to the other one: Down from Second wraps to
  // First, and Up from First wraps back to Second instead of reaching the label.
  const struct {
    UINT key;
    int expected;
  } steps[] = {{VK_RIGHT, kSecondId}, {VK_DOWN, kFirstId}, {VK_UP, kSecondId}, {VK_LEFT, kFirstId}};
  for (const auto& s : steps) {
    press(s.key);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.expected);
  }
  // The controls form a ring: the edit, first and without WS_GROUP, closes the last group.
  const struct {
    int from;
    BOOL previous;
    int expected;
  } group[] = {{IDOK, FALSE, IDCANCEL}, {IDCANCEL, FALSE, kEditId}, {kEditId, FALSE, IDOK},
               {IDOK, TRUE, kEditId},   {kEditId, TRUE, IDCANCEL},  {kSecondId, FALSE, kFirstId}};
  for (const auto& g : group) {
    SCOPED_TRACE(g.from);
    // This asks for the neighbour without moving the focus. After the edit comes the label, whose
    // WS_GROUP starts another group, so the search goes back to OK.
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, g.from), g.previous)), g.expected);
  }
}

TEST_F(UserDialogTest, EnterPressesTheDefaultOrFocusedButtonAndEscapeCancels) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  // The low word is the default button's id, taken from the template's BS_DEFPUSHBUTTON;
  // DC_HASDEFID in the high word says there is one.
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  press(VK_RETURN);  // focus on the edit: the default button
  // TRUE as the last argument means that wParam is a window handle, not a direction.
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, kSecondId)), TRUE);
  press(VK_RETURN);  // the dialog moved the focus to a push button: that button
  SetFocus(GetDlgItem(dlg, kFirstId));
  press(VK_RETURN);  // SetFocus alone does not make a button the default
  press(VK_ESCAPE);
  SendMessageA(dlg, DM_SETDEFID, kFirstId, 0);
  // The focus has to leave the buttons, so that Enter goes to the default just set.
  SetFocus(GetDlgItem(dlg, kEditId));
  press(VK_RETURN);
  // One entry per key press, in order. The third is IDOK although First had the focus and Second
  // was pressed last.
  EXPECT_EQ(g_commands, (std::vector<WORD>{IDOK, kSecondId, IDOK, IDCANCEL, kFirstId}));
}

TEST_F(UserDialogTest, DialogUnitsComeFromTheDialogFont) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  // Four units across and eight down are one base unit each way, so the mapped rectangle holds the
  // font's base units in pixels.
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dlg, &units));
  EXPECT_GT(units.right, 0);
  EXPECT_GT(units.bottom, 0);
  RECT client;
  GetClientRect(dlg, &client);
  // MulDiv rounds to nearest: with base units of 6 by 13, the client area is 200 * 6 / 4 = 300
  // wide and 100 * 13 / 8 = 162.5, so 163, high.
  EXPECT_EQ(client.right, MulDiv(200, units.right, 4));
  EXPECT_EQ(client.bottom, MulDiv(100, units.bottom, 8));
  RECT ok;
  GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
  // The RECT is passed as two points and turned from screen to client coordinates, which is what
  // the template's positions refer to.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&ok), 2);
  EXPECT_EQ(ok.left, MulDiv(5, units.right, 4));
  EXPECT_EQ(ok.top, MulDiv(60, units.bottom, 8));
  EXPECT_EQ(SendMessageA(dlg, WM_GETFONT, 0, 0), SendMessageA(GetDlgItem(dlg, IDOK), WM_GETFONT, 0, 0));
  SetLastError(0);
  HWND plain = topLevel();
  EXPECT_FALSE(MapDialogRect(plain, &units));
  if (!RunningOnWine()) {  // Deviation: Wine fails without a reason; we say the window is no dialog.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WINDOW_NOT_DIALOG));
  }
}

// The template's x, y place the dialog's client area, in dialog units from the owner's client
// origin; the frame lies outside it, so the window starts up and to the left of that point.
TEST_F(UserDialogTest, TemplatePositionIsWhereTheClientAreaStarts) {
  // The owner stands away from the screen's origin, so a dialog placed relative to the screen
  // would not pass.
  HWND owner = topLevel(120, 90, 400, 300);
  const struct {
    DWORD style;
    short x, y;
  } cases[] = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0, 0},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 10, 20},
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 7, 5},
      {WS_POPUP | WS_BORDER | WS_VISIBLE, 3, 4},
  };
  for (const auto& c : cases) {
    TemplateBuilder t(c.style, 100, 50, "Placed");
    t.position(c.x, c.y);
    HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), owner, RecordCommands, 0);
    ASSERT_NE(dlg, nullptr);
    // Only left and top matter: with base units of 6 by 13, (10, 20) becomes (15, 33), which is
    // then offset by the owner's client origin.
    RECT units{c.x, c.y, 0, 0};
    ASSERT_TRUE(MapDialogRect(dlg, &units));
    POINT expected{units.left, units.top};
    ClientToScreen(owner, &expected);
    POINT client{0, 0};
    ClientToScreen(dlg, &client);
    EXPECT_EQ(client.x, expected.x) << "style " << std::hex << c.style;
    EXPECT_EQ(client.y, expected.y) << "style " << std::hex << c.style;
    RECT window;
    GetWindowRect(dlg, &window);
    EXPECT_LT(window.top, client.y) << "style " << std::hex << c.style;
    DestroyWindow(dlg);
  }
}

// A modal dialog driven from the idle procedure: the owner's timer keeps ticking inside the
// modal loop, the owner is disabled meanwhile, and Escape ends the dialog with IDCANCEL.
struct ModalScript {
  HWND owner = nullptr;
  int idleCalls = 0;
  // Once set it stays set, because the owner is enabled again by the time the test can look.
  bool ownerWasDisabled = false;
};

INT_PTR CALLBACK EndOnCancel(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // The value given here becomes the result of DialogBoxIndirectParamA, which returns after the
    // modal loop has seen the dialog end.
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

void DriveModal(void* context) {
  auto* s = static_cast<ModalScript*>(context);
  ++s->idleCalls;
  s->ownerWasDisabled = s->ownerWasDisabled || !IsWindowEnabled(s->owner);
  // Escape waits for the owner's third WM_TIMER, so the dialog ends only if the modal loop serves
  // the owner; without those ticks the modal call would not return.
  if (CountOf(s->owner, WM_TIMER) >= 3) {
    Win32rtInjectKey(VK_ESCAPE, TRUE);
    Win32rtInjectKey(VK_ESCAPE, FALSE);
  }
}

TEST_F(UserDialogTest, ModalLoopKeepsServingTheOwnerAndEndsOnEscape) {
  ModalScript script;
  script.owner = topLevel();
  SetTimer(script.owner, 1, 100, nullptr);
  Win32rtSetIdleProc(DriveModal, &script);
  TemplateBuilder t = NavigationTemplate();
  const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.get(), script.owner, EndOnCancel, 0);
  // The idle procedure holds a pointer to the local script, so it must be removed before the test
  // returns.
  Win32rtSetIdleProc(nullptr, nullptr);
  KillTimer(script.owner, 1);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_GE(CountOf(script.owner, WM_TIMER), 3);
  EXPECT_TRUE(script.ownerWasDisabled);
  EXPECT_TRUE(IsWindowEnabled(script.owner));
}

void CancelAtOnce(void*) {
  Win32rtInjectKey(VK_ESCAPE, TRUE);
  Win32rtInjectKey(VK_ESCAPE, FALSE);
}

TEST_F(UserDialogTest, AfterAModalDialogTheOwnerIsActiveWithItsFocusBack) {
  TemplateBuilder t = NavigationTemplate();
  HWND owner = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(owner, nullptr);
  created_.push_back(owner);
  // Second is not the first tab stop, so getting it back shows a remembered focus and not a fresh
  // default, which would be the edit.
  SetFocus(GetDlgItem(owner, kSecondId));
  Win32rtSetIdleProc(CancelAtOnce, nullptr);
  TemplateBuilder inner = NavigationTemplate();
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), inner.get(), owner, EndOnCancel, 0), IDCANCEL);
  Win32rtSetIdleProc(nullptr, nullptr);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), GetDlgItem(owner, kSecondId));
  // And the keyboard works there again.
  press(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(owner, IDOK));
}

// A modal loop that disables its owner before the dialog exists, as class libraries do: the
// control that had the focus must still be the one that gets it back.
TEST_F(UserDialogTest, OwnerDisabledBeforeItsModalDialogGetsItsFocusBack) {
  TemplateBuilder t = NavigationTemplate();
  HWND owner = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(owner, nullptr);
  created_.push_back(owner);
  SetFocus(GetDlgItem(owner, kSecondId));
  EnableWindow(owner, FALSE);
  Win32rtSetIdleProc(CancelAtOnce, nullptr);
  TemplateBuilder inner = NavigationTemplate();
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), inner.get(), owner, EndOnCancel, 0), IDCANCEL);
  Win32rtSetIdleProc(nullptr, nullptr);
  // The test disabled the owner itself, so it also enables it, before asking for the activation.
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  Win32rtPumpMessages();
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), GetDlgItem(owner, kSecondId));
}

TEST_F(UserDialogTest, ReactivatedDialogGetsBackTheControlThatHadTheFocus) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  HWND other = topLevel(300, 300, 100, 100);
  const struct {
    const char* name;
    // away takes the activation from the dialog and back returns it; both get both windows, so
    // each row uses the one it needs.
    void (*away)(HWND dlg, HWND other);
    void (*back)(HWND dlg, HWND other);
  } cases[] = {
      {"minimise and restore", [](HWND d, HWND) { ShowWindow(d, SW_MINIMIZE); },
       [](HWND d, HWND) { SendMessageA(d, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"another window and back", [](HWND, HWND o) { SetActiveWindow(o); }, [](HWND d, HWND) { SetActiveWindow(d); }},
      {"a click on another window and back", [](HWND, HWND o) { Win32rtClickWindow(o, 0, 0); },
       [](HWND d, HWND) { Win32rtClickWindow(d, 100, 5); }},
      {"minimise with no other window about",
       [](HWND d, HWND o) {
         // The other window stays hidden from here on, so this row must come after those that
         // activate or click it.
         ShowWindow(o, SW_HIDE);
         ShowWindow(d, SW_MINIMIZE);
       },
       [](HWND d, HWND) { SendMessageA(d, WM_SYSCOMMAND, SC_RESTORE, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetActiveWindow(dlg);
    SetFocus(GetDlgItem(dlg, kSecondId));
    Win32rtPumpMessages();
    c.away(dlg, other);
    Win32rtPumpMessages();
    // Deviation: on Wine's desktop a minimised dialog keeps the activation and its focus, and
    // restoring it gives the focus to the first tab stop; ours, as Windows, gives the focus up
    // with the activation and brings back the control that had it.
    const bool minimised = std::strncmp(c.name, "minimise", 8) == 0;
    // Rows are recognised by the first 8 letters of their name, so renaming one changes what is
    // expected of it on Wine. The dialog is still restored, ready for the next row.
    if (RunningOnWine() && minimised) {
      c.back(dlg, other);
      Win32rtPumpMessages();
      continue;
    }
    // Without this check, a row whose first step did nothing would pass.
    EXPECT_NE(GetFocus(), GetDlgItem(dlg, kSecondId));
    c.back(dlg, other);
    Win32rtPumpMessages();
    EXPECT_EQ(GetActiveWindow(), dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kSecondId)) << "focus on " << GetDlgCtrlID(GetFocus());
  }
}

TEST_F(UserDialogTest, MnemonicsMoveTheFocusAndClickButtons) {
  enum { kPlainId = 106 };
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 100, "Mnemonics");
  // The label must come directly before the edit, since its mnemonic passes the focus to the next
  // control; SS_NOPREFIX makes the ampersand in Plain ordinary text.
  t.control(kStatic, "&Name", kLabelId, SS_LEFT, 5, 5, 30, 8)
      .control(kEdit, "", kEditId, WS_TABSTOP | WS_BORDER, 40, 5, 60, 12)
      .control(kButton, "&First", kFirstId, BS_PUSHBUTTON | WS_TABSTOP, 5, 30, 50, 14)
      .control(kStatic, "&Plain", kPlainId, SS_LEFT | SS_NOPREFIX, 5, 50, 40, 8)
      .control(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 60, 50, 14);
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  const struct {
    const char* name;
    int focus;
    bool alt;
    UINT key;
    int focusAfter;
    std::vector<WORD> commands;
    const char* editText;
  } cases[] = {
      {"a label hands the focus to the control after it", IDOK, true, 'N', kEditId, {}, ""},
      {"without Alt where the focus takes no characters", IDOK, false, 'N', kEditId, {}, ""},
      {"an edit keeps its letters", kEditId, false, 'F', kEditId, {}, "f"},
      // Deviation: Wine moves the focus to the button it clicks; ours stays where the user was typing.
      {"with Alt from the edit a push button is clicked", kEditId, true, 'F', kEditId, {kFirstId}, ""},
      {"no prefix, no mnemonic", IDOK, true, 'P', IDOK, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDlgItemTextA(dlg, kEditId, "");
    SetFocus(GetDlgItem(dlg, c.focus));
    Win32rtPumpMessages();
    // Cleared only after the text and focus are set and their messages pumped, so that just the
    // key's own commands count.
    g_commands.clear();
    if (c.alt) Win32rtInjectKey(VK_MENU, TRUE);
    // press() pumps while Alt is still down, so the key is handled as an Alt combination.
    press(c.key);
    if (c.alt) Win32rtInjectKey(VK_MENU, FALSE);
    Win32rtPumpMessages();
    const bool clicked = !c.commands.empty();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), RunningOnWine() && clicked ? c.commands.back() : c.focusAfter);
    EXPECT_EQ(g_commands, c.commands);
    char text[16] = {};
    GetDlgItemTextA(dlg, kEditId, text, sizeof text);
    EXPECT_STREQ(text, c.editText);
  }
}

TEST_F(UserDialogTest, CloseCommandOfADialogPostsCancel) {
  TemplateBuilder t = NavigationTemplate();
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.get(), nullptr, RecordCommands, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  SendMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The cancel command is posted, not sent, so it arrives only with this pump. RecordCommands
  // notes it without ending the dialog, which is why the window still exists.
  Win32rtPumpMessages();
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(g_commands, (std::vector<WORD>{IDCANCEL}));
}

}  // namespace
