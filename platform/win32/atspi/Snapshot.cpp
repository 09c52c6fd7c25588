// The program's side of the bridge: a WinEvent hook that, once per burst of events, copies the
// accessibility model and hands the copy to the bridge's thread.
#include "Snapshot.h"

#include <functional>

namespace win32::atspi {

namespace {

void Add(Snapshot& s, HWND hwnd, HWND parent, HWND top) {
  Node node;
  node.hwnd = hwnd;
  node.parent = parent;
  node.top = top;
  node.info = Services().describe(hwnd, accessibility::Part::Client);
  Services().getWindowRect(top, &node.windowRect);
  for (HWND child : Services().children(hwnd)) {
    node.children.push_back(child);
    Add(s, child, hwnd, top);
  }
  s.nodes[hwnd] = std::move(node);
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM lParam) {
  auto& s = *reinterpret_cast<Snapshot*>(lParam);
  // Shown windows with a caption: dialogs and the like, not menus or tooltips, which have no
  // place in the tree of their own.
  const LONG style = Services().getWindowLong(hwnd, GWL_STYLE);
  if (!Services().isWindowVisible(hwnd) || (style & WS_CAPTION) != WS_CAPTION) return TRUE;
  s.topLevels.push_back(hwnd);
  Add(s, hwnd, nullptr, hwnd);
  return TRUE;
}

}  // namespace

Snapshot TakeSnapshot() {
  Snapshot s;
  Services().enumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&s));
  s.focus = Services().getFocus();
  s.active = Services().getActiveWindow();
  return s;
}

}  // namespace win32::atspi
