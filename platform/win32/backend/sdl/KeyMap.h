// What an SDL key event means to Win32 (see backend/KeyCodes.h).
#pragma once

#include <SDL.h>

#include "../KeyCodes.h"

namespace win32::sdl {

using win32::KeyCode;

// SDL's scancodes are USB HID usages; the keycode tells the layout's letter.
KeyCode MapKey(const SDL_Keysym& key);

}  // namespace win32::sdl
