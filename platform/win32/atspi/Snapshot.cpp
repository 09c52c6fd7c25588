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
  node.info = accessibility::Describe(hwnd);
  for (HWND child : accessibility::Children(hwnd)) {
    node.children.push_back(child);
    Add(s, child, hwnd, top);
  }
  s.nodes[hwnd] = std::move(node);
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM lParam) {
  auto& s = *reinterpret_cast<Snapshot*>(lParam);
  // Shown windows with a caption: dialogs and the like, not menus or tooltips, which have no
  // place in the tree of their own.
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  if (!IsWindowVisible(hwnd) || (style & WS_CAPTION) != WS_CAPTION) return TRUE;
  s.topLevels.push_back(hwnd);
  Add(s, hwnd, nullptr, hwnd);
  return TRUE;
}

}  // namespace

Snapshot TakeSnapshot() {
  Snapshot s;
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&s));
  s.focus = GetFocus();
  s.active = GetActiveWindow();
  return s;
}

}  // namespace win32::atspi
