// The version-6 layout messages: BCM_SETTEXTMARGIN, BCM_GETTEXTMARGIN and BCM_GETIDEALSIZE.
#include "ButtonFixture.h"

namespace {

using ButtonIdealSizeTest = ButtonFixture;

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

SIZE Ideal(HWND b) {
  SIZE s{-1, -1};
  EXPECT_TRUE(SendMessageA(b, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&s)));
  return s;
}

TEST_F(ButtonIdealSizeTest, TextMarginRoundTripsAndWidensTheIdealSize) {
  for (DWORD style : {static_cast<DWORD>(BS_PUSHBUTTON), static_cast<DWORD>(BS_AUTOCHECKBOX)}) {
    HWND b = Create(style, 100, "Caption");
    RECT m{-1, -1, -1, -1};
    EXPECT_TRUE(SendMessageA(b, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&m)));
    EXPECT_EQ(m.left, 0) << "none until set";
    EXPECT_EQ(m.right, 0);
    const SIZE before = Ideal(b);
    RECT wider{6, 0, 10, 0};
    EXPECT_TRUE(SendMessageA(b, BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&wider)));
    EXPECT_TRUE(SendMessageA(b, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&m)));
    EXPECT_EQ(m.left, 6);
    EXPECT_EQ(m.right, 10);
    const SIZE after = Ideal(b);
    // Deviation: the ideal size makes room for the margins the text is drawn within; Wine's
    // leaves them out.
    if (!RunningOnWine()) {
      EXPECT_EQ(after.cx - before.cx, 16) << "style " << style << ": the margins' growth";
    }
    EXPECT_EQ(after.cy, before.cy) << "style " << style;
    // A longer caption, a wider button.
    SetWindowTextA(b, "A much longer caption");
    EXPECT_GT(Ideal(b).cx, after.cx) << "style " << style;
    DestroyWindow(b);
  }
}

}  // namespace
