/*
 * Turns window-system events into Windows messages in two stages. deliver updates the live key
 * table and cursor as an event arrives and queues it with its time and modifier state; route then
 * picks the target window and fills in the MSG from the capture, focus and activation of that
 * later moment. noteRetrieved keeps a second key table in step with the messages, read by
 * GetKeyState, while GetAsyncKeyState reads the live one. Sent messages can destroy windows or
 * move the focus, so handles and state are checked again after them.
 */
#include "Input.h"
#include "base/Trace.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/Clock.h"
#include "MessageQueue.h"
#include "NonClient.h"
#include "TopLevel.h"
#include "WindowTree.h"

namespace win32 {

InputRouter& Input() {
  // Allocated once and never deleted, so input state can still be used while static objects are
  // destroyed at exit.
  static auto* router = new InputRouter;
  return *router;
}

// Drops the router's references to a window without sending messages. The leave-tracking window is
// not among them; routeMouse looks that one up before it posts.
void InputRouter::forget(HWND hwnd) {
  if (capture == hwnd) capture = nullptr;
  if (focus == hwnd) focus = nullptr;
  if (active == hwnd) active = nullptr;
  if (hoverWindow_ == hwnd) hoverWindow_ = nullptr;
  if (lastClickWindow_ == hwnd) lastClickWindow_ = nullptr;
}

namespace {

// One request at a time: a new one replaces the window of the one before.
bool g_trackLeave = false;
HWND g_trackWindow = nullptr;

// Depth-first search for the window under `screen` inside `hwnd` (shown and enabled, and not
// transparent to hit-testing), topmost child first.
HWND HitIn(HWND hwnd, POINT screen, int* hit) {
  Window* w = Windows().find(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return nullptr;
  const RECT wr = Windows().windowRectOnScreen(*w);
  if (!PtInRect(&wr, screen)) return nullptr;
  // A disabled child is passed over, so the point falls to a sibling or to the parent. A disabled
  // top-level window still counts as hit, which lets routeMouse beep for it.
  if (w->parent && (w->style & WS_DISABLED)) return nullptr;
  const POINT co = Windows().clientOriginOnScreen(*w);
  const RECT client{co.x, co.y, co.x + Width(w->client), co.y + Height(w->client)};
  if (PtInRect(&client, screen)) {
    // Copied, because the recursion sends WM_NCHITTEST and a window procedure may change the child
    // list meanwhile. For the same reason w is not used after this loop.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
      if (HWND found = HitIn(c, screen, hit)) return found;
    }
  }
  // Asked after the children have declined, or at once for a point on the frame. HTTRANSPARENT
  // makes the caller go on with the next window in its list.
  const LRESULT code = SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (code == HTTRANSPARENT) return nullptr;
  *hit = static_cast<int>(code);
  return hwnd;
}

// Reads the live table, so deliver must record a button before calling this. A left press with
// Shift held then gives MK_LBUTTON | MK_SHIFT, and the release gives MK_SHIFT alone.
WPARAM MouseKeyState() {
  const BYTE* k = Input().keys;
  WPARAM s = 0;
  if (k[VK_LBUTTON] & 0x80) s |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) s |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) s |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) s |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) s |= MK_CONTROL;
  return s;
}

UINT ButtonMessage(UINT button, bool down, bool dbl) {
  switch (button) {
    case VK_RBUTTON: return down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case VK_MBUTTON: return down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default: return down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
  }
}

}  // namespace

// Leaves HTNOWHERE in hit when no window takes the point. The list of top-level windows is copied
// since hit-testing runs window procedures, and each handle is looked up again before use.
HWND RouteWindowFromPoint(POINT screen, int* hit) {
  *hit = HTNOWHERE;
  const std::vector<HWND> tops = Windows().topLevels();
  for (HWND t : tops) {
    Window* w = Windows().find(t);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    if (HWND found = HitIn(t, screen, hit)) return found;
  }
  return nullptr;
}

