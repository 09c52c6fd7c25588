// The message box: for each set of standard buttons, the buttons Windows names, the default one
// with the focus, and the answer each gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

struct Seen {
  std::string caption;
  std::string buttons;  // "id:text" left to right, '*' before the default push button
  int focus = 0;
  bool ownerEnabled = true;
  bool hasIcon = false;
};

Seen g_seen;
int g_press = 0;  // the button the timer clicks; 0: Escape
HWND g_owner = nullptr;

BOOL CALLBACK Collect(HWND child, LPARAM box) {
  if (GetParent(child) != reinterpret_cast<HWND>(box)) return TRUE;
  char cls[16] = {}, text[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  GetWindowTextA(child, text, sizeof text);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if (lstrcmpiA(cls, "Button") == 0) {
    if (!g_seen.buttons.empty()) g_seen.buttons += ' ';
    if ((style & 0xF) == BS_DEFPUSHBUTTON) g_seen.buttons += '*';
    g_seen.buttons += std::to_string(GetDlgCtrlID(child)) + ":" + text;
  } else if (lstrcmpiA(cls, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
    g_seen.hasIcon = SendMessageA(child, STM_GETICON, 0, 0) != 0;
  }
  return TRUE;
}

HWND g_box = nullptr;
BOOL CALLBACK FindBox(HWND w, LPARAM) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpiA(cls, "#32770") == 0 && GetWindow(w, GW_OWNER) == g_owner && IsWindowVisible(w)) g_box = w;
  return TRUE;
}

// Looks again at the next tick until the box is up.
void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD) {
  g_box = nullptr;
  EnumWindows(FindBox, 0);
  HWND box = g_box;
  if (!box) return;
  KillTimer(nullptr, id);
  char caption[32] = {};
  GetWindowTextA(box, caption, sizeof caption);
  g_seen.caption = caption;
  EnumChildWindows(box, Collect, reinterpret_cast<LPARAM>(box));
  g_seen.focus = GetDlgCtrlID(GetFocus());
  g_seen.ownerEnabled = IsWindowEnabled(g_owner) != 0;
  // A button's click, or (0) Escape, as the dialog manager turns it into a command.
  HWND button = g_press ? GetDlgItem(box, g_press) : nullptr;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(g_press ? g_press : IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_owner = CreateWindowExA(0, "Static", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(g_owner, nullptr);
  }
  void TearDown() override { DestroyWindow(g_owner); }

  int Show(UINT type, int press, const char* caption = "Caption") {
    g_seen = Seen{};
    g_press = press;
    SetTimer(nullptr, 0, 50, Look);
    return MessageBoxA(g_owner, "Some text", caption, type);
  }
};

// One box per case: every MB_TYPEMASK value, default buttons, every icon, and no caption.
TEST_F(MessageBoxTest, StandardButtonsTheirDefaultIconsAndAnswers) {
  const struct {
    UINT type;
    const char* buttons;
    int focus;
    const char* caption;  // null: none given
  } cases[] = {
      {MB_OK | MB_ICONHAND, "*1:OK", IDOK, "Caption"},
      {MB_OKCANCEL | MB_ICONQUESTION, "*1:OK 2:Cancel", IDOK, "Caption"},
      {MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, "*3:&Abort 4:&Retry 5:&Ignore", IDABORT, "Caption"},
      {MB_YESNOCANCEL | MB_ICONASTERISK, "*6:&Yes 7:&No 2:Cancel", IDYES, "Caption"},
      {MB_YESNO, "*6:&Yes 7:&No", IDYES, nullptr},
      {MB_RETRYCANCEL, "*4:&Retry 2:Cancel", IDRETRY, "Caption"},
      {MB_CANCELTRYCONTINUE, "*2:Cancel 10:&Try Again 11:&Continue", IDCANCEL, "Caption"},
      {MB_YESNO | MB_DEFBUTTON2, "6:&Yes *7:&No", IDNO, "Caption"},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, "6:&Yes 7:&No *2:Cancel", IDCANCEL, "Caption"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    // The last button, so that every answer differs from the default.
    const char* last = std::strrchr(c.buttons, ' ') ? std::strrchr(c.buttons, ' ') + 1 : c.buttons;
    const int press = std::atoi(last[0] == '*' ? last + 1 : last);
    EXPECT_EQ(Show(c.type, press, c.caption), press);
    EXPECT_EQ(g_seen.buttons, c.buttons);
    EXPECT_EQ(g_seen.focus, c.focus);
    EXPECT_EQ(g_seen.caption, c.caption ? c.caption : "Error");
    EXPECT_FALSE(g_seen.ownerEnabled) << "modal to its owner";
    EXPECT_EQ(g_seen.hasIcon, (c.type & MB_ICONMASK) != 0);
  }
  EXPECT_TRUE(IsWindowEnabled(g_owner));
  // Deviation: a set of buttons Windows does not define is refused; Wine's shows a box anyway.
  if (!RunningOnWine()) {
    EXPECT_EQ(MessageBoxA(g_owner, "x", "y", 0x7), 0) << "no such set of buttons";
  }
}

// Escape answers Cancel where there is a Cancel button.
TEST_F(MessageBoxTest, EscapeAnswersCancel) {
  EXPECT_EQ(Show(MB_OKCANCEL, 0), IDCANCEL);
  EXPECT_EQ(Show(MB_YESNOCANCEL, 0), IDCANCEL);
  // Deviation: as documented, Escape in a box with only OK answers OK; Wine's answers Cancel.
  if (!RunningOnWine()) {
    EXPECT_EQ(Show(MB_OK, 0), IDOK);
  }
}

}  // namespace
