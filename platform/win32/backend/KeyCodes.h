// What a key on a PC keyboard means to Win32: the virtual-key code and the set-1 scan code that
// WM_KEYDOWN carries in bits 16-23 of lParam. Every backend names keys by their place on the
// keyboard as a USB HID keyboard usage (SDL's scancodes and the DOM's KeyboardEvent.code both
// are those places), so the desktop and the browser give USER the same events for one key.
#pragma once

#include <windows.h>

namespace win32 {

struct KeyCode {
  UINT vk = 0;        // 0: a key Win32 programs have no code for
  UINT scanCode = 0;  // set 1; extended keys (arrows, the navigation block...) carry 0xE0 in bits 8-15
};

// Letters follow the layout, everything else the key's place, as Windows assigns virtual keys:
// `letter` is the Latin letter 'A'..'Z' the layout types on the key, or 0. The number pad
// gives digits only while Num Lock is on.
KeyCode KeyCodeOf(unsigned usage, char letter, bool numLock);

}  // namespace win32
