// A program that ends while it still holds things, as real programs do: a modeless dialog that
// is a member of the application object, a brush in a global deleted by a static destructor, a
// timer never killed, and an atexit handler that paints with the brush into the dialog. The end
// path is named by TEARDOWN_WAY: ok, escape, close, quit, exit; screenshot (headless, closed
// once the screenshot is taken); unseen (headless with nothing that could ever happen, not even
// a timer: the runtime ends it). Every one ends cleanly, the way it does on Windows, where
// the system outlives the program's static destructors.
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdlib>
#include <cstring>

#include "test_resource.h"

namespace {

HBRUSH g_brush = ::CreateSolidBrush(RGB(200, 100, 50));

struct BrushKeeper {
  ~BrushKeeper() { ::DeleteObject(g_brush); }
} g_brushKeeper;

enum class Way { Ok, Escape, Close, Quit, Exit, Screenshot, Unseen };

Way TheWay() {
  const char* asked = std::getenv("TEARDOWN_WAY");
  const struct {
    const char* name;
    Way way;
  } ways[] = {{"escape", Way::Escape}, {"close", Way::Close},           {"quit", Way::Quit},
              {"exit", Way::Exit},     {"screenshot", Way::Screenshot}, {"unseen", Way::Unseen}};
  for (const auto& w : ways)
    if (asked && std::strcmp(asked, w.name) == 0) return w.way;
  return Way::Ok;
}

class CMainDlg : public CDialog {
 public:
  CMainDlg() : CDialog(IDD_TEST) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (TheWay() < Way::Screenshot) SetTimer(1, 10, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT) {
    KillTimer(1);
    switch (TheWay()) {
      case Way::Ok: ::SendMessageA(::GetDlgItem(m_hWnd, IDOK), BM_CLICK, 0, 0); break;
      case Way::Escape: {
        // The key as the focused control would get it; on a shared screen another program may
        // be in front, and then this thread has no focus: the dialog itself takes the key.
        HWND focus = ::GetFocus();
        ::PostMessageA(focus != nullptr && ::IsChild(m_hWnd, focus) ? focus : m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      }
      case Way::Close: ::PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Way::Quit: ::PostQuitMessage(0); break;
      case Way::Exit: std::exit(0);
      case Way::Screenshot:
      case Way::Unseen: break;
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

class CTeardownApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    InitCommonControls();
    CWinApp::InitInstance();
    // Left open: its destructor destroys it after the program has ended.
    m_modeless.Create(IDD_TEST);
    if (TheWay() != Way::Unseen) ::SetTimer(m_modeless.m_hWnd, 7, 5, nullptr);
    std::atexit([] {
      HWND hwnd = theApp.m_modeless.m_hWnd;
      if (!::IsWindow(hwnd)) return;
      HDC dc = ::GetDC(hwnd);
      RECT r{0, 0, 20, 20};
      ::FillRect(dc, &r, g_brush);
      ::ReleaseDC(hwnd, dc);
    });
    CMainDlg dlg;
    m_pMainWnd = &dlg;
    const int result = dlg.DoModal();
    // The dialog ended the way it was asked to (WM_QUIT ends it with no button's answer).
    const Way way = TheWay();
    const int expected = way == Way::Ok ? IDOK : way == Way::Quit ? result : IDCANCEL;
    m_nFailure = result == expected ? 0 : 3;
    return FALSE;
  }
  int ExitInstance() override { return m_nFailure; }
  int m_nFailure = 1;

  CDialog m_modeless;
  static CTeardownApp theApp;
};

CTeardownApp CTeardownApp::theApp;

}  // namespace
