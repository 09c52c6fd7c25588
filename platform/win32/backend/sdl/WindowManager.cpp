#include "WindowManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// X11's headers define FocusIn, None and the like as macros: they stay in this file.
#ifdef WIN32RT_SDL_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace win32::sdl {

#ifdef WIN32RT_SDL_X11
namespace {

// The window that `owner`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window CheckWindowOf(Display* display, Window owner, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

bool g_badWindow = false;
int NoteError(Display*, XErrorEvent*) {
  g_badWindow = true;
  return 0;
}

}  // namespace
#endif

bool WindowManagerRuns(SDL_Window* window) {
#ifdef WIN32RT_SDL_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // The mark every current (EWMH) window manager leaves on the root window: a window of its own
  // that names itself the same way. One that has ended leaves the mark behind, naming a window
  // that is gone, whose property cannot be read; the error that gives is caught here rather
  // than ending the program.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = CheckWindowOf(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  XSync(display, False);
  g_badWindow = false;
  auto* previous = XSetErrorHandler(&NoteError);
  const Window self = CheckWindowOf(display, named, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !g_badWindow && self == named;
#else
  (void)window;
  return true;   // other window systems always have someone managing windows
#endif
}

void KeepUndecorated(SDL_Window* window) {
#ifdef WIN32RT_SDL_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // SDL sets these Motif hints only where a window manager has already made their atom, so a
  // window manager started after the program would frame it. The atom is made here if need be.
  const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  if (hints == None) return;
  struct {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
  } motif{2 /* decorations given */, 0, 0 /* none */, 0, 0};
  XChangeProperty(display, info.info.x11.window, hints, hints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&motif), 5);
  XFlush(display);
#else
  (void)window;  // elsewhere SDL's borderless window is enough
#endif
}

#ifdef WIN32RT_SDL_X11
namespace {

// A connection of its own for a moment: asked before any window exists.
template <typename Read>
std::optional<double> FromDisplay(Read read) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<double> value = read(display);
  XCloseDisplay(display);
  return value;
}

}  // namespace
#endif

std::optional<double> DesktopXftDpi() {
#ifdef WIN32RT_SDL_X11
  return FromDisplay([](Display* display) -> std::optional<double> {
    // The desktop's settings as xrdb loaded them: lines of "name:\tvalue".
    const char* resources = XResourceManagerString(display);
    if (!resources) return std::nullopt;
    const std::string all = resources;
    for (size_t at = 0; at < all.size();) {
      const size_t end = std::min(all.find('\n', at), all.size());
      const std::string line = all.substr(at, end - at);
      at = end + 1;
      if (line.rfind("Xft.dpi:", 0) != 0) continue;
      char* stop = nullptr;
      const double dpi = std::strtod(line.c_str() + 8, &stop);
      if (stop != line.c_str() + 8 && dpi > 0 && dpi < 10000) return dpi;
    }
    return std::nullopt;
  });
#else
  return std::nullopt;
#endif
}

std::optional<double> ScreenDpi() {
#ifdef WIN32RT_SDL_X11
  return FromDisplay([](Display* display) -> std::optional<double> {
    const int screen = DefaultScreen(display);
    const int mm = DisplayWidthMM(display, screen);
    if (mm <= 0) return std::nullopt;
    return DisplayWidth(display, screen) * 25.4 / mm;
  });
#else
  return std::nullopt;
#endif
}

}  // namespace win32::sdl
