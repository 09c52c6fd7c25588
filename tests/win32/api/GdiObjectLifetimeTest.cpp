// When a brush may be deleted: not while a device context holds it, in its current state or in
// one SaveDC keeps, and at once when the last of them lets go (RestoreDC past it, DeleteDC).
// The per-process object count comes back to where it started whatever the order.
#include <gtest/gtest.h>

#include <windows.h>

#include "ApiTestSupport.h"

namespace {

DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

struct Case {
  const char* name;
  void (*arrange)(HDC a, HDC b, HBRUSH brush);
  bool deletable;  // whether DeleteObject may delete the brush right after arrange
};

const Case kCases[] = {
    {"saved, then deselected",
     [](HDC a, HDC, HBRUSH brush) {
       SelectObject(a, brush);
       SaveDC(a);
       SelectObject(a, GetStockObject(WHITE_BRUSH));
     },
     false},
    {"saved, then restored past",
     [](HDC a, HDC, HBRUSH brush) {
       SaveDC(a);
       SelectObject(a, brush);
       SaveDC(a);
       SelectObject(a, GetStockObject(WHITE_BRUSH));
       RestoreDC(a, 1);
     },
     true},
    {"restored into the current state",
     [](HDC a, HDC, HBRUSH brush) {
       SelectObject(a, brush);
       SaveDC(a);
       SelectObject(a, GetStockObject(WHITE_BRUSH));
       RestoreDC(a, -1);
     },
     false},
    {"in two DCs, deselected from one",
     [](HDC a, HDC b, HBRUSH brush) {
       SelectObject(a, brush);
       SelectObject(b, brush);
       SelectObject(a, GetStockObject(WHITE_BRUSH));
     },
     false},
    {"selected twice into one DC, deselected once",
     [](HDC a, HDC, HBRUSH brush) {
       SelectObject(a, brush);
       SelectObject(a, brush);
       SelectObject(a, GetStockObject(WHITE_BRUSH));
     },
     true},
    {"its DC deleted with two states saved",
     [](HDC a, HDC, HBRUSH brush) {
       SelectObject(a, brush);
       SaveDC(a);
       SaveDC(a);
       DeleteDC(a);
     },
     true},
};

TEST(GdiObjectLifetime, ABrushHeldByAnyStateOfAnyDCIsNotDeleted) {
  const DWORD before = GdiObjects();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
    ASSERT_NE(brush, nullptr);
    c.arrange(a, b, brush);
    const BOOL deleted = DeleteObject(brush);
    if (c.deletable) {
      EXPECT_TRUE(deleted);
      EXPECT_EQ(GetObjectType(brush), 0u);
    } else if (!apitest::RunningOnWine()) {
      // Deliberate deviation: Wine says yes to deleting an object a DC holds (and deletes it
      // once it is let go); we keep the documented refusal, which keeps a leak visible.
      EXPECT_FALSE(deleted);
      EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    }
    DeleteDC(a);
    DeleteDC(b);
    if (!c.deletable && GetObjectType(brush) != 0) {
      EXPECT_TRUE(DeleteObject(brush));
    }
    EXPECT_EQ(GetObjectType(brush), 0u);
  }
  EXPECT_EQ(GdiObjects(), before);
}

}  // namespace
