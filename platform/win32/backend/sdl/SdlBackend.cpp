#include "SdlBackend.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "KeyMap.h"
#include "PendingInput.h"
#include "SessionBus.h"
#include "backend/DesktopScale.h"
#include "DisplayErrors.h"
#include "WindowManager.h"
#include "X11Clipboard.h"
#include "base/Geometry.h"

namespace win32::sdl {

namespace {

bool IsPopupMenu(const TopLevelInfo& info) {
  // Menus and the like: no caption, kept above the other windows. The window system must not
  // decorate, place or focus them.
  return (info.style & WS_CAPTION) != WS_CAPTION && (info.exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
}

bool CanBeDragged(const TopLevelInfo& info) {
  return (info.style & WS_CAPTION) == WS_CAPTION || (info.style & WS_THICKFRAME);
}

UINT ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
  }
}

}  // namespace

namespace {

// What wakes the program's thread for work another thread handed it: an event in SDL's queue,
// for a wait inside SDL, and a count on an eventfd, for a wait on the X connection itself.
std::atomic<Uint32> g_wakeEvent{0};
std::atomic<int> g_wakeFd{-1};

void PushWake() {
  SDL_Event wake{};
  wake.type = g_wakeEvent.load();
  if (wake.type) SDL_PushEvent(&wake);
  const uint64_t one = 1;
  if (const int fd = g_wakeFd.load(); fd >= 0 && write(fd, &one, sizeof one) < 0) {
    // Full (more wakes than were ever read) or gone: the wait returns either way.
  }
}

void TakeWakes() {
  uint64_t count = 0;
  if (const int fd = g_wakeFd.load(); fd >= 0 && read(fd, &count, sizeof count) < 0) {
    // Nothing counted: nobody woke us.
  }
}

}  // namespace

SdlBackend::SdlBackend() {
  if (const Uint32 type = SDL_RegisterEvents(1); type != static_cast<Uint32>(-1)) {
    g_wakeEvent.store(type);
    g_wakeFd.store(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    SetProgramThreadWaker(&PushWake);
  }
  // The program's start-up already called SDL_Init (see CreateSdlBackend). USER turns key
  // presses into characters itself, as TranslateMessage does; SDL's text input (and the input
  // method it would start) stays off.
  SDL_StopTextInput();
  DesktopSettings desktop;
  desktop.scaleOverride = SDL_getenv("WIN32RT_SCALE");
  desktop.gdkScale = SDL_getenv("GDK_SCALE");
  desktop.xftDpi = DesktopXftDpi();
  float diagonal = 0, horizontal = 0, vertical = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0) desktop.screenDpi = horizontal;
  else desktop.screenDpi = ScreenDpi();
  if (desktop.scaleOverride && *desktop.scaleOverride && !ParseScale(desktop.scaleOverride))
    std::fprintf(stderr, "win32: WIN32RT_SCALE=%s is no scale factor (1 to 4); ignored\n", desktop.scaleOverride);
  scale_ = DesktopScale(desktop);
}

int SdlBackend::toWindowSystem(int v) const { return static_cast<int>(std::lround(v * scale_)); }
int SdlBackend::pointFromWindowSystem(int v) const { return static_cast<int>(std::floor(v / scale_)); }
int SdlBackend::sizeFromWindowSystem(int v) const { return static_cast<int>(std::lround(v / scale_)); }

SdlBackend::~SdlBackend() {
  SetProgramThreadWaker(nullptr);
  if (const int fd = g_wakeFd.exchange(-1); fd >= 0) close(fd);
  if (watchingSizes_) SDL_DelEventWatch(&SdlBackend::WatchSizeChanges, this);
  for (auto& [hwnd, s] : windows_) {
    dropShared(s);
    takeBack(s);
    SDL_DestroyWindow(s.window);
  }
  windows_.clear();
  SDL_Quit();
}

