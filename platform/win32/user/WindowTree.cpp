/*
 * Owns the windows through a handle table and keeps their order in lists of handles, one per
 * parent and one for the top-level windows, with the topmost first. The tree links are handles
 * too, so a walk looks each one up and copes with a window that has gone. Adding to the table and
 * linking into a list are separate steps, as are removing and unlinking. The geometry methods
 * build on one another, from positions in the top-level window's surface to screen positions and
 * the visible region that painting is clipped to.
 */
#include "WindowTree.h"

#include <algorithm>

#include "Dialog.h"

namespace win32 {

Window::Window() = default;
Window::~Window() = default;

WindowTree& Windows() {
  // Never destroyed: windows live until the process ends, as on Windows, and static destructors
  // of the program (its application object) may still call into USER at exit.
  static auto* tree = new WindowTree;
  return *tree;
}

// For handles passed in by the program: a bad one sets the last error. Internal walks use find(),
// which leaves that to the caller.
Window* WindowTree::get(HWND hwnd) const {
  Window* w = find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

HWND WindowTree::add(std::unique_ptr<Window> window) {
  // The raw pointer is kept because ownership moves into the table, and the handle can be stored
  // in the window only once the table has assigned it.
  Window* raw = window.get();
  const HandleBits value = table_.add(std::move(window), handle_tag::kWindow);
  if (!value) return nullptr;
  raw->hwnd = ToHandle<HWND>(value);
  return raw->hwnd;
}

std::unique_ptr<Window> WindowTree::remove(HWND hwnd) { return table_.remove(HandleValue(hwnd)); }

std::vector<HWND>& WindowTree::siblingsOf(const Window& w) {
  if (w.parent) {
    // If the parent's handle no longer resolves, the top-level list is used.
    if (Window* p = find(w.parent)) return p->children;
  }
  return topLevels_;
}

void WindowTree::link(Window& w, bool atTop) {
  auto& list = siblingsOf(w);
  // Erasing first means a window is never listed twice, so linking again also serves to raise or
  // lower it.
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
  if (atTop) list.insert(list.begin(), w.hwnd);
  else list.push_back(w.hwnd);
}

void WindowTree::unlink(Window& w) {
  auto& list = siblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

Window* WindowTree::root(Window& w) const {
  Window* cur = &w;
  while (cur->parent) {
    Window* p = find(cur->parent);
    if (!p) break;
    cur = p;
  }
  return cur;
}

bool WindowTree::isDescendant(HWND ancestor, HWND hwnd) const {
  Window* w = find(hwnd);
  while (w && w->parent) {
    if (w->parent == ancestor) return true;
    w = find(w->parent);
  }
  return false;
}

// Each window up the chain must have WS_VISIBLE, and the top-level one must not be minimised. A
// parent that cannot be found counts as not shown.
bool WindowTree::isShown(const Window& w) const {
  const Window* cur = &w;
  while (cur) {
    if (!(cur->style & WS_VISIBLE)) return false;
    if (!cur->parent) return !(cur->style & WS_MINIMIZE);
    cur = find(cur->parent);
  }
  return false;
}

// A rectangle is relative to the parent's client area, and a client area to its own window. With
// lefts of 5 in a child whose client starts at 1, itself at 10 in a top-level window whose client
// starts at 4, x is 5 + 1 + 10 + 4 = 20. A top-level window gives (0, 0).
POINT WindowTree::windowOriginInSurface(const Window& w) const {
  POINT p{0, 0};
  const Window* cur = &w;
  while (cur->parent) {
    const Window* parent = find(cur->parent);
    if (!parent) break;
    p.x += cur->rect.left + parent->client.left;
    p.y += cur->rect.top + parent->client.top;
    cur = parent;
  }
  return p;
}

POINT WindowTree::clientOriginInSurface(const Window& w) const {
  POINT p = windowOriginInSurface(w);
  p.x += w.client.left;
  p.y += w.client.top;
  return p;
}

POINT WindowTree::clientOriginOnScreen(const Window& w) const {
  POINT p = clientOriginInSurface(w);
  const Window* top = root(const_cast<Window&>(w));
  // Surface coordinates start at the top-level window's corner, so its screen position is all that
  // is missing.
  p.x += top->rect.left;
  p.y += top->rect.top;
  return p;
}

RECT WindowTree::windowRectOnScreen(const Window& w) const {
  POINT o = windowOriginInSurface(w);
  const Window* top = root(const_cast<Window&>(w));
  o.x += top->rect.left;
  o.y += top->rect.top;
  return RECT{o.x, o.y, o.x + Width(w.rect), o.y + Height(w.rect)};
}

// The result is in surface coordinates, and empty for a window that is not shown. Other top-level
// windows are not subtracted, since each has a surface of its own.
Region WindowTree::visibleRegion(const Window& w, bool wholeWindow) const {
  if (!isShown(w)) return Region();
  const POINT wo = windowOriginInSurface(w);
  RECT area = wholeWindow ? RECT{0, 0, Width(w.rect), Height(w.rect)} : w.client;
  OffsetRect(&area, wo.x, wo.y);
  Region vis(area);
  // Children cut their parent only when it asks for it.
  if (w.style & WS_CLIPCHILDREN) {
    const POINT co = clientOriginInSurface(w);
    for (HWND c : w.children) {
      const Window* child = find(c);
      if (!child || !(child->style & WS_VISIBLE)) continue;
      RECT r = child->rect;
      OffsetRect(&r, co.x, co.y);
      vis.subtract(Region(r));
    }
  }
  // At each level up, cuts away the siblings lying above and then clips to the parent's client
  // area, so an ancestor's covering siblings count too.
  const Window* cur = &w;
  while (cur->parent) {
    const Window* parent = find(cur->parent);
    if (!parent) break;
    const POINT po = clientOriginInSurface(*parent);
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND s : parent->children) {
        // Siblings earlier in the list are above; from the window itself onwards nothing covers
        // it.
        if (s == cur->hwnd) break;
        const Window* sib = find(s);
        if (!sib || !(sib->style & WS_VISIBLE)) continue;
        RECT r = sib->rect;
        OffsetRect(&r, po.x, po.y);
        vis.subtract(Region(r));
      }
    }
    RECT pc{po.x, po.y, po.x + Width(parent->client), po.y + Height(parent->client)};
    vis.intersect(Region(pc));
    cur = parent;
  }
  if (cur->surface) vis.intersect(Region(RECT{0, 0, cur->surface->width, cur->surface->height}));
  return vis;
}

void WindowTree::forEachIn(HWND hwnd, const std::function<bool(Window&)>& visit) const {
  Window* w = find(hwnd);
  if (!w) return;
  // Returning false skips this window's descendants only; the walk goes on with its siblings.
  if (!visit(*w)) return;
  // The list may change while we walk it (a visit can create or destroy windows).
  const std::vector<HWND> children = w->children;
  // A child destroyed by an earlier visit is no longer found and is passed over.
  for (HWND c : children) forEachIn(c, visit);
}

void WindowTree::forEach(const std::function<bool(Window&)>& visit) const {
  const std::vector<HWND> tops = topLevels_;
  for (HWND t : tops) forEachIn(t, visit);
}

}  // namespace win32
