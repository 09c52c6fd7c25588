// What an SDL key event means to Win32: the virtual-key code and the PC keyboard's set-1 scan
// code that WM_KEYDOWN carries in bits 16-23 of lParam.
#pragma once

#include <SDL.h>

#include <windows.h>

namespace win32::sdl {

struct KeyCode {
  UINT vk = 0;        // 0: a key Win32 programs have no code for
  UINT scanCode = 0;  // set 1; extended keys (arrows, the navigation block...) carry 0xE0 in bits 8-15
};

// Letters follow the layout (the keycode), everything else the key's place (the scancode), as
// Windows assigns virtual keys. The number pad gives digits only while Num Lock is on.
KeyCode MapKey(const SDL_Keysym& key);

}  // namespace win32::sdl
