// BS_OWNERDRAW: the parent draws the button, told by WM_DRAWITEM with the button's state.
#include "ButtonFixture.h"

namespace {

int g_draws = 0;
DRAWITEMSTRUCT g_last{};

LRESULT CALLBACK DrawingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    ++g_draws;
    g_last = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

using ButtonOwnerDrawTest = ButtonFixture;

TEST_F(ButtonOwnerDrawTest, ParentDrawsWithTheButtonsState) {
  SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DrawingParent));
  HWND b = Create(BS_OWNERDRAW, 77);
  const struct {
    bool pushed, focused, disabled;
    UINT state;
  } cases[] = {
      {false, false, false, 0},
      {true, false, false, ODS_SELECTED},
      {false, true, false, ODS_FOCUS},
      {false, false, true, ODS_DISABLED},
  };
  for (const auto& c : cases) {
    SendMessageA(b, BM_SETSTATE, c.pushed, 0);
    EnableWindow(b, !c.disabled);
    SetFocus(c.focused ? b : parent_);
    g_draws = 0;
    RedrawWindow(b, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_GE(g_draws, 1);
    EXPECT_EQ(g_last.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(g_last.CtlID, 77u);
    EXPECT_EQ(g_last.hwndItem, b);
    EXPECT_EQ(g_last.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(g_last.itemState & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED), c.state);
    EXPECT_EQ(g_last.rcItem.right, 120);
    EXPECT_EQ(g_last.rcItem.bottom, 24);
  }
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
}

}  // namespace
