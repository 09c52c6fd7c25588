/*
 * Gives each tooltip test a visible parent window and keeps a log of the notifications that window
 * receives. The window procedure writes the log, and tests read it through Notices and empty it
 * with Forget. Tips work by timers and messages, so the waiting helpers pump the queue between
 * looks at the tip's visibility. SetUp must run before CreateTip or Tool, which both use parent_.
 */
#include "TooltipFixture.h"

#include <ostream>

namespace {

std::vector<Notice> g_notices;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    // Left out of the log because it comes with painting, and the number of paints would make
    // exact comparisons unreliable.
    if (h->code == static_cast<UINT>(NM_CUSTOMDRAW)) return CDRF_DODEFAULT;
    g_notices.push_back({static_cast<int>(h->code), h->idFrom});
    if (h->code == TTN_GETDISPINFOA) {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      // The array lasts as long as the program, so the pointer stays good after this returns.
      info->lpszText = const_cast<char*>(kCallbackText);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

const char kCallbackText[] = "From the owner";
const char kParentClass[] = "TooltipTestParent";

std::ostream& operator<<(std::ostream& out, const Notice& n) { return out << "{" << n.code << ", " << n.id << "}"; }

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

void TooltipFixture::SetUp() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  static const char* cls = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kParentClass;
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  SetCursorPos(1200, 1000);
  // Away from where the other suites put their windows: on Wine they share the screen.
  parent_ = CreateWindowExA(0, cls, "Tooltip", WS_POPUP | WS_VISIBLE, 760, 560, 400, 300, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(parent_, nullptr);
  g_notices.clear();
}

void TooltipFixture::TearDown() {
  if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
  if (parent_) DestroyWindow(parent_);
  // Pumped before the log is cleared, so that late notifications do not reach the next test.
  Pump();
  g_notices.clear();
}

HWND TooltipFixture::CreateTip(DWORD style, DWORD exStyle) {
  tip_ = CreateWindowExA(exStyle, TOOLTIPS_CLASSA, nullptr, style, 0, 0, 0, 0, parent_, nullptr, nullptr, nullptr);
  // Not ASSERT_NE, which works only in functions returning void.
  EXPECT_NE(tip_, nullptr);
  return tip_;
}

TTTOOLINFOA TooltipFixture::Tool(UINT_PTR id, const char* text, UINT flags, RECT rect) const {
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = flags;
  ti.hwnd = parent_;
  ti.uId = id;
  ti.rect = rect;
  ti.lpszText = const_cast<char*>(text);
  return ti;
}

RECT TooltipFixture::WindowRect() const {
  RECT r{};
  GetWindowRect(tip_, &r);
  return r;
}

void TooltipFixture::Pump() const {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool TooltipFixture::WaitUntilShown(bool shown) const {
  // At most 400 waits of 10 ms, about four seconds; arriving messages end a wait early.
  for (int i = 0; i < 400; ++i) {
    Pump();
    if ((IsWindowVisible(tip_) != FALSE) == shown) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

bool TooltipFixture::ShowsSoon() const {
  // Up to 300 ms, short because callers expect no tip.
  for (int i = 0; i < 30; ++i) {
    Pump();
    if (IsWindowVisible(tip_)) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

std::vector<Notice> TooltipFixture::Notices() const { return g_notices; }

void TooltipFixture::Forget() const { g_notices.clear(); }
