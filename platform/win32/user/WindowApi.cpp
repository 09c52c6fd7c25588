// Creating and destroying windows, their tree, geometry, styles, text and extra data.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "backend/Backend.h"
#include "Dialog.h"
#include "Icon.h"
#include "Input.h"
#include "Menu.h"
#include "MessageQueue.h"
#include "NonClient.h"
#include "Painting.h"
#include "Timers.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

namespace win32 {

// Builds the backend's view of one top-level window from its current fields. Creation and each
// later change pass through here, so a field the backend must follow has to be copied here.
// `surface` is a bare pointer: the Window keeps ownership, and the pixels live only as long as it
// does.
TopLevelInfo DescribeTopLevel(const Window& w) {
  TopLevelInfo info;
  info.hwnd = w.hwnd;
  info.screenRect = w.rect;
  // A minimised window keeps WS_VISIBLE, so `shown` and `minimized` can't both be true, and a
  // hidden window has neither set even if it carries WS_MINIMIZE.
  info.shown = (w.style & WS_VISIBLE) && !(w.style & WS_MINIMIZE);
  info.minimized = (w.style & WS_VISIBLE) && (w.style & WS_MINIMIZE);
  info.style = w.style;
  info.exStyle = w.exStyle;
  info.owner = w.owner;
  info.surface = w.surface.get();
  info.title = w.text;
  // The window's own icons win over those of its class, and the big one over the small one at both
  // levels. If no image can be read, the icon fields keep their defaults.
  HICON icon = w.iconBig ? w.iconBig : w.iconSmall;
  if (!icon && w.cls) icon = w.cls->icon ? w.cls->icon : w.cls->iconSmall;
  IconImage image;
  if (icon && GetIconImage(icon, &image)) {
    info.iconWidth = image.width;
    info.iconHeight = image.height;
    info.icon = std::move(image.argb);
  }
  return info;
}

// Brings the pixel buffer in line with the window rectangle. Child windows have no surface and
// return at once. An unchanged size returns early too, so a pure move or a frame change doesn't
// touch the existing pixels.
void ResizeSurface(Window& w) {
  if (!w.surface) return;
  const int width = std::max(0, Width(w.rect)), height = std::max(0, Height(w.rect));
  if (w.surface->width == width && w.surface->height == height) return;
  w.surface->resize(width, height, GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

// Can be called for any window: children, and windows without a surface, are ignored, which lets
// SetWindowPos and ShowWindow call it without testing first.
void NotifyTopLevelChanged(const Window& w) {
  if (w.parent || !w.surface) return;
  TheBackend().topLevelChanged(DescribeTopLevel(w));
}

// Hands the backend the whole top-level order, topmost first. It has to follow each change to that
// list: a window linked, moved in z-order or removed.
void NotifyRestack() {
  const auto& tops = Windows().topLevels();
  TheBackend().restack(tops.data(), tops.size());
}

}  // namespace win32

namespace {

// When the active window hides or goes, activation passes to its owner, or else to the topmost
// other shown and enabled top-level window, as on Windows.
void ActivateNextAfter(HWND hwnd) {
  // Only the active window passes activation on; hiding or destroying a background window leaves
  // the active one alone.
  if (Input().active != hwnd) return;
  Window* w = Windows().find(hwnd);
  HWND next = nullptr;
  if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
  // The loop fills `next` only while it is null, so a usable owner found above is kept, and
  // otherwise the first match in z-order wins. With no candidate at all, ChangeActive gets null.
  for (HWND t : Windows().topLevels())
    if (!next && t != hwnd && IsWindowVisible(t) && IsWindowEnabled(t) && !IsIconic(t)) next = t;
  ChangeActive(next);
}

// Recomputes the client rectangle with WM_NCCALCSIZE.
void CalcClient(HWND hwnd) {
  // The window is looked up again after the message because its procedure may destroy it, which
  // would leave `w` dangling. Callers have to do the same after CalcClient returns.
  Window* w = Windows().find(hwnd);
  if (!w) return;
  NCCALCSIZE_PARAMS p{};
  p.rgrc[0] = w->rect;
  SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  w = Windows().find(hwnd);
  if (!w) return;
  RECT c = p.rgrc[0];
  // WM_NCCALCSIZE works in the same coordinates as `rect`, while `client` is relative to the
  // window's corner. With a rect of (100,50)-(500,350) and an answer of (104,76)-(496,346), the
  // client becomes (4,26)-(396,296).
  OffsetRect(&c, -w->rect.left, -w->rect.top);
  // A window smaller than its frame could come back with right left of left; the clamp makes that
  // an empty client area rather than one of negative size.
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  w->client = c;
}

void DestroyTree(HWND hwnd);

// Sends WM_DESTROY from the top down, so a parent hears it while its children still exist. Nothing
// is freed here; FreeTree does that in a second pass.
void SendDestroy(HWND hwnd) {
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  Window* w = Windows().find(hwnd);
  if (!w) return;
  // Works on a copy, since a handler may destroy or reparent children during the walk. Each handle
  // is looked up again, and those already gone are skipped.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* child = Windows().find(c)) {
      // Marked before its message goes out, so that a DestroyWindow call on this child from a
      // handler returns at once instead of starting a second teardown.
      child->destroying = true;
      SendDestroy(c);
    }
  }
}

// Frees from the bottom up: the children are gone before their parent gets WM_NCDESTROY. The
// window can still be found during that message, so its procedure can still reach its extra bytes
// and user data.
void FreeTree(HWND hwnd) {
  Window* w = Windows().find(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) FreeTree(c);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  w = Windows().find(hwnd);
  if (!w) return;
  // Timers, queued messages and input state that name this handle are dropped before the handle
  // itself, so that none of them refers to a window that no longer exists.
  Timers().killAllOf(hwnd);
  Queue().removeMessagesFor(hwnd);
  Input().forget(hwnd);
  if (w->systemMenu) DestroyMenu(w->systemMenu);
  // Read before the window is unlinked and removed, because the backend is told only afterwards.
  const bool topLevel = !w->parent;
  Windows().unlink(*w);
  // `gone` keeps the Window, and with it the surface the backend was given, alive until the end of
  // this function, past the topLevelDestroyed call.
  std::unique_ptr<Window> gone = Windows().remove(hwnd);
  if (topLevel) {
    TheBackend().topLevelDestroyed(hwnd);
    NotifyRestack();
  }
}

// The full teardown: owned windows, hiding, activation, WM_DESTROY down the tree, then
// WM_NCDESTROY and release up the tree. Most steps run window procedures, which is why the handle
// is checked again between them.
void DestroyTree(HWND hwnd) {
  // Owned windows go first, as on Windows.
  std::vector<HWND> owned;
  for (HWND top : Windows().topLevels())
    if (Window* t = Windows().find(top); t && t->owner == hwnd) owned.push_back(top);
  // The owned handles were gathered first because DestroyWindow changes the top-level list. Going
  // through DestroyWindow also skips an owned window whose own teardown is already under way.
  for (HWND o : owned) DestroyWindow(o);
  Window* w = Windows().find(hwnd);
  if (!w) return;
  // Set before the window is hidden, so that a DestroyWindow call from any handler further down
  // returns TRUE without recursing.
  w->destroying = true;
  if (w->style & WS_VISIBLE) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Windows().find(hwnd) == nullptr) return;
  // Runs after hiding, and only for top-level windows, so activation moves on before the window
  // receives WM_DESTROY.
  if (!w->parent) ActivateNextAfter(hwnd);
  if (Windows().find(hwnd) == nullptr) return;
  SendDestroy(hwnd);
  FreeTree(hwnd);
}

}  // namespace

