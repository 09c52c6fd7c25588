/*
 * Runs the application from start-up through the message loop to the exit code. Constructing a
 * CWinApp registers it in the shared state, which must happen before AfxWinMain looks it up.
 * AfxWinMain then fills in the instance data and names, calls InitInstance, and enters Run only if
 * that succeeds. The loop handles idle work and messages in turn, and its end leads to
 * ExitInstance. Resource lookups use the module set by AfxSetResourceHandle or else the
 * application's own.
 */
#include <afxdisp.h>
#include <afxwin.h>

#include <cstring>

#include "internal.h"

using afx_internal::GetState;

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

// Application object and module handles

CWinApp* AFXAPI AfxGetApp() { return GetState().pApp; }

CWnd* AFXAPI AfxGetMainWnd() {
  CWinApp* pApp = AfxGetApp();
  return pApp == NULL ? NULL : pApp->GetMainWnd();
}

HINSTANCE AFXAPI AfxGetInstanceHandle() {
  // Programs that never went through AfxWinMain (test programs) are still their own module.
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL && pApp->m_hInstance != NULL) return pApp->m_hInstance;
  return ::GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle() {
  const HINSTANCE hResource = GetState().hResource;
  // Setting a null resource handle therefore restores the default module.
  return hResource != NULL ? hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { GetState().hResource = hInstResource; }

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

void AFXAPI AfxEnableControlContainer(COccManager*) { GetState().bControlContainer = TRUE; }

// CWinThread

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }
BOOL CWinThread::InitInstance() { return FALSE; }
// After the loop this is the quit message, whose wParam carries the code given to PostQuitMessage.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return afx_internal::WalkPreTranslate(pMsg); }

BOOL CWinThread::OnIdle(LONG) {
  // Pointers obtained from a FromHandle function become invalid here, so they must not be kept
  // from one message to another.
  afx_internal::DeleteTempMaps();
  return FALSE;
}

int CWinThread::Run() {
  m_bRunning = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    // Idle passes continue while the queue is empty and OnIdle asks for more; once it returns
    // FALSE, GetMessage blocks. Peeking without removal leaves the message for GetMessage to
    // fetch.
    while (!::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE) && OnIdle(lIdleCount++)) {
    }
    const BOOL got = ::GetMessageA(&m_msgCur, NULL, 0, 0);
    // Zero means the quit message and -1 an error; testing the value for mere truth would treat
    // the error as a message.
    if (got == 0 || got == -1) break;
    if (!PreTranslateMessage(&m_msgCur)) {
      ::TranslateMessage(&m_msgCur);
      ::DispatchMessageA(&m_msgCur);
    }
    lIdleCount = 0;
  }
  m_bRunning = FALSE;
  return ExitInstance();
}

// CWinApp

CWinApp::CWinApp(LPCSTR lpszAppName) {
  if (lpszAppName != NULL) {
    m_strAppName = lpszAppName;
    // Points into m_strAppName, so changing that string later requires setting this pointer again.
    m_pszAppName = m_strAppName.c_str();
  }
  GetState().pApp = this;
}

CWinApp::~CWinApp() {
  afx_internal::State& st = GetState();
  // A later application object may have taken over the registration, which must then stay.
  if (st.pApp == this) st.pApp = NULL;
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
  return lpszResourceName == NULL ? NULL : ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const {
  return lpszIconName == NULL ? NULL : ::LoadIconA(NULL, lpszIconName);
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int CWinApp::Run() {
  // Nothing would ever end the loop without a main window.
  if (m_pMainWnd == NULL) AfxPostQuitMessage(0);
  return CWinThread::Run();
}

void CWinApp::OnHelp() {}

// Entry

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return FALSE;
  pApp->m_hInstance = hInstance != NULL ? hInstance : ::GetModuleHandleA(NULL);
  pApp->m_hPrevInstance = hPrevInstance;
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;

  char path[MAX_PATH] = "";
  const DWORD n = ::GetModuleFileNameA(pApp->m_hInstance, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut, and then no name is taken from it.
  std::string name(path, n < MAX_PATH ? n : 0);
  // The folder goes first, so a dot in a folder name cannot be taken for the extension:
  // "C:\my.dir\demo.exe" becomes "demo.exe", then "demo".
  if (const size_t slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  pApp->m_strExeName = name;
  pApp->m_pszExeName = pApp->m_strExeName.c_str();
  // A name passed to the constructor wins, then the title resource, then the program's file name.
  // The instance handle is already set, as the resource lookup may fall back on it.
  if (pApp->m_pszAppName == NULL) {
    CString title;
    pApp->m_strAppName = title.LoadString(AFX_IDS_APP_TITLE) ? std::string(title) : name;
    pApp->m_pszAppName = pApp->m_strAppName.c_str();
  }
  return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
  if (!pApp->InitApplication()) return -1;
  int nReturnCode;
  if (!pApp->InitInstance()) {
    // A window created before initialization failed is destroyed here, since no loop will run to
    // close it.
    if (pApp->m_pMainWnd != NULL) pApp->m_pMainWnd->DestroyWindow();
    // Called directly because Run, which otherwise ends with ExitInstance, is skipped.
    nReturnCode = pApp->ExitInstance();
  } else {
    nReturnCode = pApp->Run();
  }
  afx_internal::DeleteTempMaps();
  return nReturnCode;
}
