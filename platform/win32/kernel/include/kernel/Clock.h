// USER's time: the real monotonic clock, or a virtual one that only moves when a test says so
// (or, while a message loop waits for nothing but a timer, straight to that timer's deadline).
#pragma once

#include <cstdint>

namespace win32 {

class Clock {
 public:
  uint64_t now() const;  // milliseconds
  bool isVirtual() const { return virtual_; }
  void setVirtual(bool on);
  void advance(uint64_t ms);   // virtual clock only
  void advanceTo(uint64_t t);  // virtual clock only; never goes back

 private:
  bool virtual_ = false;
  uint64_t virtualNow_ = 0;
};

Clock& TheClock();

}  // namespace win32
