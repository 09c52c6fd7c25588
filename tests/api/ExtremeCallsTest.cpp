// The calls that once overflowed or looped, with the arguments that did it: each returns what
// the documentation promises, on Windows and here alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Each test gets a visible popup at (10, 10) with one child inside it, and passes window, drawing
// and menu calls INT_MIN and INT_MAX, or asks for a parent loop. The tests check return values and
// parent links, not pixels.
class ExtremeCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "extremes", WS_POPUP | WS_VISIBLE, 10, 10, 120, 90, nullptr, nullptr,
                              nullptr, nullptr);
    child_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, window_, nullptr, nullptr, nullptr);
    ASSERT_NE(child_, nullptr);
  }
  // Destroying the popup also destroys child_ and anything created beneath it.
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr, child_ = nullptr;
};

TEST_F(ExtremeCalls, CoordinateCallsAtTheEndsOfIntSucceed) {
  for (LONG v : {INT_MIN, INT_MAX}) {
    SCOPED_TRACE(v);
    POINT p{v, v};
    EXPECT_TRUE(ClientToScreen(window_, &p));
    p = POINT{v, v};
    EXPECT_TRUE(ScreenToClient(window_, &p));
    POINT points[2] = {{v, v}, {v == INT_MIN ? INT_MAX : INT_MIN, 0}};
    SetLastError(0xDEAD);
    // The popup has no border, so its client origin is (10, 10). The result packs that shift, x in
    // the low word and y in the high, whatever the points hold.
    EXPECT_EQ(MapWindowPoints(window_, nullptr, points, 2), static_cast<int>(MAKELONG(10, 10)));
    RECT r{v, v, v, v};
    EXPECT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CLIENTEDGE));
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    EXPECT_NE(OffsetRgn(region, v, v), ERROR);
    DeleteObject(region);
    HDC dc = GetDC(window_);
    // The far corner steps inward so the test's own arithmetic cannot overflow: INT_MAX gives
    // INT_MAX - 5, an inverted box, while INT_MIN gives INT_MIN + 5, an ordinary one.
    RECT inverted{v, v, v - (v > 0 ? 5 : -5), v - (v > 0 ? 5 : -5)};
    EXPECT_TRUE(FillRect(dc, &inverted, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    RECT edge{v, v, v, v};
    EXPECT_TRUE(DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST));
    EXPECT_TRUE(PatBlt(dc, v, v, v, v, PATCOPY));
    ReleaseDC(window_, dc);
  }
}

TEST_F(ExtremeCalls, AMenuOpenedAtTheEndsOfIntClosesOnEscape) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 7, "Seven"));
  for (int v : {INT_MIN, INT_MAX}) {
    SetForegroundWindow(window_);
    // Posted first because TrackPopupMenu runs its own message loop and returns only once the menu
    // closes. With TPM_RETURNCMD, 0 means nothing was chosen; picking the item would give 7.
    PostMessageA(window_, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, v, v, 0, window_, nullptr), 0) << v;
  }
  DestroyMenu(menu);
}

TEST_F(ExtremeCalls, AWindowCannotBecomeTheChildOfItsOwnDescendant) {
  HWND grandchild = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, child_, nullptr, nullptr,
                                    nullptr);
  ASSERT_NE(grandchild, nullptr);
  EXPECT_EQ(SetParent(child_, grandchild), nullptr);
  EXPECT_EQ(SetParent(child_, child_), nullptr);
  // The refused calls must leave the chain window_, child_, grandchild as it was.
  EXPECT_EQ(GetParent(child_), window_);
  EXPECT_EQ(GetParent(grandchild), child_);
  EXPECT_TRUE(IsChild(window_, grandchild));
}

}  // namespace
