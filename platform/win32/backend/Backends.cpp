#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/Backend.h"

// WIN32RT_HAVE_SDL comes from backend/sdl/CMakeLists.txt, set only where SDL2 was found;
// WIN32RT_HAVE_WEB from backend/web/CMakeLists.txt, in the WebAssembly build.

namespace win32 {

Backend& TheBackend() {
  static std::unique_ptr<Backend> backend = []() -> std::unique_ptr<Backend> {
#ifdef WIN32RT_HAVE_WEB
    // In a browser the page is the only screen there is.
    return CreateWebBackend();
#else
    const char* name = std::getenv("WIN32RT_BACKEND");
#ifdef WIN32RT_HAVE_SDL
    // Like any desktop program: a real window where there is a display to show it on.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if ((name && std::strcmp(name, "sdl") == 0) || (!name && display)) {
      if (auto sdl = CreateSdlBackend()) return sdl;
      std::fprintf(stderr, "win32: the SDL backend could not start; running headless\n");
    }
#else
    if (name && std::strcmp(name, "headless") != 0)
      std::fprintf(stderr, "win32: backend \"%s\" is not built; running headless\n", name);
#endif
    return CreateHeadlessBackend();
#endif
  }();
  return *backend;
}

}  // namespace win32
