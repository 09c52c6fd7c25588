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
