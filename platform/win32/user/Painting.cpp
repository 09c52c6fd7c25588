#include "Painting.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include "base/Trace.h"

#include "backend/Backend.h"
#include "gdi/WindowDC.h"
#include "WindowTree.h"

namespace win32 {

namespace {

RECT ClientBox(const Window& w) { return RECT{0, 0, Width(w.client), Height(w.client)}; }

// Converts a region in `w`'s client coordinates to `child`'s client coordinates.
Region ToChildClient(const Region& r, const Window& child) {
  // With child.rect at (10, 20) and child.client at (3, 22), the parent's point (50, 60) becomes
  // (37, 18).
  Region out = r;
  out.offset(-(child.rect.left + child.client.left), -(child.rect.top + child.client.top));
  return out;
}

}  // namespace

void InvalidateWindowRegion(Window& w, const Region& region, bool erase, bool withChildren) {
  if (!Windows().isShown(w)) return;
  // Most invalidations are one rectangle (a thumb's old and new place, a control's client):
  // clipped as a rectangle, and taken over whole where nothing was invalid yet.
  Region r;
  const RECT box = ClientBox(w);
  if (region.rects().size() == 1) {
    RECT clipped{};
    if (IntersectRect(&clipped, &region.rects().front(), &box)) r = Region(clipped);
  } else {
    r = region;
    r.intersect(Region(box));
  }
  if (!r.empty()) {
    if (w.update.empty()) w.update = std::move(r);
    else w.update.unite(r);
    if (erase) w.erase = true;
    MarkPaintDue();
  }
  if (!withChildren) return;
  for (HWND c : w.children) {
    Window* child = Windows().find(c);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    Region covered = region;
    covered.intersect(Region(child->rect));
    if (covered.empty()) continue;
    // The frame of a child is painted by the child; it is part of what the parent covers.
    child->frameDirty = child->frameDirty || child->client.left > 0 || child->client.top > 0 ||
                        Width(child->client) != Width(child->rect) || Height(child->client) != Height(child->rect);
    if (child->frameDirty) MarkPaintDue();
    // The parent paints over everything below it here, grandchildren included.
    InvalidateWindowRegion(*child, ToChildClient(covered, *child), erase, true);
  }
}

void InvalidateWholeWindow(Window& w) {
  w.frameDirty = true;
  MarkPaintDue();
  InvalidateWindowRegion(w, Region(ClientBox(w)), true, true);
}

// Children are included even if the parent has WS_CLIPCHILDREN, because the uncovered area may
// belong to siblings of the window that left.
void InvalidateUnder(HWND parent, const RECT& rectInParentClient) {
  if (parent) {
    if (Window* p = Windows().find(parent)) InvalidateWindowRegion(*p, Region(rectInParentClient), true, true);
  }
  // Top-level windows have surfaces of their own: the backend recomposes the screen.
}

namespace {
// Counts the frames painted: each runs the window's own code, which may change the tree.
unsigned g_framesPainted = 0;
}  // namespace

void PaintFrameIfDirty(HWND hwnd) {
  Window* w = Windows().find(hwnd);
  if (!w || !w->frameDirty) return;
  w->frameDirty = false;
  const bool hasFrame = w->client.left > 0 || w->client.top > 0 || Width(w->client) != Width(w->rect) ||
                        Height(w->client) != Height(w->rect);
  if (hasFrame && Windows().isShown(*w)) {
    ++g_framesPainted;
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
  }
}

namespace {

// Set by every change that can leave a window something to paint; cleared by a look over every
// window that met none with anything pending, shown or not. (Atomic only so that a window
// invalidated from another thread is no data race.)
std::atomic<bool> paintDue{true};

// The first shown window at or below `hwnd`, parents before children, with an update region or
// an internal paint pending; frames left to paint on their own are painted on the way. This runs
// on every look at the queue, so most windows cost a glance at their own fields: only one with
// something pending asks whether it is shown, and nothing is copied. The lists are read afresh at
// after a frame was painted, since painting one runs the program's code, which may change them;
// a window missed that way is found on the next look. `seen` is set where any window, shown or
// not, has something pending.
HWND FindPending(HWND hwnd, bool& seen) {
  Window* w = Windows().find(hwnd);
  if (!w) return nullptr;
  if (!w->update.empty() || w->internalPaint || w->frameDirty) {
    seen = true;
    // A hidden window's children are hidden too: none of them is painted.
    if (!Windows().isShown(*w)) return nullptr;
    if (w->frameDirty && w->update.empty() && !w->internalPaint) {
      PaintFrameIfDirty(hwnd);
      w = Windows().find(hwnd);
      if (!w) return nullptr;
    }
    if (!w->update.empty() || w->internalPaint) return hwnd;
  }
  for (size_t i = 0; i < w->children.size(); ++i) {
    const unsigned painted = g_framesPainted;
    if (HWND found = FindPending(w->children[i], seen)) return found;
    if (painted != g_framesPainted && !(w = Windows().find(hwnd))) return nullptr;
  }
  return nullptr;
}

}  // namespace

void MarkPaintDue() { paintDue.store(true, std::memory_order_relaxed); }

bool FindWindowToPaint(HWND filter, MSG* out) {
  HWND found = nullptr;
  bool seen = false;
  if (filter) {
    found = FindPending(filter, seen);
  } else {
    if (!paintDue.load(std::memory_order_relaxed)) return false;
    // Cleared before the look, so that a change made while it runs (painting a frame runs the
    // program's code) sets it again; put back if the look met anything pending.
    paintDue.store(false, std::memory_order_relaxed);
    for (size_t i = 0; !found && i < Windows().topLevels().size(); ++i)
      found = FindPending(Windows().topLevels()[i], seen);
    if (seen) MarkPaintDue();
  }
  if (!found) return false;
  *out = MSG{found, WM_PAINT, 0, 0, 0, {}};
  return true;
}

namespace {
constexpr size_t kDamageRectsBeforeUnion = 64;
}  // namespace

void PresentDamage() {
  for (HWND top : Windows().topLevels()) {
    Window* w = Windows().find(top);
    if (!w || !w->surface || w->damage.empty()) continue;
    const Region damage = Region::OfRects(w->damage);
    w->damage.clear();
    if (Windows().isShown(*w)) TheBackend().present(top, *w->surface, damage);
  }
}

HDC CreateWindowDC(Window& w, bool wholeWindow, const Region* clipInClient) {
  Window* top = Windows().root(w);
  if (!top->surface) return nullptr;
  Region clip = Windows().visibleRegion(w, wholeWindow);
  const POINT origin = wholeWindow ? Windows().windowOriginInSurface(w) : Windows().clientOriginInSurface(w);
  if (clipInClient) {
    Region extra = *clipInClient;
    extra.offset(origin.x, origin.y);
    clip.intersect(extra);
  }
  // Whatever the DC can reach is what may change on screen.
  std::vector<RECT>& damage = top->damage;
  for (const RECT& r : clip.rects()) {
    const bool known = std::any_of(damage.begin(), damage.end(), [&](const RECT& d) {
      return d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom;
    });
    if (!known) damage.push_back(r);
  }
  // A loop that paints for long without presenting keeps the list short.
  if (damage.size() > kDamageRectsBeforeUnion) {
    const Region united = Region::OfRects(damage);
    damage.assign(united.rects().begin(), united.rects().end());
  }
  TheBackend().beforeDrawing(top->hwnd);
  return gdi::CreateSurfaceDC(top->surface.get(), origin, clip, w.hwnd);
}

}  // namespace win32

