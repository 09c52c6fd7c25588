#include "PendingInput.h"

#ifdef WIN32RT_SDL_X11
#include <poll.h>

#include <algorithm>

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

// The last time the connection was found to have nothing unread (by a look, or by a sleep that
// ran out), on SDL's high-resolution counter.
struct QuietConnection {
  bool known = false;
  Uint64 since = 0;
};
QuietConnection g_quiet;

void NoteQuiet(bool quiet) {
  g_quiet.known = quiet;
  if (quiet) g_quiet.since = SDL_GetPerformanceCounter();
}

bool QuietWithinMillisecond() {
  if (!g_quiet.known) return false;
  static const Uint64 perMillisecond = std::max<Uint64>(1, SDL_GetPerformanceFrequency() / 1000);
  return SDL_GetPerformanceCounter() - g_quiet.since < perMillisecond;
}

// Xlib's requests go out when it is flushed; a flush also reads the socket for events (twice,
// each read answering that nothing is there when nothing is). With no request made since the
// last flush there is nothing to send, and nothing that can have been read along with a reply
// (a reply needs a request): the flush is left out.
void FlushIfRequested(Display* display) {
  static unsigned long flushedBefore = 0;
  static bool flushed = false;
  const unsigned long next = XNextRequest(display);
  if (flushed && next == flushedBefore) return;
  XFlush(display);
  flushed = true;
  flushedBefore = XNextRequest(display);
}
#endif

}  // namespace

bool InputMayBeWaiting(SDL_Window* window, bool reuse) {
#ifdef WIN32RT_SDL_X11
  Display* display = ConnectionOf(window);
  if (!display) return true;
  // The message loop asks before every message it hands out, a dozen times for one timer's
  // repaint: within the millisecond after the connection was found quiet the answer stands
  // (what comes in that time, on the socket or read by Xlib along with a reply, is found by the
  // next look, or by the wait that follows).
  if (reuse && QuietWithinMillisecond()) return false;
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  const bool waiting = poll(&fd, 1, 0) != 0;
  NoteQuiet(!waiting);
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
  FlushIfRequested(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const int ready = poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  // A sleep that ran out is as good a look as any: the timer's work that follows asks again.
  NoteQuiet(ready == 0);
  return ready != 0;
#else
  (void)window;
  (void)timeoutMs;
  (void)wakeFd;
  return true;
#endif
}

}  // namespace win32::sdl