// Builds the window, registers it, then runs the creation messages in order: WM_GETMINMAXINFO for
// framed top-level windows, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, and
// ShowWindow if asked for. Any of these handlers may destroy the window, so from the first message
// on it is looked up again by handle, and null is returned once it is gone.
HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
  EnsureSystemClasses();
  std::shared_ptr<WindowClass> cls = Classes().find(lpClassName);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  const bool child = (dwStyle & WS_CHILD) != 0;
  Window* parentWindow = nullptr;
  // HWND_MESSAGE is no real window, so it is not looked up. A non-child window created with it
  // gets neither parent nor owner, and a WS_CHILD one fails below just as with a null parent.
  if (hWndParent && hWndParent != HWND_MESSAGE) {
    parentWindow = Windows().get(hWndParent);
    if (!parentWindow) return nullptr;
  } else if (child) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto window = std::make_unique<Window>();
  window->cls = cls;
  // The procedure is copied from the class, so subclassing one window leaves the others alone, and
  // a later change of the class procedure affects only windows created after it.
  window->proc = cls->proc;
  window->instance = hInstance;
  window->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  // The window starts hidden whatever the caller asked for. ShowWindow at the end sets WS_VISIBLE,
  // so that the window appears only after WM_CREATE and with the usual show messages.
  window->style = dwStyle & ~WS_VISIBLE;
  window->exStyle = dwExStyle;
  if (child) {
    window->parent = hWndParent;
    // For a child window the menu argument carries the control id, the value GetDlgItem later
    // compares with.
    window->id = reinterpret_cast<LONG_PTR>(hMenu);
  } else {
    // Overlapped windows always clip their siblings and have a caption.
    if (!(dwStyle & WS_POPUP)) window->style |= WS_CLIPSIBLINGS | WS_CAPTION;
    // An owner has to be top-level, so a child passed as parent is replaced by its root: a popup
    // created with a button as parent is owned by the window that contains the button.
    if (parentWindow) window->owner = Windows().root(*parentWindow)->hwnd;
    window->surface = std::make_unique<Surface>();
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the test compares with the
    // whole mask; a window with only a border doesn't match.
    if ((window->style & WS_CAPTION) == WS_CAPTION || (dwExStyle & WS_EX_DLGMODALFRAME)) window->exStyle |= WS_EX_WINDOWEDGE;
  }
  if (!child) {
    const SIZE screen = TheBackend().screenSize();
    // Only top-level windows resolve CW_USEDEFAULT. A default X sets Y as well, and a default
    // width sets the height: on a 1920 x 1080 screen the size becomes 1440 x 810.
    if (X == CW_USEDEFAULT) {
      X = 0;
      Y = 0;
    }
    if (nWidth == CW_USEDEFAULT) {
      nWidth = screen.cx * 3 / 4;
      nHeight = screen.cy * 3 / 4;
    }
  }
  window->rect = RECT{X, Y, X + std::max(0, nWidth), Y + std::max(0, nHeight)};
  // Provisional: the client area covers the whole window until CalcClient has asked the procedure
  // after WM_NCCREATE.
  window->client = RECT{0, 0, Width(window->rect), Height(window->rect)};
  window->restoreRect = window->rect;
  // Moving the unique_ptr into the table doesn't move the Window itself, so `raw` stays usable,
  // but only until the first message is sent.
  Window* raw = window.get();
  const HWND hwnd = Windows().add(std::move(window));
  if (!hwnd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A new top-level window goes on top of the others and a new child beneath its siblings, so the
  // children list starts out in order of creation.
  Windows().link(*raw, !child);
  ResizeSurface(*raw);
  if (!child) {
    TheBackend().topLevelCreated(DescribeTopLevel(*raw));
    NotifyRestack();
  }

  CREATESTRUCTA cs{};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  // Position and size come from the stored rectangle, so handlers see resolved defaults and no
  // negative sizes. The styles are the caller's own, with WS_VISIBLE still in them.
  cs.cx = Width(raw->rect);
  cs.cy = Height(raw->rect);
  cs.x = raw->rect.left;
  cs.y = raw->rect.top;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  cs.dwExStyle = dwExStyle;

  if (!child && (raw->style & (WS_THICKFRAME | WS_CAPTION))) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // A refused creation takes the normal teardown, so the window still gets WM_DESTROY and
  // WM_NCDESTROY. The check covers a handler that destroyed the window before refusing.
  auto fail = [&]() -> HWND {
    if (Windows().find(hwnd)) DestroyTree(hwnd);
    return nullptr;
  };
  if (!Windows().find(hwnd)) return nullptr;
  // The two refusals differ: WM_NCCREATE fails with zero, WM_CREATE with -1, so a WM_CREATE
  // handler returning 0 lets the window live.
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return fail();
  CalcClient(hwnd);
  if (!Windows().find(hwnd)) return nullptr;
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return fail();
  Window* w = Windows().find(hwnd);
  if (!w) return nullptr;
  w->created = true;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
  // WM_MOVE reports the client origin, not the window corner: a window at (100,50) whose client
  // starts at (4,26) reports (104,76).
  if ((w = Windows().find(hwnd))) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!Windows().find(hwnd)) return nullptr;
  if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return Windows().find(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  // A window already being torn down counts as success, so handlers of WM_DESTROY may call this
  // again without harm.
  if (w->destroying) return TRUE;
  DestroyTree(hWnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return Windows().find(hWnd) != nullptr; }

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) { return Windows().isDescendant(hWndParent, hWnd); }

