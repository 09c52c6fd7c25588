// Creating and destroying windows: CreateWindowEx and DestroyWindow with their messages.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "MessageQueue.h"
#include "NonClient.h"
#include "Timers.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

namespace {

// Builds a window in stages and takes it apart again, with application code running between the
// stages. CreateWindowExA checks class and parent, fills a Window, hands it to the Windows() tree
// and then sends the creation messages. A refusal leads to DestroyTree, the same route
// DestroyWindow takes: owned windows go, the window is hidden, then SendDestroy and FreeTree walk
// its children. A message handler may destroy windows, so the code keeps the HWND and looks it up
// again after a send.
void DestroyTree(HWND hwnd);

// A parent hears WM_DESTROY before its children do. The child list is copied because a handler may
// change it during the walk, and a child gone by its turn is skipped.
void SendDestroy(HWND hwnd) {
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  Window* w = Windows().find(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* child = Windows().find(c)) {
      // Set before the child's own message, so DestroyWindow called on it from a handler returns
      // TRUE at once instead of starting a second teardown.
      child->destroying = true;
      SendDestroy(c);
    }
  }
}

// Works from the leaves up, so children are freed before the window itself gets WM_NCDESTROY. The
// Window object leaves the tree with remove() and is deleted when `gone` goes out of scope.
void FreeTree(HWND hwnd) {
  Window* w = Windows().find(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) FreeTree(c);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  w = Windows().find(hwnd);
  if (!w) return;
  Timers().killAllOf(hwnd);
  Queue().removeMessagesFor(hwnd);
  Input().forget(hwnd);
  if (w->systemMenu) DestroyMenu(w->systemMenu);
  const bool topLevel = !w->parent;
  Windows().unlink(*w);
  std::unique_ptr<Window> gone = Windows().remove(hwnd);
  if (topLevel) {
    TheBackend().topLevelDestroyed(hwnd);
    NotifyRestack();
  }
}

void DestroyTree(HWND hwnd) {
  // Owned windows go first, as on Windows.
  std::vector<HWND> owned;
  // Collected first, since DestroyWindow changes the list being walked.
  for (HWND top : Windows().topLevels())
    if (Window* t = Windows().find(top); t && t->owner == hwnd) owned.push_back(top);
  for (HWND o : owned) DestroyWindow(o);
  Window* w = Windows().find(hwnd);
  if (!w) return;
  // From here a nested DestroyWindow on this handle does nothing. Hiding and activating can still
  // run handlers, hence the lookups after each.
  w->destroying = true;
  if (w->style & WS_VISIBLE) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Windows().find(hwnd) == nullptr) return;
  if (!w->parent) ActivateNextAfter(hwnd);
  if (Windows().find(hwnd) == nullptr) return;
  NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
  SendDestroy(hwnd);
  FreeTree(hwnd);
}

}  // namespace

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
  EnsureSystemClasses();
  std::shared_ptr<WindowClass> cls = FindClassForUse(lpClassName);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A window made on the desktop is a top-level window, even one with WS_CHILD.
  const bool onDesktop = hWndParent && hWndParent == GetDesktopWindow();
  const bool child = (dwStyle & WS_CHILD) != 0 && !onDesktop;
  Window* parentWindow = nullptr;
  if (onDesktop) {
    // No owner, and no parent in the tree: the desktop holds all top-level windows.
  } else if (hWndParent && hWndParent != HWND_MESSAGE) {
    parentWindow = Windows().get(hWndParent);
    if (!parentWindow) return nullptr;
  } else if (child) {
    // HWND_MESSAGE together with WS_CHILD ends here too, as it is not taken for a parent.
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto window = std::make_unique<Window>();
  window->cls = cls;
  window->proc = cls->proc;
  window->instance = hInstance;
  window->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  // Held back until the creation messages are through; ShowWindow at the end makes the window
  // visible.
  window->style = dwStyle & ~WS_VISIBLE;
  window->exStyle = dwExStyle;
  if (dwStyle & WS_CHILD) window->id = reinterpret_cast<LONG_PTR>(hMenu);
  if (child) {
    window->parent = hWndParent;
  } else {
    // Overlapped windows always clip their siblings and have a caption.
    if (!(dwStyle & (WS_POPUP | WS_CHILD))) window->style |= WS_CLIPSIBLINGS | WS_CAPTION;
    // An owner is a top-level window: given a button inside a dialog, the dialog becomes the
    // owner.
    if (parentWindow) window->owner = Windows().root(*parentWindow)->hwnd;
    window->surface = std::make_unique<Surface>();
    if ((window->style & WS_CAPTION) == WS_CAPTION || (dwExStyle & WS_EX_DLGMODALFRAME))
      window->exStyle |= WS_EX_WINDOWEDGE;
  }
  if (!child) {
    const SIZE screen = TheBackend().screenSize();
    // A default X discards the Y passed with it, and a default width discards the height. On a
    // 1024 by 768 screen the default size is 768 by 576.
    if (X == CW_USEDEFAULT) {
      X = 0;
      Y = 0;
    }
    if (nWidth == CW_USEDEFAULT) {
      nWidth = screen.cx * 3 / 4;
      nHeight = screen.cy * 3 / 4;
    }
  }
  ClampWindowGeometry(X, Y, nWidth, nHeight);
  window->rect = RECT{X, Y, X + nWidth, Y + nHeight};
  // Provisional, the whole window; CalcClient sets the real area after WM_NCCREATE.
  window->client = RECT{0, 0, Width(window->rect), Height(window->rect)};
  window->restoreRect = window->rect;
  Window* raw = window.get();
  const HWND hwnd = Windows().add(std::move(window));
  if (!hwnd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Windows().link(*raw, !child);
  ResizeSurface(*raw);
  if (!child) {
    TheBackend().topLevelCreated(DescribeTopLevel(*raw));
    NotifyRestack();
  }

  // Position and size are the adjusted ones, but the style is the caller's own and still includes
  // WS_VISIBLE.
  CREATESTRUCTA cs{};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.cx = Width(raw->rect);
  cs.cy = Height(raw->rect);
  cs.x = raw->rect.left;
  cs.y = raw->rect.top;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  cs.dwExStyle = dwExStyle;

  if (!child && (raw->style & (WS_THICKFRAME | WS_CAPTION))) QueryTrackSizes(hwnd);
  auto fail = [&]() -> HWND {
    if (Windows().find(hwnd)) DestroyTree(hwnd);
    return nullptr;
  };
  if (!Windows().find(hwnd)) return nullptr;
  // Zero refuses the window here, while WM_CREATE refuses with -1, so a procedure returning 0 from
  // both fails at this message.
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return fail();
  CalcClient(hwnd);
  if (!Windows().find(hwnd)) return nullptr;
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return fail();
  Window* w = Windows().find(hwnd);
  if (!w) return nullptr;
  w->created = true;
  NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  if (!(w = Windows().find(hwnd))) return nullptr;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
  if ((w = Windows().find(hwnd)))
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!Windows().find(hwnd)) return nullptr;
  if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // ShowWindow runs handlers as well, so the handle is returned only if the window outlived it.
  return Windows().find(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  if (Windows().isDesktop(hWnd)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  DestroyTree(hWnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return Windows().find(hWnd) != nullptr; }
