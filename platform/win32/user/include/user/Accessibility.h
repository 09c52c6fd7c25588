// The accessibility model: what an assistive technology is told about each window, the way
// Windows' own accessibility layer describes the standard windows (role, name, value, states,
// bounds in screen pixels, default action), worked out from what USER and the controls know.
// The bridges of the backends (AT-SPI natively, ARIA in the page) read it, and hear about
// changes through the WinEvents that USER and the controls raise.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace win32::accessibility {

// Roles and states with the values Windows gives them (ROLE_SYSTEM_*, STATE_SYSTEM_*), so that
// what is dumped here reads the same as what oleacc tells on Windows.
enum Role : long {
  kRoleTitleBar = 0x01,
  kRoleMenuBar = 0x02,
  kRoleWindow = 0x09,
  kRoleClient = 0x0a,
  kRoleDialog = 0x12,
  kRoleGrouping = 0x14,
  kRoleStaticText = 0x29,
  kRoleText = 0x2a,
  kRolePushButton = 0x2b,
  kRoleCheckButton = 0x2c,
  kRoleRadioButton = 0x2d,
  kRoleProgressBar = 0x30,
  kRoleSlider = 0x33,
};

enum State : long {
  kStateUnavailable = 0x1,
  kStateFocused = 0x4,
  kStatePressed = 0x8,
  kStateChecked = 0x10,
  kStateReadOnly = 0x40,
  kStateInvisible = 0x8000,
  kStateFocusable = 0x100000,
};

// The parts of a window that have an object of their own (OBJID_WINDOW, OBJID_SYSMENU,
// OBJID_TITLEBAR, OBJID_CLIENT).
enum class Part { Window, SysMenu, TitleBar, Client };

struct Accessible {
  bool present = false;  // false: the window is gone, or has no such part
  long role = 0;
  long state = 0;
  RECT bounds{};  // screen pixels
  long childCount = 0;
  std::string name, value, defaultAction;
  // A range for the value, for controls whose value is a number (sliders, progress bars).
  bool hasRange = false;
  int minimum = 0, maximum = 0, current = 0;
  bool vertical = false;
};

Accessible Describe(HWND hwnd, Part part = Part::Client);

// The windows whose client objects are the children of hwnd's client object, in dialog order.
std::vector<HWND> Children(HWND hwnd);

// Does what the object's default action says (a button is clicked as by the keyboard); false
// when it has none.
bool DoDefaultAction(HWND hwnd);

// Moves a slider to nPos as the keyboard would (the control and its parent see the same
// messages as for a key press); false when hwnd is no slider.
bool SetValue(HWND hwnd, int nPos);

// Runs fn on the program's thread the next time it looks at its message queue, waking it if it
// waits. The one thing here that another thread may call: a bridge's own thread hands the
// program what an assistive technology asked for, and never waits for it to be done.
void RunOnProgramThread(std::function<void()> fn);

}  // namespace win32::accessibility
