// The test extensions over the real API, for the Windows build of the window tests.
#include "TestHost.h"

namespace {

// The idle state shared by Win32rtSetIdleProc, which writes it, and IdleTick, which reads it on
// each tick; g_idleTimer is 0 while no timer runs.
Win32rtIdleProc g_idle = nullptr;
void* g_idleContext = nullptr;
UINT_PTR g_idleTimer = 0;

// A thread timer reaches the idle procedure from every message loop that dispatches, the
// modal loops of dialogs, menus and moving included, as the runtime's idle hook does natively.
void CALLBACK IdleTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_idle) g_idle(g_idleContext);
}

bool IsDialogWindow(HWND hwnd) {
  // A longer class name is cut to 15 characters, which still cannot equal the six of "#32770".
  char name[16] = {};
  return GetClassNameA(hwnd, name, sizeof name) && lstrcmpA(name, "#32770") == 0;
}

void Send(INPUT& in) {
  SendInput(1, &in, sizeof in);
  // The input reaches the queue through the server; give it the moment it needs.
  Sleep(1);
}

}  // namespace

extern "C" {

void Win32rtUseVirtualClock(BOOL) {}

void Win32rtAdvanceTime(DWORD ms) {
  const DWORD start = GetTickCount();
  Win32rtPumpMessages();
  // Unsigned subtraction keeps passed right when the tick count wraps, and the loop condition
  // keeps ms - passed above zero: 20 ms into 50, the wait is at most 30. Input can end a wait
  // early, so the elapsed time is measured again each round.
  for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - passed, QS_ALLINPUT);
    Win32rtPumpMessages();
  }
  Win32rtPumpMessages();
}

void Win32rtSetIdleProc(Win32rtIdleProc proc, void* context) {
  g_idle = proc;
  g_idleContext = context;
  // Replacing one procedure with another keeps the running timer. A timer without a window belongs
  // to the thread that set it, so clear the procedure on that same thread.
  if (proc && !g_idleTimer) g_idleTimer = SetTimer(nullptr, 0, 10, IdleTick);
  if (!proc && g_idleTimer) {
    KillTimer(nullptr, g_idleTimer);
    g_idleTimer = 0;
  }
}

void Win32rtInjectMouseMove(int x, int y) {
  SetCursorPos(x, y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // dx and dy stay 0: SetCursorPos has placed the pointer, and this adds a move event without
  // shifting it.
  in.mi.dwFlags = MOUSEEVENTF_MOVE;
  Send(in);
}

void Win32rtInjectMouseButton(UINT button, BOOL down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  switch (button) {
    case VK_RBUTTON: in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
    case VK_MBUTTON: in.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    default: in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
  }
  Send(in);
}

void Win32rtInjectMouseWheel(int delta) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // A negative delta keeps its bits: -120 travels as 0xFFFFFF88.
  in.mi.mouseData = static_cast<DWORD>(delta);
  Send(in);
}

void Win32rtInjectKey(UINT vk, BOOL down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  // These keys share scan codes with the numeric pad; the extended flag tells them apart.
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS: in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; break;
    default: break;
  }
  Send(in);
}

void Win32rtInjectText(const char* text) {
  for (; text && *text; ++text) {
    // The low byte is the key, bit 0 of the high byte is Shift; -1 means the layout has no key for
    // the character, which is skipped. On a US layout 'A' gives 0x0141, so Shift is held around
    // the key.
    const SHORT scan = VkKeyScanA(*text);
    if (scan == -1) continue;
    const UINT vk = LOBYTE(scan);
    const bool shift = (HIBYTE(scan) & 1) != 0;
    if (shift) Win32rtInjectKey(VK_SHIFT, TRUE);
    Win32rtInjectKey(vk, TRUE);
    Win32rtInjectKey(vk, FALSE);
    if (shift) Win32rtInjectKey(VK_SHIFT, FALSE);
  }
}

void Win32rtClickWindow(HWND hwnd, int dx, int dy) {
  RECT rc;
  if (!GetClientRect(hwnd, &rc)) return;
  // A client rectangle starts at 0,0, so half of right and bottom is the centre: 100 x 40 with dx
  // 10, dy 0 clicks 60,20.
  POINT p{rc.right / 2 + dx, rc.bottom / 2 + dy};
  ClientToScreen(hwnd, &p);
  Win32rtInjectMouseMove(p.x, p.y);
  Win32rtInjectMouseButton(VK_LBUTTON, TRUE);
  Win32rtInjectMouseButton(VK_LBUTTON, FALSE);
}

void Win32rtPumpMessages(void) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posted again so that an enclosing message loop sees the quit too; without the return this
      // loop would keep fetching it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // IsDialogMessageA has already dispatched what it handles, so going on would deliver it twice.
    // Messages without a window, such as the idle timer's, skip this and reach IdleTick through
    // DispatchMessageA.
    if (top && IsDialogWindow(top) && IsDialogMessageA(top, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

COLORREF Win32rtGetScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

COLORREF Win32rtGetClientPixel(HWND hwnd, int x, int y) {
  RECT rc;
  // right and bottom are exclusive: in a client area 10 wide, x = 9 is the last column read.
  if (!GetClientRect(hwnd, &rc) || x < 0 || y < 0 || x >= rc.right || y >= rc.bottom) return CLR_INVALID;
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

}  // extern "C"