void TrackLeave(HWND hwnd, bool on) {
  g_trackLeave = on;
  g_trackWindow = on ? hwnd : nullptr;
}

void InputRouter::deliver(const InputEvent& e) {
  if (trace::On(trace::kInput)) {
    // Indexed by InputEvent::Kind, so the names must follow the order of that enum; a value past
    // the end prints as "?".
    static const char* const kinds[] = {"PointerMove", "ButtonDown", "ButtonUp", "Wheel", "KeyDown",   "KeyUp",
                                        "Close",       "FocusIn",    "FocusOut", "Moved", "Minimized", "Restored"};
    const auto kind = static_cast<size_t>(e.kind);
    trace::Print(trace::kInput, "%s at (%ld,%ld) button=%u wheel=%d vk=%#x scan=%#x%s window=%p",
                 kind < sizeof kinds / sizeof kinds[0] ? kinds[kind] : "?", static_cast<long>(e.pos.x),
                 static_cast<long>(e.pos.y), e.button, e.wheel, e.vk, e.scanCode, e.repeat ? " repeat" : "",
                 static_cast<void*>(e.window));
  }
  switch (e.kind) {
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
    case InputEvent::Kind::Wheel: {
      cursor = e.pos;
      // The button is given as a virtual-key code, so it indexes the key table directly. Bit 0x80
      // means held down.
      if (e.kind == InputEvent::Kind::ButtonDown) keys[e.button & 0xFF] |= 0x80;
      if (e.kind == InputEvent::Kind::ButtonUp) keys[e.button & 0xFF] &= static_cast<BYTE>(~0x80);
      RawInput in;
      in.event = e;
      // Stamped on arrival, not on routing: routeMouse measures the double-click interval with it,
      // and a program slow to read its queue must not stretch that interval.
      in.time = static_cast<DWORD>(TheClock().now());
      in.mouseKeys = MouseKeyState();
      Queue().postInput(in);
      break;
    }
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      const bool down = e.kind == InputEvent::Kind::KeyDown;
      const UINT vk = e.vk & 0xFF;
      const bool wasDown = keys[vk] & 0x80;
      if (down) {
        // Bit 0x01 is the toggle state and flips on a fresh press, not on auto-repeat. From 0x00 a
        // press gives 0x81, a repeat leaves 0x81, the release gives 0x01, and the next press gives
        // 0x80.
        if (!wasDown) keys[vk] ^= 0x01;
        keys[vk] |= 0x80;
      } else {
        keys[vk] &= static_cast<BYTE>(~0x80);
      }
      // The generic modifier keys follow either side.
      auto mirror = [&](UINT generic, UINT l, UINT r) {
        // The generic key stays down while either side is held, so releasing left Shift with right
        // Shift still down changes nothing for VK_SHIFT. Its own toggle bit is kept.
        if (vk == l || vk == r) keys[generic] = static_cast<BYTE>((keys[l] | keys[r]) & 0x80) | (keys[generic] & 0x01);
      };
      mirror(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
      mirror(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
      mirror(VK_MENU, VK_LMENU, VK_RMENU);
      RawInput in;
      in.event = e;
      // A key message carries the last known pointer position as its point.
      in.event.pos = cursor;
      in.time = static_cast<DWORD>(TheClock().now());
      in.alt = keys[VK_MENU] & 0x80;
      in.ctrl = keys[VK_CONTROL] & 0x80;
      // Bits 0-15 hold the repeat count, 16-23 the scan code, 29 Alt, 30 "was down before" and 31
      // "released". For scan code 0x1E without Alt, the first press gives 0x001E0001, a repeat
      // 0x401E0001 and the release 0xC01E0001.
      DWORD lp = 1 | ((e.scanCode & 0xFF) << 16);
      if (in.alt) lp |= 1u << 29;
      if (wasDown) lp |= 1u << 30;
      if (!down) lp |= (1u << 31) | (1u << 30);
      in.keyLParam = static_cast<LPARAM>(lp);
      Queue().postInput(in);
      break;
    }
    case InputEvent::Kind::Close:
      // Posted as a system command, so the program meets it in its message loop and can refuse to
      // close.
      if (e.window && Windows().find(e.window)) PostMessageA(e.window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case InputEvent::Kind::FocusIn:
    case InputEvent::Kind::FocusOut:
    case InputEvent::Kind::Moved:
    case InputEvent::Kind::Minimized:
    case InputEvent::Kind::Restored: windowSystem(e); break;
  }
}

// Gives HTNOWHERE for child windows too, and while the mouse is captured, when the pointer belongs
// to the capturing window.
LRESULT InputRouter::hitTest(HWND hwnd, POINT screen) {
  Window* w = Windows().find(hwnd);
  // A disabled window (the owner of a modal dialog) can be neither moved nor sized.
  if (!w || w->parent || (w->style & WS_DISABLED) || capture) return HTNOWHERE;
  return SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

// The window system's own doings come in as the commands Windows' shell would send.
void InputRouter::windowSystem(const InputEvent& e) {
  Window* w = e.window ? Windows().find(e.window) : nullptr;
  if (!w || w->parent) return;
  switch (e.kind) {
    case InputEvent::Kind::FocusIn:
      if (!(w->style & WS_DISABLED) && active != e.window) ChangeActive(e.window);
      break;
    case InputEvent::Kind::FocusOut:
      // Compared with the active window because the reports may come in either order: once another
      // window has become active, a late FocusOut for the old one must not deactivate it.
      if (active == e.window) ChangeActive(nullptr);
      break;
    case InputEvent::Kind::Moved: {
      // Sized by the window system: within what the window allows, as sizing on Windows is,
      // whatever the window system made of the hints it was given.
      RECT r = e.rect;
      // A plain move skips the limits; a change of size on a sizable window is clamped.
      if ((w->style & WS_THICKFRAME) && (Width(r) != Width(w->rect) || Height(r) != Height(w->rect))) {
        QueryTrackSizes(e.window);
        // The query can run the window's own code, so the pointer is fetched afresh and the event
        // dropped if the window is gone.
        if (!(w = Windows().find(e.window))) break;
        // The top left corner stays put and the far edges give way: with a minimum width of 200, a
        // reported width of 150 becomes r.left + 200.
        r.right = r.left + std::clamp<LONG>(Width(r), w->minTrack.cx, w->maxTrack.cx);
        r.bottom = r.top + std::clamp<LONG>(Height(r), w->minTrack.cy, w->maxTrack.cy);
      }
      SetWindowPos(e.window, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case InputEvent::Kind::Minimized:
      // Skipped when the style already says minimized, so a report of a state the program set
      // itself does not come back as another command.
      if (!(w->style & WS_MINIMIZE)) PostMessageA(e.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case InputEvent::Kind::Restored:
      if (w->style & WS_MINIMIZE) PostMessageA(e.window, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    default: break;
  }
}

bool InputRouter::route(const RawInput& in, MSG* out) {
  switch (in.event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: return routeKey(in, out);
    default: return routeMouse(in, out);
  }
}

// Returns false, with no message for the program, when the event hits nothing, is refused by a
// disabled window, is eaten by activation, or loses its target on the way.
bool InputRouter::routeMouse(const RawInput& in, MSG* out) {
  const InputEvent& e = in.event;
  const bool isDown = e.kind == InputEvent::Kind::ButtonDown;

  // With capture there is no hit test: the capturing window gets the event as a client one
  // wherever the pointer is.
  int hit = HTCLIENT;
  HWND target = capture;
  if (!target) target = RouteWindowFromPoint(e.pos, &hit);

  // Tested before the early return below, so moving off to no window at all also counts as
  // leaving. Tracking is cleared before the post, which limits each request to one WM_MOUSELEAVE.
  if (g_trackLeave && g_trackWindow && target != g_trackWindow) {
    const HWND left = g_trackWindow;
    TrackLeave(nullptr, false);
    if (Windows().find(left)) Queue().post(MSG{left, WM_MOUSELEAVE, 0, 0, 0, {}});
  }
  if (!target) return false;
  Window* w = Windows().find(target);
  if (!w) return false;
  // A disabled top-level window (the owner of a modal dialog) gets no mouse input.
  Window* top = Windows().root(*w);
  // Capture overrides the disabled state, so a drag in progress still gets its moves and its
  // release.
  if ((top->style & WS_DISABLED) && !capture) {
    if (isDown) MessageBeep(0);
    return false;
  }

  // The wheel goes to the focus window, or to the one under the pointer when there is no focus.
  // Its coordinates stay in screen terms.
  if (e.kind == InputEvent::Kind::Wheel) {
    *out = MSG{focus ? focus : target,       WM_MOUSEWHEEL, MAKEWPARAM(in.mouseKeys, static_cast<short>(e.wheel)),
               MAKELPARAM(e.pos.x, e.pos.y), in.time,       e.pos};
    return true;
  }

  if (isDown && top->hwnd != active && !(top->style & WS_DISABLED)) {
    // The window is asked before the click is delivered. Its answer decides two separate things:
    // whether the top-level window becomes active, and whether the click is swallowed.
    const LRESULT ma = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd),
                                    MAKELPARAM(hit, ButtonMessage(e.button, true, false)));
    if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) ChangeActive(top->hwnd);
    if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return false;
    if (!Windows().find(target)) return false;
  }

  if (!capture) {
    // Comes before the mouse message itself, and not during capture. The handler may destroy the
    // target, so w is looked up again.
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(hit, e.kind == InputEvent::Kind::PointerMove ? WM_MOUSEMOVE
                                                                         : ButtonMessage(e.button, isDown, false)));
    if (!(w = Windows().find(target))) return false;
  }

  bool dbl = false;
  if (isDown) {
    // Distance is measured either side of the first click: with a metric of 4, a second click up
    // to 2 pixels away counts.
    if (w->cls && (w->cls->style & CS_DBLCLKS) && lastClickWindow_ == target && lastClickButton_ == e.button &&
        in.time - lastClickTime_ <= GetDoubleClickTime() &&
        std::abs(e.pos.x - lastClickPos_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(e.pos.y - lastClickPos_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
      dbl = true;
      // Forgetting the click makes a third quick one an ordinary press, so three clicks give down,
      // double-click, down.
      lastClickWindow_ = nullptr;
    } else {
      lastClickWindow_ = target;
      lastClickButton_ = e.button;
      lastClickTime_ = in.time;
      lastClickPos_ = e.pos;
    }
  }

  *out = MSG{target, 0, 0, 0, in.time, e.pos};
  const UINT client = e.kind == InputEvent::Kind::PointerMove ? WM_MOUSEMOVE : ButtonMessage(e.button, isDown, dbl);
  if (hit == HTCLIENT || capture) {
    const POINT co = Windows().clientOriginOnScreen(*w);
    // Under capture the pointer may lie outside the client area, hence the signed shorts: with the
    // client origin at (100,50), a pointer at (90,60) gives (-10,10).
    out->lParam = MAKELPARAM(static_cast<short>(e.pos.x - co.x), static_cast<short>(e.pos.y - co.y));
    out->wParam = in.mouseKeys;
    out->message = client;
  } else {
    out->lParam = MAKELPARAM(static_cast<short>(e.pos.x), static_cast<short>(e.pos.y));
    out->wParam = static_cast<WPARAM>(hit);
    // The non-client messages run parallel to the client ones, so an offset converts them:
    // WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 = 0xA1, WM_NCLBUTTONDOWN.
    out->message = client - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  }
  return true;
}

bool InputRouter::routeKey(const RawInput& in, MSG* out) {
  const InputEvent& e = in.event;
  const bool down = e.kind == InputEvent::Kind::KeyDown;
  const UINT vk = e.vk & 0xFF;
  HWND target = focus;
  // Alt with Ctrl, as AltGr reports itself, stays an ordinary key. The Alt keys are named because
  // in.alt is read after the key table is updated and is already clear when the last Alt is
  // released.
  bool sys = (in.alt && !in.ctrl) || vk == VK_F10 || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  if (!target) {
    // Without a focus window, keys go to the active window as system keys.
    target = active;
    sys = true;
  }
  if (!target) return false;
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (sys) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  // Messages name the generic modifier keys, not their left and right variants.
  UINT generic = vk;
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) generic = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) generic = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) generic = VK_MENU;
  *out = MSG{target, message, generic, in.keyLParam, in.time, e.pos};
  return true;
}

// Applies a key or button change when its message is retrieved, so GetKeyState describes the
// moment of the message being handled and not keys still waiting in the queue.
void InputRouter::noteRetrieved(const MSG& msg) {
  auto set = [&](UINT vk, bool down) {
    BYTE& k = syncKeys[vk & 0xFF];
    if (down) {
      if (!(k & 0x80)) k ^= 0x01;
      k |= 0x80;
    } else {
      k &= static_cast<BYTE>(~0x80);
    }
  };
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set(static_cast<UINT>(msg.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set(static_cast<UINT>(msg.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: set(VK_LBUTTON, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: set(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: set(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: set(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: set(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: set(VK_MBUTTON, false); break;
    default: break;
  }
}

// Returns the focus held on entry, or null for an unknown window. ChangeActive and this function
// call each other; both store the new state before sending messages, so a nested call for the same
// window returns at once.
HWND ChangeFocus(HWND hwnd) {
  InputRouter& in = Input();
  const HWND old = in.focus;
  if (old == hwnd) return old;
  if (hwnd) {
    // Focusing a window activates its top-level window first.
    Window* w = Windows().find(hwnd);
    if (!w) return nullptr;
    Window* root = Windows().root(*w);
    if (root->style & WS_CHILD) return old;  // on the desktop: never active, never focused
    const HWND top = root->hwnd;
    if (in.active != top) ChangeActive(top);
    if (!Windows().find(hwnd)) return old;
    // Handling the activation may already have set this focus; going on would send WM_SETFOCUS
    // twice.
    if (in.focus == hwnd) return old;
  }
  // Read again, because the activation may have moved the focus since old was taken.
  const HWND previous = in.focus;
  in.focus = hwnd;
  if (previous && Windows().find(previous)) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // Handlers of the preceding message can move the focus or destroy the window, so both are
  // checked before each further notice. Otherwise a window could be told it has a focus it has
  // lost.
  if (hwnd && in.focus == hwnd && Windows().find(hwnd))
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
  if (hwnd && in.focus == hwnd && Windows().find(hwnd))
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return old;
}

HWND ChangeActive(HWND hwnd) {
  InputRouter& in = Input();
  const HWND old = in.active;
  if (old == hwnd) return old;
  // A child window made on the desktop is never active, and so never has the focus either.
  if (hwnd) {
    const Window* w = Windows().find(hwnd);
    if (w && (w->style & WS_CHILD)) return old;
  }
  in.active = hwnd;
  if (old && Windows().find(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    // The focus may not stay in a window that is no longer active. The test below covers focus on
    // the old top-level window itself.
    if (in.focus && Windows().isDescendant(old, in.focus)) ChangeFocus(nullptr);
    if (in.focus == old) ChangeFocus(nullptr);
  }
  // The old window's handlers may have activated another window meanwhile, and then this one is
  // told nothing.
  if (hwnd && in.active == hwnd && Windows().find(hwnd)) {
    if (Window* w = Windows().find(hwnd)) {
      // Must precede the restack, which hands the backend the list of top-level windows as it
      // stands after this call.
      Windows().link(*w, true);
      TheBackend().restack(Windows().topLevels().data(), Windows().topLevels().size());
    }
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    // The high word tells the window whether it is minimized, so an iconic one gets 0x00010001.
    const WPARAM state = MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd) ? 1 : 0);
    SendMessageA(hwnd, WM_ACTIVATE, state, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

}  // namespace win32

using namespace win32;

HWND WINAPI SetFocus(HWND hWnd) {
  if (hWnd && !Windows().get(hWnd)) return nullptr;
  return ChangeFocus(hWnd);
}
HWND WINAPI GetFocus(void) { return Input().focus; }

HWND WINAPI SetCapture(HWND hWnd) {
  if (hWnd && !Windows().get(hWnd)) return nullptr;
  const HWND old = Input().capture;
  // Stored before the old window is told, so GetCapture in its WM_CAPTURECHANGED handler gives the
  // new owner. Capturing again for the same window sends nothing.
  Input().capture = hWnd;
  if (old && old != hWnd && Windows().find(old))
    SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  TheBackend().setCapture(hWnd);
  return old;
}

BOOL WINAPI ReleaseCapture(void) {
  const HWND old = Input().capture;
  // Cleared first for the same reason as in SetCapture. Releasing when nothing is captured also
  // succeeds.
  Input().capture = nullptr;
  if (old && Windows().find(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  TheBackend().setCapture(nullptr);
  return TRUE;
}

HWND WINAPI GetCapture(void) { return Input().capture; }

HWND WINAPI SetActiveWindow(HWND hWnd) {
  if (hWnd && !Windows().get(hWnd)) return nullptr;
  if (hWnd) {
    Window* w = Windows().find(hWnd);
    // A child stands for its top-level window, as the active window is a top-level one.
    hWnd = Windows().root(*w)->hwnd;
  }
  return ChangeActive(hWnd);
}
HWND WINAPI GetActiveWindow(void) { return Input().active; }
HWND WINAPI GetForegroundWindow(void) { return Input().active; }
// SetActiveWindow returns the previous active window, which is null when there was none, so a null
// alone does not mean failure; the second test settles it.
BOOL WINAPI SetForegroundWindow(HWND hWnd) { return SetActiveWindow(hWnd) != nullptr || GetActiveWindow() == hWnd; }

SHORT WINAPI GetKeyState(int nVirtKey) {
  const BYTE k = Input().syncKeys[nVirtKey & 0xFF];
  // Down goes to the sign bit, so callers can test for a negative value, and toggle to bit 0: a
  // table byte of 0x81 gives 0x8001.
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
SHORT WINAPI GetAsyncKeyState(int vKey) { return static_cast<SHORT>((Input().keys[vKey & 0xFF] & 0x80) ? 0x8000 : 0); }

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = Input().cursor;
  return TRUE;
}
BOOL WINAPI SetCursorPos(int X, int Y) {
  // Recorded at once, so GetCursorPos agrees before the window system reports the move.
  Input().cursor = POINT{X, Y};
  TheBackend().warpPointer(POINT{X, Y});
  return TRUE;
}

namespace {
HCURSOR g_cursor = nullptr;
}
HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
  HCURSOR old = g_cursor;
  g_cursor = hCursor;
  return old;
}
HCURSOR WINAPI GetCursor(void) { return g_cursor; }
int WINAPI ShowCursor(BOOL bShow) {
  static int count = 0;
  // Returns the counter after the change: a first call with FALSE gives -1.
  return bShow ? ++count : --count;
}

// Leave tracking is used up by the message it yields; a program that wants another WM_MOUSELEAVE
// must ask again.
BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  if (!t || t->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (t->dwFlags & TME_QUERY) return TRUE;
  if (t->dwFlags & TME_CANCEL) {
    TrackLeave(nullptr, false);
    return TRUE;
  }
  if (!Windows().get(t->hwndTrack)) return FALSE;
  // The leave comes with the next pointer input off the window, never at once: the program's
  // recordings on Wine show no leave for moves sent while the pointer is elsewhere.
  if (t->dwFlags & TME_LEAVE) TrackLeave(t->hwndTrack, true);
  return TRUE;
}
