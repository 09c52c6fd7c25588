// What the window tests drive the API with: the message pump, injected input, time and pixels.
// Natively these are our runtime's test extensions (win32rt.h); in the Windows build the same
// names are written over the real API (TestHost.cpp), so one test source runs on both.
#pragma once

#include <windows.h>

#ifdef _WIN32
#ifdef __cplusplus
extern "C" {
#endif
// Windows has no virtual clock: time passes for real, and AdvanceTime waits it out, pumping.
void Win32rtUseVirtualClock(BOOL enable);
void Win32rtAdvanceTime(DWORD ms);
typedef void (*Win32rtIdleProc)(void* context);
// Called again and again from whatever message loop runs (modal ones included).
void Win32rtSetIdleProc(Win32rtIdleProc proc, void* context);
void Win32rtInjectMouseMove(int x, int y);
void Win32rtInjectMouseButton(UINT button, BOOL down);
void Win32rtInjectMouseWheel(int delta);
void Win32rtInjectKey(UINT vk, BOOL down);
void Win32rtInjectText(const char* text);
void Win32rtClickWindow(HWND hwnd, int dx, int dy);
void Win32rtPumpMessages(void);
COLORREF Win32rtGetScreenPixel(int x, int y);
COLORREF Win32rtGetClientPixel(HWND hwnd, int x, int y);
#ifdef __cplusplus
}
#endif
#else
#include <win32rt.h>
#endif

// True when the real API under test is Wine's (it exports wine_get_version from ntdll).
inline bool RunningOnWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

#include <functional>
#include <utility>
#ifdef _WIN32
#include <thread>
#endif

// The user's other hand, for a press that Windows tracks in a loop of its own until the button
// comes up (a caption box): act() looks at the screen and lets go while the test's thread is
// inside that loop. On Windows it runs on a thread of its own after `delayMs` (input and the
// screen may be used from any thread there); natively, where the press returns at once and the
// tracking goes on by capture, it runs on the test's thread when finish() is called.
class OtherHand {
 public:
  explicit OtherHand(std::function<void()> act, unsigned delayMs = 100) : act_(std::move(act)) {
#ifdef _WIN32
    thread_ = std::thread([this, delayMs] {
      Sleep(delayMs);
      act_();
    });
#else
    (void)delayMs;
#endif
  }
  OtherHand(const OtherHand&) = delete;
  OtherHand& operator=(const OtherHand&) = delete;
  ~OtherHand() { finish(); }
  void finish() {
#ifdef _WIN32
    if (thread_.joinable()) thread_.join();
#else
    if (act_) std::exchange(act_, nullptr)();
#endif
  }

 private:
  std::function<void()> act_;
#ifdef _WIN32
  std::thread thread_;
#endif
};
