// The model as JSON for aria.js: one object per window, with the ARIA that stands for its role
// and states, placed where its pixels are. A burst of WinEvents only tells the page that the
// model changed; the page asks for it at most every 50 ms, so an animation ticking a hundred
// times a second costs one model that often rather than one per tick.
#include "AriaBridge.h"

#include <emscripten.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "user/Accessibility.h"

namespace a11y = win32::accessibility;

EM_JS(void, web_aria_update, (const char* json), { VarnelAria.update(UTF8ToString(json)); });
EM_JS(void, web_aria_changed, (), { VarnelAria.changed(); });

namespace win32::aria {

namespace {

void Quote(std::string& out, const std::string& str) {
  out += '"';
  for (unsigned char ch : str) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      char sz[8];
      std::snprintf(sz, sizeof sz, "\\u%04x", ch);
      out += sz;
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
}

const char* AriaRole(long role) {
  switch (role) {
    case a11y::kRoleDialog: return "dialog";
    case a11y::kRolePushButton: return "button";
    case a11y::kRoleCheckButton: return "checkbox";
    case a11y::kRoleRadioButton: return "radio";
    case a11y::kRoleGrouping: return "group";
    case a11y::kRoleText: return "textbox";
    case a11y::kRoleSlider: return "slider";
    case a11y::kRoleProgressBar: return "progressbar";
    default: return "";  // static text: the page's own text
  }
}

double IdOf(HWND hwnd) { return static_cast<double>(reinterpret_cast<uintptr_t>(hwnd)); }

// A readout: a static text with no label of its own, just after the label that names it; it
// changes while the program runs, so the page announces it, politely.
bool IsReadout(HWND hwnd, const a11y::Accessible& a) {
  if (a.role != a11y::kRoleStaticText || GetDlgCtrlID(hwnd) == -1 || GetDlgCtrlID(hwnd) == 0xFFFF) return false;
  HWND before = GetWindow(hwnd, GW_HWNDPREV);
  return before && a11y::Describe(before).role == a11y::kRoleStaticText;
}

void AddNode(std::string& out, HWND hwnd, HWND parent) {
  const a11y::Accessible a = a11y::Describe(hwnd);
  char sz[200];
  std::snprintf(sz, sizeof sz,
                "{\"id\":%.0f,\"parent\":%.0f,\"x\":%ld,\"y\":%ld,\"w\":%ld,\"h\":%ld,\"role\":", IdOf(hwnd),
                IdOf(parent), static_cast<long>(a.bounds.left), static_cast<long>(a.bounds.top),
                static_cast<long>(a.bounds.right - a.bounds.left), static_cast<long>(a.bounds.bottom - a.bounds.top));
  out += sz;
  Quote(out, AriaRole(a.role));
  out += ",\"name\":";
  Quote(out, a.name);
  out += ",\"value\":";
  Quote(out, a.value);
  std::snprintf(sz, sizeof sz,
                ",\"min\":%d,\"max\":%d,\"now\":%d,\"range\":%d,\"vertical\":%d,\"disabled\":%d,\"hidden\":%d,"
                "\"focusable\":%d,\"checked\":%d,\"readonly\":%d,\"live\":%d}",
                a.minimum, a.maximum, a.current, a.hasRange ? 1 : 0, a.vertical ? 1 : 0,
                (a.state & a11y::kStateUnavailable) ? 1 : 0, (a.state & a11y::kStateInvisible) ? 1 : 0,
                (a.state & a11y::kStateFocusable) && a.role != a11y::kRoleStaticText && a.role != a11y::kRoleGrouping
                    ? 1
                    : 0,
                (a.state & a11y::kStateChecked) ? 1 : 0, (a.state & a11y::kStateReadOnly) ? 1 : 0,
                IsReadout(hwnd, a) ? 1 : 0);
  out += sz;
  for (HWND child : a11y::Children(hwnd)) {
    out += ',';
    AddNode(out, child, hwnd);
  }
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM lParam) {
  auto& out = *reinterpret_cast<std::string*>(lParam);
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  if (!IsWindowVisible(hwnd) || (style & WS_CAPTION) != WS_CAPTION) return TRUE;
  if (out.back() != '[') out += ',';
  AddNode(out, hwnd, nullptr);
  return TRUE;
}

bool g_told = false;  // the page knows the model changed, and has not asked for it yet

void Publish() {
  g_told = false;
  std::string out = "{\"focus\":";
  char sz[32];
  std::snprintf(sz, sizeof sz, "%.0f", IdOf(GetFocus()));
  out += sz;
  out += ",\"nodes\":[";
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&out));
  out += "]}";
  // Bursts that change nothing the page shows (a repaint's notifications) cost it nothing.
  static auto& sent = *new std::string;
  if (out == sent) return;
  sent = out;
  web_aria_update(out.c_str());
}

void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (g_told) return;
  g_told = true;
  web_aria_changed();
}

HWND WindowOf(double id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

}  // namespace

void Start() { SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Heard, 0, 0, WINEVENT_OUTOFCONTEXT); }

}  // namespace win32::aria

// What the page asks for, from aria.js while the program waits: only queued here, done on the
// program's side of its next look at the queue.
extern "C" EMSCRIPTEN_KEEPALIVE void win32_aria_publish() { a11y::RunOnProgramThread(win32::aria::Publish); }

extern "C" EMSCRIPTEN_KEEPALIVE void win32_aria_focus(double id) {
  const HWND hwnd = win32::aria::WindowOf(id);
  a11y::RunOnProgramThread([hwnd] {
    if (IsWindow(hwnd) && IsWindowEnabled(hwnd) && GetFocus() != hwnd) SetFocus(hwnd);
  });
}

extern "C" EMSCRIPTEN_KEEPALIVE void win32_aria_press(double id) {
  const HWND hwnd = win32::aria::WindowOf(id);
  a11y::RunOnProgramThread([hwnd] { a11y::DoDefaultAction(hwnd); });
}
