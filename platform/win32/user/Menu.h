// Menus: enough for a window's system menu and popup menus tracked with keyboard or mouse.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace win32 {

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_DEFAULT...
  UINT_PTR id = 0;
  std::string text;
  HMENU submenu = nullptr;
};

struct Menu {
  std::vector<MenuItem> items;
  bool popup = true;
  HWND systemMenuOf = nullptr;
};

Menu* FindMenu(HMENU hmenu);
// Opens the system menu of `hwnd` below its caption icon and runs the chosen command.
// Opened from the keyboard, the menu starts with its first item selected, as on Windows.
void TrackSystemMenu(HWND hwnd, bool fromKeyboard);
// Ends the menu being tracked, as if it were dismissed; false when there is none.
bool EndTrackedMenu();

}  // namespace win32
