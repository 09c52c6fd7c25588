// Handles have 32 significant bits, as 64-bit Windows promises: a program may keep one in a LONG
// or a DWORD (SetWindowLong with a HWND among them) and use it again. And a destroyed object's
// handle stays dead while the same kind of object is made and destroyed again and again.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

bool RunningOnWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

template <class H>
H FromLong(LONG v) {
  return reinterpret_cast<H>(static_cast<LONG_PTR>(v));  // sign-extends, as LongToHandle does
}
template <class H>
H FromDword(DWORD v) {
  return reinterpret_cast<H>(static_cast<ULONG_PTR>(v));
}
template <class H>
LONG ToLong(H h) {
  return static_cast<LONG>(reinterpret_cast<LONG_PTR>(h));
}
template <class H>
DWORD ToDword(H h) {
  return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h));
}

TEST(HandleWidth, HandlesKeptInALongOrADwordStillWork) {
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
  HWND keeper = CreateWindowExA(0, "STATIC", "keeper", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(keeper, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 5, "Five"));

  // A HWND through the window's own 32-bit storage.
  SetLastError(0);
  SetWindowLongA(keeper, GWL_USERDATA, ToLong(owner));
  const LONG kept = GetWindowLongA(keeper, GWL_USERDATA);
  for (HWND back : {FromLong<HWND>(kept), FromDword<HWND>(static_cast<DWORD>(kept))}) {
    EXPECT_TRUE(IsWindow(back));
    char text[16] = {};
    EXPECT_EQ(GetWindowTextA(back, text, sizeof text), 5);
    EXPECT_STREQ(text, "owner");
  }
  EXPECT_EQ(FromLong<HWND>(kept), owner);

  for (HBRUSH back : {FromLong<HBRUSH>(ToLong(brush)), FromDword<HBRUSH>(ToDword(brush))}) {
    EXPECT_EQ(GetObjectType(back), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb = {};
    EXPECT_EQ(GetObjectA(back, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
  }
  for (HMENU back : {FromLong<HMENU>(ToLong(menu)), FromDword<HMENU>(ToDword(menu))})
    EXPECT_EQ(GetMenuItemCount(back), 1);

  EXPECT_TRUE(DeleteObject(FromDword<HBRUSH>(ToDword(brush))));
  EXPECT_TRUE(DestroyMenu(FromLong<HMENU>(ToLong(menu))));
  EXPECT_TRUE(DestroyWindow(FromDword<HWND>(ToDword(owner))));
  EXPECT_FALSE(IsWindow(FromLong<HWND>(kept)));
  DestroyWindow(keeper);
}

TEST(HandleWidth, ADeletedBrushStaysInvalidAcrossAHundredThousandCyclesWithOthersAlive) {
  std::vector<HGDIOBJ> alive;
  for (int i = 0; i < 50; ++i) alive.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  alive.push_back(CreatePen(PS_SOLID, 1, RGB(0, 0, 1)));
  HBRUSH stale = CreateSolidBrush(RGB(9, 9, 9));
  ASSERT_TRUE(DeleteObject(stale));
  for (int i = 0; i < 100000; ++i) {
    HBRUSH next = CreateSolidBrush(RGB(i & 0xFF, 1, 2));
    ASSERT_NE(next, nullptr) << "cycle " << i;
    // Deviation: Wine hands a deleted brush's handle straight out again (the next brush gets the
    // same value), where Windows and we move the slot's generation on.
    if (!RunningOnWine()) {
      ASSERT_NE(next, stale) << "cycle " << i;
      ASSERT_EQ(GetObjectType(stale), 0u) << "cycle " << i;
    }
    ASSERT_TRUE(DeleteObject(next));
  }
  if (!RunningOnWine()) {
    EXPECT_FALSE(DeleteObject(stale));
  }
  for (size_t i = 0; i + 1 < alive.size(); ++i) {
    LOGBRUSH lb = {};
    ASSERT_EQ(GetObjectA(alive[i], sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(static_cast<int>(i), 0, 0));
  }
  EXPECT_EQ(GetObjectType(alive.back()), static_cast<DWORD>(OBJ_PEN));
  for (HGDIOBJ o : alive) EXPECT_TRUE(DeleteObject(o));
}

}  // namespace
