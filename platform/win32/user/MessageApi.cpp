// Sending, dispatching and translating messages.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Input.h"
#include "base/Trace.h"
#include "MessageQueue.h"
#include "Timers.h"
#include "WindowTree.h"

using namespace win32;

namespace {

void TraceMessage(const char* how, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Declared outside the test because name may point into it until the line is printed. A message
  // without a name shows as its number, such as 0x0400.
  char number[16];
  const char* name = trace::MessageName(msg);
  if (!name) {
    std::snprintf(number, sizeof number, "0x%04x", msg);
    name = number;
  }
  trace::Print(trace::kMsg, "%s %p %s wParam=%#lx lParam=%#lx", how, static_cast<void*>(hwnd), name,
               static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
}

}  // namespace

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    // Works on a copy of the list, since the handlers may create or destroy windows; each handle
    // is looked up again before its turn.
    const std::vector<HWND> tops = Windows().topLevels();
    for (HWND t : tops)
      if (Windows().find(t)) SendMessageA(t, Msg, wParam, lParam);
    return 0;
  }
  Window* w = Windows().get(hWnd);
  if (!w || !w->proc) return 0;
  if (trace::On(trace::kMsg)) TraceMessage("send", hWnd, Msg, wParam, lParam);
  // Calls the window procedure directly, without the queue, so the handler has finished when this
  // returns.
  return w->proc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!lpPrevWndFunc) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  // Tested before the window handle, because a timer with a procedure need not belong to a window.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Only a procedure some timer was set with is called; anything else is a forged message.
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    if (!Timers().isTimerProc(proc)) return 0;
    proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  Window* w = Windows().get(lpMsg->hwnd);
  if (!w || !w->proc) return 0;
  if (trace::On(trace::kMsg)) TraceMessage("dispatch", lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  // The procedure may destroy its own window, so w must not be used after this call; the window is
  // looked up again below.
  const LRESULT result = w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  // An internal paint request is answered by one WM_PAINT; an update region stays until the
  // window validates it (BeginPaint, ValidateRect), as on Windows.
  if (lpMsg->message == WM_PAINT)
    if (Window* again = Windows().find(lpMsg->hwnd)) again->internalPaint = false;
  return result;
}

namespace {

// The character a key makes on a US keyboard, or 0.
char CharForKey(UINT vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter makes the control codes 1 to 26: Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (ctrl) return static_cast<char>(vk - 'A' + 1);
    // Caps Lock reverses Shift for letters only, so the two together give a lower-case letter.
    const bool upper = shift != caps;
    return static_cast<char>(upper ? vk : vk - 'A' + 'a');
  }
  // Tested before the digits and punctuation, so that with Ctrl held they make no character at
  // all.
  if (ctrl) {
    if (vk == VK_RETURN) return '\n';
    if (vk == VK_BACK) return 0x7F;
    return 0;
  }
  if (vk >= '0' && vk <= '9') {
    // Indexed by the digit: Shift+2 takes entry 2, '@'.
    static const char shifted[] = ")!@#$%^&*(";
    return shift ? shifted[vk - '0'] : static_cast<char>(vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  const UINT m = lpMsg->message;
  // Any key message returns TRUE below, key releases and keys without a character included; the
  // result does not say that a character was posted.
  if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return FALSE;
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
    // Uses the keyboard as it was at the message last retrieved, not as it is now. A Shift
    // released since the key was typed still gives the capital.
    const BYTE* keys = Input().syncKeys;
    const bool shift = keys[VK_SHIFT] & 0x80, ctrl = keys[VK_CONTROL] & 0x80, caps = keys[VK_CAPITAL] & 0x01;
    // Ctrl is ignored for system keys, so Alt+Ctrl with a letter gives the letter itself rather
    // than a control code.
    const char c = CharForKey(static_cast<UINT>(lpMsg->wParam), shift, caps, ctrl && m == WM_KEYDOWN);
    if (c) {
      // The copy keeps the window, the time and the key's lParam, so the character goes where the
      // key went.
      MSG out = *lpMsg;
      out.message = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
      out.wParam = static_cast<unsigned char>(c);
      // Queued, not sent, so in the usual loop the window handles the key press before its
      // character.
      Queue().post(out);
    }
  }
  return TRUE;
}
