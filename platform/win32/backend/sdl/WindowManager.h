// Whether a window manager runs on the display of an SDL window. Without one (a bare X server,
// as on a test machine) nobody iconifies, restores or focuses windows but the program itself.
#pragma once

#include <SDL.h>

namespace win32::sdl {

bool WindowManagerRuns(SDL_Window* window);

}  // namespace win32::sdl
