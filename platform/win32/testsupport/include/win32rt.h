// Extensions of our Win32 subset that Windows does not have: what tests and headless runs need
// (virtual time, injected input, screenshots), and registering the program's compiled resources
// (win32rt_resources.h).
//
// Environment:
//   WIN32RT_BACKEND=headless   the backend (headless is the default; "sdl" once built)
//   WIN32RT_CLOCK=virtual      start on the virtual clock (see Win32rtUseVirtualClock)
//   WIN32RT_SCREEN=WxH         size of the headless screen (default 1280x1024)
//   WIN32RT_SCREENSHOT=path    headless: once the first window has been shown and everything is
//                              painted, save the screen as PNG to `path`
//   WIN32RT_CLOSE_AFTER_SCREENSHOT=1
//                              then close the active window as the Close command would
#pragma once

#include <stddef.h>

#include "windef.h"
#include "win32rt_resources.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Time ----------------------------------------------------------------------------------
// On the virtual clock GetTickCount and timers move only with Win32rtAdvanceTime, or when a
// message loop has nothing to do but wait for a timer: the clock then jumps to that timer.
void Win32rtUseVirtualClock(BOOL enable);
void Win32rtAdvanceTime(DWORD ms);

// ---- Idle ----------------------------------------------------------------------------------
// Called each time a message loop (GetMessage, WaitMessage, modal loops) finds nothing to do,
// before it waits. Tests use it to drive modal dialogs: inject input, end the dialog...
typedef void (*Win32rtIdleProc)(void* context);
void Win32rtSetIdleProc(Win32rtIdleProc proc, void* context);

// ---- Input (screen coordinates) --------------------------------------------------------------
// Queued as the hardware input of a real display would be: hit-testing, capture, disabled
// windows, click counting and the keyboard state all apply.
void Win32rtInjectMouseMove(int x, int y);
void Win32rtInjectMouseButton(UINT button, BOOL down);  // VK_LBUTTON, VK_RBUTTON, VK_MBUTTON
void Win32rtInjectMouseWheel(int delta);
void Win32rtInjectKey(UINT vk, BOOL down);
// Presses and releases the keys that type `text` (ASCII; Shift where needed).
void Win32rtInjectText(const char* text);
// Moves to the centre of `hwnd`'s client area plus (dx, dy) and clicks the left button.
void Win32rtClickWindow(HWND hwnd, int dx, int dy);

// Dispatches everything that is pending (input, posted messages, paints, due timers) for all
// windows, through IsDialogMessage for dialogs, and returns when the queue is empty.
void Win32rtPumpMessages(void);

// ---- Pixels ----------------------------------------------------------------------------------
SIZE Win32rtGetScreenSize(void);
// The composed screen: desktop, then the shown top-level windows from bottom to top.
BOOL Win32rtSaveScreenPNG(const char* path);
// One top-level window as it is painted (frame included), covered or not.
BOOL Win32rtSaveWindowPNG(HWND hwnd, const char* path);
COLORREF Win32rtGetScreenPixel(int x, int y);
// The pixel of `hwnd`'s client area at client coordinates (x, y) as it is in its top-level
// window's surface; CLR_INVALID outside.
COLORREF Win32rtGetClientPixel(HWND hwnd, int x, int y);

#ifdef __cplusplus
}
#endif
