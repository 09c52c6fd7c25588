// Time as programs read it, from the real clock or the virtual one tests drive.
#include <windows.h>

#include <chrono>
#include <thread>

#include "kernel/Clock.h"

DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(win32::TheClock().now()); }

void WINAPI Sleep(DWORD dwMilliseconds) {
  if (win32::TheClock().isVirtual()) {
    win32::TheClock().advance(dwMilliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