SIZE SdlBackend::screenSize() const {
  SDL_Rect r{};
  if (SDL_GetDisplayBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return SIZE{1280, 1024};
  // The program sees the desktop at 96 dpi, as Windows shows it to a program that is not
  // DPI-aware.
  return SIZE{sizeFromWindowSystem(r.w), sizeFromWindowSystem(r.h)};
}

void SdlBackend::topLevelCreated(const TopLevelInfo& info) {
  if (!info.hwnd || windows_.count(info.hwnd)) return;
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (info.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  if (IsPopupMenu(info)) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  // As on Windows, owned windows and tool windows have no button on the task bar.
  if ((info.owner || (info.exStyle & WS_EX_TOOLWINDOW)) && !(info.exStyle & WS_EX_APPWINDOW))
    flags |= SDL_WINDOW_SKIP_TASKBAR;
  const RECT& r = info.screenRect;
  SDL_Window* window = SDL_CreateWindow(info.title.c_str(), toWindowSystem(r.left), toWindowSystem(r.top),
                                        std::max(1, toWindowSystem(Width(r))), std::max(1, toWindowSystem(Height(r))),
                                        flags);
  if (!window) {
    SDL_Log("win32: no window for \"%s\": %s", info.title.c_str(), SDL_GetError());
    return;
  }
  KeepUndecorated(window);
  if (CanBeDragged(info)) SDL_SetWindowHitTest(window, &SdlBackend::HitTest, this);
  if (info.owner && !IsPopupMenu(info)) {
    auto owner = windows_.find(info.owner);
    if (owner != windows_.end()) SDL_SetWindowModalFor(window, owner->second.window);
  }
  Shown& s = windows_[info.hwnd];
  s.window = window;
  s.rect = r;
  s.popup = IsPopupMenu(info);
  apply(s, info);
}

void SdlBackend::topLevelChanged(const TopLevelInfo& info) {
  auto it = windows_.find(info.hwnd);
  if (it == windows_.end()) {
    topLevelCreated(info);
    return;
  }
  apply(it->second, info);
}

void SdlBackend::applyIcon(Shown& s, const TopLevelInfo& info) {
  const size_t pixels = static_cast<size_t>(std::max(0, info.iconWidth)) *
                        static_cast<size_t>(std::max(0, info.iconHeight));
  if (info.icon.empty() || info.icon.size() != pixels || info.icon == s.icon) return;
  s.icon = info.icon;
  // ARGB8888 is the uint32 0xAARRGGBB, as USER keeps icons.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(s.icon.data(), info.iconWidth, info.iconHeight, 32,
                                                          info.iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return;
  SDL_SetWindowIcon(s.window, image);
  SDL_FreeSurface(image);
}

void SdlBackend::apply(Shown& s, const TopLevelInfo& info) {
  if (s.surface != info.surface) takeBack(s);
  s.surface = info.surface;
  const char* title = SDL_GetWindowTitle(s.window);
  if (!title || info.title != title) SDL_SetWindowTitle(s.window, info.title.c_str());
  applyIcon(s, info);
  // The window manager sizes the window by its frame; it must know the window's limits.
  if (info.minSize.cx > 0 && info.minSize.cy > 0) {
    const int minW = toWindowSystem(info.minSize.cx), minH = toWindowSystem(info.minSize.cy);
    const int maxW = toWindowSystem(info.maxSize.cx), maxH = toWindowSystem(info.maxSize.cy);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(s.window, &w, &h);
    if (w != minW || h != minH) SDL_SetWindowMinimumSize(s.window, minW, minH);
    SDL_GetWindowMaximumSize(s.window, &w, &h);
    if (w != maxW || h != maxH) SDL_SetWindowMaximumSize(s.window, maxW, maxH);
  }

  // A minimised window keeps its place on the desktop; only the window system hides it.
  if (!info.minimized) {
    const RECT& r = info.screenRect;
    s.rect = r;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(s.window, &x, &y);
    SDL_GetWindowSize(s.window, &w, &h);
    const int left = toWindowSystem(r.left), top = toWindowSystem(r.top);
    const int width = std::max(1, toWindowSystem(Width(r))), height = std::max(1, toWindowSystem(Height(r)));
    if (x != left || y != top) SDL_SetWindowPosition(s.window, left, top);
    if (w != width || h != height) {
      SDL_SetWindowSize(s.window, width, height);
      s.stale = true;
    }
  }

  if (info.minimized) {
    // Looked at each time: a window manager may have started, or ended, since the last time.
    if (!WindowManagerRuns(s.window)) {
      if (!s.minimized && hasKeyboard(s.window)) keyboardHandedBack_ = true;
      if (!s.minimized) SDL_HideWindow(s.window);
    } else {
      if (!s.shown && !s.minimized) SDL_ShowWindow(s.window);
      if (!s.minimized) SDL_MinimizeWindow(s.window);
    }
  } else if (info.shown) {
    if (s.minimized) SDL_RestoreWindow(s.window);
    if (!s.shown) SDL_ShowWindow(s.window);
    if (!s.shown || s.minimized) s.stale = true;
  } else if (s.shown || s.minimized) {
    // SDL hears of a hidden window losing the keyboard only later, from the window system.
    if (hasKeyboard(s.window)) keyboardHandedBack_ = true;
    SDL_HideWindow(s.window);
  }
  s.shown = info.shown;
  s.minimized = info.minimized;
  if (!s.shown) handKeyboardOn();
  if (s.shown && s.stale) presentAll(s);
}

void SdlBackend::topLevelDestroyed(HWND hwnd) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  if (hasKeyboard(it->second.window)) keyboardHandedBack_ = true;
  if (focusAsked_ == it->second.window) focusAsked_ = nullptr;
  dropShared(it->second);
  takeBack(it->second);
  SDL_DestroyWindow(it->second.window);
  windows_.erase(it);
  if (capture_ == hwnd) setCapture(nullptr);
  if (top_ == hwnd) top_ = nullptr;
  handKeyboardOn();
}

// A closed or hidden window that had the keyboard (a dialog that ended, a menu) leaves it with
// nobody where no window manager passes it on: the topmost window still shown takes it, at
// once rather than at the next restacking, which need not come.
void SdlBackend::handKeyboardOn() {
  if (!keyboardHandedBack_) return;
  for (HWND hwnd : order_) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.shown || it->second.popup) continue;
    keyboardHandedBack_ = false;
    giveKeyboard(it->second.window);
    return;
  }
}

