#include "X11Clipboard.h"

#include <SDL_syswm.h>

#include <chrono>
#include <climits>
#include <cstdio>

#include <poll.h>

// X11's headers define None, Status and the like as macros: they stay in this file.
#ifdef WIN32RT_SDL_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace win32::sdl {

#ifdef WIN32RT_SDL_X11
namespace {

using Clock = std::chrono::steady_clock;

// Waits for an event of `type` on `window`, at most until `deadline`.
bool WaitFor(Display* display, Window window, int type, Clock::time_point deadline, XEvent& event) {
  for (;;) {
    if (XCheckTypedWindowEvent(display, window, type, &event)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

// Reads and deletes the property; false when it is not there.
bool TakeProperty(Display* display, Window window, Atom property, Atom& type, std::string& bytes) {
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success)
    return false;
  if (data) {
    bytes.assign(reinterpret_cast<const char*>(data), count * static_cast<unsigned long>(format / 8));
    XFree(data);
  }
  return true;
}

}  // namespace
#endif

bool ReadX11ClipboardText(SDL_Window* window, size_t limit, std::optional<std::string>& text) {
#ifdef WIN32RT_SDL_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Window self = info.info.x11.window;
  text.reset();
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Window owner = XGetSelectionOwner(display, clipboard);
  if (owner == None) return true;
  // Our own text (a window of this connection owns it) is SDL's to answer, from the event loop
  // this would block. The X server gives each client's resources the same upper bits.
  if ((owner >> 21) == (self >> 21)) return false;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom incr = XInternAtom(display, "INCR", False);
  const Atom property = XInternAtom(display, "WIN32RT_CLIPBOARD", False);
  // The chunks of an increment arrive as property changes: ask for those too, keeping what SDL
  // listens to.
  XWindowAttributes attributes;
  XGetWindowAttributes(display, self, &attributes);
  XSelectInput(display, self, attributes.your_event_mask | PropertyChangeMask);
  XDeleteProperty(display, self, property);
  XConvertSelection(display, clipboard, utf8, property, self, CurrentTime);
  XFlush(display);
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  XEvent event;
  bool done = false;
  while (!done && WaitFor(display, self, SelectionNotify, deadline, event)) {
    if (event.xselection.selection != clipboard) continue;
    done = true;
  }
  if (!done || event.xselection.property == None) return true;
  Atom type = None;
  std::string bytes;
  if (!TakeProperty(display, self, property, type, bytes)) return true;
  if (type != incr) {
    if (type == utf8 || type == XA_STRING) text = std::move(bytes);
    return true;
  }
  // An increment: the owner puts one chunk after another, each once the last one was deleted,
  // and ends with an empty one.
  std::string whole;
  bool tooLarge = false;
  for (auto chunkDeadline = Clock::now() + std::chrono::seconds(1);;) {
    if (!WaitFor(display, self, PropertyNotify, chunkDeadline, event)) return true;  // the owner stopped
    if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) continue;
    std::string chunk;
    if (!TakeProperty(display, self, property, type, chunk)) return true;
    XFlush(display);
    // A change noted before the increment began (the INCR property itself): nothing there now.
    if (type == None) continue;
    if (chunk.empty()) break;
    if (whole.size() + chunk.size() > limit) tooLarge = true;
    if (!tooLarge) whole += chunk;
    chunkDeadline = Clock::now() + std::chrono::seconds(1);
  }
  if (tooLarge) {
    std::fprintf(stderr, "win32: the clipboard's text is larger than %zu bytes; not pasted\n", limit);
    return true;
  }
  text = std::move(whole);
  return true;
#else
  (void)window;
  (void)limit;
  (void)text;
  return false;
#endif
}

}  // namespace win32::sdl