using namespace win32;

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpPaint) return nullptr;
  PaintFrameIfDirty(hWnd);
  w = Windows().find(hWnd);
  if (!w) return nullptr;
  Region update = w->update;
  const bool erase = w->erase;
  w->update = Region();
  w->erase = false;
  w->internalPaint = false;
  HDC hdc = CreateWindowDC(*w, false, &update);
  *lpPaint = PAINTSTRUCT{};
  lpPaint->hdc = hdc;
  lpPaint->rcPaint = update.bounds();
  WIN32RT_TRACEF(kPaint, "BeginPaint %p (%ld,%ld)-(%ld,%ld)%s", static_cast<void*>(hWnd),
                 static_cast<long>(lpPaint->rcPaint.left), static_cast<long>(lpPaint->rcPaint.top),
                 static_cast<long>(lpPaint->rcPaint.right), static_cast<long>(lpPaint->rcPaint.bottom),
                 erase ? " erase" : "");
  lpPaint->fErase = TRUE;
  if (hdc && erase && !update.empty())
    lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  else if (!erase) lpPaint->fErase = FALSE;
  return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  // Only the DC is released; BeginPaint has already validated the region.
  if (lpPaint->hdc) gdi::DestroySurfaceDC(lpPaint->hdc);
  (void)hWnd;
  return TRUE;
}

