/*
 * Gives the MFC tests one application object, a window class whose procedure logs what it
 * receives, and a queue pump. The class is registered by a global test environment, so a recording
 * window can be created only after the test run has begun. The log is shared by the windows of
 * that class and is not emptied here.
 */
#include "mfc_test_support.h"

#include <gtest/gtest.h>

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, OnTestHelp)
END_MESSAGE_MAP()

// The one application object, constructed during static initialisation as a program's is.
static CTestApp theTestApp;

CTestApp& TestApp() { return theTestApp; }

std::vector<SeenMessage> g_originalSaw;

namespace {

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_originalSaw.push_back({message, wParam, lParam});
  // Adding wParam shows that the argument arrived too: wParam 3 answers 0x5153.
  if (message == kOriginalMarkerMessage) return kOriginalMarker + static_cast<LRESULT>(wParam);
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

class MfcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "MfcTestWnd";
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    ::RegisterClassA(&wc);
  }
};

// Registration has to happen before the tests run; googletest owns the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MfcEnvironment);

}  // namespace

HWND CreateRecordingWindow(HWND hParent, int nID) {
  const DWORD style = hParent != NULL ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
  return ::CreateWindowExA(0, "MfcTestWnd", "", style, 0, 0, 100, 100, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), ::GetModuleHandleA(NULL), NULL);
}

void PumpPending() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}
