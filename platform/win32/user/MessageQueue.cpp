/*
 * Keeps one process-wide message queue and builds the Win32 calls for posting, retrieving and
 * waiting on top of it. Posted messages and input wait in two deques and a quit is a flag with its
 * code, while paint and timer messages are made on demand; peek tries posted, quit, input, paint,
 * timer in that order. Input stays raw until takeInput routes it to a window. get and
 * waitForMessage alternate peek with waitOnce, which waits in the backend or moves a virtual
 * clock, while waitForKinds runs its own loop on ready.
 */
#include "MessageQueue.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>

#include "backend/Backend.h"
#include "gdi/WindowDC.h"
#include "kernel/Clock.h"
#include "Idle.h"
#include "Input.h"
#include "Painting.h"
#include "Timers.h"
#include "WinEvents.h"
#include "WindowTree.h"

namespace win32 {

MessageQueue& Queue() {
  // Allocated on first use and not deleted, so code that runs during static destruction can still
  // reach the queue.
  static auto* queue = new MessageQueue;
  return *queue;
}

bool InFilter(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  // Only the pair 0, 0 lifts the filter: first 0x200 with last 0 is an empty range and matches
  // nothing.
  return msg >= first && msg <= last;
}

namespace {
bool WindowMatches(HWND filter, HWND target) {
  if (!filter) return true;
  // (HWND)-1 asks for messages posted with no window only.
  if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
  return target == filter || Windows().isDescendant(filter, target);
}

void Stamp(MSG& msg) {
  // The cast keeps the low 32 bits, so the time wraps after about 49.7 days of milliseconds.
  msg.time = static_cast<DWORD>(TheClock().now());
  msg.pt = Input().cursor;
}
}  // namespace

void MessageQueue::post(const MSG& msg) {
  MSG m = msg;
  Stamp(m);
  posted_.push_back(m);
}

void MessageQueue::postInput(const RawInput& input) {
  // Pointer moves that nobody has read yet collapse into the latest one, as on Windows.
  if (input.event.kind == InputEvent::Kind::PointerMove && !input_.empty() && !input_.back().routed &&
      input_.back().raw.event.kind == InputEvent::Kind::PointerMove) {
    // Only an unrouted move at the very end is replaced. A move followed by a click keeps its
    // place, and a routed one already has its message made.
    input_.back().raw = input;
    return;
  }
  input_.push_back(PendingInput{input, false, {}});
}

// Routes entries in order, and only as far as the search gets. An entry that does not match the
// filter, or is merely peeked at, stays with its finished message, so a later call returns that
// message without routing it again.
bool MessageQueue::takeInput(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  for (size_t i = 0; i < input_.size();) {
    PendingInput& p = input_[i];
    if (!p.routed) {
      // Routing may send messages (WM_SETCURSOR, WM_MOUSEACTIVATE) that post or inject more.
      MSG msg{};
      // A copy, because messages sent during routing can change input_ and leave the reference p
      // dangling.
      const RawInput raw = p.raw;
      const bool kept = Input().route(raw, &msg);
      // The queue may have shrunk during routing, and then there is no entry at i to store the
      // result in.
      if (i >= input_.size()) return false;
      if (!kept) {
        input_.erase(input_.begin() + static_cast<std::ptrdiff_t>(i));
        // No step forward here: after the erase the next entry sits at i.
        continue;
      }
      input_[i].routed = true;
      input_[i].msg = msg;
    }
    const MSG msg = input_[i].msg;
    if (WindowMatches(hwnd, msg.hwnd) && InFilter(msg.message, first, last)) {
      *out = msg;
      if (remove) input_.erase(input_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    ++i;
  }
  return false;
}

void MessageQueue::postQuit(int exitCode) {
  // Just a flag, so two calls before retrieval give a single WM_QUIT, with the later exit code.
  quitPending_ = true;
  quitCode_ = exitCode;
}

bool MessageQueue::takeFrom(std::deque<MSG>& queue, MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!WindowMatches(hwnd, it->hwnd) || !InFilter(it->message, first, last)) continue;
    *out = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

// Writes *out only when something is found. Of the flags only PM_REMOVE counts; without it the
// message stays where it was and last_ does not change.
bool MessageQueue::peek(MSG* out, HWND hwnd, UINT first, UINT last, UINT flags) {
  const bool remove = (flags & PM_REMOVE) != 0;
  DeliverQueuedWinEvents();
  // Input the backend already has is read without waiting.
  TheBackend().wait(0, Input());
  MSG msg{};
  bool found = takeFrom(posted_, &msg, hwnd, first, last, remove);
  // The quit comes once the posted messages are read, before any input.
  if (!found && quitPending_ && InFilter(WM_QUIT, first, last)) {
    // The window filter is not consulted for the quit, so it also reaches a caller that asks for
    // one window's messages.
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(quitCode_);
    Stamp(msg);
    if (remove) quitPending_ = false;
    found = true;
  }
  if (!found && takeInput(&msg, hwnd, first, last, remove)) {
    found = true;
    if (remove) Input().noteRetrieved(msg);
  }
  if (!found && InFilter(WM_PAINT, first, last) && FindWindowToPaint(hwnd, &msg)) {
    Stamp(msg);
    found = true;
  }
  if (!found && InFilter(WM_TIMER, first, last) &&
      Timers().takeDue(hwnd, hwnd == nullptr, TheClock().now(), remove, &msg)) {
    Stamp(msg);
    found = true;
  }
  if (!found) {
    // Reached only when nothing matched, so a run of waiting messages is handed out without
    // presenting in between.
    PresentDamage();
    return false;
  }
  *out = msg;
  // GetMessageTime and GetMessagePos answer from this copy, so a look without removal must not
  // touch it.
  if (remove) last_ = msg;
  return true;
}

// Waits at most once. Its callers ignore the result and peek again, so returning true need not
// mean that a matching message exists.
bool MessageQueue::waitOnce(HWND hwnd, UINT first, UINT last) {
  // The idle work (a test's script, the screenshot) may post or inject; then there is no need
  // to wait. Otherwise it does not run again before something has happened.
  if (RunIdleWork()) {
    MSG msg;
    if (peek(&msg, hwnd, first, last, PM_NOREMOVE)) return true;
  }
  const auto deadline = Timers().nextDeadline();
  Clock& clock = TheClock();
  if (clock.isVirtual()) {
    if (deadline) {
      // Nothing can happen before the next timer, so virtual time jumps there.
      if (!TheBackend().wait(0, Input())) clock.advanceTo(*deadline);
      return true;
    }
    if (TheBackend().wait(0, Input())) return true;
    if (EndModalUnseen()) return true;
    std::fprintf(stderr, "win32: the message loop waits for input that cannot come (virtual clock, no timer)\n");
    // With no timer to jump to and no input, nothing could wake this loop, so the program stops
    // with a message instead of hanging.
    std::abort();
  }
  // The same dead end on a real clock: no timer, no input source and no idle procedure.
  if (!deadline && !TheBackend().hasInputSource() && !HasIdleProc()) {
    if (EndModalUnseen()) return true;
    EndUnseen();
  }
  int64_t timeout = -1;
  if (deadline) {
    const uint64_t now = clock.now();
    // A deadline of 1500 at time 1480 gives 20; at 1510 it gives 0. Comparing first keeps the
    // unsigned subtraction from wrapping.
    timeout = *deadline > now ? static_cast<int64_t>(*deadline - now) : 0;
  }
  // Nothing to do until the user does something: the memory that start-up and painting gave
  // back goes back to the system, not only to the allocator.
  if (timeout < 0) gdi::ReleaseSpareBitmapMemory();
#ifdef __GLIBC__
  // Done only before a wait without limit, so a running timer does not cost a trim at every tick.
  if (timeout < 0) malloc_trim(0);
#endif
  return TheBackend().wait(timeout, Input());
}

void MessageQueue::get(MSG* out, HWND hwnd, UINT first, UINT last) {
  while (!peek(out, hwnd, first, last, PM_REMOVE)) waitOnce(hwnd, first, last);
}

void MessageQueue::waitForMessage() {
  MSG msg;
  while (!peek(&msg, nullptr, 0, 0, PM_NOREMOVE)) waitOnce(nullptr, 0, 0);
}

DWORD MessageQueue::ready() {
  DeliverQueuedWinEvents();
  TheBackend().wait(0, Input());
  DWORD s = 0;
  if (!posted_.empty()) s |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  // The raw kind is enough here, so asking what is ready routes nothing. Whatever is neither a key
  // nor a move counts as a button.
  for (const auto& p : input_) {
    const auto k = p.raw.event.kind;
    s |= (k == InputEvent::Kind::KeyDown || k == InputEvent::Kind::KeyUp) ? QS_KEY
         : k == InputEvent::Kind::PointerMove                             ? QS_MOUSEMOVE
                                                                          : QS_MOUSEBUTTON;
  }
  MSG msg;
  if (quitPending_) s |= QS_POSTMESSAGE;
  if (FindWindowToPaint(nullptr, &msg)) s |= QS_PAINT;
  if (Timers().takeDue(nullptr, true, TheClock().now(), false, &msg)) s |= QS_TIMER;
  return s;
}

bool MessageQueue::waitForKinds(DWORD mask, DWORD timeoutMs) {
  Clock& clock = TheClock();
  const uint64_t start = clock.now();
  const bool forever = timeoutMs == INFINITE;
  for (bool idleRan = false;;) {
    if (ready() & mask) return true;
    PresentDamage();
    // The idle work runs once before the first wait, as before GetMessage waits.
    if (!idleRan) {
      idleRan = true;
      if (RunIdleWork() && (ready() & mask)) return true;
    }
    const uint64_t now = clock.now();
    const uint64_t elapsed = now - start;
    // Checked after the idle work, so even a timeout of 0 gives that work one run.
    if (!forever && elapsed >= timeoutMs) return false;
    std::optional<uint64_t> until;
    if (!forever) until = start + timeoutMs;
    // A timer shortens the wait only if the mask asks for timers: start 1000 and timeout 500 give
    // 1500, and a timer due at 1200 makes it 1200. The max with now keeps an overdue timer from
    // making `*until - now` wrap.
    if (const auto deadline = Timers().nextDeadline(); deadline && (mask & QS_TIMER) && (!until || *deadline < *until))
      until = std::max(*deadline, now);
    if (clock.isVirtual()) {
      // Nothing but the backend's input can come before `until`, so virtual time goes there.
      if (TheBackend().wait(0, Input())) continue;
      if (!until) {
        std::fprintf(stderr, "win32: MsgWaitForMultipleObjects waits for input that cannot come (virtual clock)\n");
        std::abort();
      }
      clock.advanceTo(*until);
      continue;
    }
    TheBackend().wait(until ? static_cast<int64_t>(*until - now) : -1, Input());
  }
}

void MessageQueue::removeMessagesFor(HWND hwnd) {
  auto drop = [&](std::deque<MSG>& q) {
    for (auto it = q.begin(); it != q.end();) {
      if (it->hwnd == hwnd) it = q.erase(it);
      else ++it;
    }
  };
  drop(posted_);
  for (auto it = input_.begin(); it != input_.end();) {
    // Unrouted input has no window yet, so it stays and is routed later.
    if (it->routed && it->msg.hwnd == hwnd) it = input_.erase(it);
    else ++it;
  }
}

}  // namespace win32

using namespace win32;

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !Windows().get(hWnd)) return -1;
  Queue().get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
  // The -1 returned for errors above is nonzero too, so a caller must test for it apart from the 0
  // that WM_QUIT gives.
  return lpMsg->message != WM_QUIT;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !Windows().get(hWnd)) return FALSE;
  return Queue().peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

