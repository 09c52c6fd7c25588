// The one interface between USER and whatever shows its windows and feeds it input.
//
// USER owns every window and its pixels: each top-level window has a Surface holding its whole
// tree, frame included. A backend is told when top-level windows appear, move, show, hide and
// go away, is handed the damaged parts of a surface to present, and waits for input. Input goes
// back to USER only through InputSink, in screen coordinates; USER does hit-testing, capture,
// focus and turns the events into messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "base/Region.h"
#include "base/Surface.h"

namespace win32 {

struct InputEvent {
  enum class Kind {
    PointerMove,  // pos
    ButtonDown,   // pos, button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON)
    ButtonUp,     // pos, button
    Wheel,        // pos, wheel (multiples of WHEEL_DELTA, positive away from the user)
    KeyDown,      // vk, scanCode, repeat
    KeyUp,        // vk, scanCode
    Close,        // window: the user asked the window system to close it
    // What the window system did to a top-level window on its own (a window manager moving,
    // resizing or minimising it, or giving the keyboard to another program):
    FocusIn,    // window: the window system gave the window the keyboard
    FocusOut,   // window: it took the keyboard away
    Moved,      // window, rect: the window's new rectangle (frame included, screen coordinates)
    Minimized,  // window
    Restored,   // window
  };
  Kind kind = Kind::PointerMove;
  POINT pos{};
  UINT button = 0;
  int wheel = 0;
  UINT vk = 0;
  UINT scanCode = 0;
  bool repeat = false;
  HWND window = nullptr;
  RECT rect{};
};

class InputSink {
 public:
  virtual void deliver(const InputEvent& event) = 0;
  // WM_NCHITTEST's answer for `screen` over top-level window `hwnd`, for window systems that
  // move and resize windows themselves (caption drags, frame drags).
  virtual LRESULT hitTest(HWND hwnd, POINT screen) {
    (void)hwnd;
    (void)screen;
    return HTCLIENT;
  }

 protected:
  ~InputSink() = default;
};

struct TopLevelInfo {
  HWND hwnd = nullptr;
  RECT screenRect{};       // the whole window, frame included
  bool shown = false;      // visible and not minimised
  bool minimized = false;  // visible but minimised
  DWORD style = 0, exStyle = 0;
  // How small and how large the window system may make it (WM_GETMINMAXINFO's track sizes);
  // 0 x 0 when the window cannot be sized.
  SIZE minSize{}, maxSize{};
  HWND owner = nullptr;
  const Surface* surface = nullptr;  // owned by USER, valid until topLevelDestroyed
  std::string title;
  // The window's icon for the window system to show (task bar, window list): its big icon, else
  // its small one, else its class's; empty when it has none.
  int iconWidth = 0, iconHeight = 0;
  std::vector<uint32_t> icon;  // top-down, 0xAARRGGBB, straight alpha
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  virtual SIZE screenSize() const = 0;

  virtual void topLevelCreated(const TopLevelInfo& info) = 0;
  // Position, size, visibility, title or z-order changed; `info.surface` may have been resized.
  virtual void topLevelChanged(const TopLevelInfo& info) = 0;
  virtual void topLevelDestroyed(HWND hwnd) = 0;
  // Top-level windows, topmost first.
  virtual void restack(const HWND* topmostFirst, size_t count) = 0;

  // `damage` is in surface coordinates.
  virtual void present(HWND hwnd, const Surface& surface, const Region& damage) = 0;
  // USER is about to draw into the window's surface again (a device context onto it is made):
  // a backend whose window system may still be copying what was presented from the surface's
  // pixels returns once it has.
  virtual void beforeDrawing(HWND hwnd) { (void)hwnd; }

  // Blocks until input arrives or `timeoutMs` passes (negative: no timeout; 0: only take what
  // is already there), delivering input to `sink`. Returns true when something was delivered.
  // Never spins: a backend without any input source simply sleeps until the timeout.
  virtual bool wait(int64_t timeoutMs, InputSink& sink) = 0;

  // False for a backend that nobody can give input through while the program waits (headless:
  // only the program's own idle procedure injects).
  virtual bool hasInputSource() const { return true; }

  // The desktop's clipboard text, UTF-8 with "\n" line ends, shared with other programs where
  // there are any; empty text empties it. A backend without a desktop keeps it in the process.
  virtual void setClipboardText(const std::string& utf8) { clipboard_ = utf8; }
  virtual std::optional<std::string> clipboardText() {
    if (clipboard_.empty()) return std::nullopt;
    return clipboard_;
  }

  // How many of the window system's pixels one of USER's spans (the desktop's scale factor),
  // for whoever tells other programs where our windows are on the screen.
  virtual double windowSystemScale() const { return 1.0; }

  virtual void setCapture(HWND hwnd) { (void)hwnd; }
  // SetCursorPos: puts the window system's pointer at `screen`, where it has one.
  virtual void warpPointer(POINT screen) { (void)screen; }

 private:
  std::string clipboard_;
};

// The backend chosen by WIN32RT_BACKEND (headless unless another one is built and asked for).
// It is made on first use and never destroyed: windows and DCs a program still holds in static
// objects or atexit handlers are destroyed through it after main has returned, as the system
// outlives a program on Windows.
Backend& TheBackend();
// The window system is gone (its connection lost): from now on TheBackend() shows nothing and
// waits for nothing, so that ending the program never reaches the dead display.
void DisplayLost();

// Makes a wait() in progress on the program's thread return, from any thread; a wait begun
// later returns at once. A backend whose wait can be woken says how (null: it cannot, or it is
// gone); a plain function, so that a late call from another thread never reaches a backend that
// has been destroyed.
void WakeProgramThread();
void SetProgramThreadWaker(void (*waker)());

std::unique_ptr<Backend> CreateHeadlessBackend();
// WIN32RT_SCREEN's "WxH", each from 1 to 16384; false, leaving `out` alone, for anything else.
bool ParseScreenSize(const char* text, SIZE* out);
// A window on the desktop through SDL2 (built when SDL2 is found: WIN32RT_HAVE_SDL); null when
// no display can be opened, with `why` saying so in one line for the user.
std::unique_ptr<Backend> CreateSdlBackend(std::string& why);
// Canvases in a web page (the WebAssembly build: WIN32RT_HAVE_WEB).
std::unique_ptr<Backend> CreateWebBackend();

}  // namespace win32
