// What the bridge's thread knows of the windows: a copy of the accessibility model taken on the
// program's thread whenever a WinEvent says something changed, handed over whole.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "BridgeServices.h"

namespace win32::atspi {

struct Node {
  HWND hwnd = nullptr;
  HWND parent = nullptr;  // null for a top-level window
  HWND top = nullptr;     // the top-level window it is in
  RECT windowRect{};      // that window's own rectangle, frame included
  std::vector<HWND> children;
  accessibility::Accessible info;
};

struct Snapshot {
  std::vector<HWND> topLevels;
  std::map<HWND, Node> nodes;
  HWND focus = nullptr;
  HWND active = nullptr;
};

// Taken on the program's thread.
Snapshot TakeSnapshot();

// On the bridge's thread: brings its accessible objects up to `now` and announces what changed.
void ApplySnapshot(Snapshot now);

}  // namespace win32::atspi
