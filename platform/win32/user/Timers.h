// Window and thread timers. A timer that comes due is not queued: the message queue asks for a
// due timer only when nothing else is waiting, and however many periods have passed, one
// WM_TIMER is produced, after which the next period starts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <windows.h>

namespace win32 {

class TimerList {
 public:
  UINT_PTR set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool kill(HWND hwnd, UINT_PTR id);
  void killAllOf(HWND hwnd);

  // A due timer for `filter` (null: any window or none), in the order they were set; the
  // message to deliver is filled in. With `remove`, the timer starts its next period.
  bool takeDue(HWND filter, bool anyWindow, uint64_t now, bool remove, MSG* out);
  std::optional<uint64_t> nextDeadline() const;
  // A posted WM_TIMER's lParam is only called when it is a procedure of a live timer.
  bool isTimerProc(TIMERPROC proc) const;

 private:
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    TIMERPROC proc;
    uint64_t due;
  };
  std::vector<Timer> timers_;
  UINT_PTR nextThreadTimerId_ = 1;
};

TimerList& Timers();

}  // namespace win32
