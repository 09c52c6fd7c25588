// Whether the window system may have sent something the program has not read yet. Asking SDL
// to pump its events costs a dozen socket reads on X11, and the message loop looks for input
// before every message it hands out; this asks the connection once instead.
#pragma once

#include <SDL.h>

namespace win32::sdl {

// False only where it is certain that nothing waits: no unread bytes on the connection and no
// event that Xlib has read already (along with a reply) and keeps queued. True wherever that
// cannot be told (another video driver than X11). `reuse`: a quiet answer given less than a
// millisecond ago stands.
bool InputMayBeWaiting(SDL_Window* window, bool reuse);

// Sleeps on the connection until it has something to read or timeoutMs pass (-1: no limit):
// false when the time passed with nothing come, true when something may have come, or at once
// where the connection cannot be waited on (then the caller waits through SDL). A wakeFd (>= 0)
// that becomes readable ends the sleep too (true): another thread has work for the program.
bool SleepOnConnection(SDL_Window* window, int timeoutMs, int wakeFd = -1);

}  // namespace win32::sdl
