#include "KeyCodes.h"

namespace win32 {

namespace {

// Usages of the keys whose virtual key does not depend on the layout. Extended keys (0xE0
// prefix) are the ones the PC keyboard reports with that prefix.
struct Entry {
  unsigned usage;
  UINT vk;
  UINT scan;
};
constexpr Entry kFixed[] = {
    {0x29, VK_ESCAPE, 0x01},      // escape
    {0x1E, '1', 0x02},            // 1
    {0x1F, '2', 0x03},            // 2
    {0x20, '3', 0x04},            // 3
    {0x21, '4', 0x05},            // 4
    {0x22, '5', 0x06},            // 5
    {0x23, '6', 0x07},            // 6
    {0x24, '7', 0x08},            // 7
    {0x25, '8', 0x09},            // 8
    {0x26, '9', 0x0A},            // 9
    {0x27, '0', 0x0B},            // 0
    {0x2D, VK_OEM_MINUS, 0x0C},   // minus
    {0x2E, VK_OEM_PLUS, 0x0D},    // equals
    {0x2A, VK_BACK, 0x0E},        // backspace
    {0x2B, VK_TAB, 0x0F},         // tab
    {0x2F, VK_OEM_4, 0x1A},       // leftbracket
    {0x30, VK_OEM_6, 0x1B},       // rightbracket
    {0x28, VK_RETURN, 0x1C},      // return
    {0xE0, VK_CONTROL, 0x1D},     // lctrl
    {0x33, VK_OEM_1, 0x27},       // semicolon
    {0x34, VK_OEM_7, 0x28},       // apostrophe
    {0x35, VK_OEM_3, 0x29},       // grave
    {0xE1, VK_SHIFT, 0x2A},       // lshift
    {0x31, VK_OEM_5, 0x2B},       // backslash
    {0x36, VK_OEM_COMMA, 0x33},   // comma
    {0x37, VK_OEM_PERIOD, 0x34},  // period
    {0x38, VK_OEM_2, 0x35},       // slash
    {0xE5, VK_SHIFT, 0x36},       // rshift
    {0x55, VK_MULTIPLY, 0x37},    // kp_multiply
    {0xE2, VK_MENU, 0x38},        // lalt
    {0x2C, VK_SPACE, 0x39},       // space
    {0x39, VK_CAPITAL, 0x3A},     // capslock
    {0x3A, VK_F1, 0x3B},          // f1
    {0x3B, VK_F2, 0x3C},          // f2
    {0x3C, VK_F3, 0x3D},          // f3
    {0x3D, VK_F4, 0x3E},          // f4
    {0x3E, VK_F5, 0x3F},          // f5
    {0x3F, VK_F6, 0x40},          // f6
    {0x40, VK_F7, 0x41},          // f7
    {0x41, VK_F8, 0x42},          // f8
    {0x42, VK_F9, 0x43},          // f9
    {0x43, VK_F10, 0x44},         // f10
    {0x53, VK_NUMLOCK, 0x45},     // numlockclear
    {0x47, VK_SCROLL, 0x46},      // scrolllock
    {0x56, VK_SUBTRACT, 0x4A},    // kp_minus
    {0x57, VK_ADD, 0x4E},         // kp_plus
    {0x44, VK_F11, 0x57},         // f11
    {0x45, VK_F12, 0x58},         // f12
    {0x58, VK_RETURN, 0xE01C},    // kp_enter
    {0xE4, VK_CONTROL, 0xE01D},   // rctrl
    {0x54, VK_DIVIDE, 0xE035},    // kp_divide
    {0x46, VK_SNAPSHOT, 0xE037},  // printscreen
    {0xE6, VK_MENU, 0xE038},      // ralt
    {0x48, VK_PAUSE, 0x45},       // pause
    {0x4A, VK_HOME, 0xE047},      // home
    {0x52, VK_UP, 0xE048},        // up
    {0x4B, VK_PRIOR, 0xE049},     // pageup
    {0x50, VK_LEFT, 0xE04B},      // left
    {0x4F, VK_RIGHT, 0xE04D},     // right
    {0x4D, VK_END, 0xE04F},       // end
    {0x51, VK_DOWN, 0xE050},      // down
    {0x4E, VK_NEXT, 0xE051},      // pagedown
    {0x49, VK_INSERT, 0xE052},    // insert
    {0x4C, VK_DELETE, 0xE053},    // delete
    {0xE3, VK_LWIN, 0xE05B},      // lgui
    {0xE7, VK_RWIN, 0xE05C},      // rgui
    {0x65, VK_APPS, 0xE05D},      // application
};

// The number pad's digit keys: their digit with Num Lock on, their navigation key without; not
// extended either way, unlike the navigation block.
struct PadEntry {
  unsigned usage;
  UINT digit;
  UINT navigation;
  UINT scan;
};
constexpr PadEntry kPad[] = {
    {0x5F, VK_NUMPAD7, VK_HOME, 0x47},    // kp_7
    {0x60, VK_NUMPAD8, VK_UP, 0x48},      // kp_8
    {0x61, VK_NUMPAD9, VK_PRIOR, 0x49},   // kp_9
    {0x5C, VK_NUMPAD4, VK_LEFT, 0x4B},    // kp_4
    {0x5D, VK_NUMPAD5, VK_CLEAR, 0x4C},   // kp_5
    {0x5E, VK_NUMPAD6, VK_RIGHT, 0x4D},   // kp_6
    {0x59, VK_NUMPAD1, VK_END, 0x4F},     // kp_1
    {0x5A, VK_NUMPAD2, VK_DOWN, 0x50},    // kp_2
    {0x5B, VK_NUMPAD3, VK_NEXT, 0x51},    // kp_3
    {0x62, VK_NUMPAD0, VK_INSERT, 0x52},  // kp_0
    {0x63, VK_DECIMAL, VK_DELETE, 0x53},  // kp_period
};

constexpr unsigned kUsageA = 0x04, kUsageZ = 0x1D;

// Set-1 scan codes of the letter keys, by their place on the keyboard.
constexpr UINT kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // n..z
};

}  // namespace

KeyCode KeyCodeOf(unsigned usage, char letter, bool numLock) {
  KeyCode out;
  if (usage >= kUsageA && usage <= kUsageZ) out.scanCode = kLetterScan[usage - kUsageA];
  if (letter >= 'A' && letter <= 'Z') {
    out.vk = static_cast<UINT>(letter);
    return out;
  }
  if (out.scanCode) {
    // A letter key that types no Latin letter on this layout still has its place.
    out.vk = static_cast<UINT>('A' + (usage - kUsageA));
    return out;
  }
  for (const Entry& e : kFixed) {
    if (e.usage == usage) return KeyCode{e.vk, e.scan};
  }
  for (const PadEntry& e : kPad) {
    if (e.usage == usage) return KeyCode{numLock ? e.digit : e.navigation, e.scan};
  }
  return out;
}

}  // namespace win32
