// GetNextDlgTabItem and GetNextDlgGroupItem over groups, disabled and hidden controls and a
// nested WS_EX_CONTROLPARENT panel.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../win32/user/TemplateBuilder.h"

namespace {

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

INT_PTR CALLBACK Quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
constexpr int kPanel = 20;

class DialogNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In z-order: a button; a radio group with a disabled and a hidden member; a button; the
    // panel (its own groups, a label that is no tab stop); an edit; a disabled button; a button.
    TemplateBuilder t(WS_POPUP | WS_VISIBLE | WS_CAPTION, 240, 160, "Navigation");
    t.control(kButton, "a", 1, WS_TABSTOP | WS_GROUP, 5, 5, 40, 12)
        .control(kButton, "r2", 2, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 20, 40, 12)
        .control(kButton, "r3", 3, BS_AUTORADIOBUTTON, 5, 35, 40, 12)
        .control(kButton, "r4", 4, BS_AUTORADIOBUTTON | WS_DISABLED, 5, 50, 40, 12)
        .control(kButton, "r5", 5, BS_AUTORADIOBUTTON, 5, 65, 40, 12)
        .control(kButton, "b", 6, WS_TABSTOP | WS_GROUP, 5, 80, 40, 12)
        .control(kEdit, "", 7, WS_TABSTOP | WS_GROUP | WS_BORDER, 60, 120, 40, 12)
        .control(kButton, "c", 8, WS_TABSTOP | WS_DISABLED, 110, 120, 40, 12)
        .control(kButton, "d", 9, WS_TABSTOP, 160, 120, 40, 12);
    dlg_ = CreateDialogIndirectParamA(nullptr, t.get(), nullptr, Quiet, 0);
    ASSERT_NE(dlg_, nullptr);
    ShowWindow(GetDlgItem(dlg_, 5), SW_HIDE);
    TemplateBuilder p(DS_CONTROL | WS_CHILD | WS_VISIBLE, 120, 60, "");
    p.control(kButton, "p11", 11, WS_TABSTOP | WS_GROUP, 5, 5, 40, 12)
        .control(kButton, "p12", 12, WS_TABSTOP, 5, 20, 40, 12)
        .control(kStatic, "label", 13, WS_GROUP, 50, 5, 40, 12)
        .control(kButton, "p14", 14, WS_TABSTOP, 50, 20, 40, 12);
    HWND panel = CreateDialogIndirectParamA(nullptr, p.get(), dlg_, Quiet, 0);
    ASSERT_NE(panel, nullptr);
    SetWindowLongPtrA(panel, GWLP_ID, kPanel);
    SetWindowPos(panel, GetDlgItem(dlg_, 6), 100, 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void TearDown() override { DestroyWindow(dlg_); }

  HWND Item(int id) const {
    if (id == 0) return nullptr;
    if (id > 10 && id < kPanel) return GetDlgItem(GetDlgItem(dlg_, kPanel), id);
    return GetDlgItem(dlg_, id);
  }

  HWND dlg_ = nullptr;
};

TEST_F(DialogNavigationTest, TabAndGroupOrders) {
  const struct {
    bool group;  // GetNextDlgGroupItem, else GetNextDlgTabItem
    int from;    // 0: no control
    bool previous;
    int expected;
  } cases[] = {
      // clang-format off
      {false, 0, false, 1},
      {false, 1, false, 2}, {false, 1, true, 9},
      {false, 2, false, 6}, {false, 3, false, 6}, {false, 3, true, 2},
      {false, 6, false, 11}, {false, 6, true, 2},
      {false, 11, false, 12}, {false, 11, true, 6},
      {false, 12, false, 14}, {false, 13, false, 14}, {false, 14, false, 7}, {false, 14, true, 12},
      {false, 7, false, 9}, {false, 7, true, 14},
      {false, 9, false, 1}, {false, 9, true, 7},
      {true, 2, false, 3}, {true, 3, false, 2}, {true, 2, true, 3}, {true, 3, true, 2},
      {true, 1, false, 1}, {true, 6, false, 6},
      {true, 11, false, 12}, {true, 12, false, 11}, {true, 12, true, 11},
      {true, 13, false, 14}, {true, 14, false, 13}, {true, 14, true, 13},
      {true, 7, false, 9}, {true, 9, false, 7}, {true, 9, true, 7},
      // clang-format on
  };
  // Deviation: from no control backwards, the search starts at the last control as documented;
  // Wine's answers no control at all.
  if (HWND last = GetNextDlgTabItem(dlg_, nullptr, TRUE); !RunningOnWine()) {
    EXPECT_EQ(last ? GetDlgCtrlID(last) : 0, 9);
  }
  for (const auto& c : cases) {
    HWND got = c.group ? GetNextDlgGroupItem(dlg_, Item(c.from), c.previous)
                       : GetNextDlgTabItem(dlg_, Item(c.from), c.previous);
    EXPECT_EQ(got ? GetDlgCtrlID(got) : 0, c.expected)
        << (c.group ? "group" : "tab") << " from " << c.from << (c.previous ? " back" : " on");
  }
}

}  // namespace
