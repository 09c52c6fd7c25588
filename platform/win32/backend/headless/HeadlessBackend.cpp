// A screen in memory. Top-level windows keep their pixels in their own surfaces, so there is
// nothing to present; the screen is composed when a test or a screenshot asks for it. Input
// comes only from the injection calls of win32rt.h, which feed USER directly, so waiting means
// sleeping until the next timer (or for good, when there is none).
#include <poll.h>

#include <cstdio>
#include <cstdlib>

#include "backend/Backend.h"

namespace win32 {

namespace {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() {
    if (const char* env = std::getenv("WIN32RT_SCREEN"); env && *env && !ParseScreenSize(env, &size_))
      std::fprintf(stderr, "win32: WIN32RT_SCREEN=%s is no screen size (WxH, each 1 to 16384); ignored\n", env);
  }
  const char* name() const override { return "headless"; }
  SIZE screenSize() const override { return size_; }
  void topLevelCreated(const TopLevelInfo&) override {}
  void topLevelChanged(const TopLevelInfo&) override {}
  void topLevelDestroyed(HWND) override {}
  void restack(const HWND*, size_t) override {}
  void present(HWND, const Surface&, const Region&) override {}
  bool hasInputSource() const override { return false; }
  bool wait(int64_t timeoutMs, InputSink&) override {
    if (timeoutMs == 0) return false;
    // No input source: sleep until the deadline without spinning.
    poll(nullptr, 0, timeoutMs < 0 ? -1 : static_cast<int>(timeoutMs > 0x7FFFFFFF ? 0x7FFFFFFF : timeoutMs));
    return false;
  }

 private:
  SIZE size_{1280, 1024};
};

}  // namespace

bool ParseScreenSize(const char* text, SIZE* out) {
  // Digits by hand: sscanf's %d has no defined result for a number too large for an int.
  auto number = [](const char*& p, long& v) {
    v = 0;
    if (*p < '0' || *p > '9') return false;
    for (; *p >= '0' && *p <= '9'; ++p) {
      v = v * 10 + (*p - '0');
      if (v > 16384) return false;
    }
    return v > 0;
  };
  if (!text || !out) return false;
  const char* p = text;
  long w = 0, h = 0;
  if (!number(p, w) || *p++ != 'x' || !number(p, h) || *p != '\0') return false;
  *out = SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
  return true;
}

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace win32
