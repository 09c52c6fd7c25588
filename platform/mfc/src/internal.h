// State shared by the pieces of our MFC subset: handle maps, the message being handled, the
// dialog being created and the application object. One user-interface thread uses it.
#pragma once

#include <afxwin.h>

#include <memory>
#include <unordered_map>

namespace afx_internal {

// Wrappers made by FromHandle for handles nobody attached; freed at idle time.
template <class T>
using TempMap = std::unordered_map<void*, std::unique_ptr<T>>;

struct State {
  std::unordered_map<HWND, CWnd*> permanentWnds;
  // The procedure each window had before we subclassed it. It outlives a Detach, so a window
  // whose object let go of it keeps reaching its own procedure.
  std::unordered_map<HWND, WNDPROC> superProcs;
  TempMap<CWnd> tempWnds;
  TempMap<CDC> tempDCs;
  TempMap<CMenu> tempMenus;
  TempMap<CGdiObject> tempGdi;  // keyed by handle; the wrapper's class follows the handle's type

  MSG currentMsg{};                  // what Default() passes on
  CDialog* pDialogInit = NULL;       // dialog whose window is being created
  HWND hLockoutNotifyWindow = NULL;  // control notifications to it are swallowed (UpdateData)
  CWinApp* pApp = NULL;
  HINSTANCE hResource = NULL;
  BOOL bControlContainer = FALSE;
};

State& GetState();

// The message Default() passes on while a handler runs, put back as it was when the scope ends
// (handlers send messages of their own, which nest).
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) : saved_(GetState().currentMsg) {
    MSG& msg = GetState().currentMsg;
    msg = MSG{};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
  }
  ~CurrentMessageScope() { GetState().currentMsg = saved_; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MSG saved_;
};

// Frees every temporary wrapper.
void DeleteTempMaps();

// Offers pMsg to the PreTranslateMessage of each window object from its target up to the
// top-level window; TRUE when one of them consumed it.
BOOL WalkPreTranslate(MSG* pMsg);

}  // namespace afx_internal