namespace {
// GetDC(NULL): a DC for the screen. Nothing drawn on it shows, but it answers the queries
// programs make of the display (pixels per inch, text metrics of a font).
HDC ScreenDC() {
  static Surface& screen = *new Surface;  // never destroyed, for GetDC(NULL) at exit
  if (screen.width == 0) screen.resize(1, 1, 0);
  return gdi::CreateSurfaceDC(&screen, POINT{0, 0}, Region(RECT{0, 0, 1, 1}), nullptr);
}
}  // namespace

HDC WINAPI GetDC(HWND hWnd) {
  if (!hWnd || Windows().isDesktop(hWnd)) return ScreenDC();
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  // Without an update clip the whole visible client area can be drawn on, and the update region is
  // left alone.
  return CreateWindowDC(*w, false, nullptr);
}

HDC WINAPI GetWindowDC(HWND hWnd) {
  if (!hWnd || Windows().isDesktop(hWnd)) return ScreenDC();
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  return CreateWindowDC(*w, true, nullptr);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
  (void)hWnd;
  return gdi::DestroySurfaceDC(hDC) ? 1 : 0;
}

HWND WINAPI WindowFromDC(HDC hDC) { return gdi::WindowOfDC(hDC); }

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  // A null window invalidates every top-level window, frames included, and erases whatever bErase
  // says.
  if (!hWnd) {
    for (HWND top : Windows().topLevels())
      if (Window* t = Windows().find(top)) InvalidateWholeWindow(*t);
    return TRUE;
  }
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const RECT all{0, 0, Width(w->client), Height(w->client)};
  InvalidateWindowRegion(*w, Region(lpRect ? *lpRect : all), bErase != FALSE, !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  if (lpRect) w->update.subtract(Region(*lpRect));
  else w->update = Region();
  // The erase request lasts as long as some area is still invalid.
  if (w->update.empty()) w->erase = false;
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  if (lpRect) *lpRect = w->update.empty() ? RECT{} : w->update.bounds();
  if (bErase && w->erase && !w->update.empty()) {
    HDC hdc = CreateWindowDC(*w, false, &w->update);
    // Cleared before the send, so a nested call does not erase again. The update region remains,
    // and WM_PAINT still follows.
    w->erase = false;
    SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    gdi::DestroySurfaceDC(hdc);
    w = Windows().find(hWnd);
  }
  return w && !w->update.empty();
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  PaintFrameIfDirty(hWnd);
  w = Windows().find(hWnd);
  // The message is sent directly, past the queue, and to this window only. An internal paint
  // request counts even with an empty update region.
  if (w && (!w->update.empty() || w->internalPaint)) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  if (!hWnd) {
    for (HWND top : Windows().topLevels()) RedrawWindow(top, nullptr, nullptr, flags);
    return TRUE;
  }
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  const RECT all{0, 0, Width(w->client), Height(w->client)};
  Region region(lprcUpdate ? *lprcUpdate : all);
  if (hrgnUpdate) {
    if (Region* r = gdi::RegionOf(hrgnUpdate)) region = *r;
  }
  bool children = !(w->style & WS_CLIPCHILDREN);
  if (flags & RDW_ALLCHILDREN) children = true;
  if (flags & RDW_NOCHILDREN) children = false;
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_FRAME) w->frameDirty = true;
    InvalidateWindowRegion(*w, region, (flags & RDW_ERASE) != 0, children);
    MarkPaintDue();
  } else if (flags & RDW_VALIDATE) {
    w->update.subtract(region);
    if (flags & RDW_NOFRAME) w->frameDirty = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
    if (flags & RDW_NOERASE) w->erase = false;
  }
  // An internal paint needs no invalid part: it stands on its own.
  if (flags & RDW_INTERNALPAINT) {
    w->internalPaint = true;
    MarkPaintDue();
  }
  if (flags & RDW_UPDATENOW) {
    Windows().forEachIn(hWnd, [&](Window& each) {
      if (each.hwnd != hWnd && !children) return false;
      UpdateWindow(each.hwnd);
      return true;
    });
  } else if (flags & RDW_ERASENOW) {
    PaintFrameIfDirty(hWnd);
    GetUpdateRect(hWnd, nullptr, TRUE);
  }
  return TRUE;
}
