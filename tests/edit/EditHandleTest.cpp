// A multi-line edit's text handle (EM_GETHANDLE, EM_SETHANDLE) and the local memory behind it.
#include "EditFixture.h"

#include <cstring>
#include <string>

namespace {

using EditHandleTest = EditFixture;

TEST_F(EditHandleTest, LocalMemoryLocksCountsAndFrees) {
  HLOCAL movable = LocalAlloc(LHND, 10);
  ASSERT_NE(movable, nullptr);
  EXPECT_EQ(LocalSize(movable), 10u);
  char* p = static_cast<char*>(LocalLock(movable));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0) << "LHND memory is zeroed";
  EXPECT_EQ(static_cast<char*>(LocalLock(movable)), p) << "a second lock, the same address";
  EXPECT_TRUE(LocalUnlock(movable)) << "still locked once";
  SetLastError(12345);
  EXPECT_FALSE(LocalUnlock(movable));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked now: a success";
  EXPECT_EQ(LocalFree(movable), nullptr);
  EXPECT_EQ(LocalFree(movable), movable) << "freed twice: the handle comes back";

  HLOCAL fixed = LocalAlloc(LPTR, 5);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(LocalLock(fixed), static_cast<void*>(fixed)) << "a fixed block's handle is its address";
  EXPECT_EQ(LocalSize(fixed), 5u);
  EXPECT_EQ(LocalFree(fixed), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

TEST_F(EditHandleTest, MultiLineTextHandleHoldsTheText) {
  HWND single = Create(0);
  EXPECT_EQ(SendMessageA(single, EM_GETHANDLE, 0, 0), 0) << "a single-line edit has none";

  HWND multi = Create(ES_MULTILINE, 0, 120, 60);
  SetWindowTextA(multi, "two words");
  auto h = reinterpret_cast<HLOCAL>(SendMessageA(multi, EM_GETHANDLE, 0, 0));
  ASSERT_NE(h, nullptr);
  // UTF-16 in a version-6 edit, whichever way the control was made.
  EXPECT_GE(LocalSize(h), 20u);
  const auto* text = static_cast<const unsigned char*>(LocalLock(h));
  ASSERT_NE(text, nullptr);
  std::string got;
  for (size_t i = 0; text[i] || text[i + 1]; i += 2) got += static_cast<char>(text[i] | (text[i + 1] << 8));
  EXPECT_EQ(got, "two words");
  EXPECT_FALSE(LocalUnlock(h));

  // A block of the program's own replaces it; the old one is the program's to free.
  const char* from = "from the program";
  HLOCAL mine = LocalAlloc(LHND, 2 * (std::strlen(from) + 1));
  ASSERT_NE(mine, nullptr);
  auto* w = static_cast<unsigned char*>(LocalLock(mine));
  for (size_t i = 0; from[i]; ++i) w[2 * i] = static_cast<unsigned char>(from[i]);
  LocalUnlock(mine);
  SendMessageA(multi, EM_SETMODIFY, TRUE, 0);
  SendMessageA(multi, EM_SETHANDLE, reinterpret_cast<WPARAM>(mine), 0);
  LocalFree(h);
  char shown[64] = {};
  GetWindowTextA(multi, shown, sizeof shown);
  EXPECT_STREQ(shown, from);
  EXPECT_EQ(SendMessageA(multi, EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(SendMessageA(multi, EM_CANUNDO, 0, 0), 0);
  EXPECT_EQ(reinterpret_cast<HLOCAL>(SendMessageA(multi, EM_GETHANDLE, 0, 0)), mine);
  // The control frees the block it holds when it goes.
  DestroyWindow(multi);
}

}  // namespace
