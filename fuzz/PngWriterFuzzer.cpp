// What the screenshot writer takes from outside the program: the screen size of
// WIN32RT_SCREEN, and windows of any position and size (templates, SetWindowPos) whose
// pixels are composed into the saved screen. The input is the screen-size text up
// to the first newline, then four 32-bit numbers for the window.
#include <windows.h>
#include <win32rt.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "backend/Backend.h"

namespace {

std::string g_path;

int32_t Int(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A small screen keeps every iteration quick; windows larger than it are the point.
  setenv("WIN32RT_SCREEN", "96x64", 1);
  g_path = "/tmp/varnel-fuzz-png-" + std::to_string(getpid()) + ".png";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
  const size_t textLength = end ? static_cast<size_t>(end - data) : size;
  const std::string text(reinterpret_cast<const char*>(data), textLength);
  SIZE screen{-1, -1};
  if (win32::ParseScreenSize(text.c_str(), &screen) && (screen.cx < 1 || screen.cy < 1 || screen.cx > 16384 || screen.cy > 16384))
    __builtin_trap();

  const size_t rest = end ? size - textLength - 1 : 0;
  if (rest < 16) return 0;
  const uint8_t* g = end + 1;
  static HWND window = CreateWindowExA(0, "STATIC", "fuzz", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, nullptr,
                                       nullptr, nullptr, nullptr);
  SetWindowPos(window, nullptr, Int(g), Int(g + 4), Int(g + 8), Int(g + 12), SWP_NOZORDER | SWP_SHOWWINDOW);
  UpdateWindow(window);
  Win32rtSaveScreenPNG(g_path.c_str());
  Win32rtSaveScreenPNG("/nonexistent-directory/screen.png");
  Win32rtSaveScreenPNG(nullptr);
  std::remove(g_path.c_str());
  return 0;
}
