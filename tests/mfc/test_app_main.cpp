// A complete little program on our MFC: its exit code is 0 when start-up, the modal main
// dialog and shut-down behaved as a program relies on, and says which check failed otherwise.
#include <afxcmn.h>
#include <afxwin.h>

#include "test_resource.h"

namespace {

class CSelfClosingDlg : public CDialog {
 public:
  CSelfClosingDlg() : CDialog(IDD_TEST) {}
  int m_nTicks = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 10, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT) {
    if (++m_nTicks == 2) EndDialog(42);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClosingDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

class CAppUnderTest : public CWinApp {
 public:
  BOOL InitInstance() override {
    InitCommonControls();
    CWinApp::InitInstance();
    CSelfClosingDlg dlg;
    m_pMainWnd = &dlg;
    const int result = dlg.DoModal();
    if (result != 42) m_nFailure = 2;
    else if (m_pMainWnd != nullptr) m_nFailure = 3;
    else if (m_hInstance != ::GetModuleHandleA(nullptr)) m_nFailure = 4;
    else if (AfxGetApp() != this) m_nFailure = 5;
    else m_nFailure = 0;
    return FALSE;
  }
  int ExitInstance() override { return m_nFailure; }

 private:
  int m_nFailure = 1;
};

CAppUnderTest theApp;

}  // namespace
