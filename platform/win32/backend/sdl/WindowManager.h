// Whether a window manager runs on the display of an SDL window. Without one (a bare X server,
// as on a test machine) nobody iconifies, restores or focuses windows but the program itself.
#pragma once

#include <SDL.h>

namespace win32::sdl {

bool WindowManagerRuns(SDL_Window* window);

// Asks any window manager, running now or started later, to draw no frame of its own around
// the window: USER draws the only one.
void KeepUndecorated(SDL_Window* window);

}  // namespace win32::sdl
