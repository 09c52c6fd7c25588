// The queue's idle work and the test-facing extensions of win32rt.h.
#include "user/Idle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/Backend.h"
#include "user/Clock.h"
#include "user/Input.h"
#include "user/MessageQueue.h"
#include "user/Painting.h"
#include "user/WindowTree.h"

namespace win32 {

namespace {
Win32rtIdleProc g_idleProc = nullptr;
void* g_idleContext = nullptr;
bool g_inIdle = false;
bool g_screenshotSaved = false;

// WIN32RT_SCREENSHOT: the first time everything shown is painted, the screen is saved.
bool ScreenshotDue() {
  static bool done = false;
  if (done) return false;
  static const char* path = std::getenv("WIN32RT_SCREENSHOT");
  if (!path || !*path) {
    done = true;
    return false;
  }
  bool anyShown = false;
  for (HWND t : Windows().topLevels())
    if (Window* w = Windows().find(t); w && Windows().isShown(*w)) anyShown = true;
  if (!anyShown) return false;
  done = true;
  if (Win32rtSaveScreenPNG(path)) g_screenshotSaved = true;
  else std::fprintf(stderr, "win32: cannot write %s\n", path);
  const char* close = std::getenv("WIN32RT_CLOSE_AFTER_SCREENSHOT");
  if (close && *close && *close != '0') {
    if (HWND active = GetActiveWindow()) PostMessageA(active, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return true;
}
}  // namespace

void SetIdleProc(Win32rtIdleProc proc, void* context) {
  g_idleProc = proc;
  g_idleContext = context;
}

bool HasIdleProc() { return g_idleProc != nullptr; }

void EndUnseen() {
  if (g_screenshotSaved) {
    std::fprintf(stderr, "win32: headless, the screenshot is saved and nothing more can happen: ending"
                         " (WIN32RT_CLOSE_AFTER_SCREENSHOT=1 closes the program instead)\n");
    std::fflush(stderr);
    std::exit(0);
  }
  std::fprintf(stderr, "win32: running headless with nothing asked of it: ending; set DISPLAY to see the window,"
                       " or WIN32RT_SCREENSHOT=<file.png> to save its screen\n");
  std::fflush(stderr);
  std::exit(1);
}

bool RunIdleWork() {
  PresentDamage();
  if (ScreenshotDue()) return true;
  if (g_idleProc && !g_inIdle) {
    g_inIdle = true;
    g_idleProc(g_idleContext);
    g_inIdle = false;
    return true;
  }
  return false;
}

}  // namespace win32

using namespace win32;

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
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    bool done = false;
    if (msg.hwnd) {
      if (Window* w = Windows().find(msg.hwnd)) {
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
