/*
 * Supplies the millisecond tick count, either from a steady clock measured from its first reading
 * or from a virtual count that callers move forward. One flag on the shared clock decides which of
 * them now() returns.
 */
#include "kernel/Clock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace win32 {

namespace {
uint64_t RealNow() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  // Windows' tick count is never 0 right after start; neither is ours.
  return 1 + static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
}  // namespace

Clock& TheClock() {
  static Clock clock = [] {
    Clock c;
    const char* env = std::getenv("WIN32RT_CLOCK");
    if (env && std::strcmp(env, "virtual") == 0) c.setVirtual(true);
    return c;
  }();
  return clock;
}

uint64_t Clock::now() const { return virtual_ ? virtualNow_ : RealNow(); }

void Clock::setVirtual(bool on) {
  // Seeds from the real reading so that entering virtual mode causes no jump; repeating the call
  // keeps the virtual count.
  if (on && !virtual_) virtualNow_ = RealNow();
  virtual_ = on;
}

void Clock::advance(uint64_t ms) {
  if (virtual_) virtualNow_ += ms;
}

void Clock::advanceTo(uint64_t t) {
  if (virtual_ && t > virtualNow_) virtualNow_ = t;
}

}  // namespace win32