// Where a window manager runs, the keyboard is its to give: it takes the raising of a window
// as the request, and setting the focus ourselves on a window it has not yet framed and shown
// is an X error that ends the program.
void SdlBackend::giveKeyboard(SDL_Window* window) {
  if (WindowManagerRuns(window)) SDL_RaiseWindow(window);
  else SDL_SetWindowInputFocus(window);
  focusAsked_ = window;
}

// SDL hears of the keyboard moving only later, from the window system: a window we just gave
// it to counts as having it.
bool SdlBackend::hasKeyboard(SDL_Window* window) const {
  return SDL_GetKeyboardFocus() == window || focusAsked_ == window;
}

void SdlBackend::restack(const HWND* topmostFirst, size_t count) {
  order_.assign(topmostFirst, topmostFirst + count);
  // Only the window that came to the top is raised: raising the others too would ask the window
  // manager to activate each of them in turn.
  for (size_t i = 0; i < count; ++i) {
    auto it = windows_.find(topmostFirst[i]);
    if (it == windows_.end() || !it->second.shown) continue;
    const bool raised = topmostFirst[i] != top_;
    if (raised) {
      top_ = topmostFirst[i];
      SDL_RaiseWindow(it->second.window);
    }
    // When the window that had the keyboard went away (a closed dialog, a menu) and no window
    // manager hands it on, the top window takes it.
    if (!it->second.popup && (keyboardHandedBack_ || (raised && !SDL_GetKeyboardFocus()))) {
      keyboardHandedBack_ = false;
      giveKeyboard(it->second.window);
    }
    return;
  }
}

void SdlBackend::present(HWND hwnd, const Surface& surface, const Region& damage) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  Shown& s = it->second;
  if (s.surface != &surface) takeBack(s);
  s.surface = &surface;
  if (!s.shown) return;  // shown in full when it is shown
  if (s.stale) {
    presentAll(s);
    return;
  }
  std::vector<SDL_Rect>& rects = damaged_;
  rects.clear();
  for (const RECT& r : damage.rects()) rects.push_back(SDL_Rect{r.left, r.top, Width(r), Height(r)});
  blit(s, surface, rects);
}

void SdlBackend::presentAll(Shown& s) {
  if (!s.surface) return;
  s.stale = false;
  blit(s, *s.surface, {SDL_Rect{0, 0, s.surface->width, s.surface->height}});
}

void SdlBackend::takeBack(Shown& s) {
  if (s.image && s.surface && s.surface->lent == s.image) s.surface->takeBack();
  s.image = nullptr;
}

