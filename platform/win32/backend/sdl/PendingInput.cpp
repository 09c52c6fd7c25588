#include "PendingInput.h"

#ifdef WIN32RT_SDL_X11
#include <poll.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace win32::sdl {

bool InputMayBeWaiting(SDL_Window* window) {
#ifdef WIN32RT_SDL_X11
  // SDL keeps one connection for all its windows: found once.
  static Display* display = nullptr;
  static bool known = false;
  if (!known) {
    if (!window) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    known = true;
  }
  if (!display) return true;
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  // The message loop asks before every message it hands out, a dozen times for one timer's
  // repaint: within the millisecond after the connection was found quiet the answer stands
  // (what comes in that time is read by the next look, or by the wait that follows).
  static Uint64 quietSince = 0;
  static bool quiet = false;
  const Uint64 now = SDL_GetTicks64();
  if (quiet && now == quietSince) return false;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  const bool waiting = poll(&fd, 1, 0) != 0;
  quiet = !waiting;
  quietSince = now;
  return waiting;
#else
  (void)window;
  return true;
#endif
}

}  // namespace win32::sdl
