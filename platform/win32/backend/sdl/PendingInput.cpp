#include "PendingInput.h"

#ifdef WIN32RT_SDL_X11
#include <poll.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace win32::sdl {

namespace {

#ifdef WIN32RT_SDL_X11
// SDL keeps one connection for all its windows: found once, nullptr where it is not X11.
Display* ConnectionOf(SDL_Window* window) {
  static Display* display = nullptr;
  static bool known = false;
  if (!known && window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    known = true;
  }
  return display;
}
#endif

}  // namespace

bool InputMayBeWaiting(SDL_Window* window, bool reuse) {
#ifdef WIN32RT_SDL_X11
  Display* display = ConnectionOf(window);
  if (!display) return true;
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  // The message loop asks before every message it hands out, a dozen times for one timer's
  // repaint: within the millisecond after the connection was found quiet the answer stands
  // (what comes in that time is read by the next look, or by the wait that follows).
  static Uint64 quietSince = 0;
  static bool quiet = false;
  const Uint64 now = SDL_GetTicks64();
  if (reuse && quiet && now == quietSince) return false;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  const bool waiting = poll(&fd, 1, 0) != 0;
  quiet = !waiting;
  quietSince = now;
  return waiting;
#else
  (void)window;
  (void)reuse;
  return true;
#endif
}

bool SleepOnConnection(SDL_Window* window, int timeoutMs, int wakeFd) {
#ifdef WIN32RT_SDL_X11
  Display* display = ConnectionOf(window);
  if (!display) return true;
  // Xlib may hold events it read along with a reply, and requests of ours may wait in its
  // buffer: neither shows on the socket.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  return poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs) != 0;
#else
  (void)window;
  (void)timeoutMs;
  (void)wakeFd;
  return true;
#endif
}

}  // namespace win32::sdl