// USER paints straight into the window's shared image; presenting is one shared-memory put of
// the damaged part. The server's word that it has copied it is read before USER draws again
// (beforeDrawing), not waited for here: SDL's own path waits for a round trip after every
// present, a second wake-up for each.
bool SdlBackend::presentShared(Shown& s, const Surface& surface, const std::vector<SDL_Rect>& rects) {
  if (s.noShared) return false;
  if (s.shared && (s.shared->width() != surface.width || s.shared->height() != surface.height)) dropShared(s);
  if (!s.shared) {
    s.shared = SharedImage::Create(s.window, surface.width, surface.height);
    if (!s.shared) {
      s.noShared = true;
      return false;
    }
  }
  // A new image, or pixels USER took back (a new size): they move in, the last put copied.
  if (surface.lent != s.shared->pixels()) {
    s.shared->finish();
    surface.lendTo(s.shared->pixels());
  }
  s.image = s.shared->pixels();
  s.shared->put(rects.data(), static_cast<int>(rects.size()));
  return true;
}

void SdlBackend::dropShared(Shown& s) {
  if (!s.shared) return;
  takeBack(s);
  s.shared.reset();
  s.image = nullptr;
}

void SdlBackend::finishPresents() {
  // One connection carries every image's puts: finishing one finishes them all.
  for (auto& [hwnd, s] : windows_)
    if (s.shared) {
      if (s.shared->busy()) s.shared->finish();
      return;
    }
}

void SdlBackend::beforeDrawing(HWND hwnd) {
  // The server has nearly always said it is done by now: the next drawing comes with the next
  // event or timer, long after the present.
  auto it = windows_.find(hwnd);
  if (it != windows_.end() && it->second.shared && it->second.shared->busy()) finishPresents();
}

int SdlBackend::WatchSizeChanges(void* self, SDL_Event* event) {
  // SDL tells of a new size while it still holds the old window surface, which it frees when
  // the surface is next asked for: USER's pixels leave it now.
  if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 0;
  auto* backend = static_cast<SdlBackend*>(self);
  for (auto& [hwnd, s] : backend->windows_)
    if (s.window && !s.shared && SDL_GetWindowID(s.window) == event->window.windowID) backend->takeBack(s);
  return 0;
}

void SdlBackend::blit(Shown& s, const Surface& surface, const std::vector<SDL_Rect>& rects) {
  if (surface.width <= 0 || surface.height <= 0 || !surface.whole()) return;
  if (scale_ == 1.0 && presentShared(s, surface, rects)) return;
  if (s.image) {
    // A size SDL has not told of yet (it always does): the surface it hands out next is new.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    if (w != surface.width || h != surface.height) takeBack(s);
  }
  SDL_Surface* target = SDL_GetWindowSurface(s.window);
  if (!target || !target->pixels || !target->format) return;
  if (!s.limitsKept) {
    // A window surface made through GL (where SDL_FRAMEBUFFER_ACCELERATION in the environment
    // asks for it) makes the X window anew, without the size limits it was given: they are
    // given again.
    s.limitsKept = true;
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(s.window, &w, &h);
    if (w > 0 && h > 0) SDL_SetWindowMinimumSize(s.window, w, h);
    SDL_GetWindowMaximumSize(s.window, &w, &h);
    if (w > 0 && h > 0) SDL_SetWindowMaximumSize(s.window, w, h);
  }
  if (scale_ != 1.0) {
    takeBack(s);
    blitScaled(s, surface, target, rects);
    return;
  }
  // Where the window system's image has USER's size and pixel layout, USER paints straight into
  // it: presenting is telling the window system which parts changed.
  const bool sameLayout = target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target) &&
                          target->w == surface.width && target->h == surface.height &&
                          target->pitch == surface.width * 4;
  if (sameLayout) {
    if (!watchingSizes_) {
      SDL_AddEventWatch(&SdlBackend::WatchSizeChanges, this);
      watchingSizes_ = true;
    }
    surface.lendTo(static_cast<uint32_t*>(target->pixels));
    s.image = static_cast<uint32_t*>(target->pixels);
    const SDL_Rect all{0, 0, surface.width, surface.height};
    std::vector<SDL_Rect>& shown = updated_;
    shown.clear();
    for (const SDL_Rect& r : rects) {
      SDL_Rect c{};
      if (SDL_IntersectRect(&r, &all, &c)) shown.push_back(c);
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), static_cast<int>(shown.size()));
    return;
  }
  takeBack(s);
  // USER's pixels are 0x00RRGGBB words, SDL's RGB888, which is what an X server of depth 24
  // takes: each damaged rectangle is one row copy into the window system's image, then sent
  // alone. (Another format is converted on the way, in the same single pass.)
  const SDL_Rect bounds{0, 0, std::min(surface.width, target->w), std::min(surface.height, target->h)};
  const int bytesPerPixel = target->format->BytesPerPixel;
  std::vector<SDL_Rect>& updated = updated_;
  updated.clear();
  for (const SDL_Rect& r : rects) {
    SDL_Rect c{};
    if (!SDL_IntersectRect(&r, &bounds, &c)) continue;
    const uint32_t* from = surface.data() + static_cast<size_t>(c.y) * static_cast<size_t>(surface.width) + c.x;
    auto* to = static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(c.y) * target->pitch +
               static_cast<ptrdiff_t>(c.x) * bytesPerPixel;
    if (SDL_ConvertPixels(c.w, c.h, SDL_PIXELFORMAT_RGB888, from, surface.width * 4, target->format->format, to,
                          target->pitch) == 0)
      updated.push_back(c);
  }
  if (!updated.empty()) SDL_UpdateWindowSurfaceRects(s.window, updated.data(), static_cast<int>(updated.size()));
}

