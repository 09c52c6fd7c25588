// Shared pieces of the MFC tests: the test program's application object, a window class whose
// procedure records what reaches it, and a message pump.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "test_resource.h"

class CTestApp : public CWinApp {
 public:
  int m_nHelpCommands = 0;

 protected:
  afx_msg void OnTestHelp() { ++m_nHelpCommands; }
  DECLARE_MESSAGE_MAP()
};

CTestApp& TestApp();

// Messages seen by the original procedure of windows of the "MfcTestWnd" class.
struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
extern std::vector<SeenMessage> g_originalSaw;

// What the original procedure answers to kOriginalMarkerMessage.
constexpr UINT kOriginalMarkerMessage = WM_USER + 1;
constexpr LRESULT kOriginalMarker = 0x5150;

// A top-level window (or a child of hParent) of the recording class; the caller destroys it.
HWND CreateRecordingWindow(HWND hParent = NULL, int nID = 0);

// Dispatches what is queued right now.
void PumpPending();
