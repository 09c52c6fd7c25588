#include <gtest/gtest.h>

#include "KeyCodes.h"

namespace {

struct Case {
  const char* what;
  unsigned usage;  // the key's place (USB HID keyboard usage)
  char letter;     // the Latin letter the layout types there, or 0
  bool numLock;
  UINT vk, scan;
};

// What WM_KEYDOWN carries for a key, whichever backend saw it.
const Case kCases[] = {
    {"A on a QWERTY layout", 0x04, 'A', false, 'A', 0x1E},
    {"the Q place typing A (AZERTY): the letter names the key, the place its scan code", 0x14, 'A', false, 'A', 0x10},
    {"a letter key typing no Latin letter keeps its place's letter", 0x1D, 0, false, 'Z', 0x2C},
    {"Escape", 0x29, 0, false, VK_ESCAPE, 0x01},
    {"digit 1 of the main block", 0x1E, 0, false, '1', 0x02},
    {"Right arrow is an extended key", 0x4F, 0, false, VK_RIGHT, 0xE04D},
    {"End", 0x4D, 0, false, VK_END, 0xE04F},
    {"pad 7 with Num Lock types a digit", 0x5F, 0, true, VK_NUMPAD7, 0x47},
    {"pad 7 without Num Lock is Home, not extended", 0x5F, 0, false, VK_HOME, 0x47},
    {"pad Enter is an extended Return", 0x58, 0, false, VK_RETURN, 0xE01C},
    {"right Alt is an extended Alt", 0xE6, 0, false, VK_MENU, 0xE038},
    {"left Alt", 0xE2, 0, false, VK_MENU, 0x38},
    {"Space", 0x2C, 0, false, VK_SPACE, 0x39},
    {"F4", 0x3D, 0, false, VK_F4, 0x3E},
};

TEST(KeyCodes, EachKeyGivesTheVirtualKeyAndScanCodeOfAPcKeyboard) {
  for (const Case& c : kCases) {
    const win32::KeyCode code = win32::KeyCodeOf(c.usage, c.letter, c.numLock);
    EXPECT_EQ(code.vk, c.vk) << c.what;
    EXPECT_EQ(code.scanCode, c.scan) << c.what;
  }
}

TEST(KeyCodes, KeysWin32HasNoCodeForAreNoKeys) {
  // A usage no PC keyboard key has (and garbage from the DOM side) gives no event at all.
  for (unsigned usage : {0u, 0x90u, 0xFFu, 0xFFFFu, 0xFFFFFFFFu})
    EXPECT_EQ(win32::KeyCodeOf(usage, 0, false).vk, 0u) << usage;
}

}  // namespace
