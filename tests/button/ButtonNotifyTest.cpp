// The notifications beyond BN_CLICKED: BN_SETFOCUS and BN_KILLFOCUS with BS_NOTIFY, none without;
// a disabled button answers BM_CLICK with nothing.
#include "ButtonFixture.h"

namespace {

using ButtonNotifyTest = ButtonFixture;

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

TEST_F(ButtonNotifyTest, FocusNotificationsNeedBsNotify) {
  const struct {
    DWORD style;
    const char* heard;  // focus in, then out
  } cases[] = {
      {BS_PUSHBUTTON, ""},
      {BS_PUSHBUTTON | BS_NOTIFY, "100:6 100:7"},
      {BS_AUTOCHECKBOX | BS_NOTIFY, "100:6 100:7"},
      {BS_AUTORADIOBUTTON | BS_NOTIFY, "100:6 100:7"},
  };
  HWND other = Create(BS_PUSHBUTTON, 200, "other", 60);
  for (const auto& c : cases) {
    HWND b = Create(c.style);
    SetFocus(other);
    heard.clear();
    SetFocus(b);
    SetFocus(other);
    EXPECT_EQ(heard, c.heard) << "style " << c.style;
    DestroyWindow(b);
  }
}

// Pressed and let go by BM_SETSTATE, a button tells the parent nothing: BN_HILITE and
// BN_UNHILITE are 16-bit Windows' only, even with BS_NOTIFY.
TEST_F(ButtonNotifyTest, SetStateTellsNothing) {
  for (DWORD style : {static_cast<DWORD>(BS_PUSHBUTTON), static_cast<DWORD>(BS_PUSHBUTTON | BS_NOTIFY)}) {
    HWND b = Create(style);
    heard.clear();
    SendMessageA(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessageA(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(heard, "") << style;
    DestroyWindow(b);
  }
}

TEST_F(ButtonNotifyTest, DisabledButtonIsNotClicked) {
  HWND b = Create(BS_AUTOCHECKBOX | WS_DISABLED);
  SendMessageA(b, BM_CLICK, 0, 0);
  // Deviation: a disabled button cannot be clicked, as on Windows; Wine's clicks it all the same.
  if (!RunningOnWine()) {
    EXPECT_EQ(heard, "");
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  }
}

}  // namespace
