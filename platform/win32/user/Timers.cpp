/*
 * Timers are kept in one list, identified by window and id together, with a null window for thread
 * timers. Setting stores an absolute due time, takeDue turns the first matching due entry into a
 * WM_TIMER, and nextDeadline gives the earliest due time. No timer fires by itself: a caller has
 * to ask.
 */
#include "Timers.h"

#include <algorithm>

#include "kernel/Clock.h"
#include "WindowTree.h"

namespace win32 {

TimerList& Timers() {
  // Never deleted, so it stays usable while static objects are destroyed at exit.
  static auto* list = new TimerList;
  return *list;
}

UINT_PTR TimerList::set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  // Windows' clamping: shorter than 10 ms becomes 10 ms, longer than 0x7FFFFFFF becomes that.
  UINT period = elapse;
  if (period < USER_TIMER_MINIMUM) period = USER_TIMER_MINIMUM;
  if (period > USER_TIMER_MAXIMUM) period = USER_TIMER_MAXIMUM;
  const uint64_t due = TheClock().now() + period;
  if (!hwnd) {
    // A thread timer: an existing id is reset, otherwise a fresh id is chosen.
    for (auto& t : timers_) {
      // Id 0 never matches, so it always yields a new timer. An unknown nonzero id is replaced by
      // a fresh one too, and the caller must use the returned id.
      if (!t.hwnd && t.id == id && id != 0) {
        t.period = period;
        t.proc = proc;
        t.due = due;
        return id;
      }
    }
    UINT_PTR fresh = nextThreadTimerId_++;
    while (std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.hwnd && t.id == fresh; }))
      fresh = nextThreadTimerId_++;
    timers_.push_back({nullptr, fresh, period, proc, due});
    return fresh;
  }
  for (auto& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) {
      // Replaced in place: the timer keeps its position in the list, and its period starts over.
      t.period = period;
      t.proc = proc;
      t.due = due;
      return id ? id : 1;
    }
  }
  timers_.push_back({hwnd, id, period, proc, due});
  // Zero would mean failure, so id 0 reports 1, but the timer is stored, delivered and killed
  // under 0.
  return id ? id : 1;
}

bool TimerList::kill(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerList::killAllOf(HWND hwnd) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                timers_.end());
}

bool TimerList::takeDue(HWND filter, bool anyWindow, uint64_t now, bool remove, MSG* out) {
  for (auto& t : timers_) {
    // List order decides, not the earliest due time.
    if (t.due > now) continue;
    if (!anyWindow && t.hwnd != filter && !Windows().isDescendant(filter, t.hwnd)) continue;
    out->hwnd = t.hwnd;
    out->message = WM_TIMER;
    out->wParam = t.id;
    out->lParam = reinterpret_cast<LPARAM>(t.proc);
    // Counted from now, so missed periods are not made up: due at 650 with period 100 and taken at
    // 1000, it is next due at 1100. Without remove, the timer stays due.
    if (remove) t.due = now + t.period;
    return true;
  }
  return false;
}

std::optional<uint64_t> TimerList::nextDeadline() const {
  // Stays empty when there are no timers; the result may already lie in the past.
  std::optional<uint64_t> best;
  for (const auto& t : timers_)
    if (!best || t.due < *best) best = t.due;
  return best;
}

bool TimerList::isTimerProc(TIMERPROC proc) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.proc == proc; });
}

}  // namespace win32

using namespace win32;

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  // A null window is allowed and means a thread timer; an unknown window fails.
  if (hWnd && !Windows().get(hWnd)) return 0;
  return Timers().set(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (hWnd && !Windows().get(hWnd)) return FALSE;
  if (!Timers().kill(hWnd, uIDEvent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