// A window counts as visible only if it and all its ancestors have WS_VISIBLE; a child of a hidden
// parent reports FALSE although its own style bit is set.
BOOL WINAPI IsWindowVisible(HWND hWnd) {
  Window* w = Windows().find(hWnd);
  if (!w) return FALSE;
  for (Window* cur = w; cur; cur = cur->parent ? Windows().find(cur->parent) : nullptr)
    if (!(cur->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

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

// Returns whether the window was disabled before the call, not whether the call worked. When the
// state doesn't change, no message is sent.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bEnable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessageA(hWnd, WM_ENABLE, TRUE, 0);
  } else if (!bEnable && !wasDisabled) {
    // WM_CANCELMODE goes out while the window is still enabled, so that it can end a drag or other
    // mouse mode. Its handler may destroy the window, hence the new lookup.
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
  return wasDisabled;
}

namespace {

// The window that becomes active when `leaving` is minimised: the topmost other top-level window
// that is shown, enabled, not minimised and not owned by it, or none.
HWND NextToActivate(HWND leaving) {
  for (HWND h : Windows().topLevels()) {
    const Window* c = Windows().find(h);
    if (!c || h == leaving || c->owner == leaving) continue;
    // One comparison checks three bits: WS_VISIBLE has to be set, WS_DISABLED and WS_MINIMIZE
    // clear.
    if ((c->style & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE)) != WS_VISIBLE) continue;
    // Tool windows are passed over as well, so a floating palette doesn't become active just
    // because the main window was minimised.
    if (c->exStyle & WS_EX_TOOLWINDOW) continue;
    return h;
  }
  return nullptr;
}

}  // namespace

// Returns the visibility before the call, so FALSE usually means that the window was hidden, not
// that something failed.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool topLevel = !w->parent;
  switch (nCmdShow) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessageA(hWnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      // SetWindowPos moves only the focus when it hides a window; passing on the activation is
      // done here.
      if (topLevel) ActivateNextAfter(hWnd);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      if (!(w->style & WS_MINIMIZE)) {
        // `rect` itself stays as it is while minimised, which is why restoring below needs no
        // move. The saved copy is what GetWindowPlacement reports in the meantime.
        w->restoreRect = w->rect;
        w->style |= WS_MINIMIZE;
        w->style &= ~WS_MAXIMIZE;
        if (!wasVisible) {
          SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
          // A hidden window that is minimised becomes visible in its minimised form. The bit is
          // set directly, without SetWindowPos, so no position messages are sent.
          if ((w = Windows().find(hWnd))) w->style |= WS_VISIBLE;
        }
        if ((w = Windows().find(hWnd))) {
          NotifyTopLevelChanged(*w);
          SendMessageA(hWnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        // A minimised window hands the activation on, so a dialog keeps track of its focus.
        if (Input().active == hWnd) ChangeActive(NextToActivate(hWnd));
        // If the window is still the active one after that, it at least gives up the keyboard
        // focus.
        if (Input().active == hWnd) ChangeFocus(nullptr);
      }
      return wasVisible;
    case SW_RESTORE:
    case SW_SHOWMAXIMIZED:
      if (w->style & WS_MINIMIZE) {
        w->style &= ~WS_MINIMIZE;
        w->style |= WS_VISIBLE;
        // Everything is repainted, then the backend is told, and only then does the window hear
        // WM_SIZE and become active.
        InvalidateWholeWindow(*w);
        NotifyTopLevelChanged(*w);
        SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(w->client), Height(w->client)));
        ChangeActive(hWnd);
        return wasVisible;
      }
      [[fallthrough]];
    default: {
      if (wasVisible) {
        // An already visible window needs no show messages; the call only activates it, and not
        // for children or the two commands that ask for no activation.
        if (topLevel && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE) ChangeActive(hWnd);
        return TRUE;
      }
      SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
      UINT flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      // Without activation the window also keeps its place in the z-order: SWP_NOZORDER makes
      // SetWindowPos ignore the HWND_TOP passed below.
      if (!topLevel || nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
      return FALSE;
    }
  }
}

// The common path for moving, sizing, showing, hiding and restacking. The order is: let the window
// adjust the request, store the rectangle, recompute the client area, change visibility and
// z-order, invalidate, tell the backend, then settle activation and focus. WM_WINDOWPOSCHANGED
// comes last, when all state is final.
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  // The parts the caller leaves out are filled in from the current rectangle, so handlers see a
  // complete position and the comparison below finds no change.
  if (uFlags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (uFlags & SWP_NOSIZE) {
    pos.cx = Width(w->rect);
    pos.cy = Height(w->rect);
  }
  pos.cx = std::max(0, pos.cx);
  pos.cy = std::max(0, pos.cy);
  if (!(uFlags & SWP_NOSENDCHANGING)) {
    // The handler may edit `pos`; the new rectangle is built from it afterwards, so its position
    // and size take effect.
    SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = Windows().find(hWnd))) return FALSE;
  }
  const RECT oldRect = w->rect;
  const bool wasShown = Windows().isShown(*w);
  const RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool sized = Width(newRect) != Width(oldRect) || Height(newRect) != Height(oldRect);
  // These go into `pos.flags` so that handlers of WM_WINDOWPOSCHANGED learn what really changed,
  // even if the caller asked for a move to the same place.
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;

  // A child that leaves its place uncovers its parent, so the old area is invalidated there. This
  // needs the old rectangle and the visibility from before the change.
  if (wasShown && (moved || sized || (uFlags & SWP_HIDEWINDOW)) && w->parent) InvalidateUnder(w->parent, oldRect);
  w->rect = newRect;
  if (sized || (uFlags & SWP_FRAMECHANGED)) {
    CalcClient(hWnd);
    if (!(w = Windows().find(hWnd))) return FALSE;
    // Follows CalcClient, whose message may destroy the window, and precedes the invalidation, so
    // that painting finds a surface of the new size.
    ResizeSurface(*w);
  }
  if (uFlags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (uFlags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  if (!(uFlags & SWP_NOZORDER)) {
    // HWND_TOP is a null handle, so a null `hWndInsertAfter` raises the window. Callers that pass
    // nullptr without wanting this have to add SWP_NOZORDER.
    if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
      Windows().link(*w, true);
    } else if (hWndInsertAfter == HWND_BOTTOM) {
      Windows().link(*w, false);
    } else if (Windows().find(hWndInsertAfter)) {
      // The window is taken out before the target is searched, because erasing shifts positions.
      // With A, B, C from the top, placing C after A first leaves A, B and then gives A, C, B.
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
  if (!nowShown && wasShown) {
    // A window that is no longer shown has nothing to paint; its pending areas are dropped, and
    // showing it again invalidates it as a whole.
    w->update = Region();
    w->frameDirty = false;
  }
  NotifyTopLevelChanged(*w);
  // Activation comes only with SWP_SHOWWINDOW, so moving or raising a window doesn't activate it
  // by itself.
  if ((uFlags & SWP_SHOWWINDOW) && !w->parent && !(uFlags & SWP_NOACTIVATE)) ChangeActive(hWnd);
  if ((uFlags & SWP_HIDEWINDOW)) {
    HWND focus = Input().focus;
    // Focus must not stay inside a hidden tree. It goes to the parent of the hidden window, or
    // nowhere if that is top-level.
    if (focus && (focus == hWnd || Windows().isDescendant(hWnd, focus))) {
      Window* again = Windows().find(hWnd);
      ChangeFocus(again && again->parent ? again->parent : nullptr);
    }
  }
  if (Windows().find(hWnd)) SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpwndpl) return FALSE;
  lpwndpl->flags = 0;
  lpwndpl->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  lpwndpl->ptMinPosition = POINT{-1, -1};
  lpwndpl->ptMaxPosition = POINT{-1, -1};
  // A minimised window reports the rectangle it had before, so a program can save it and get the
  // normal size back later.
  lpwndpl->rcNormalPosition = (w->style & WS_MINIMIZE) ? w->restoreRect : w->rect;
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
  if (!lpwndpl) return FALSE;
  const RECT& r = lpwndpl->rcNormalPosition;
  // Moves first and applies the show command second, so that a hidden window appears at its new
  // place.
  if (!MoveWindow(hWnd, r.left, r.top, Width(r), Height(r), TRUE)) return FALSE;
  ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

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
  // Unlinked while `parent` still names the old parent and linked again after the change, so the
  // window leaves one sibling list and enters the other at the top.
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
    // Alternates between climbing to the root and stepping to its owner until a root has no owner:
    // for a button in a dialog owned by the main window, the result is the main window.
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
  // Siblings are stored topmost first, so GW_HWNDNEXT gives the window below and GW_HWNDPREV the
  // one above; both return null at the ends of the list.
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

HWND WINAPI GetTopWindow(HWND hWnd) {
  if (!hWnd) return Windows().topLevels().empty() ? nullptr : Windows().topLevels().front();
  return GetWindow(hWnd, GW_CHILD);
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* w = Windows().get(hDlg);
  if (!w) return nullptr;
  // Looks at direct children only, not deeper. If two share an id, the one higher in the z-order
  // is found.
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
  // The handles are collected before the first callback, so the callback may create or destroy
  // windows. Windows destroyed meanwhile are skipped and new ones are not visited.
  std::vector<HWND> all;
  if (hWndParent) {
    if (!Windows().get(hWndParent)) return FALSE;
    Windows().forEachIn(hWndParent, [&](Window& w) {
      // The walk includes the parent itself, which must not be reported as its own child.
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
  // A copy rather than a reference, because callbacks may change the list during the loop.
  const std::vector<HWND> tops = Windows().topLevels();
  for (HWND h : tops)
    if (Windows().find(h) && !lpEnumFunc(h, lParam)) break;
  return TRUE;
}

// A null class or title matches anything, and the topmost match is returned. The class is compared
// by object, not by name, so the window must have been created from the very class the lookup
// finds.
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

// ---- Window longs ------------------------------------------------------------------------------

namespace {

// Tests that a whole value fits into the extra bytes. With 8 bytes, a 4-byte value may start at 0
// to 4 and an 8-byte one only at 0. Negative indexes fail, which also rejects unknown GWL codes.
bool ExtraRange(const Window& w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.extra.size();
}

// The caller must have checked ExtraRange. memcpy is used because a program may choose an index
// that isn't aligned. A 4-byte value is read as signed and widened, so -1 stays -1.
LONG_PTR ReadExtra(const Window& w, int index, size_t size) {
  LONG_PTR value = 0;
  if (size == sizeof(LONG)) {
    LONG v = 0;
    std::memcpy(&v, w.extra.data() + index, sizeof v);
    value = v;
  } else {
    std::memcpy(&value, w.extra.data() + index, sizeof value);
  }
  return value;
}

void WriteExtra(Window& w, int index, size_t size, LONG_PTR value) {
  if (size == sizeof(LONG)) {
    const LONG v = static_cast<LONG>(value);
    std::memcpy(w.extra.data() + index, &v, sizeof v);
  } else {
    std::memcpy(w.extra.data() + index, &value, sizeof value);
  }
}

// Serves both the LONG and the LONG_PTR calls; `size` matters only for the extra bytes. The named
// fields have negative indexes, so they can't collide with offsets.
LONG_PTR GetLong(HWND hWnd, int nIndex, size_t size) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      // Goes through LONG, so a style with the top bit set, such as WS_POPUP, comes back negative,
      // just as the 32-bit call returns it.
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
    default:
      if (!ExtraRange(*w, nIndex, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      return ReadExtra(*w, nIndex, size);
  }
}

LONG_PTR SetLong(HWND hWnd, int nIndex, LONG_PTR value, size_t size) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = nIndex == GWL_STYLE ? w->style : w->exStyle;
      // WM_STYLECHANGING may edit `styleNew`, so the value stored afterwards comes from this
      // structure, not from the argument.
      STYLESTRUCT ss{field, static_cast<DWORD>(value)};
      old = static_cast<LONG>(field);
      SendMessageA(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
      if (!(w = Windows().find(hWnd))) return old;
      // A second reference, because `field` points into a Window that the message may have
      // destroyed; only the window found afterwards is written to.
      DWORD& again = nIndex == GWL_STYLE ? w->style : w->exStyle;
      // WS_VISIBLE follows ShowWindow, not SetWindowLong, as far as painting is concerned.
      again = ss.styleNew;
      SendMessageA(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
      break;
    }
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      break;
    default:
      if (!ExtraRange(*w, nIndex, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      old = ReadExtra(*w, nIndex, size);
      WriteExtra(*w, nIndex, size, value);
      break;
  }
  // The old value may well be 0, which is also what failure returns. Clearing the last error lets
  // a caller tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return old;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex) { return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG))); }
LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) { return GetLong(hWnd, nIndex, sizeof(LONG_PTR)); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}
// Reads extra bytes only; the negative GWL codes fail the range check here.
WORD WINAPI GetWindowWord(HWND hWnd, int nIndex) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  if (!ExtraRange(*w, nIndex, sizeof(WORD))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WORD v = 0;
  std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
  return v;
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpClassName || nMaxCount <= 0) return 0;
  lstrcpynA(lpClassName, w->cls->name.c_str(), nMaxCount);
  // Returns the length actually copied: with a buffer of 4, "Button" becomes "But" and the result
  // is 3.
  return lstrlenA(lpClassName);
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  const WindowClass& c = *w->cls;
  switch (nIndex) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return c.extra.size();
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default:
      // Class extra bytes are read in pointer-sized pieces, so an offset is valid only if a whole
      // LONG_PTR fits after it.
      if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(LONG_PTR) <= c.extra.size()) {
        ULONG_PTR v = 0;
        std::memcpy(&v, c.extra.data() + nIndex, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex) { return static_cast<DWORD>(GetClassLongPtrA(hWnd, nIndex)); }

// Changes the class object that all windows of the class share, so a new brush, cursor or icon
// counts for existing windows too. Windows hold their own copy of the procedure, so GCLP_WNDPROC
// reaches only those created later.
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  const ULONG_PTR old = GetClassLongPtrA(hWnd, nIndex);
  switch (nIndex) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(dwNewLong); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(dwNewLong); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_HICONSM: c.iconSmall = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    case GCL_STYLE: c.style = static_cast<UINT>(dwNewLong); break;
    default:
      if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(LONG_PTR) <= c.extra.size()) {
        std::memcpy(c.extra.data() + nIndex, &dwNewLong, sizeof dwNewLong);
        break;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}

// ---- Text --------------------------------------------------------------------------------------

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  if (!Windows().get(hWnd)) return FALSE;
  // Text goes through messages rather than `Window::text`, so a control that handles WM_SETTEXT or
  // WM_GETTEXT itself decides what its text is.
  return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!Windows().get(hWnd) || !lpString || nMaxCount <= 0) return 0;
  // Leaves an empty string in the buffer if the window's procedure writes nothing.
  lpString[0] = '\0';
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
  if (!Windows().get(hWnd)) return 0;
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Coordinates ------------------------------------------------------------------------------

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpRect) return FALSE;
  *lpRect = RECT{0, 0, Width(w->client), Height(w->client)};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpRect) return FALSE;
  *lpRect = Windows().windowRectOnScreen(*w);
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT o = Windows().clientOriginOnScreen(*w);
  lpPoint->x += o.x;
  lpPoint->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpPoint) return FALSE;
  const POINT o = Windows().clientOriginOnScreen(*w);
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
  return TRUE;
}

// A null window stands for the screen, whose origin is (0,0). Both origins are taken in screen
// coordinates and their difference is added to each point: from (100,80) to (40,50), points move
// by (60,30).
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
  const int dx = from.x - to.x, dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // A shift of (0,0) returns 0, just like a failure, so the last error is cleared to mark success.
  // The result holds the x shift in the low word and the y shift in the high word.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<short>(dx), static_cast<short>(dy));
}