BOOL WINAPI WaitMessage(void) {
  Queue().waitForMessage();
  return TRUE;
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    for (HWND top : Windows().topLevels()) Queue().post(MSG{top, Msg, wParam, lParam, 0, {}});
    return TRUE;
  }
  if (hWnd && !Windows().get(hWnd)) return FALSE;
  Queue().post(MSG{hWnd, Msg, wParam, lParam, 0, {}});
  return TRUE;
}

BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (idThread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Queue().post(MSG{nullptr, Msg, wParam, lParam, 0, {}});
  return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) { Queue().postQuit(nExitCode); }

DWORD WINAPI MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                       DWORD dwWakeMask) {
  (void)fWaitAll;
  // This platform has no kernel objects to wait for: any handle is one it does not know.
  if (nCount > 0) {
    SetLastError(pHandles ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // A message is reported as WAIT_OBJECT_0 + nCount, and nCount is 0 by now.
  return Queue().waitForKinds(dwWakeMask, dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(Queue().lastMessage().time); }

DWORD WINAPI GetMessagePos(void) {
  const POINT pt = Queue().lastMessage().pt;
  // Coordinates can be negative: -5 is stored as 0xFFFB, which the reader must sign-extend.
  return MAKELONG(static_cast<short>(pt.x), static_cast<short>(pt.y));
}
