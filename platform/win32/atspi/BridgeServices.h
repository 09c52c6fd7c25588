// What the bridge, loaded as a module of its own only where there is a bus to talk to, is given
// of the program: the accessibility model and the few Win32 calls it makes, all on the
// program's thread except RunOnProgramThread. The program and the module are built together,
// so the table is checked by its size alone.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "user/Accessibility.h"

namespace win32::atspi {

struct BridgeServices {
  size_t size = sizeof(BridgeServices);
  double scale = 1.0;  // the window system's pixels per USER pixel: AT-SPI is told theirs
  accessibility::Accessible (*describe)(HWND, accessibility::Part) = nullptr;
  std::vector<HWND> (*children)(HWND) = nullptr;
  bool (*setValue)(HWND, int) = nullptr;
  bool (*doDefaultAction)(HWND) = nullptr;
  void (*runOnProgramThread)(std::function<void()>) = nullptr;
  BOOL(WINAPI* enumWindows)(WNDENUMPROC, LPARAM) = nullptr;
  LONG(WINAPI* getWindowLong)(HWND, int) = nullptr;
  BOOL(WINAPI* isWindowVisible)(HWND) = nullptr;
  BOOL(WINAPI* isWindow)(HWND) = nullptr;
  BOOL(WINAPI* getWindowRect)(HWND, LPRECT) = nullptr;
  HWND(WINAPI* getFocus)() = nullptr;
  HWND(WINAPI* getActiveWindow)() = nullptr;
  HWND(WINAPI* setFocus)(HWND) = nullptr;
  HWINEVENTHOOK(WINAPI* setWinEventHook)(DWORD, DWORD, HMODULE, WINEVENTPROC, DWORD, DWORD, DWORD) = nullptr;
};

// The module's one entry point (extern "C", by this name): keeps the table and starts the
// bridge's thread.
using StartBridge = void (*)(const BridgeServices*);
inline constexpr const char* kStartBridge = "varnel_atspi_start";

// The table, inside the module.
const BridgeServices& Services();

}  // namespace win32::atspi
