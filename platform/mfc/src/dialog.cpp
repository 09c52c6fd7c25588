/*
 * Runs dialogs built from templates, modal or modeless, and moves data between their controls and
 * variables. Creation parks the CDialog in the shared state's pDialogInit, and the first message
 * to reach AfxDlgProc binds it to the new window. DoModal surrounds that with disabling the owner,
 * running the loop and restoring the owner; OnOK and OnCancel close through EndDialog, which
 * serves both kinds. DDX_Text and DDX_Check copy one value each, in the direction set by
 * m_bSaveAndValidate, and failures are recorded in the CDataExchange.
 */
#include <afxwin.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "internal.h"

using afx_internal::GetState;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

LPCDLGTEMPLATE LoadDialogTemplate(LPCSTR lpszTemplateName) {
  if (lpszTemplateName == NULL) return NULL;
  const HINSTANCE hInst = AfxGetResourceHandle();
  const HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
  if (hRes == NULL) return NULL;
  const HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
  if (hGlobal == NULL) return NULL;
  return static_cast<LPCDLGTEMPLATE>(::LockResource(hGlobal));
}

}  // namespace

// Every dialog of ours is created with this procedure. Its first message binds the window to
// the CDialog being created and routes the window through AfxWndProc, so the message map sees
// everything from WM_INITDIALOG on; after that the procedure only answers WM_INITDIALOG, which
// reaches it through the dialog manager's default processing.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  afx_internal::State& st = GetState();
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd == NULL && st.pDialogInit != NULL) {
    CDialog* pDlg = st.pDialogInit;
    st.pDialogInit = NULL;
    if (pDlg->SubclassWindow(hWnd)) pWnd = pDlg;
  }
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* pDlg = dynamic_cast<CDialog*>(pWnd);
  if (pDlg == NULL) return TRUE;
  // When WM_INITDIALOG came straight here rather than through AfxWndProc, Default() must still
  // know which message it is passing on.
  const afx_internal::CurrentMessageScope current(hWnd, message, wParam, lParam);
  // The result goes back to the dialog manager: TRUE lets it set the default focus, FALSE means
  // OnInitDialog has set the focus itself.
  return pDlg->OnInitDialog();
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Takes the given parent, or else the main window unless this dialog is the main window. If a
// button inside a frame is passed as parent, the loop climbs to the frame. NULL means the dialog
// will have no owner.
HWND CDialog::FindOwner() const {
  HWND hWnd = NULL;
  if (m_pParentWnd != NULL) {
    hWnd = m_pParentWnd->m_hWnd;
  } else {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain != this) hWnd = pMain->m_hWnd;
  }
  // Only a top-level window can own a dialog.
  while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0) hWnd = ::GetParent(hWnd);
  return hWnd != NULL && ::IsWindow(hWnd) ? hWnd : NULL;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndOwner) {
  if (lpTemplate == NULL || m_hWnd != NULL) return FALSE;
  afx_internal::State& st = GetState();
  CDialog* const savedInit = st.pDialogInit;
  st.pDialogInit = this;
  const HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, hWndOwner, AfxDlgProc,
                                                 reinterpret_cast<LPARAM>(this));
  // If no message arrived to consume the pointer, the earlier value is put back here; a leftover
  // pointer to this dialog would otherwise bind it to the next unknown window that AfxDlgProc
  // sees.
  if (st.pDialogInit == this) st.pDialogInit = savedInit;
  if (hWnd == NULL) return FALSE;
  // The binding normally happens inside the creation call. When it did not, it is tried once more
  // here; a window that cannot be bound is destroyed, as no CDialog would manage it.
  if (m_hWnd != hWnd && !SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  m_pParentWnd = pParentWnd;
  return CreateFromTemplate(LoadDialogTemplate(lpszTemplateName), FindOwner());
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  return CreateFromTemplate(lpDialogTemplate, FindOwner());
}

