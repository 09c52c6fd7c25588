#include "DisplayErrors.h"

#include "backend/Backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include <unistd.h>

// X11's headers define None, Status and the like as macros: they stay in this file.
#ifdef WIN32RT_SDL_X11
#include <X11/Xlib.h>
#endif

namespace win32::sdl {

#ifdef WIN32RT_SDL_X11
namespace {

// Xlib's default handler ends the process on any error, such as the BadWindow a window manager
// causes by destroying a frame between SDL's question about it and the answer. A failed request
// is not a failed program: each kind of failure is told once, then the program goes on.
int OnXError(Display* display, XErrorEvent* error) {
  static auto* told = new std::set<std::pair<int, int>>;
  if (told->size() < 32 && told->insert({error->error_code, error->request_code}).second) {
    char what[128] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    std::fprintf(stderr, "X error ignored: %s (request %d.%d)\n", what, error->request_code, error->minor_code);
  }
  return 0;
}

// The X server is gone (ended, killed, the connection lost): nothing can be shown any more.
// Xlib would print its own two lines and end the process; this says it once, in one line.
int OnXIOError(Display* display) {
  static bool ending = false;
  if (ending) _exit(1);  // the program's teardown reached the dead display again
  ending = true;
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "the display %s closed; ending\n", name && *name ? name : "(unknown)");
  std::fflush(stderr);
  // The program still ends the way every program does (static destructors, atexit handlers),
  // with windows that from now on go away unseen.
  DisplayLost();
  std::exit(1);
}

}  // namespace
#endif

void InstallDisplayErrorHandlers() {
#ifdef WIN32RT_SDL_X11
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcasecmp(driver, "x11") != 0) return;
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXIOError);
#endif
}

}  // namespace win32::sdl
