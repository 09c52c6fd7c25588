// Parents, owners, children and siblings: walking and searching the window tree.
#include <windows.h>

#include <cstring>
#include <strings.h>

#include "backend/Backend.h"
#include "Input.h"
#include "Painting.h"
#include "TopLevel.h"
#include "WindowClass.h"
#include "WindowTree.h"

using namespace win32;

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) { return Windows().isDescendant(hWndParent, hWnd); }

HWND WINAPI GetParent(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  // As documented: the parent of a child window (the desktop for one made on the desktop), the
  // owner of a top-level window.
  if (Windows().isDesktop(hWnd)) return nullptr;
  // The style decides, not the parent field, so a child made on the desktop, whose parent is null,
  // still gets a window back.
  if (w->style & WS_CHILD) return w->parent ? w->parent : GetDesktopWindow();
  return w->owner;
}

// Moves the window in the tree and between surfaces. WS_CHILD and the owner are left alone, so
// GetParent goes on answering by the old style until the caller changes it.
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
  Window* w = Windows().get(hWndChild);
  if (!w) return nullptr;
  // The tree records the desktop as a null parent, so the desktop's handle and nullptr ask for the
  // same thing; the old parent is translated the other way for the result.
  if (Windows().isDesktop(hWndNewParent)) hWndNewParent = nullptr;
  if (hWndNewParent && !Windows().get(hWndNewParent)) return nullptr;
  // A window cannot go inside itself or one of its own descendants: the tree would become a
  // loop.
  for (HWND up = hWndNewParent; up; up = Windows().find(up) ? Windows().find(up)->parent : nullptr) {
    if (up == hWndChild) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  const HWND old = w->parent ? w->parent : GetDesktopWindow();
  // unlink and link are given only the window, so the parent field must still hold the old parent
  // for the first and already the new one for the second. The window arrives on top of its new
  // siblings.
  Windows().unlink(*w);
  w->parent = hWndNewParent;
  Windows().link(*w, true);
  // A window of the desktop has pixels of its own; one inside another window paints into its
  // top-level window's.
  if (!w->parent && !w->surface) {
    // The surface exists and has its size before the backend hears of the window.
    w->surface = std::make_unique<Surface>();
    ResizeSurface(*w);
    TheBackend().topLevelCreated(DescribeTopLevel(*w));
    NotifyRestack();
  } else if (w->parent && w->surface) {
    // The reverse order here: the backend lets go of the window before its pixels are freed.
    TheBackend().topLevelDestroyed(hWndChild);
    w->surface.reset();
    NotifyRestack();
  }
  // The pixels drawn so far do not follow the window to another surface, so all of it is painted
  // anew.
  InvalidateWholeWindow(*w);
  return old;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
  Window* w = Windows().get(hwnd);
  if (!w || Windows().isDesktop(hwnd)) return nullptr;
  switch (gaFlags) {
    // Unlike GetParent, this does not give the owner: a top-level window's parent is the desktop.
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return Windows().root(*w)->hwnd;
    // Climbs by turns to the root and to that root's owner, since an owner may itself be a child.
    // For a button in a dialog owned by a main window: the dialog, then the main window, which has
    // no owner and is the answer. An owner that no longer exists ends the climb at the last window
    // found.
    case GA_ROOTOWNER: {
      Window* cur = Windows().root(*w);
      while (cur->owner) {
        Window* o = Windows().find(cur->owner);
        if (!o) break;
        cur = Windows().root(*o);
      }
      return cur->hwnd;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND WINAPI GetDesktopWindow(void) {
  // The desktop window is made on the first call and kept; later calls return the same handle.
  if (const HWND desktop = Windows().desktop()) return desktop;
  // Registers "#32769", which the lookup below needs.
  EnsureSystemClasses();
  auto window = std::make_unique<Window>();
  window->cls = Classes().find("#32769");
  window->proc = window->cls ? window->cls->proc : DefWindowProcA;
  window->style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  const SIZE screen = TheBackend().screenSize();
  window->rect = RECT{0, 0, screen.cx, screen.cy};
  // There is no frame, so the desktop's client coordinates are screen coordinates.
  window->client = RECT{0, 0, screen.cx, screen.cy};
  window->restoreRect = window->rect;
  window->created = true;
  const HWND hwnd = Windows().add(std::move(window));
  // The handle exists only once the window has been added, so it can be marked as the desktop no
  // earlier.
  Windows().setDesktop(hwnd);
  return hwnd;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  // The desktop has no siblings or owner to report; its children are the top-level windows.
  if (Windows().isDesktop(hWnd)) {
    if (uCmd == GW_CHILD) return Windows().topLevels().empty() ? nullptr : Windows().topLevels().front();
    return nullptr;
  }
  // Siblings are kept topmost first, so "next" is the window below and "previous" the one above.
  // In {A,B,C}, B has C next and A before it, and A has nothing before it.
  auto& sibs = Windows().siblingsOf(*w);
  auto it = std::find(sibs.begin(), sibs.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return sibs.empty() ? nullptr : sibs.front();
    case GW_HWNDLAST: return sibs.empty() ? nullptr : sibs.back();
    case GW_HWNDNEXT: return (it == sibs.end() || it + 1 == sibs.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sibs.begin() || it == sibs.end()) ? nullptr : *(it - 1);
    case GW_OWNER: return w->owner;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    // With a modal dialog open, its disabled owner gets the dialog from this.
    case GW_ENABLEDPOPUP:
      for (HWND t : Windows().topLevels())
        if (Window* o = Windows().find(t); o && o->owner == hWnd && IsWindowEnabled(t) && IsWindowVisible(t)) return t;
      return nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* w = Windows().get(hDlg);
  if (!w) return nullptr;
  // Only direct children are searched, topmost first, so of two controls with one id the upper is
  // returned.
  for (HWND c : w->children) {
    Window* child = Windows().find(c);
    if (child && static_cast<int>(child->id) == nIDDlgItem) return c;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  // A window without WS_CHILD has no control id to report, whatever its id field holds.
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  // The handles are gathered before the first callback, because a callback may create, destroy or
  // reorder windows and upset a walk over the live tree. Windows destroyed meanwhile are skipped,
  // new ones are not visited.
  std::vector<HWND> all;
  if (hWndParent && !Windows().isDesktop(hWndParent)) {
    if (!Windows().get(hWndParent)) return FALSE;
    Windows().forEachIn(hWndParent, [&](Window& w) {
      // The walk includes the starting window, which is not its own child.
      if (w.hwnd != hWndParent) all.push_back(w.hwnd);
      return true;
    });
  } else {
    Windows().forEach([&](Window& w) {
      all.push_back(w.hwnd);
      return true;
    });
  }
  for (HWND h : all)
    if (Windows().find(h) && !lpEnumFunc(h, lParam)) break;
  return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  // A copy, for the same reason as in EnumChildWindows.
  const std::vector<HWND> tops = Windows().topLevels();
  for (HWND h : tops)
    if (Windows().find(h) && !lpEnumFunc(h, lParam)) break;
  return TRUE;
}

// A null argument matches everything, so two nulls give the first top-level window.
HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  for (HWND h : Windows().topLevels()) {
    Window* w = Windows().find(h);
    if (!w) continue;
    if (lpClassName) {
      // Looked up in the registry alone, not with FindClassForUse: a search should not load a
      // module, and a class not yet registered has no windows. Going through find lets the caller
      // pass an atom or a name in any case.
      auto cls = Classes().find(lpClassName);
      if (!cls || cls != w->cls) continue;
    }
    if (lpWindowName && w->text != lpWindowName) continue;
    return h;
  }
  return nullptr;
}

HWND WINAPI WindowFromPoint(POINT Point) {
  int hit = 0;
  return RouteWindowFromPoint(Point, &hit);
}

// Point is in the parent's client coordinates, as are the children's rectangles, so no conversion
// is needed. Styles are not looked at: hidden and disabled children count too.
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  Window* w = Windows().get(hWndParent);
  if (!w) return nullptr;
  // The right and bottom edges are outside: a client width of 200 takes x from 0 to 199.
  if (Point.x < 0 || Point.y < 0 || Point.x >= Width(w->client) || Point.y >= Height(w->client)) return nullptr;
  for (HWND c : w->children) {
    Window* child = Windows().find(c);
    if (child && PtInRect(&child->rect, Point)) return c;
  }
  // Inside the client area but over no child, the answer is the parent itself.
  return hWndParent;
}
