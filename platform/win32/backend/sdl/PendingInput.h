// Whether the window system may have sent something the program has not read yet. Asking SDL
// to pump its events costs a dozen socket reads on X11, and the message loop looks for input
// before every message it hands out; this asks the connection once instead.
#pragma once

#include <SDL.h>

namespace win32::sdl {

// False only where it is certain that nothing waits: no unread bytes on the connection and no
// event that Xlib has read already (along with a reply) and keeps queued. True wherever that
// cannot be told (another video driver than X11).
bool InputMayBeWaiting(SDL_Window* window);

}  // namespace win32::sdl
