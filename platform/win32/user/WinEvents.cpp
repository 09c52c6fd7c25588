// SetWinEventHook, UnhookWinEvent, NotifyWinEvent: every process here has one thread, so an
// in-context hook is called at once, inside NotifyWinEvent, and an out-of-context one the next
// time the thread looks at its message queue.
#include "WinEvents.h"

#include <windows.h>

#include <deque>
#include <vector>

#include "base/HandleTable.h"
#include "kernel/Clock.h"

namespace win32 {

namespace {

struct WinEventHook {
  DWORD eventMin = 0, eventMax = 0;
  WINEVENTPROC proc = nullptr;
  DWORD process = 0, thread = 0;
  DWORD flags = 0;
};

struct RaisedEvent {
  HWINEVENTHOOK hook;
  DWORD event;
  HWND hwnd;
  LONG object, child;
  DWORD time;
};

struct WinEventHooks {
  HandleTable<WinEventHook> table;
  std::vector<HWINEVENTHOOK> order;  // oldest first, the order they are called in
  std::deque<RaisedEvent> queued;
};

WinEventHooks& Hooks() {
  static auto* hooks = new WinEventHooks;
  return *hooks;
}

WinEventHook* FindHook(HWINEVENTHOOK h) { return Hooks().table.find(HandleValue(h)); }

// Every event is raised by this process's only thread, so the flags that skip our own events
// skip them all.
bool Wants(const WinEventHook& hook, DWORD event) {
  if (event < hook.eventMin || event > hook.eventMax || !hook.proc) return false;
  return !(hook.flags & (WINEVENT_SKIPOWNPROCESS | WINEVENT_SKIPOWNTHREAD));
}

}  // namespace

void DeliverQueuedWinEvents() {
  auto& queued = Hooks().queued;
  while (!queued.empty()) {
    const RaisedEvent e = queued.front();
    queued.pop_front();
    // A hook removed after the event was raised hears nothing more.
    if (WinEventHook* hook = FindHook(e.hook))
      hook->proc(e.hook, e.event, e.hwnd, e.object, e.child, GetCurrentThreadId(), e.time);
  }
  RunWorkFromOtherThreads();
}

}  // namespace win32

using namespace win32;

HWINEVENTHOOK WINAPI SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc,
                                     WINEVENTPROC pfnWinEventProc, DWORD idProcess, DWORD idThread, DWORD dwFlags) {
  if (eventMin > eventMax) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if ((dwFlags & WINEVENT_INCONTEXT) && !hmodWinEventProc) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  // This process and its one thread are the only ones there are to hear from.
  if ((idProcess && idProcess != GetCurrentProcessId()) || (idThread && idThread != GetCurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto hook = std::make_unique<WinEventHook>();
  hook->eventMin = eventMin;
  hook->eventMax = eventMax;
  hook->proc = pfnWinEventProc;
  hook->process = idProcess;
  hook->thread = idThread;
  hook->flags = dwFlags;
  const HandleBits value = Hooks().table.add(std::move(hook), handle_tag::kWinEventHook);
  if (!value) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const HWINEVENTHOOK h = ToHandle<HWINEVENTHOOK>(value);
  Hooks().order.push_back(h);
  return h;
}

BOOL WINAPI UnhookWinEvent(HWINEVENTHOOK hWinEventHook) {
  if (!hWinEventHook) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Hooks().table.remove(HandleValue(hWinEventHook))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto& order = Hooks().order;
  std::erase(order, hWinEventHook);
  return TRUE;
}

void WINAPI NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  const DWORD time = static_cast<DWORD>(TheClock().now());
  // A hook may install or remove hooks while it runs; the ones present now are asked.
  const std::vector<HWINEVENTHOOK> hooks = Hooks().order;
  for (HWINEVENTHOOK h : hooks) {
    WinEventHook* hook = FindHook(h);
    if (!hook || !Wants(*hook, event)) continue;
    if (hook->flags & WINEVENT_INCONTEXT) hook->proc(h, event, hwnd, idObject, idChild, GetCurrentThreadId(), time);
    else Hooks().queued.push_back(RaisedEvent{h, event, hwnd, idObject, idChild, time});
  }
}

BOOL WINAPI IsWinEventHookInstalled(DWORD event) {
  for (HWINEVENTHOOK h : Hooks().order)
    if (WinEventHook* hook = FindHook(h); hook && Wants(*hook, event)) return TRUE;
  return FALSE;
}
