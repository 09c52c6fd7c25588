// Handle and object rules: stale and forged handles fail without harm, selected objects are
// not deleted, and the per-process object count comes back to where it started.
#include <gtest/gtest.h>

#include <cstdint>

#include "GdiTestSupport.h"
#include "TestHost.h"

namespace {

// Checks how GDI handles live and die: what a dead or invented handle does in each call, when
// DeleteObject refuses, and how SaveDC and RestoreDC treat what is selected. Forge makes a handle
// out of a bare number for the invalid cases. The tests share one handle table and object count
// with the rest of the process, so they clean up after themselves, and the counting test measures
// from a baseline instead of from zero.
HGDIOBJ Forge(uintptr_t v) { return reinterpret_cast<HGDIOBJ>(v); }

DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// The DC a program drew on last is the one it is likeliest to name again, deleted or not.
TEST(GdiObjects, ADcHandleFailsAsSoonAsTheDcIsDeleted) {
  for (const bool useFirst : {false, true}) {
    SCOPED_TRACE(useFirst ? "drawn on just before" : "only made");
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    if (useFirst) Rectangle(dc, 0, 0, 4, 4);
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), nullptr);
    EXPECT_FALSE(DeleteDC(dc));
  }
}

TEST(GdiObjects, StaleAndForgedHandlesFailEveryCall) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(brush));
  HBRUSH reused = CreateSolidBrush(RGB(4, 5, 6));  // most likely takes the freed slot
  HDC dc = CreateCompatibleDC(nullptr);
  HDC deadDC = CreateCompatibleDC(nullptr);
  DeleteDC(deadDC);
  const uintptr_t pen = reinterpret_cast<uintptr_t>(GetStockObject(BLACK_PEN));
  // The two XOR entries differ from a live stock pen's handle in a single bit, so a near miss has
  // to be refused as firmly as a random number.
  const HGDIOBJ bad[] = {brush,    Forge(0x12345), Forge(0xFFFFFFFF), Forge(pen ^ 0x10000), Forge(pen ^ 0x10000000),
                         Forge(1), deadDC};
  for (HGDIOBJ h : bad) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
    // Cleared so that the error read below can only come from GetObjectType.
    SetLastError(0);
    EXPECT_EQ(GetObjectType(h), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SelectObject(dc, h), nullptr);
    EXPECT_FALSE(DeleteObject(h));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectA(h, sizeof lb, &lb), 0);
    // Here and in the next call the bad handle stands in for the DC, not for the object.
    EXPECT_EQ(SelectObject(static_cast<HDC>(h), GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_FALSE(Rectangle(static_cast<HDC>(h), 0, 0, 4, 4));
  }
  // The failed calls on the old brush, DeleteObject among them, must not have touched the brush
  // that may now sit in its slot.
  EXPECT_EQ(GetObjectType(reused), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_NE(static_cast<HGDIOBJ>(reused), static_cast<HGDIOBJ>(brush));
  DeleteObject(reused);
  DeleteDC(dc);
}

// Each cycle frees the slot the next brush takes; a generation counter that wrapped (at 4,096
// reuses, as it once did) would hand the deleted brush's handle out again.
TEST(GdiObjects, ADeletedBrushStaysInvalidThroughTwentyThousandReusesOfTheTable) {
  HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(DeleteObject(first));
  for (int i = 0; i < 20000; ++i) {
    HBRUSH next = CreateSolidBrush(RGB(4, 5, 6));
    ASSERT_NE(next, nullptr) << "cycle " << i;
    // Deviation: Wine hands a freed handle value out again at once; ours never does, so a
    // handle kept after DeleteObject can never reach another object.
    if (!RunningOnWine()) {
      ASSERT_NE(next, first) << "cycle " << i;
    }
    if (next == first) {
      ASSERT_TRUE(DeleteObject(next));
      continue;
    }
    ASSERT_EQ(GetObjectType(first), 0u) << "cycle " << i;
    ASSERT_TRUE(DeleteObject(next));
  }
  SetLastError(0);
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_EQ(GetLastError(), 0u);
}

TEST(GdiObjects, ASelectedObjectIsNotDeleted) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(8, 8, 8));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  // Deviation: Wine says yes and deletes the object once it is deselected; ours refuses, and
  // the object stays the caller's to delete after deselecting it.
  const BOOL deferred = RunningOnWine();
  EXPECT_EQ(DeleteObject(brush), deferred);
  EXPECT_EQ(DeleteObject(pen), deferred);
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), static_cast<HGDIOBJ>(brush));
  EXPECT_EQ(SelectObject(dc, oldBrush), static_cast<HGDIOBJ>(brush));
  EXPECT_EQ(SelectObject(dc, oldPen), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(DeleteObject(brush), !deferred);
  EXPECT_EQ(DeleteObject(pen), !deferred);
  // Stock objects survive DeleteObject, which still says yes.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
  DeleteDC(dc);
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDCAtATime) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(a, 4, 4);
  HGDIOBJ old = SelectObject(a, bm);
  EXPECT_EQ(GetObjectType(old), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  SelectObject(a, old);
  // The same bitmap goes into b as soon as a has let go of it, so the refusal above was about its
  // use in a and not about b.
  EXPECT_NE(SelectObject(b, bm), nullptr);
  SelectObject(b, old);
  DeleteObject(bm);
  DeleteDC(a);
  DeleteDC(b);
}

