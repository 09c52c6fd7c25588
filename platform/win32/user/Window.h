// One window as USER keeps it. Geometry: `rect` is the window rectangle in the parent's client
// coordinates (screen coordinates for a top-level window); `client` is the client rectangle in
// window coordinates (relative to rect's top-left corner).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "base/Region.h"
#include "base/Surface.h"
#include "WindowClass.h"

namespace win32 {

struct DialogState;

// One entry of a window's property list (SetProp).
struct WindowProperty {
  std::string name;
  HANDLE data = nullptr;
};

struct Window {
  Window();
  ~Window();

  HWND hwnd = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<uint8_t> extra;

  HWND parent = nullptr;       // set for WS_CHILD windows
  HWND owner = nullptr;        // top-level windows may have an owner
  std::vector<HWND> children;  // z-order, topmost first

  RECT rect{};
  RECT client{};
  RECT restoreRect{};  // the rectangle to come back to from minimised
  // The sizes WM_GETMINMAXINFO last allowed a top-level window; 0 x 0 until it is asked.
  SIZE minTrack{}, maxTrack{};

  Region update;  // client coordinates
  bool erase = false;
  bool frameDirty = false;
  bool internalPaint = false;

  bool destroying = false;
  bool created = false;
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  HMENU systemMenu = nullptr;
  int ncPressedHit = 0;  // non-client button held down (HTCLOSE, HTMINBUTTON...)

  std::unique_ptr<Surface> surface;  // top-level windows own the pixels of their whole tree
  // Surface coordinates, not yet presented: the parts DCs could reach, as they came (a
  // rectangle inside one already here is left out), united when they are presented.
  std::vector<RECT> damage;
  std::unique_ptr<DialogState> dialog;
  std::vector<WindowProperty> properties;
};

}  // namespace win32
