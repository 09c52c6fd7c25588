#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/Backend.h"

// WIN32RT_HAVE_SDL comes from backend/sdl/CMakeLists.txt, set only where SDL2 was found;
// WIN32RT_HAVE_WEB from backend/web/CMakeLists.txt, in the WebAssembly build.

namespace win32 {

#ifndef WIN32RT_HAVE_WEB
namespace {

struct BackendChoice {
  const char* name;
  std::unique_ptr<Backend> (*create)(std::string& why);  // null, and why, when it cannot start
};

std::unique_ptr<Backend> Headless(std::string&) { return CreateHeadlessBackend(); }

const BackendChoice kBackends[] = {
#ifdef WIN32RT_HAVE_SDL
    {"sdl", &CreateSdlBackend},
#endif
    {"headless", &Headless},
};

// The program cannot go on without the screen it was asked to show itself on: saying why is
// better than a window nobody sees.
[[noreturn]] void Fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::exit(1);
}

std::string Names() {
  std::string names;
  for (const BackendChoice& b : kBackends) names += (names.empty() ? "" : ", ") + std::string(b.name);
  return names;
}

}  // namespace
#endif

namespace {

// What is left when the display has gone: windows come and go unseen, nothing arrives.
class LostDisplay final : public Backend {
 public:
  explicit LostDisplay(SIZE screen) : screen_(screen) {}
  const char* name() const override { return "lost"; }
  SIZE screenSize() const override { return screen_; }
  void topLevelCreated(const TopLevelInfo&) override {}
  void topLevelChanged(const TopLevelInfo&) override {}
  void topLevelDestroyed(HWND) override {}
  void restack(const HWND*, size_t) override {}
  void present(HWND, const Surface&, const Region&) override {}
  bool wait(int64_t, InputSink&) override { return false; }
  bool hasInputSource() const override { return false; }

 private:
  SIZE screen_;
};

Backend* g_backend = nullptr;

std::unique_ptr<Backend> MakeBackend();

}  // namespace

Backend& TheBackend() {
  // Never destroyed (see the header).
  if (!g_backend) g_backend = MakeBackend().release();
  return *g_backend;
}

void DisplayLost() {
  // The old backend is left as it is: tearing it down would talk to the display.
  const SIZE screen = g_backend ? g_backend->screenSize() : SIZE{0, 0};
  g_backend = new LostDisplay(screen);
}

namespace {

std::unique_ptr<Backend> MakeBackend() {
  return []() -> std::unique_ptr<Backend> {
#ifdef WIN32RT_HAVE_WEB
    // In a browser the page is the only screen there is.
    return CreateWebBackend();
#else
    const char* env = std::getenv("WIN32RT_BACKEND");
    // Like any desktop program, a window on the desktop unless asked otherwise: the first
    // backend built is the desktop one where there is one.
    const std::string name = env && *env ? env : kBackends[0].name;
    for (const BackendChoice& b : kBackends) {
      if (strcasecmp(name.c_str(), b.name) != 0) continue;
      std::string why;
      if (auto made = b.create(why)) return made;
      Fail(why);
    }
    if (strcasecmp(name.c_str(), "sdl") == 0)
      Fail("WIN32RT_BACKEND=sdl: this build has no SDL window; the backends are: " + Names());
    Fail("WIN32RT_BACKEND=" + name + " is no backend; the backends are: " + Names());
#endif
  }();
}

}  // namespace

namespace {
std::atomic<void (*)()> g_waker{nullptr};
}  // namespace

void SetProgramThreadWaker(void (*waker)()) { g_waker.store(waker); }

void WakeProgramThread() {
  if (void (*waker)() = g_waker.load()) waker();
}

}  // namespace win32
