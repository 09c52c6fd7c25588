// All windows: the handle table, the parent/child tree with its z-order, and the coordinate
// arithmetic between windows, their surfaces and the screen.
#pragma once

#include <functional>
#include <vector>

#include "base/Geometry.h"
#include "base/HandleTable.h"
#include "Window.h"

namespace win32 {

class WindowTree {
 public:
  // Sets ERROR_INVALID_WINDOW_HANDLE when `hwnd` is not a live window.
  Window* get(HWND hwnd) const;
  Window* find(HWND hwnd) const { return table_.find(HandleValue(hwnd)); }

  HWND add(std::unique_ptr<Window> window);

  // The desktop window: the parent of every top-level window, though in no sibling list and
  // never painted by us. Made on first use (GetDesktopWindow).
  void setDesktop(HWND hwnd) { desktop_ = hwnd; }
  HWND desktop() const { return desktop_; }
  bool isDesktop(HWND hwnd) const { return hwnd && hwnd == desktop_; }
  std::unique_ptr<Window> remove(HWND hwnd);

  // Top-level windows, topmost first.
  const std::vector<HWND>& topLevels() const { return topLevels_; }
  std::vector<HWND>& siblingsOf(const Window& w);
  void link(Window& w, bool atTop);
  void unlink(Window& w);

  // The top-level window whose surface `w` draws into.
  Window* root(Window& w) const;
  bool isDescendant(HWND ancestor, HWND hwnd) const;
  // Visible on screen: it and all its ancestors have WS_VISIBLE, and the root is not minimised.
  bool isShown(const Window& w) const;

  POINT windowOriginInSurface(const Window& w) const;
  POINT clientOriginInSurface(const Window& w) const;
  POINT clientOriginOnScreen(const Window& w) const;
  RECT windowRectOnScreen(const Window& w) const;

  // The part of the surface this window may paint: its client area (or whole window), cut by
  // every ancestor's client area, by the children (WS_CLIPCHILDREN) and by the siblings above
  // it (WS_CLIPSIBLINGS). Surface coordinates.
  Region visibleRegion(const Window& w, bool wholeWindow) const;

  // Pre-order walk (window, then its children topmost first) of every window.
  void forEach(const std::function<bool(Window&)>& visit) const;
  void forEachIn(HWND hwnd, const std::function<bool(Window&)>& visit) const;

 private:
  HandleTable<Window> table_;
  std::vector<HWND> topLevels_;
  HWND desktop_ = nullptr;
};

WindowTree& Windows();

}  // namespace win32
