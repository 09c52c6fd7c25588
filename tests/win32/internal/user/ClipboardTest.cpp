// The clipboard and the desktop's: our text as the desktop gets it (UTF-8, LF line ends), and
// the desktop's text as we read it, malformed UTF-8 included. The public API's side of the
// clipboard is tests/win32/user/ClipboardTest.cpp, on Wine too.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "backend/Backend.h"
#include "ClipboardBlocks.h"

namespace {

using namespace clipboard_blocks;

using ClipboardTest = ClipboardFixture;

TEST_F(ClipboardTest, TextInEitherFormatReachesTheDesktopAsUtf8) {
  const struct {
    const char* name;
    UINT format;
    HGLOBAL (*make)();
    std::string desktop;
  } cases[] = {
      {"ANSI with Windows-1252 letters and a line end", CF_TEXT,
       [] {
         return Ansi(
             "Gr\xFC\xDF"
             "e \x80\r\nzwei");
       },
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC\nzwei"},
      {"Unicode beyond Windows-1252 and beyond the basic plane", CF_UNICODETEXT,
       [] { return Wide(u"\u03A9 \U0001F600"); }, "\xCE\xA9 \xF0\x9F\x98\x80"},
      // Only the block's own bytes are read, terminator or not.
      {"ANSI without a terminator", CF_TEXT, [] { return Block("abc", 3); }, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.format, c.make());
    EXPECT_EQ(win32::TheBackend().clipboardText().value_or("(none)"), c.desktop);
  }
}

TEST_F(ClipboardTest, AnotherProgramsTextReplacesOursAndHasNoOwnerHere) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Ansi("ours"));
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), owner);

  win32::TheBackend().setClipboardText("theirs\nline two");
  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_EQ(AnsiOn(), "theirs\r\nline two");
  EXPECT_EQ(WideOn(), u"theirs\r\nline two");
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  // Emptying takes their text away too.
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  DestroyWindow(owner);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
}

// Another program's malformed UTF-8 becomes U+FFFD, one per bad byte, and never U+0000: an
// overlong NUL (C0 80) must not cut the text short.
TEST_F(ClipboardTest, MalformedDesktopTextBecomesReplacementCharacters) {
  const struct {
    const char* name;
    std::string desktop;
    std::u16string wide;
  } cases[] = {
      {"overlong NUL",
       "a\xC0\x80"
       "b",
       u"a\uFFFD\uFFFDb"},
      {"overlong slash in three bytes",
       "a\xE0\x80\xAF"
       "b",
       u"a\uFFFD\uFFFD\uFFFDb"},
      {"overlong in four bytes", "\xF0\x8F\xBF\xBF!", u"\uFFFD\uFFFD\uFFFD\uFFFD!"},
      {"surrogate", "\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"},
      {"cut short at the end", "ok\xE2\x82", u"ok\uFFFD\uFFFD"},
      {"the smallest of each length is fine", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\U00010000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win32::TheBackend().setClipboardText(c.desktop);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(WideOn(), c.wide);
    CloseClipboard();
  }
}

}  // namespace