// The window system's pixels are the desktop's scale factor times USER's: each damaged
// rectangle is enlarged into the window surface, straight where it holds USER's pixel layout,
// else through a surface of that layout.
void SdlBackend::blitScaled(Shown& s, const Surface& surface, SDL_Surface* target, const std::vector<SDL_Rect>& rects) {
  const bool direct = target->format->BytesPerPixel == 4 && target->format->Rmask == 0xFF0000 &&
                      target->format->Gmask == 0xFF00 && target->format->Bmask == 0xFF;
  SDL_Surface* canvas = direct ? target
                               : SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
  if (!canvas) return;
  if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) {
    if (!direct) SDL_FreeSurface(canvas);
    return;
  }
  std::vector<SDL_Rect> updated;
  updated.reserve(rects.size());
  for (const SDL_Rect& r : rects) {
    const RECT done = ScaleInto(surface, RECT{r.x, r.y, r.x + r.w, r.y + r.h}, scale_,
                                static_cast<uint32_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch / 4);
    if (done.right > done.left && done.bottom > done.top)
      updated.push_back(SDL_Rect{done.left, done.top, done.right - done.left, done.bottom - done.top});
  }
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  if (!direct) {
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    for (SDL_Rect& r : updated) {
      SDL_Rect to = r;
      SDL_BlitSurface(canvas, &r, target, &to);
    }
    SDL_FreeSurface(canvas);
  }
  if (!updated.empty()) SDL_UpdateWindowSurfaceRects(s.window, updated.data(), static_cast<int>(updated.size()));
}

void SdlBackend::setCapture(HWND hwnd) {
  capture_ = hwnd;
  // SDL captures the window under the pointer while a button is held anyway; this keeps the
  // events coming after a capture taken without a button (menus, keyboard moves).
  captureTaken_ = SDL_CaptureMouse(hwnd ? SDL_TRUE : SDL_FALSE) == 0 && hwnd;
}

void SdlBackend::warpPointer(POINT screen) { SDL_WarpMouseGlobal(toWindowSystem(screen.x), toWindowSystem(screen.y)); }

// The desktop's CLIPBOARD selection (on X11); SDL answers other programs' requests for it while
// it pumps events, which the message loop does whenever it waits.
void SdlBackend::setClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::optional<std::string> SdlBackend::clipboardText() {
  // Another program's text on X11 is read here: large texts come in increments, which SDL
  // cannot read (and an owner left waiting for SDL's half-read transfer would answer no one).
  constexpr size_t kLargestText = size_t{64} << 20;
  std::optional<std::string> x11;
  if (!windows_.empty() && ReadX11ClipboardText(windows_.begin()->second.window, kLargestText, x11)) {
    if (x11 && x11->empty()) return std::nullopt;
    return x11;
  }
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out = text;
  SDL_free(text);
  if (out.empty()) return std::nullopt;
  return out;
}

