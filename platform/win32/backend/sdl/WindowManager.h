// Whether a window manager runs on the display of an SDL window. Without one (a bare X server,
// as on a test machine) nobody iconifies, restores or focuses windows but the program itself.
#pragma once

#include <SDL.h>

#include <optional>

namespace win32::sdl {

bool WindowManagerRuns(SDL_Window* window);

// Asks any window manager, running now or started later, to draw no frame of its own around
// the window: USER draws the only one.
void KeepUndecorated(SDL_Window* window);

// The resolution the desktop asks programs to draw at (the Xft.dpi resource), and the one the
// screen reports of itself; nothing where they are not known.
std::optional<double> DesktopXftDpi();
std::optional<double> ScreenDpi();

}  // namespace win32::sdl
