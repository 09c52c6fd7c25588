#include "KeyMap.h"

namespace win32::sdl {

namespace {

struct Entry {
  SDL_Scancode sdl;
  UINT vk;
  UINT scan;
};

// Keys whose virtual key does not depend on the layout. Extended keys (0xE0 prefix) are the
// ones the PC keyboard reports with that prefix.
constexpr Entry kFixed[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01},
    {SDL_SCANCODE_1, '1', 0x02}, {SDL_SCANCODE_2, '2', 0x03}, {SDL_SCANCODE_3, '3', 0x04},
    {SDL_SCANCODE_4, '4', 0x05}, {SDL_SCANCODE_5, '5', 0x06}, {SDL_SCANCODE_6, '6', 0x07},
    {SDL_SCANCODE_7, '7', 0x08}, {SDL_SCANCODE_8, '8', 0x09}, {SDL_SCANCODE_9, '9', 0x0A},
    {SDL_SCANCODE_0, '0', 0x0B},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A},
    {SDL_SCANCODE_F1, VK_F1, 0x3B}, {SDL_SCANCODE_F2, VK_F2, 0x3C}, {SDL_SCANCODE_F3, VK_F3, 0x3D},
    {SDL_SCANCODE_F4, VK_F4, 0x3E}, {SDL_SCANCODE_F5, VK_F5, 0x3F}, {SDL_SCANCODE_F6, VK_F6, 0x40},
    {SDL_SCANCODE_F7, VK_F7, 0x41}, {SDL_SCANCODE_F8, VK_F8, 0x42}, {SDL_SCANCODE_F9, VK_F9, 0x43},
    {SDL_SCANCODE_F10, VK_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E},
    {SDL_SCANCODE_F11, VK_F11, 0x57}, {SDL_SCANCODE_F12, VK_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0xE01C},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0xE01D},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0xE035},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0xE037},
    {SDL_SCANCODE_RALT, VK_MENU, 0xE038},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45},
    {SDL_SCANCODE_HOME, VK_HOME, 0xE047},
    {SDL_SCANCODE_UP, VK_UP, 0xE048},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0xE049},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0xE04B},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0xE04D},
    {SDL_SCANCODE_END, VK_END, 0xE04F},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0xE050},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0xE051},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0xE052},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0xE053},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0xE05B},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0xE05C},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0xE05D},
};

// The number pad's digit keys: their digit with Num Lock on, their navigation key without; not
// extended either way, unlike the navigation block.
struct PadEntry {
  SDL_Scancode sdl;
  UINT digit;
  UINT navigation;
  UINT scan;
};
constexpr PadEntry kPad[] = {
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME, 0x47},   {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP, 0x48},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR, 0x49},  {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT, 0x4B},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR, 0x4C},  {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT, 0x4D},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END, 0x4F},    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN, 0x50},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT, 0x51},   {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT, 0x52},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE, 0x53},
};

// Set-1 scan codes of the letter keys, by their place on the keyboard (the SDL scancode).
constexpr UINT kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // n..z
};

}  // namespace

KeyCode MapKey(const SDL_Keysym& key) {
  KeyCode out;
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    out.scanCode = kLetterScan[key.scancode - SDL_SCANCODE_A];
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    out.vk = static_cast<UINT>('A' + (key.sym - SDLK_a));
    return out;
  }
  if (out.scanCode) {
    // A letter key that types no Latin letter on this layout still has its place.
    out.vk = static_cast<UINT>('A' + (key.scancode - SDL_SCANCODE_A));
    return out;
  }
  for (const Entry& e : kFixed) {
    if (e.sdl == key.scancode) return KeyCode{e.vk, e.scan};
  }
  for (const PadEntry& e : kPad) {
    if (e.sdl == key.scancode) {
      const bool numLock = (key.mod & KMOD_NUM) != 0;
      return KeyCode{numLock ? e.digit : e.navigation, e.scan};
    }
  }
  return out;
}

}  // namespace win32::sdl