bool SdlBackend::wait(int64_t timeoutMs, InputSink& sink) {
  sink_ = &sink;
  bool delivered = false;
  SDL_Event event;
  SDL_Window* any = nullptr;
  for (const auto& [hwnd, s] : windows_)
    if ((any = s.window)) break;
  bool quiet = false;  // slept on the connection, and nothing came
  if (timeoutMs != 0) {
    int timeout = timeoutMs < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeoutMs, INT_MAX));
    // Sleeps in the window system's connection until something comes or the timeout passes: on
    // X11 on the socket itself, so that a timer's wake-up costs no pumping of SDL's events.
    const Uint64 start = SDL_GetTicks64();
    const bool queued = SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    quiet = !queued && !SleepOnConnection(any, timeout, g_wakeFd.load());
    // A sleep that ran out found no wake counted either.
    if (!quiet) TakeWakes();
    if (!quiet) {
      // What came may be nothing SDL reports: SDL waits for the rest of the time.
      if (timeout > 0) timeout = std::max<int>(0, timeout - static_cast<int>(SDL_GetTicks64() - start));
      const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
      if (got) delivered = handle(event, sink);
    }
  }
  // The events are pumped only when the connection has something: otherwise what SDL queued
  // already is taken. (After a wait SDL has pumped already: what it read is in its queue, and
  // the connection is asked afresh whether more came.)
  if (!quiet && InputMayBeWaiting(any, timeoutMs == 0)) {
    while (SDL_PollEvent(&event)) delivered = handle(event, sink) || delivered;
  } else {
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      delivered = handle(event, sink) || delivered;
  }
  // A capture taken with the pointer off our windows (a keyboard move that has just put it on the
  // window) holds once the pointer has arrived.
  if (capture_ && !captureTaken_) captureTaken_ = SDL_CaptureMouse(SDL_TRUE) == 0;
  delivered = releaseKeysLetGo(sink) || delivered;
  if (focusLost_) {
    // The keyboard moving between two of our windows (a menu opening) is no loss.
    const HWND lost = focusLost_;
    focusLost_ = nullptr;
    SDL_Window* now = SDL_GetKeyboardFocus();
    if (!now || !windowOf(SDL_GetWindowID(now))) {
      releaseKeys(sink);
      InputEvent e;
      e.kind = InputEvent::Kind::FocusOut;
      e.window = lost;
      sink.deliver(e);
      delivered = true;
    }
  }
  sink_ = nullptr;
  return delivered;
}

HWND SdlBackend::windowOf(Uint32 windowId) const {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return nullptr;
  for (const auto& [hwnd, s] : windows_)
    if (s.window == window) return hwnd;
  return nullptr;
}

POINT SdlBackend::toScreen(Uint32 windowId, int x, int y) const {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) {
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    return POINT{pointFromWindowSystem(gx), pointFromWindowSystem(gy)};
  }
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  // The pointer in USER's pixels, each of which covers scale x scale of the window system's.
  return POINT{pointFromWindowSystem(wx + x), pointFromWindowSystem(wy + y)};
}

void SdlBackend::releaseKeys(InputSink& sink) {
  // Keys held when the keyboard went elsewhere (Alt of Alt+Tab) would otherwise stay down.
  std::vector<HeldKey> held;
  held.swap(keysDown_);
  for (HeldKey& k : held) {
    k.event.kind = InputEvent::Kind::KeyUp;
    k.event.repeat = false;
    sink.deliver(k.event);
  }
}

bool SdlBackend::releaseKeysLetGo(InputSink& sink) {
  // Only once SDL has a window of ours holding the keyboard is its key state the real one.
  if (keysDown_.empty() || !SDL_GetKeyboardFocus()) return false;
  bool released = false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (auto it = keysDown_.begin(); it != keysDown_.end();) {
    if (it->scancode < count && state[it->scancode]) {
      ++it;
      continue;
    }
    InputEvent e = it->event;
    e.kind = InputEvent::Kind::KeyUp;
    e.repeat = false;
    it = keysDown_.erase(it);
    sink.deliver(e);
    released = true;
  }
  return released;
}

