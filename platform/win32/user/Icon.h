// The pixels of an icon, for those outside USER that show it (a window system's task bar).
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

namespace win32 {

struct IconImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // top-down, 0xAARRGGBB, straight alpha
};

// False, leaving `out` alone, when `icon` is no icon.
bool GetIconImage(HICON icon, IconImage* out);

}  // namespace win32
