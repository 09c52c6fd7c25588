// Input state and routing: the focus, the active window, the capture, the keyboard state, and
// turning backend input events into mouse and keyboard messages for the right window.
#pragma once

#include <windows.h>

#include "backend/Backend.h"

namespace win32 {

// Hardware input waiting in the queue. It is recorded when it happens but routed to a window
// only when the queue hands it out, so that a capture or focus change made while handling
// earlier input applies to it, as on Windows.
struct RawInput {
  InputEvent event;  // pos holds the pointer position at the time, for keys too
  DWORD time = 0;
  WPARAM mouseKeys = 0;  // MK_* as they were
  LPARAM keyLParam = 0;  // repeat count, scan code, context, previous state, transition
  bool alt = false;
  bool ctrl = false;
};

class InputRouter : public InputSink {
 public:
  void deliver(const InputEvent& event) override;
  // Turns queued input into the message for the window it goes to now; false when it goes to
  // no window (nothing under the pointer, a disabled window, no focus and no active window).
  bool route(const RawInput& input, MSG* out);
  LRESULT hitTest(HWND hwnd, POINT screen) override;

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  POINT cursor{};
  BYTE keys[256] = {};      // as the hardware is now (GetAsyncKeyState): 0x80 down, 0x01 toggled
  BYTE syncKeys[256] = {};  // as of the input message last retrieved (GetKeyState)

  // Keeps syncKeys in step with the input messages as the queue hands them out.
  void noteRetrieved(const MSG& msg);

  // Called by DestroyWindow and friends so no state keeps a dead handle.
  void forget(HWND hwnd);

 private:
  bool routeMouse(const RawInput& input, MSG* out);
  bool routeKey(const RawInput& input, MSG* out);
  void windowSystem(const InputEvent& event);
  HWND lastClickWindow_ = nullptr;
  UINT lastClickButton_ = 0;
  DWORD lastClickTime_ = 0;
  POINT lastClickPos_{};
  HWND hoverWindow_ = nullptr;
};

InputRouter& Input();

// Hit-tests `screen` the way mouse input is routed: the topmost shown, enabled window under the
// point whose WM_NCHITTEST is not HTTRANSPARENT. Returns the hit code in `*hit`.
HWND RouteWindowFromPoint(POINT screen, int* hit);

// SetFocus/SetActiveWindow without argument checking, with their messages. Every window that
// gets the focus is announced to WinEvent hooks, whichever path gave it (SetFocus, activation,
// a hidden or disabled window handing it on).
HWND ChangeFocus(HWND hwnd);
HWND ChangeActive(HWND hwnd);

// Tracking of the pointer leaving a window (TrackMouseEvent).
void TrackLeave(HWND hwnd, bool on);

}  // namespace win32
