// Shown, enabled, minimised: ShowWindow, EnableWindow and the questions about them.
#include <windows.h>

#include "Input.h"
#include "Painting.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

// Each window up the parent chain must have WS_VISIBLE; a child with the bit set is still not
// visible inside a hidden parent.
BOOL WINAPI IsWindowVisible(HWND hWnd) {
  Window* w = Windows().find(hWnd);
  if (!w) return FALSE;
  for (Window* cur = w; cur; cur = cur->parent ? Windows().find(cur->parent) : nullptr)
    if (!(cur->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

// Looks at the window's own style only; a disabled parent does not count.
BOOL WINAPI IsWindowEnabled(HWND hWnd) {
  Window* w = Windows().find(hWnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND hWnd) {
  Window* w = Windows().find(hWnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hWnd) {
  Window* w = Windows().find(hWnd);
  return w && (w->style & WS_MAXIMIZE);
}

// The result is the earlier state, nonzero if the window was disabled, and not a sign of success.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bEnable && wasDisabled) {
    // The style changes before WM_ENABLE, so a handler that asks IsWindowEnabled gets the new
    // answer.
    w->style &= ~WS_DISABLED;
    SendMessageA(hWnd, WM_ENABLE, TRUE, 0);
  } else if (!bEnable && !wasDisabled) {
    // Sent while the window is still enabled, so it can end a drag or a menu first. Its handler
    // may destroy the window, hence the new lookup.
    SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
    if (!(w = Windows().find(hWnd))) return wasDisabled;
    w->style |= WS_DISABLED;
    // A disabled window keeps neither the keyboard focus nor the mouse. A child that has the
    // focus keeps it: an owner disabled by a modal dialog must still know, when the dialog
    // activates and it deactivates, which of its controls to give the focus back to.
    if (Input().focus == hWnd) ChangeFocus(nullptr);
    if (Input().capture == hWnd) ReleaseCapture();
    SendMessageA(hWnd, WM_ENABLE, FALSE, 0);
  }
  // True only for a real change: enabling a disabled window or disabling an enabled one.
  if ((bEnable != FALSE) == (wasDisabled != FALSE))
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hWnd, OBJID_WINDOW, CHILDID_SELF);
  return wasDisabled;
}

// Returns whether the window was visible before, not whether the call worked.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool topLevel = !w->parent;
  switch (nCmdShow) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      // The window hears of it before SetWindowPos clears WS_VISIBLE.
      SendMessageA(hWnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (topLevel) ActivateNextAfter(hWnd);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // Only the first minimise counts; a second one must not overwrite the rectangle to come back
      // to.
      if (!(w->style & WS_MINIMIZE)) {
        w->restoreRect = w->rect;
        w->style |= WS_MINIMIZE;
        w->style &= ~WS_MAXIMIZE;
        // Minimising a hidden window also shows it. The handler may destroy it, so w is looked up
        // again before each use.
        if (!wasVisible) {
          SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
          if ((w = Windows().find(hWnd))) w->style |= WS_VISIBLE;
        }
        if ((w = Windows().find(hWnd))) {
          NotifyTopLevelChanged(*w);
          SendMessageA(hWnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        // A minimised window hands the activation on, so a dialog keeps track of its focus.
        if (Input().active == hWnd) ChangeActive(NextToActivate(hWnd));
        // Still active means that no other window took over; the minimised one must then not go on
        // receiving keys.
        if (Input().active == hWnd) ChangeFocus(nullptr);
      }
      return wasVisible;
    case SW_RESTORE:
    case SW_SHOWMAXIMIZED:
      if (w->style & WS_MINIMIZE) {
        w->style &= ~WS_MINIMIZE;
        w->style |= WS_VISIBLE;
        InvalidateWholeWindow(*w);
        NotifyTopLevelChanged(*w);
        SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
        ChangeActive(hWnd);
        return wasVisible;
      }
      // A window that is not minimised is shown like any other.
      [[fallthrough]];
    default: {
      // Already visible, so only the activation is left to do, and the commands that promise not
      // to activate skip it.
      if (wasVisible) {
        if (topLevel && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE) ChangeActive(hWnd);
        return TRUE;
      }
      SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
      UINT flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      // A child keeps its place among its siblings, and so does a window shown without activation.
      // SW_SHOW on a top-level window leaves both flags out, so SetWindowPos raises and activates
      // it.
      if (!topLevel || nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
      return FALSE;
    }
  }
}
