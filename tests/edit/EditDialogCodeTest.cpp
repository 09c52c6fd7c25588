// What an edit asks of a dialog (WM_GETDLGCODE), and the dialog keys a multi-line edit takes:
// Enter, Escape and Tab reach it, and it does the dialog's work with them.
#include "EditFixture.h"

#include <vector>

#include "../win32/user/TemplateBuilder.h"

namespace {

constexpr int kMulti = 10, kWantReturn = 11, kSingle = 12;

std::vector<WORD>* g_commands = nullptr;

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && g_commands && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    g_commands->push_back(LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

using EditDialogCodeTest = EditFixture;

TEST_F(EditDialogCodeTest, MultiLineWantsAllKeys) {
  const struct {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
      {ES_READONLY, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
      {ES_MULTILINE, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
      {ES_MULTILINE | ES_WANTRETURN, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
  };
  for (const auto& c : cases) {
    HWND e = Create(c.style);
    // The answer is the same whichever key is asked about.
    for (WPARAM vk : {WPARAM{0}, WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}, WPARAM{VK_TAB}, WPARAM{'A'}}) {
      MSG msg{e, WM_KEYDOWN, vk, 1, 0, {}};
      EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, vk, vk ? reinterpret_cast<LPARAM>(&msg) : 0), c.code)
          << "style " << std::hex << c.style << " key " << vk;
    }
    DestroyWindow(e);
  }
}

class EditInDialogTest : public EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    TemplateBuilder t(DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION, 200, 120, "Edits");
    t.control(0x0081, "", kMulti, ES_MULTILINE | WS_TABSTOP | WS_BORDER, 5, 5, 80, 30)
        .control(0x0081, "", kWantReturn, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP | WS_BORDER, 5, 40, 80, 30)
        .control(0x0081, "", kSingle, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 75, 80, 12)
        .control(0x0080, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 5, 50, 14)
        .control(0x0080, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 25, 50, 14);
    dlg_ = CreateDialogIndirectParamA(nullptr, t.get(), parent_, DialogProc, 0);
    ASSERT_NE(dlg_, nullptr);
    g_commands = &commands_;
  }
  void TearDown() override {
    g_commands = nullptr;
    DestroyWindow(dlg_);
    EditFixture::TearDown();
  }

  // A key pressed on `target` and everything it brings, through the dialog's own filter.
  void Press(HWND target, WPARAM vk) {
    SetFocus(target);
    MSG down{target, WM_KEYDOWN, vk, 1, 0, {}};
    if (!IsDialogMessageA(dlg_, &down)) {
      TranslateMessage(&down);
      DispatchMessageA(&down);
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYUP) continue;
      if (!IsDialogMessageA(dlg_, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }

  HWND dlg_ = nullptr;
  std::vector<WORD> commands_;
};

TEST_F(EditInDialogTest, KeysOnEachKindOfEdit) {
  const struct {
    int id;
    WPARAM vk;
    std::vector<WORD> commands;
    int focusAfter;  // 0: the edit keeps it
    int grows;       // characters added to the edit's text
  } cases[] = {
      {kSingle, VK_RETURN, {IDOK}, 0, 0}, {kMulti, VK_RETURN, {IDOK}, IDOK, 0},  // by way of the default button
      {kWantReturn, VK_RETURN, {}, 0, 2}, {kSingle, VK_ESCAPE, {IDCANCEL}, 0, 0}, {kMulti, VK_ESCAPE, {IDCANCEL}, 0, 0},
      {kSingle, VK_TAB, {}, IDOK, 0},     {kMulti, VK_TAB, {}, kWantReturn, 0},
  };
  for (const auto& c : cases) {
    commands_.clear();
    HWND edit = GetDlgItem(dlg_, c.id);
    SetWindowTextA(edit, "");
    Press(edit, c.vk);
    SCOPED_TRACE(testing::Message() << "edit " << c.id << " key " << c.vk);
    EXPECT_EQ(commands_, c.commands);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter ? c.focusAfter : c.id);
    EXPECT_EQ(GetWindowTextLengthA(edit), c.grows);
  }
}

}  // namespace