TEST(GdiObjects, CountRisesByOnePerCreatedObjectAndReturnsToBaseline) {
  if (RunningOnWine()) GTEST_SKIP() << "Wine's GetGuiResources counts no objects";
  const DWORD base = GdiObjects();
  GetStockObject(WHITE_BRUSH);
  GetStockObject(DEFAULT_GUI_FONT);
  EXPECT_EQ(GdiObjects(), base);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(dc, 2, 2);
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  EXPECT_EQ(GdiObjects(), base + 6);
  HGDIOBJ olds[] = {SelectObject(dc, brush), SelectObject(dc, pen), SelectObject(dc, bm), SelectObject(dc, font)};
  EXPECT_EQ(GdiObjects(), base + 6);
  for (HGDIOBJ o : olds) SelectObject(dc, o);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(bm),
                    static_cast<HGDIOBJ>(rgn), static_cast<HGDIOBJ>(font)})
    EXPECT_TRUE(DeleteObject(o));
  DeleteDC(dc);
  EXPECT_EQ(GdiObjects(), base);
}

TEST(GdiObjects, GetObjectDescribesPensBrushesAndFonts) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  // The width is a POINT, of which only x is used for a pen.
  EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
  HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(lb.lbColor, RGB(40, 50, 60));
  // With a null buffer the call returns the size it would need and writes nothing.
  EXPECT_EQ(GetObjectA(brush, 0, nullptr), static_cast<int>(sizeof(LOGBRUSH)));
  LOGFONTA lf{};
  EXPECT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), static_cast<int>(sizeof(LOGFONTA)));
  EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
  EXPECT_EQ(lf.lfHeight, -11);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiObjects, RestoreDCBringsBackObjectsColoursAndOrigins) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // Saved before anything is changed, so the state that comes back below is that of a new DC:
  // white brush, white background, black text, opaque, origin at 0.
  const int saved = SaveDC(dc);
  EXPECT_EQ(saved, 1);
  SelectObject(dc, brush);
  SetBkColor(dc, RGB(7, 7, 7));
  SetTextColor(dc, RGB(8, 8, 8));
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 5, 6, nullptr);
  // A brush held by a saved state is still in use.
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SaveDC(dc);
  // A positive number names a level. Going back to level 1 also discards level 2, saved just
  // above, so asking for level 1 a second time fails.
  EXPECT_TRUE(RestoreDC(dc, saved));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  POINT org{};
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone now
  // Succeeds because the restored DC holds the white stock brush and no saved level is left.
  EXPECT_TRUE(DeleteObject(brush));
  DeleteDC(dc);
}

}  // namespace
