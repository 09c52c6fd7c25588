// A program that ends while it still holds things, as real programs do: a modeless dialog that
// is a member of the application object, a brush in a global deleted by a static destructor, a
// timer never killed, and an atexit handler that paints with the brush into the dialog. The end
// path is named on the command line: ok, escape, close, quit, exit, or idle (nothing asked of
// it: the headless screenshot end). Every one ends cleanly, the way it does on Windows, where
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

enum class Way { Ok, Escape, Close, Quit, Exit, Idle };

Way TheWay() {
  const char* line = ::GetCommandLineA();
  const struct {
    const char* word;
    Way way;
  } ways[] = {{" escape", Way::Escape}, {" close", Way::Close}, {" quit", Way::Quit},
              {" exit", Way::Exit},     {" idle", Way::Idle},   {" ok", Way::Ok}};
  for (const auto& w : ways)
    if (std::strstr(line, w.word)) return w.way;
  return Way::Ok;
}

class CMainDlg : public CDialog {
 public:
  CMainDlg() : CDialog(IDD_TEST) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (TheWay() != Way::Idle) SetTimer(1, 10, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT) {
    KillTimer(1);
    switch (TheWay()) {
      case Way::Ok: ::SendMessageA(::GetDlgItem(m_hWnd, IDOK), BM_CLICK, 0, 0); break;
      case Way::Escape: ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); break;
      case Way::Close: ::PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Way::Quit: ::PostQuitMessage(0); break;
      case Way::Exit: std::exit(0);
      case Way::Idle: break;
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
    ::SetTimer(m_modeless.m_hWnd, 7, 5, nullptr);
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
    dlg.DoModal();
    return FALSE;
  }

  CDialog m_modeless;
  static CTeardownApp theApp;
};

CTeardownApp CTeardownApp::theApp;

}  // namespace