bool SdlBackend::handle(const SDL_Event& ev, InputSink& sink) {
  InputEvent e;
  switch (ev.type) {
    case SDL_MOUSEMOTION:
      e.kind = InputEvent::Kind::PointerMove;
      e.pos = toScreen(ev.motion.windowID, ev.motion.x, ev.motion.y);
      e.window = windowOf(ev.motion.windowID);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
      e.button = ButtonOf(ev.button.button);
      if (!e.button) return false;
      e.pos = toScreen(ev.button.windowID, ev.button.x, ev.button.y);
      e.window = windowOf(ev.button.windowID);
      break;
    case SDL_MOUSEWHEEL: {
      int y = ev.wheel.y;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0) return false;
      e.kind = InputEvent::Kind::Wheel;
      e.wheel = y * WHEEL_DELTA;
      e.pos = toScreen(ev.wheel.windowID, ev.wheel.mouseX, ev.wheel.mouseY);
      e.window = windowOf(ev.wheel.windowID);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode code = MapKey(ev.key.keysym);
      if (!code.vk) return false;
      const bool down = ev.type == SDL_KEYDOWN;
      e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      e.vk = code.vk;
      e.scanCode = code.scanCode;
      e.repeat = down && ev.key.repeat != 0;
      e.window = windowOf(ev.key.windowID);
      auto held = std::find_if(keysDown_.begin(), keysDown_.end(),
                               [&](const HeldKey& k) { return k.event.scanCode == e.scanCode && k.event.vk == e.vk; });
      const bool wasHeld = held != keysDown_.end();
      // When the keyboard moves to another of our windows (a menu opening under Alt+Space), SDL
      // lets go of the held keys just before the loss and presses them again once the other
      // window has it. For USER those keys never moved: the release waits in keysDown_ and the
      // second press is no news. (wait() delivers the release when the keyboard left us, or
      // when the key turns out to have been let go meanwhile.)
      if (down && wasHeld && !e.repeat) return false;
      if (down && !wasHeld) keysDown_.push_back(HeldKey{e, ev.key.keysym.scancode});
      if (!down) {
        // SDL releases the held keys itself when the keyboard goes; those were released already.
        if (!wasHeld) return false;
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          return false;
        keysDown_.erase(held);
      }
      break;
    }
    case SDL_WINDOWEVENT: return handleWindowEvent(ev.window, sink);
    default:
      // SDL_QUIT follows the closing of the last window, which USER has already been told of;
      // text input is off.
      return false;
  }
  sink.deliver(e);
  return true;
}

bool SdlBackend::handleWindowEvent(const SDL_WindowEvent& ev, InputSink& sink) {
  const HWND hwnd = windowOf(ev.windowID);
  if (!hwnd) return false;
  Shown& s = windows_[hwnd];
  InputEvent e;
  e.window = hwnd;
  switch (ev.event) {
    case SDL_WINDOWEVENT_CLOSE: e.kind = InputEvent::Kind::Close; break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (s.shown) presentAll(s);
      return false;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      s.stale = true;  // a new size means a new window surface
      if (s.minimized) return false;
      int x = 0, y = 0, w = 0, h = 0;
      SDL_GetWindowPosition(s.window, &x, &y);
      SDL_GetWindowSize(s.window, &w, &h);
      const int left = sizeFromWindowSystem(x), top = sizeFromWindowSystem(y);
      const RECT now{left, top, left + sizeFromWindowSystem(w), top + sizeFromWindowSystem(h)};
      if (now.left == s.rect.left && now.top == s.rect.top && now.right == s.rect.right &&
          now.bottom == s.rect.bottom) {
        if (s.shown) presentAll(s);
        return false;
      }
      s.rect = now;
      e.kind = InputEvent::Kind::Moved;
      e.rect = now;
      break;
    }
    // A window manager that iconifies by unmapping (and whoever maps the window again) shows
    // as hidden and shown, one that keeps it mapped as minimised and restored.
    // Our own showing and hiding come back as these events too, maybe long after: only what
    // still holds when the event is read counts.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (s.minimized || !s.shown ||
          (SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN && !(SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED)))
        return false;
      e.kind = InputEvent::Kind::Minimized;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (!s.minimized || !(SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN) ||
          (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED))
        return false;
      e.kind = InputEvent::Kind::Restored;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_HIT_TEST:  // a click on the caption or frame activates, as it does on Windows
      focusLost_ = nullptr;
      if (ev.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusAsked_ = nullptr;
      if (s.popup) return false;
      e.kind = InputEvent::Kind::FocusIn;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!s.popup) focusLost_ = hwnd;
      return false;
    case SDL_WINDOWEVENT_LEAVE: {
      // Off our windows the pointer moves unseen; one last move tells USER it is gone.
      if (capture_) return false;
      int gx = 0, gy = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      e.kind = InputEvent::Kind::PointerMove;
      e.pos = POINT{pointFromWindowSystem(gx), pointFromWindowSystem(gy)};
      e.window = nullptr;
      break;
    }
    default: return false;
  }
  sink.deliver(e);
  return true;
}

