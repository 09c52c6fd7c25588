#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/Backend.h"

#if __has_include("backend/sdl/SdlBackend.h")
#include "backend/sdl/SdlBackend.h"
#define WIN32RT_HAVE_SDL 1
#endif

namespace win32 {

Backend& TheBackend() {
  static std::unique_ptr<Backend> backend = [] {
    const char* name = std::getenv("WIN32RT_BACKEND");
#ifdef WIN32RT_HAVE_SDL
    if (name && std::strcmp(name, "sdl") == 0) {
      if (auto sdl = CreateSdlBackend()) return sdl;
      std::fprintf(stderr, "win32: the SDL backend could not start; running headless\n");
    }
#else
    if (name && std::strcmp(name, "headless") != 0)
      std::fprintf(stderr, "win32: backend \"%s\" is not built; running headless\n", name);
#endif
    return CreateHeadlessBackend();
  }();
  return *backend;
}

}  // namespace win32
