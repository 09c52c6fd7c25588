// The image styles: STM_SETIMAGE and STM_GETIMAGE for SS_BITMAP, SS_ICON and SS_ENHMETAFILE, the
// control sized to its bitmap, and the bitmap's pixels on screen.
#include "StaticFixture.h"

namespace {

using StaticImageTest = StaticFixture;

// Looks for an export that Wine's ntdll has and Windows' own lacks; the function is only looked
// up, not called.
bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// A w by h bitmap filled with one colour, which the caller must delete. It is made compatible with
// the screen and not with `mem`: a new memory DC holds a monochrome bitmap, and one compatible
// with that would lose the colour.
HBITMAP SolidBitmap(int w, int h, COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT r{0, 0, w, h};
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(mem, &r, b);
  DeleteObject(b);
  // Taken out of the DC before it is returned, as a bitmap can be selected into only one DC at a
  // time and the static has to select it to paint.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return bmp;
}

TEST_F(StaticImageTest, BitmapSetShownAndSizesTheControl) {
  HWND s = Create(SS_BITMAP);
  const COLORREF colour = RGB(0, 128, 255);
  HBITMAP bmp = SolidBitmap(16, 12, colour);
  EXPECT_EQ(SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0) << "no image before";
  EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
  RECT rc{};
  GetClientRect(s, &rc);
  // Create made the control 60 by 40, so 16 by 12 can only come from the bitmap.
  EXPECT_EQ(rc.right, 16);
  EXPECT_EQ(rc.bottom, 12);
  UpdateWindow(parent_);
  // (5, 5) lies inside the 16 by 12 image, so the colour read is the bitmap's and not the parent's
  // brush.
  EXPECT_EQ(PaintedAt(s, 5, 5), colour);
  HBITMAP second = SolidBitmap(8, 8, RGB(10, 20, 30));
  EXPECT_EQ(SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
            reinterpret_cast<LRESULT>(bmp))
      << "the old image comes back, the caller's to delete";
  // The control goes first, so that it does not outlive the bitmap it still shows.
  DestroyWindow(s);
  DeleteObject(bmp);
  DeleteObject(second);
}

// Runs each style with its own kind of image, then offers it the other two kinds: three controls,
// six refusals.
TEST_F(StaticImageTest, EachStyleTakesItsOwnKindOfImage) {
  HBITMAP bmp = SolidBitmap(8, 8, RGB(1, 2, 3));
  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  // A metafile closed with nothing recorded is enough, since only its handle is compared.
  HDC rec = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(rec, nullptr);
  HENHMETAFILE emf = CloseEnhMetaFile(rec);
  const struct {
    DWORD style;
    WPARAM type;
    HANDLE image;
  } cases[] = {
      {SS_BITMAP, IMAGE_BITMAP, bmp},
      {SS_ICON, IMAGE_ICON, icon},
      {SS_ENHMETAFILE, IMAGE_ENHMETAFILE, emf},
  };
  for (const auto& c : cases) {
    HWND s = Create(c.style);
    SendMessageA(s, STM_SETIMAGE, c.type, reinterpret_cast<LPARAM>(c.image));
    EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, c.type, 0), reinterpret_cast<LRESULT>(c.image)) << c.style;
    // An image of another kind is refused and leaves the control's own.
    for (const auto& other : cases) {
      if (other.type == c.type) continue;
      // The control already holds an image, so a successful exchange would return that handle; 0
      // together with the unchanged STM_GETIMAGE below shows the refusal.
      EXPECT_EQ(SendMessageA(s, STM_SETIMAGE, other.type, reinterpret_cast<LPARAM>(other.image)), 0) << c.style;
      EXPECT_EQ(SendMessageA(s, STM_GETIMAGE, c.type, 0), reinterpret_cast<LRESULT>(c.image)) << c.style;
    }
    DestroyWindow(s);
  }
  HWND s = Create(SS_ICON);
  SendMessageA(s, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  EXPECT_EQ(SendMessageA(s, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon)) << "STM_GETICON: the same icon";
  DestroyWindow(s);
  DeleteEnhMetaFile(emf);
  DeleteObject(bmp);
}

}  // namespace

