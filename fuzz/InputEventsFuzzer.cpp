// A stream of user input into the real demonstration dialog: the soak test's monkey, steered
// by the fuzzer's bytes instead of a generator. The dialog runs modally, as in the program;
// when the bytes run out the About box (if open) and the dialog are ended.
#include <afxwin.h>
#include <commctrl.h>
#include <win32rt.h>

#include "Monkey.h"
#include "VarnelDlg.h"

namespace {

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(NULL) {}
  BOOL InitInstance() override { return TRUE; }
};
TestApp theTestApp;

// Each choice takes one byte, or two when it has more than 256 outcomes.
class ByteChooser final : public soak::Chooser {
 public:
  ByteChooser(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint32_t below(uint32_t n) override {
    uint32_t v = 0;
    for (int bytes = n > 256 ? 2 : 1; bytes > 0; --bytes) v = (v << 8) | (p_ < end_ ? *p_++ : 0);
    return v % n;
  }
  bool exhausted() const override { return p_ >= end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Enough for any gesture to finish, not so many that one input runs for long.
constexpr uint64_t kMaxEvents = 1500;

struct Run {
  ByteChooser* chooser;
  soak::Monkey* monkey = nullptr;
  HWND main = nullptr;
  bool closing = false;
};

void OnIdle(void* context) {
  Run& r = *static_cast<Run*>(context);
  if (!r.monkey) {
    r.main = FindWindowA(nullptr, "Varnel Demonstration");
    if (!r.main) return;
    r.monkey = new soak::Monkey(*r.chooser, r.main);
  }
  if (!IsWindow(r.main)) return;
  const bool spent = r.chooser->exhausted() || r.monkey->counts().events >= kMaxEvents;
  if (spent && r.monkey->idle()) {
    // The user ends what is open: the menu, the About box, then the dialog.
    if (FindWindowA("#32768", nullptr)) {
      Win32rtInjectKey(VK_ESCAPE, TRUE);
      Win32rtInjectKey(VK_ESCAPE, FALSE);
    } else if (HWND active = GetActiveWindow(); active && active != r.main) {
      PostMessageA(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else if (!r.closing) {
      r.closing = true;
      PostMessageA(r.main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    PostMessageA(r.main, WM_NULL, 0, 0);
    return;
  }
  r.monkey->step();
  PostMessageA(r.main, WM_NULL, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
  InitCommonControls();
  Win32rtUseVirtualClock(TRUE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteChooser chooser(data, size);
  Run run{&chooser};
  Win32rtSetIdleProc(OnIdle, &run);
  {
    CVarnelDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
  }
  Win32rtSetIdleProc(nullptr, nullptr);
  delete run.monkey;
  return 0;
}
