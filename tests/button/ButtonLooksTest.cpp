// What a button shows besides its caption: BS_OWNERDRAW, the parent drawing it (WM_DRAWITEM with
// the button's state), and the images of BS_BITMAP and BS_ICON (BM_SETIMAGE, BM_GETIMAGE).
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

using ButtonLooksTest = ButtonFixture;

TEST_F(ButtonLooksTest, ParentDrawsWithTheButtonsState) {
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

// BM_SETIMAGE keeps one image, icon or bitmap, and answers the one it replaces; a BS_BITMAP
// button shows its bitmap.
TEST_F(ButtonLooksTest, ImagesSetGotAndShown) {
  HWND b = Create(BS_PUSHBUTTON | BS_BITMAP, 100, "");
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 16, 16};
  HBRUSH fill = CreateSolidBrush(RGB(0, 160, 80));
  FillRect(mem, &all, fill);
  DeleteObject(fill);
  SelectObject(mem, old);
  DeleteDC(mem);
  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
  RedrawWindow(b, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC dc = GetDC(b);
  EXPECT_EQ(GetPixel(dc, 60, 12), RGB(0, 160, 80)) << "the bitmap in the middle";
  ReleaseDC(b, dc);
  // One image at a time: an icon takes the bitmap's place.
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), reinterpret_cast<LRESULT>(bmp));
  EXPECT_EQ(SendMessageA(b, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(icon));
  DestroyWindow(b);
  DeleteObject(bmp);
}

}  // namespace