int CDialog::DoModal() {
  const LPCDLGTEMPLATE lpTemplate = LoadDialogTemplate(m_lpszTemplateName);
  if (lpTemplate == NULL || m_hWnd != NULL) return -1;

  const HWND hWndOwner = FindOwner();
  BOOL bEnableOwner = FALSE;
  // An owner that is already disabled, say by an outer modal dialog, is left alone here and must
  // not be enabled on the way out, so bEnableOwner records whether this call did the disabling.
  if (hWndOwner != NULL && ::IsWindowEnabled(hWndOwner)) {
    ::EnableWindow(hWndOwner, FALSE);
    bEnableOwner = TRUE;
  }

  // Set before creation, so that EndDialog from OnInitDialog ends the dialog before its loop.
  m_nModalResult = -1;
  m_bContinueModal = TRUE;
  if (CreateFromTemplate(lpTemplate, hWndOwner)) {
    if (m_bContinueModal) {
      if ((GetStyle() & WS_VISIBLE) == 0) ShowWindow(SW_SHOWNORMAL);
      RunModalLoop(0);
    }
    // Hide before the owner comes back, so it is the window that gets activated.
    if (m_hWnd != NULL)
      ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  m_bContinueModal = FALSE;

  if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
  if (hWndOwner != NULL && ::IsWindow(hWndOwner)) ::SetActiveWindow(hWndOwner);

  DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  if (m_bContinueModal) {
    EndModalLoop(nResult);
  } else {
    // Modeless: the window stays until destroyed, out of sight.
    m_nModalResult = nResult;
    if (m_hWnd != NULL) ::ShowWindow(m_hWnd, SW_HIDE);
  }
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == NULL || m_hWnd == NULL) return FALSE;
  // Only keyboard input for this dialog or its children is offered to IsDialogMessage, which
  // handles keys such as Tab, the arrows, Enter and Escape. TRUE means the message has been
  // processed and must not be dispatched again.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Commands this dialog does not handle go on to the application (ID_HELP, for one).
  if (nCode != CN_COMMAND || nID >= 0xF000) return FALSE;
  CWinApp* pApp = AfxGetApp();
  return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// With FALSE in LPARAM, WPARAM is a direction: 0 for next, nonzero for previous. GotoDlgCtrl
// passes TRUE, which makes WPARAM a window handle. Unlike a bare SetFocus, the message also keeps
// the default button's border in step.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != NULL && pWndCtrl->m_hWnd != NULL)
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }

// Dialog data exchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  const HWND hWnd = m_pDlgWnd == NULL || m_pDlgWnd->m_hWnd == NULL ? NULL : ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (hWnd == NULL) {
    Fail();
    return NULL;
  }
  m_hWndLastControl = hWnd;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }

// Only sets a flag and does not throw: control comes back to the DDX function, which has to return
// by itself without touching the value.
void CDataExchange::Fail() { m_bFailed = TRUE; }

// A control that is already attached is skipped, so the same call may run on every exchange while
// subclassing happens just once, whatever the direction.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (pDX == NULL || rControl.m_hWnd != NULL) return;
  const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (hWndCtrl != NULL && !rControl.SubclassWindow(hWndCtrl)) pDX->Fail();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX == NULL) return;
  const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (hWndCtrl == NULL) return;
  if (pDX->m_bSaveAndValidate) {
    CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
  } else {
    ::SetWindowTextA(hWndCtrl, value);
  }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX == NULL) return;
  const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (hWndCtrl == NULL) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    // Blanks around the number are allowed: " 42 " gives 42. The trailing ones must go, since any
    // character left at end, as in "12x", counts as a failure.
    text.TrimLeft();
    text.TrimRight();
    const char* begin = text;
    char* end = NULL;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would make a good number
    // fail.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // Not a whole number, or not one an int holds: the member keeps its value.
    if (end == begin || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
      pDX->Fail();
      return;
    }
    value = static_cast<int>(parsed);
  } else {
    CString text;
    text.Format("%d", value);
    ::SetWindowTextA(hWndCtrl, text);
  }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX == NULL) return;
  const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (hWndCtrl == NULL) return;
  if (pDX->m_bSaveAndValidate) {
    // 0 is unchecked, 1 checked and 2 the indeterminate state of a three-state box, so value is
    // not just a Boolean.
    value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}