SDL_HitTestResult SdlBackend::HitTest(SDL_Window* window, const SDL_Point* area, void* self) {
  return static_cast<SdlBackend*>(self)->hitTest(window, *area);
}

SDL_HitTestResult SdlBackend::hitTest(SDL_Window* window, const SDL_Point& area) {
  if (!sink_) return SDL_HITTEST_NORMAL;
  HWND hwnd = nullptr;
  for (const auto& [h, s] : windows_)
    if (s.window == window) hwnd = h;
  if (!hwnd) return SDL_HITTEST_NORMAL;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  // The caption buttons and the system menu icon stay USER's: only moving and sizing go to the
  // window system.
  switch (sink_->hitTest(hwnd, POINT{pointFromWindowSystem(wx + area.x), pointFromWindowSystem(wy + area.y)})) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default: return SDL_HITTEST_NORMAL;
  }
}

}  // namespace win32::sdl

namespace win32 {

namespace {

// SDL's drivers that show nothing on any screen: taking one would leave the program running
// where nobody can see it.
bool ShowsNothing(const char* driver) {
  static const char* const blind[] = {"offscreen", "dummy", "evdev"};
  for (const char* b : blind)
    if (driver && SDL_strcasecmp(driver, b) == 0) return true;
  return false;
}

// The desktop's own display, and never one of SDL's fallbacks: a dead DISPLAY would otherwise
// land in the offscreen driver. SDL_VIDEODRIVER, when set, is the user's choice and is taken
// as it stands.
bool InitVideo() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // Wayland only where it announces itself: its library prints complaints of its own where
  // there is none.
  const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
  const bool x11 = SDL_getenv("DISPLAY") != nullptr;
  const char* order[2] = {"x11", wayland ? "wayland" : nullptr};
  if (wayland && !x11) std::swap(order[0], order[1]);
  for (const char* driver : order) {
    if (!driver) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(std::string& why) {
  why = "cannot open a display: set DISPLAY, or run headless with WIN32RT_BACKEND=headless";
  // Ctrl+C and SIGTERM end the program as they end any other; SDL would turn them into an
  // SDL_QUIT event that a Win32 program has no message for.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A dialog is no game: leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Nor a video player: the screen saver may come as it pleases.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A click that activates a window is also a click in it, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // USER paints every pixel itself: the window surface is the window system's own image (X11
  // shared memory where the server offers it), filled by one row copy per damaged rectangle.
  // Left to itself SDL would probe OpenGL to decide, and present through a GL texture; on a
  // machine without a GPU that is a software rasteriser costing most of the CPU, tens of
  // megabytes and a tenth of a second at start-up, for nothing a dialog needs.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // SDL opens an X input method at start-up, and Xlib's own one reads the locale's whole
  // compose table (thousands of lines, a fifth of the start-up's CPU). USER turns keys into
  // characters itself and SDL's text input stays off, so that table is never used: SDL's video
  // start sees an empty one, and the setting is undone at once for the rest of the program.
  const char* composeFile = std::getenv("XCOMPOSEFILE");
  const std::string savedCompose = composeFile ? composeFile : "";
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  // SDL's video start also connects to the desktop's session bus, waiting for its answer on the
  // program's thread: a bus that hangs would hang the window before it ever showed. Such a bus
  // is asked first, briefly; a silent one is hidden from SDL by an address that fails at once
  // (and that the bus library keeps for the whole process: the accessibility bridge, which
  // needs a working bus, then finds none).
  const char* sessionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string savedBus = sessionBus ? sessionBus : "";
  const bool hideBus = sessionBus && *sessionBus && !sdl::SessionBusAnswers();
  if (hideBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  const bool initialised = InitVideo();
  if (hideBus) setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
  if (composeFile) setenv("XCOMPOSEFILE", savedCompose.c_str(), 1);
  else unsetenv("XCOMPOSEFILE");
  if (!initialised) {
    SDL_Quit();
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
    why = std::string("cannot open a display: SDL_VIDEODRIVER=") + driver +
          " shows no window; unset it, or run headless with WIN32RT_BACKEND=headless";
    SDL_Quit();
    return nullptr;
  }
  sdl::InstallDisplayErrorHandlers();
  return std::make_unique<sdl::SdlBackend>();
}

}  // namespace win32
