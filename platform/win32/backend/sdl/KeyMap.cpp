/*
 * Reduces an SDL key to the three inputs KeyCodeOf needs.
 */
#include "KeyMap.h"

namespace win32::sdl {

KeyCode MapKey(const SDL_Keysym& key) {
  // SDLK_c gives 'C'; é or F1 gives 0.
  const char letter = key.sym >= SDLK_a && key.sym <= SDLK_z ? static_cast<char>('A' + (key.sym - SDLK_a)) : 0;
  return KeyCodeOf(static_cast<unsigned>(key.scancode), letter, (key.mod & KMOD_NUM) != 0);
}

}  // namespace win32::sdl
