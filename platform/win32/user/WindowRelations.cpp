// Parents, owners, children and siblings: walking and searching the window tree.
#include <windows.h>

#include <cstring>
#include <strings.h>

#include "Input.h"
#include "Painting.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) { return Windows().isDescendant(hWndParent, hWnd); }

HWND WINAPI GetParent(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  // As documented: the parent of a child window, the owner of a top-level window.
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
  Window* w = Windows().get(hWndChild);
  if (!w) return nullptr;
  if (hWndNewParent && !Windows().get(hWndNewParent)) return nullptr;
  const HWND old = w->parent ? w->parent : GetDesktopWindow();
  Windows().unlink(*w);
  w->parent = hWndNewParent;
  Windows().link(*w, true);
  InvalidateWholeWindow(*w);
  return old;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
  Window* w = Windows().get(hwnd);
  if (!w) return nullptr;
  switch (gaFlags) {
    case GA_PARENT:
      return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT:
      return Windows().root(*w)->hwnd;
    case GA_ROOTOWNER: {
      Window* cur = Windows().root(*w);
      while (cur->owner) {
        Window* o = Windows().find(cur->owner);
        if (!o) break;
        cur = Windows().root(*o);
      }
      return cur->hwnd;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND WINAPI GetDesktopWindow(void) {
  // The desktop is no window of ours; a fixed value that every call fails on, like a window of
  // another process.
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x00010010));
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  auto& sibs = Windows().siblingsOf(*w);
  auto it = std::find(sibs.begin(), sibs.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST:
      return sibs.empty() ? nullptr : sibs.front();
    case GW_HWNDLAST:
      return sibs.empty() ? nullptr : sibs.back();
    case GW_HWNDNEXT:
      return (it == sibs.end() || it + 1 == sibs.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == sibs.begin() || it == sibs.end()) ? nullptr : *(it - 1);
    case GW_OWNER:
      return w->owner;
    case GW_CHILD:
      return w->children.empty() ? nullptr : w->children.front();
    case GW_ENABLEDPOPUP:
      for (HWND t : Windows().topLevels())
        if (Window* o = Windows().find(t); o && o->owner == hWnd && IsWindowEnabled(t) && IsWindowVisible(t)) return t;
      return nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* w = Windows().get(hDlg);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    Window* child = Windows().find(c);
    if (child && static_cast<int>(child->id) == nIDDlgItem) return c;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  std::vector<HWND> all;
  if (hWndParent) {
    if (!Windows().get(hWndParent)) return FALSE;
    Windows().forEachIn(hWndParent, [&](Window& w) {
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
  const std::vector<HWND> tops = Windows().topLevels();
  for (HWND h : tops)
    if (Windows().find(h) && !lpEnumFunc(h, lParam)) break;
  return TRUE;
}

HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  for (HWND h : Windows().topLevels()) {
    Window* w = Windows().find(h);
    if (!w) continue;
    if (lpClassName) {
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

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  Window* w = Windows().get(hWndParent);
  if (!w) return nullptr;
  if (!PtInRect(&w->client, POINT{Point.x + w->client.left, Point.y + w->client.top}) &&
      !(Point.x >= 0 && Point.y >= 0 && Point.x < Width(w->client) && Point.y < Height(w->client)))
    return nullptr;
  for (HWND c : w->children) {
    Window* child = Windows().find(c);
    if (child && PtInRect(&child->rect, Point)) return c;
  }
  return hWndParent;
}