// An icon set sizes its control to the icon's own size, unless SS_CENTERIMAGE centres it;
// GetIconInfo, which tells that size, hands out copies of its bitmaps for the caller to delete.
TEST_F(StaticImageTest, IconsSizeTheControlByStyle) {
  // Loaded without LR_SHARED, so this icon is the test's own and is destroyed at the end.
  HICON small = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(small, nullptr) << "the program's icon, in the resources linked in";
  // Counted after the icon is loaded, so that only the two bitmaps from GetIconInfo come between
  // this count and the one below. Keep other GDI work out of that stretch, or the comparison
  // fails.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(small, &info));
  EXPECT_TRUE(info.fIcon);
  BITMAP bm{};
  // A monochrome icon has no colour bitmap, hence the null check before its size is read.
  ASSERT_TRUE(info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 16);
  ASSERT_TRUE(info.hbmMask != nullptr && GetObjectA(info.hbmMask, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  const struct {
    DWORD style;
    LONG cx, cy;
  } cases[] = {
      {SS_ICON, 16, 16},
      {SS_ICON | SS_REALSIZEIMAGE, 16, 16},
      {SS_ICON | SS_CENTERIMAGE, 60, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    HWND s = Create(c.style);
    SendMessageA(s, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(small));
    RECT rc{};
    GetClientRect(s, &rc);
    EXPECT_EQ(rc.right, c.cx);
    EXPECT_EQ(rc.bottom, c.cy);
    DestroyWindow(s);
  }
  DestroyIcon(small);
}

// SS_OWNERDRAW leaves the drawing to the parent: WM_DRAWITEM with the static's id, its client
// area and its state.
int g_draws = 0;
// A copy of the last structure received, because the pointer in lParam is good only while
// WM_DRAWITEM is being handled.
DRAWITEMSTRUCT g_drawn{};

LRESULT CALLBACK DrawingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    ++g_draws;
    g_drawn = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(StaticImageTest, OwnerDrawnStaticIsDrawnByItsParent) {
  // Replaces the procedure of this one window, not of its class. SetUp makes a new parent for each
  // test, so nothing has to be put back.
  SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DrawingParent));
  HWND s = Create(SS_OWNERDRAW, "", 50, 30);
  for (const bool enabled : {true, false}) {
    EnableWindow(s, enabled);
    // Zeroed after EnableWindow, so that a drawing caused by the change of state is not taken for
    // the one forced below.
    g_draws = 0;
    RedrawWindow(s, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_GE(g_draws, 1);
    EXPECT_EQ(g_drawn.CtlType, static_cast<UINT>(ODT_STATIC));
    // 100 is the child id that Create gives every static.
    EXPECT_EQ(g_drawn.CtlID, 100u);
    EXPECT_EQ(g_drawn.hwndItem, s);
    EXPECT_EQ(g_drawn.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    // Masked, so other state bits may be set without failing the test.
    EXPECT_EQ(g_drawn.itemState & ODS_DISABLED, enabled ? 0u : static_cast<UINT>(ODS_DISABLED));
    EXPECT_EQ(g_drawn.rcItem.right, 50);
    EXPECT_EQ(g_drawn.rcItem.bottom, 30);
  }
  DestroyWindow(s);
}

// SS_RIGHTJUST keeps the bottom right corner of an image static where it is when a new image
// resizes it, as documented.
TEST_F(StaticImageTest, RightJustifiedImageKeepsItsBottomRightCorner) {
  HBITMAP bmp = SolidBitmap(16, 12, RGB(0, 128, 255));
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  const struct {
    DWORD style;
    // The two messages carry the image differently: STM_SETIMAGE has the kind in wParam and the
    // handle in lParam, STM_SETICON has the icon in wParam.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LONG cx, cy;
  } cases[] = {
      {SS_BITMAP | SS_RIGHTJUST, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp), 16, 12},
      {SS_ICON | SS_RIGHTJUST, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0, GetSystemMetrics(SM_CXICON),
       GetSystemMetrics(SM_CYICON)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    HWND s = Create(c.style, "", 60, 40);  // at 10, 10
    SendMessageA(s, c.message, c.wParam, c.lParam);
    RECT rc{};
    GetWindowRect(s, &rc);
    // From screen to parent coordinates, the ones Create places the static in; the RECT is passed
    // as its two corner points.
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.right - rc.left, c.cx);
    EXPECT_EQ(rc.bottom - rc.top, c.cy);
    // Deviation: the stock static on Wine keeps the top left corner instead.
    EXPECT_EQ(rc.right, RunningOnWine() ? 10 + c.cx : 70);
    // The static starts at 10, 10 with 60 by 40, so its bottom right corner is 70, 50. With that
    // corner kept, the 16 by 12 bitmap ends up at 54, 38; with the top left corner kept, it ends
    // at 26, 22.
    EXPECT_EQ(rc.bottom, RunningOnWine() ? 10 + c.cy : 50);
    DestroyWindow(s);
  }
  // The icon is not destroyed, because LoadIcon hands out a shared one.
  DeleteObject(bmp);
}
