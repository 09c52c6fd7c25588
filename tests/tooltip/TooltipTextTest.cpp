// Texts: given and read back through the A and the W messages, from the owner on request.
#include "TooltipFixture.h"

#include <string>
#include <string_view>

namespace {

using TooltipText = TooltipFixture;

// WCHAR is wchar_t on Windows and char16_t here: both UTF-16 code units.
using WString = std::basic_string<WCHAR>;
// The string comes back by value, so a caller whose structure points into it must first keep it in
// a named variable, as the tests do with tiText.
WString Wide(std::u16string_view s) { return WString(s.begin(), s.end()); }

// Window and id name the tool; the other fields stay zero. The cast is needed because lpszText is
// one non-const field that serves both for text given and for a buffer to fill. Messages that only
// name a tool pass null.
TTTOOLINFOW WideTool(HWND hwnd, UINT_PTR id, const WCHAR* text) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = hwnd;
  ti.uId = id;
  ti.lpszText = const_cast<WCHAR*>(text);
  return ti;
}

// The size travels in wParam and counts the terminator; it must not exceed the 40 units of the
// buffer. The buffer starts zeroed, so a message that writes nothing reads back as an empty
// string.
WString GetWide(HWND tip, HWND hwnd, UINT_PTR id, WPARAM size = 40) {
  WCHAR buffer[40] = {};
  TTTOOLINFOW q = WideTool(hwnd, id, buffer);
  SendMessageA(tip, TTM_GETTEXTW, size, reinterpret_cast<LPARAM>(&q));
  return buffer;
}

std::string GetAnsi(HWND tip, HWND hwnd, UINT_PTR id, WPARAM size = 40) {
  char buffer[40] = "";
  TTTOOLINFOA q{};
  q.cbSize = sizeof q;
  q.hwnd = hwnd;
  q.uId = id;
  q.lpszText = buffer;
  SendMessageA(tip, TTM_GETTEXTA, size, reinterpret_cast<LPARAM>(&q));
  return buffer;
}

// The ANSI side is Windows-1252: what it cannot hold becomes a question mark.
TEST_F(TooltipText, WideAndAnsiTextsAreTheSameTextInEitherForm) {
  CreateTip();
  // The first two characters after the space have bytes in the code page, 0xE9 and 0x80; the third
  // has none and reads back as the question mark.
  const WString wide = Wide(u"Wide \u00e9\u20ac\u4e2d");
  TTTOOLINFOW ti = WideTool(parent_, 1, wide.c_str());
  ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(GetWide(tip_, parent_, 1), wide);
  EXPECT_EQ(GetAnsi(tip_, parent_, 1), "Wide \xe9\x80?");

  TTTOOLINFOA ansi = Tool(1, "caf\xe9 \x80");
  EXPECT_EQ(Send(TTM_UPDATETIPTEXTA, 0, &ansi), 0);
  EXPECT_EQ(GetWide(tip_, parent_, 1), Wide(u"caf\u00e9 \u20ac"));

  const WString againText = Wide(u"again");
  TTTOOLINFOW again = WideTool(parent_, 1, againText.c_str());
  EXPECT_EQ(SendMessageA(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&again)), 0);
  EXPECT_EQ(GetAnsi(tip_, parent_, 1), "again");
}

TEST_F(TooltipText, EveryWideMessageWorksOnTheSameTools) {
  CreateTip();
  const WString tiText = Wide(u"four");
  TTTOOLINFOW ti = WideTool(parent_, 4, tiText.c_str());
  // The first rectangle ends at 30, so the point (50, 50) used below misses it and is found only
  // once the tool has moved to 40..80.
  ti.rect = RECT{0, 0, 30, 30};
  ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));

  // No size goes with this message, wParam being 0, so the buffer has to be roomy enough for the
  // text by itself.
  WCHAR text[80] = {};
  TTTOOLINFOW q = WideTool(parent_, 4, text);
  ASSERT_TRUE(SendMessageA(tip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&q)));
  EXPECT_EQ(WString(text), Wide(u"four"));
  const RECT rect{0, 0, 30, 30};
  EXPECT_TRUE(EqualRect(&q.rect, &rect));

  TTTOOLINFOW moved = WideTool(parent_, 4, nullptr);
  moved.rect = RECT{40, 40, 80, 80};
  SendMessageA(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&moved));
  TTHITTESTINFOW hit{};
  hit.hwnd = parent_;
  hit.pt = POINT{50, 50};
  hit.ti.cbSize = sizeof hit.ti;
  ASSERT_TRUE(SendMessageA(tip_, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, 4u);

  const WString changedText = Wide(u"changed");
  TTTOOLINFOW changed = WideTool(parent_, 4, changedText.c_str());
  SendMessageA(tip_, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&changed));
  EXPECT_EQ(GetWide(tip_, parent_, 4), Wide(u"changed"));

  // Window and id are left zero: the index in wParam picks the tool, and the id checked is the one
  // the tip wrote.
  TTTOOLINFOW e{};
  e.cbSize = sizeof e;
  ASSERT_TRUE(SendMessageA(tip_, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&e)));
  EXPECT_EQ(e.uId, 4u);
  // With a null lParam the message only asks whether there is a current tool.
  EXPECT_FALSE(SendMessageA(tip_, TTM_GETCURRENTTOOLW, 0, 0));

  TTTOOLINFOW gone = WideTool(parent_, 4, nullptr);
  SendMessageA(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&gone));
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT), 0);
}

TEST_F(TooltipText, GetTextFillsTheBufferItIsToldTheSizeOf) {
  CreateTip();
  TTTOOLINFOA ti = Tool(2, "truncated");
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  EXPECT_EQ(GetAnsi(tip_, parent_, 2), "truncated");
  EXPECT_EQ(GetAnsi(tip_, parent_, 3), "") << "no such tool";
  // Deviation: Wine's tooltip leaves a buffer too small for the text as it was; ours fills it
  // with as much as fits, as GetWindowText does.
  if (!RunningOnWine()) {
    // Six characters of room hold five letters and the terminator; in the wide form three units
    // hold two letters.
    EXPECT_EQ(GetAnsi(tip_, parent_, 2, 6), "trunc");
    EXPECT_EQ(GetWide(tip_, parent_, 2, 3), Wide(u"tr"));
  }
}

// A tool whose text is LPSTR_TEXTCALLBACK asks its window for it each time it is wanted.
TEST_F(TooltipText, ACallbackToolAsksItsWindowForTheText) {
  CreateTip();
  TTTOOLINFOA ti = Tool(9, LPSTR_TEXTCALLBACKA);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  // Clears what was heard while the tool was added, so the list compared below holds exactly the
  // one request that reading the text causes.
  Forget();
  EXPECT_EQ(GetAnsi(tip_, parent_, 9), kCallbackText);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{static_cast<int>(TTN_GETDISPINFOA), 9}}));

  // The buffer starts with known text, so the check can tell that only the pointer in the
  // structure was replaced and nothing was written through it.
  char buffer[80] = "unchanged";
  TTTOOLINFOA q = Tool(9, buffer);
  ASSERT_TRUE(Send(TTM_GETTOOLINFOA, 0, &q));
  EXPECT_EQ(q.lpszText, LPSTR_TEXTCALLBACKA) << "the tool info says where its text comes from";
  EXPECT_STREQ(buffer, "unchanged");
}

}  // namespace
