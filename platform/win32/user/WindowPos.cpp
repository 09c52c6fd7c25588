// Where windows are: SetWindowPos and its shorthands, placements, and the coordinates between
// windows and the screen.
#include <windows.h>

#include <algorithm>

#include "base/Geometry.h"
#include "Input.h"
#include "NonClient.h"
#include "Painting.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

// Settles the geometry first, lets the window's own handler adjust it, then commits rectangle,
// style and z-order before it tells anyone. The window may be gone after WM_WINDOWPOSCHANGING or
// CalcClient, so w is looked up again after each.
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  // The desktop covers the screen; nobody moves, sizes or hides it.
  if (Windows().isDesktop(hWnd)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  // Arguments the flags declare unused are replaced by the current values, so the handler sees
  // real numbers and newRect can be built without looking at the flags.
  if (uFlags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (uFlags & SWP_NOSIZE) {
    pos.cx = Width(w->rect);
    pos.cy = Height(w->rect);
  }
  ClampWindowGeometry(pos.x, pos.y, pos.cx, pos.cy);
  if (!(uFlags & SWP_NOSENDCHANGING)) {
    // pos goes by address: the position and size a handler writes are the ones used below.
    SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = Windows().find(hWnd))) return FALSE;
    // What a handler wrote back is held to the same bounds.
    ClampWindowGeometry(pos.x, pos.y, pos.cx, pos.cy);
  }
  // Taken before anything changes, since the repainting and the events below depend on the
  // difference.
  const RECT oldRect = w->rect;
  const bool wasShown = Windows().isShown(*w);
  const RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool sized = Width(newRect) != Width(oldRect) || Height(newRect) != Height(oldRect);
  // The flags now tell what really happened, for WM_WINDOWPOSCHANGED. A window at (10,20) sized
  // 100 x 50 and sent to (15,20) at the same size gets SWP_NOSIZE added, though the caller never
  // passed it.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;

  // The parent has to repaint the place a child leaves. A top-level window has no parent to ask.
  if (wasShown && (moved || sized || (uFlags & SWP_HIDEWINDOW)) && w->parent) InvalidateUnder(w->parent, oldRect);
  w->rect = newRect;
  // SWP_FRAMECHANGED forces a new client rectangle even at an unchanged size.
  if (sized || (uFlags & SWP_FRAMECHANGED)) {
    CalcClient(hWnd);
    if (!(w = Windows().find(hWnd))) return FALSE;
    ResizeSurface(*w);
  }
  // The window's own style bit, so that the show and hide events below are raised only when that
  // bit flips.
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (uFlags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (uFlags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  if (!(uFlags & SWP_NOZORDER)) {
    // HWND_TOP is a null handle: a caller passing nullptr without SWP_NOZORDER raises the window.
    if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
      Windows().link(*w, true);
    } else if (hWndInsertAfter == HWND_BOTTOM) {
      Windows().link(*w, false);
    } else if (Windows().find(hWndInsertAfter)) {
      // The window leaves the list before the other one is looked up, so the position found is not
      // shifted by the removal. Putting A after B in {A,B,C} gives {B,C}, then {B,A,C}. If the
      // other window is not a sibling, this one goes to the end, the bottom.
      auto& list = Windows().siblingsOf(*w);
      list.erase(std::remove(list.begin(), list.end(), hWnd), list.end());
      auto at = std::find(list.begin(), list.end(), hWndInsertAfter);
      list.insert(at == list.end() ? at : at + 1, hWnd);
    }
    if (!w->parent) NotifyRestack();
  }
  const bool nowShown = Windows().isShown(*w);
  if (nowShown && !(uFlags & SWP_NOREDRAW) && (!wasShown || sized || moved || (uFlags & SWP_FRAMECHANGED))) {
    InvalidateWholeWindow(*w);
  }
  // Pending painting is dropped with the window's appearance; showing it again invalidates it
  // whole, unless SWP_NOREDRAW is given.
  if (!nowShown && wasShown) {
    w->update = Region();
    w->frameDirty = false;
  }
  NotifyTopLevelChanged(*w);
  // In-context hooks run inside these calls, so events come only after style, rectangle and
  // z-order are final.
  if ((uFlags & SWP_SHOWWINDOW) && !wasVisible) NotifyWinEvent(EVENT_OBJECT_SHOW, hWnd, OBJID_WINDOW, CHILDID_SELF);
  if ((uFlags & SWP_HIDEWINDOW) && wasVisible) NotifyWinEvent(EVENT_OBJECT_HIDE, hWnd, OBJID_WINDOW, CHILDID_SELF);
  if (moved || sized) NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hWnd, OBJID_WINDOW, CHILDID_SELF);
  if ((uFlags & SWP_SHOWWINDOW) && !w->parent && !(uFlags & SWP_NOACTIVATE)) ChangeActive(hWnd);
  // A hidden window, or one inside it, may not keep the keyboard. A child's focus goes to its
  // parent; for a top-level window, or one destroyed meanwhile, nobody has it.
  if ((uFlags & SWP_HIDEWINDOW)) {
    HWND focus = Input().focus;
    if (focus && (focus == hWnd || Windows().isDescendant(hWnd, focus))) {
      Window* again = Windows().find(hWnd);
      ChangeFocus(again && again->parent ? again->parent : nullptr);
    }
  }
  if (Windows().find(hWnd)) SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

// SWP_NOZORDER is what makes the null second argument harmless here.
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// ---- Coordinates ------------------------------------------------------------------------------

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
  // The client rectangle is stored relative to the window, but callers get it from the origin:
  // {4,23,204,123} becomes {0,0,200,100}.
  Window* w = Windows().get(hWnd);
  if (!w || !lpRect) return FALSE;
  *lpRect = RECT{0, 0, Width(w->client), Height(w->client)};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
  // A child's rect is relative to its parent's client area, so it has to be converted and cannot
  // be returned as stored.
  Window* w = Windows().get(hWnd);
  if (!w || !lpRect) return FALSE;
  *lpRect = Windows().windowRectOnScreen(*w);
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT o = Windows().clientOriginOnScreen(*w);
  lpPoint->x = SaturatedSum(lpPoint->x, o.x);
  lpPoint->y = SaturatedSum(lpPoint->y, o.y);
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT o = Windows().clientOriginOnScreen(*w);
  lpPoint->x = SaturatedDifference(lpPoint->x, o.x);
  lpPoint->y = SaturatedDifference(lpPoint->y, o.y);
  return TRUE;
}

// A null window stands for the screen, whose origin is (0,0).
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from{0, 0}, to{0, 0};
  if (hWndFrom) {
    Window* w = Windows().get(hWndFrom);
    if (!w) return 0;
    from = Windows().clientOriginOnScreen(*w);
  }
  if (hWndTo) {
    Window* w = Windows().get(hWndTo);
    if (!w) return 0;
    to = Windows().clientOriginOnScreen(*w);
  }
  // From a client origin at (100,50) to one at (30,20) the shift is (70,30), so the point (5,5)
  // becomes (75,35). The result packs 70 in the low word and 30 in the high one.
  const int dx = SaturatedDifference(from.x, to.x), dy = SaturatedDifference(from.y, to.y);
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x = SaturatedSum(lpPoints[i].x, dx);
    lpPoints[i].y = SaturatedSum(lpPoints[i].y, dy);
  }
  // Two windows with the same origin also give 0, as failure does. Clearing the last error lets a
  // caller tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<short>(dx), static_cast<short>(dy));
}
