// Global memory and the clipboard as programs use them: text in each format as the others read
// it, private formats, and the failures Win32 documents for a clipboard not open or a handle not
// ours. (What reaches the desktop's clipboard is tests/win32/internal/user/ClipboardTest.cpp.)
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestHost.h"
#include "ClipboardBlocks.h"

namespace {

using namespace clipboard_blocks;

TEST(GlobalMemoryTest, BlocksLockUnlockAndFreeOnceAndStaleHandlesFail) {
  for (UINT flags : {UINT{GMEM_MOVEABLE}, UINT{GMEM_FIXED}, UINT{GHND}, UINT{GPTR}}) {
    SCOPED_TRACE(flags);
    HGLOBAL mem = GlobalAlloc(flags, 6);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GlobalSize(mem), 6u);
    auto* p = static_cast<unsigned char*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    if (flags & GMEM_ZEROINIT) {
      EXPECT_EQ(p[5], 0) << "not zeroed";
    }
    // A fixed block's handle is its address, and it has no lock count to unlock.
    const bool fixed = !(flags & GMEM_MOVEABLE);
    if (fixed) {
      EXPECT_EQ(static_cast<void*>(p), mem);
    }
    EXPECT_EQ(GlobalUnlock(mem) != FALSE, fixed);
    EXPECT_EQ(GlobalFree(mem), nullptr);
    // Deviation: Wine follows a freed fixed block's address as if it were still a block; we
    // refuse it, as we do a freed movable handle.
    if (!fixed || !RunningOnWine()) {
      SetLastError(0);
      EXPECT_EQ(GlobalLock(mem), nullptr);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
      EXPECT_EQ(GlobalSize(mem), 0u);
    }
    EXPECT_EQ(GlobalFree(mem), mem) << "freed twice";
  }
  // Nested locks of a movable block count down.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 1);
  GlobalLock(mem);
  GlobalLock(mem);
  EXPECT_TRUE(GlobalUnlock(mem));
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  GlobalFree(mem);
  // Made-up handles and sizes no process could have.
  for (HGLOBAL forged : {reinterpret_cast<HGLOBAL>(0x50010000), HGLOBAL{}}) EXPECT_EQ(GlobalLock(forged), nullptr);
  // Deviation: Wine takes any address for a fixed block's handle; we refuse one we never gave out.
  if (!RunningOnWine()) {
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(&mem)), nullptr);
  }
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~SIZE_T{0}), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  // Deviation: Wine ignores a flag GlobalAlloc does not define; we refuse it.
  if (!RunningOnWine()) {
    EXPECT_EQ(GlobalAlloc(0x8000, 4), nullptr);
  }
}

using ClipboardTest = ClipboardFixture;

TEST_F(ClipboardTest, TextInOneFormatIsReadInEveryFormat) {
  const struct {
    const char* name;
    UINT format;
    HGLOBAL (*make)();
    std::string ansi;
    std::u16string wide;
    // Deviations, what Wine reads instead: it maps a letter the code page lacks to a look-alike
    // (best fit) and each half of a surrogate pair to '?', where we write one '?' per character;
    // it takes the last byte of a block without a terminator for one, where we keep every byte.
    const char* wineAnsi = nullptr;
    const char16_t* wineWide = nullptr;
  } cases[] = {
      {"ANSI with Windows-1252 letters and a line end", CF_TEXT,
       [] {
         return Ansi(
             "Gr\xFC\xDF"
             "e \x80\r\nzwei");
       },
       "Gr\xFC\xDF"
       "e \x80\r\nzwei",
       u"Gr\u00FC\u00DFe \u20AC\r\nzwei"},
      {"Unicode beyond Windows-1252 and beyond the basic plane", CF_UNICODETEXT,
       [] { return Wide(u"\u03A9 \U0001F600"); }, "? ?", u"\u03A9 \U0001F600", "O ??"},
      // Only the block's own bytes are read, terminator or not.
      {"ANSI without a terminator", CF_TEXT, [] { return Block("abc", 3); }, "abc", u"abc", "ab", u"ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.format, c.make());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(AnsiOn(), RunningOnWine() && c.wineAnsi ? c.wineAnsi : c.ansi);
    EXPECT_EQ(WideOn(), RunningOnWine() && c.wineWide ? c.wineWide : c.wide);
    CloseClipboard();
  }
}

TEST_F(ClipboardTest, PrivateFormatsStayInTheProcess) {
  const UINT format = 0xC123;
  const int value = 42;
  Put(format, Block(&value, sizeof value));
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE mem = GetClipboardData(format);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(*static_cast<const int*>(GlobalLock(mem)), 42);
  GlobalUnlock(mem);
  CloseClipboard();
}

TEST_F(ClipboardTest, CallsFailAsDocumentedWhenTheClipboardIsNotOpenOrTheHandleIsBad) {
  // Each attempt to set this block is refused, so it stays ours, is used again with format 0 and
  // is freed at the end.
  HGLOBAL text = Ansi("x");
  SetLastError(0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, text), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));

  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x10012345)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  HWND a = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(a));
  // Open already, by another window.
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HGLOBAL freed = Ansi("gone");
  GlobalFree(freed);
  EXPECT_EQ(SetClipboardData(CF_TEXT, freed), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(SetClipboardData(0, text), nullptr);
  // Succeeds only if the refused calls above left the clipboard open for window a.
  EXPECT_TRUE(CloseClipboard());
  GlobalFree(text);
  DestroyWindow(a);
}

}  // namespace
