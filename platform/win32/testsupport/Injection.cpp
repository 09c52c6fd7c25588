// Input as the hardware of a real display would deliver it, the virtual clock, the test's idle
// procedure and a message pump that treats dialogs as their own loops would.
#include <windows.h>
#include <win32rt.h>

#include <string>

#include "Idle.h"
#include "Input.h"
#include "WindowTree.h"
#include "kernel/Clock.h"

using namespace win32;

// Builds InputEvent records from test calls, passes them to Input().deliver, and separately drains
// the message queue. Button and wheel events are stamped with Input().cursor, so a test moves the
// pointer first. Text and window clicks are composed from the simpler injectors, and
// Win32rtPumpMessages then dispatches what is waiting.
void Win32rtUseVirtualClock(BOOL enable) { TheClock().setVirtual(enable != FALSE); }
void Win32rtAdvanceTime(DWORD ms) { TheClock().advance(ms); }
void Win32rtSetIdleProc(Win32rtIdleProc proc, void* context) { SetIdleProc(proc, context); }

void Win32rtInjectMouseMove(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::PointerMove;
  e.pos = POINT{x, y};
  Input().deliver(e);
}

void Win32rtInjectMouseButton(UINT button, BOOL down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  e.pos = Input().cursor;
  e.button = button;
  Input().deliver(e);
}

void Win32rtInjectMouseWheel(int delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::Wheel;
  e.pos = Input().cursor;
  e.wheel = delta;
  Input().deliver(e);
}

void Win32rtInjectKey(UINT vk, BOOL down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.vk = vk;
  Input().deliver(e);
}

void Win32rtInjectText(const char* text) {
  if (!text) return;
  // Both strings and oem share one order: indexes 0 to 9 are the digit keys, and index i from 10
  // up is oem[i - 10]. The final space in plain has no oem entry, so the space test must stay
  // ahead of the lookup.
  static const std::string plain = "0123456789;=,-./`[\\]' ";
  static const std::string shifted = ")!@#$%^&*(:+<_>?~{|}\"";
  static const UINT oem[] = {VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD, VK_OEM_2,
                             VK_OEM_3, VK_OEM_4,    VK_OEM_5,     VK_OEM_6,     VK_OEM_7};
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    UINT vk = 0;
    bool shift = false;
    if (c >= 'a' && c <= 'z') {
      vk = static_cast<UINT>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      vk = static_cast<UINT>(c);
      shift = true;
    } else if (c >= '0' && c <= '9') {
      vk = static_cast<UINT>(c);
    } else if (c == ' ') {
      vk = VK_SPACE;
    } else if (c == '\n' || c == '\r') {
      vk = VK_RETURN;
    } else if (c == '\t') {
      vk = VK_TAB;
    } else if (auto i = plain.find(c); i != std::string::npos && i >= 10) {
      vk = oem[i - 10];
    } else if (auto j = shifted.find(c); j != std::string::npos) {
      shift = true;
      // '%' is at index 5 and gives key '5'; '?' is at 15 and gives oem[5], VK_OEM_2. Both are
      // typed with Shift.
      vk = j < 10 ? static_cast<UINT>('0' + j) : oem[j - 10];
    } else {
      continue;
    }
    if (shift) Win32rtInjectKey(VK_SHIFT, TRUE);
    Win32rtInjectKey(vk, TRUE);
    Win32rtInjectKey(vk, FALSE);
    if (shift) Win32rtInjectKey(VK_SHIFT, FALSE);
  }
}

void Win32rtClickWindow(HWND hwnd, int dx, int dy) {
  RECT rc;
  if (!GetClientRect(hwnd, &rc)) return;
  // A client rectangle starts at (0, 0), so half of right and bottom is the centre: 100 by 40 with
  // dx = 10 gives (60, 20).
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
      // Taking WM_QUIT off the queue would hide it from the program's own loop, so it is posted
      // again with the same exit code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    bool done = false;
    if (msg.hwnd) {
      if (Window* w = Windows().find(msg.hwnd)) {
        // Focus is usually in a control, so the dialog flag is read from the top-level window.
        Window* top = Windows().root(*w);
        if (top->dialog) done = IsDialogMessageA(top->hwnd, &msg);
      }
    }
    if (!done) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}
