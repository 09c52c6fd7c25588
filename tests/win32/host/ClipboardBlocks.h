// Text in and out of global memory blocks and the clipboard, and the fixture the clipboard
// tests of the public API and of the desktop bridge both use.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace clipboard_blocks {

// A block of `flags` holding `size` bytes copied from `bytes`.
inline HGLOBAL Block(const void* bytes, size_t size, UINT flags = GMEM_MOVEABLE) {
  HGLOBAL mem = GlobalAlloc(flags, size);
  if (void* p = GlobalLock(mem)) {
    std::memcpy(p, bytes, size);
    GlobalUnlock(mem);
  }
  return mem;
}

inline HGLOBAL Ansi(const std::string& s) { return Block(s.c_str(), s.size() + 1); }

inline HGLOBAL Wide(const std::u16string& s) { return Block(s.c_str(), (s.size() + 1) * sizeof(char16_t)); }

// The clipboard's text in `format` (up to its NUL or the block's end), "(none)" without any.
inline std::string AnsiOn(UINT format = CF_TEXT) {
  HANDLE mem = GetClipboardData(format);
  const char* p = static_cast<const char*>(GlobalLock(mem));
  std::string out = p ? std::string(p, strnlen(p, GlobalSize(mem))) : "(none)";
  if (p) GlobalUnlock(mem);
  return out;
}

inline std::u16string WideOn() {
  HANDLE mem = GetClipboardData(CF_UNICODETEXT);
  const auto* p = static_cast<const char16_t*>(GlobalLock(mem));
  std::u16string out = p ? std::u16string(p) : u"(none)";
  if (p) GlobalUnlock(mem);
  return out;
}

// Puts one block on the clipboard; leaves the clipboard empty after each test.
class ClipboardFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
  static void Put(UINT format, HGLOBAL mem) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(format, mem), mem);
    ASSERT_TRUE(CloseClipboard());
  }
};

}  // namespace clipboard_blocks
