/*
 * Ties CWnd objects to Win32 windows and routes the windows' messages to them. Attaching records
 * the pair in the permanent handle map; subclassing also puts AfxWndProc in as the window's
 * procedure and keeps the one it replaced. A message then runs from AfxWndProc through
 * AfxCallWndProc, which records it as current, to WindowProc and the message map, and on to the
 * replaced procedure when no handler takes it. WM_NCDESTROY undoes the pairing, and PostNcDestroy
 * comes after that. The maps and the current message sit in the shared State, without locks, so
 * one thread must do all this.
 */
#include <afxwin.h>

#include <vector>

#include "internal.h"

using afx_internal::GetState;

// WM_NCDESTROY is the sole entry here. The other On... handlers below run only when a derived
// class maps their message; an unmapped message goes straight to DefWindowProc.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace afx_internal {

// The state is built at the first call, so constructors of static objects can use it in whatever
// order they run.
State& GetState() {
  // Never destroyed: window objects with static storage may still look themselves up while
  // the program exits.
  static State* state = new State;
  return *state;
}

// A pointer that FromHandle made for an unattached window or menu dies here, so no caller may keep
// one past idle time.
void DeleteTempMaps() {
  State& st = GetState();
  // Detach first: a temporary wrapper never owns its handle.
  for (auto& [h, p] : st.tempWnds) p->m_hWnd = NULL;
  st.tempWnds.clear();
  CDC::DeleteTempMap();
  for (auto& [h, p] : st.tempMenus) p->m_hMenu = NULL;
  st.tempMenus.clear();
  CGdiObject::DeleteTempMap();
}

// Temporary wrappers are not asked, since only attached objects can have an override of their own.
BOOL WalkPreTranslate(MSG* pMsg) {
  if (pMsg == NULL) return FALSE;
  for (HWND h = pMsg->hwnd; h != NULL; h = ::GetParent(h)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(h);
    if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // GetParent gives the owner of a top-level popup, so the walk must stop by style and not by a
    // NULL parent. For an edit control in a dialog owned by a frame, the edit and the dialog are
    // asked and the frame is not.
    if ((::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return FALSE;
}

}  // namespace afx_internal

// The window procedure

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd != NULL) return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);

  // The object let go of the window (Detach) but the window still runs through us: hand the
  // message to the procedure it had before.
  afx_internal::State& st = GetState();
  auto it = st.superProcs.find(hWnd);
  if (it == st.superProcs.end()) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  // Copied out because the erase below ends the iterator, while the final call still needs the
  // procedure.
  const WNDPROC super = it->second;
  // This is the last message a window gets. Windows may give the same handle value to a later
  // window, which must not find this record.
  if (message == WM_NCDESTROY) {
    st.superProcs.erase(it);
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
  }
  return ::CallWindowProcA(super, hWnd, message, wParam, lParam);
}

// The scope object makes the message available to Default() while WindowProc runs, and restores
// the outer message when a nested send returns.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const afx_internal::CurrentMessageScope current(hWnd, message, wParam, lParam);
  const LRESULT result = pWnd->WindowProc(message, wParam, lParam);

  // A class whose own WM_NCDESTROY handler skipped the base still lets go of its window. The
  // object may have deleted itself, so ask the map rather than pWnd.
  if (message == WM_NCDESTROY) {
    // On the usual path OnNcDestroy has already detached the object, so the lookup gives NULL and
    // the cleanup does not run twice.
    CWnd* still = CWnd::FromHandlePermanent(hWnd);
    if (still != NULL) still->FinishNcDestroy();
  }
  return result;
}

// Handle map

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  if (hWnd == NULL) return NULL;
  afx_internal::State& st = GetState();
  auto it = st.permanentWnds.find(hWnd);
  return it == st.permanentWnds.end() ? NULL : it->second;
}

// Never gives NULL for a non-NULL handle: the attached object comes first, then a temporary
// wrapper. Until the temporary map is cleared or an object attaches, repeated calls for one handle
// give the same wrapper.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (hWnd == NULL) return NULL;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  auto& temps = GetState().tempWnds;
  // On a miss operator[] inserts an empty slot, so one lookup serves both the search and the
  // insertion.
  auto& slot = temps[hWnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hWnd;
  }
  return slot.get();
}

void PASCAL CWnd::DeleteTempMap() {
  auto& temps = GetState().tempWnds;
  for (auto& [h, p] : temps) p->m_hWnd = NULL;
  temps.clear();
}

// The derived part of the object is gone by now, so virtual calls made while the window is
// destroyed reach CWnd's own versions. A class that wants its own handlers to see WM_DESTROY must
// destroy the window in its own destructor.
CWnd::~CWnd() {
  afx_internal::State& st = GetState();
  // Cleared before the window is destroyed, so FinishNcDestroy no longer recognises the main
  // window and posts no WM_QUIT on this path.
  if (st.pApp != NULL && st.pApp->m_pMainWnd == this) st.pApp->m_pMainWnd = NULL;
  // The map test keeps a wrapper that is not the attached object from destroying the window.
  if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) {
    // Kept in a local because handling WM_NCDESTROY detaches the object and sets m_hWnd to NULL.
    const HWND hWnd = m_hWnd;
    ::DestroyWindow(hWnd);
    // Still attached when the window was not ours to route (Attach only) or is gone already.
    if (FromHandlePermanent(hWnd) == this) {
      // A non-NULL m_pfnSuper means the window was subclassed, so its procedure has to be put back
      // as well as the map entry removed.
      if (m_pfnSuper != NULL) UnsubclassWindow();
      else Detach();
    }
  }
  m_hWnd = NULL;
}

HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

// Keeps the pairing one to one: it refuses an object that already has a window and a window that
// already has an object. The window's procedure is left alone; routing messages here is
// SubclassWindow's work.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == NULL || m_hWnd != NULL || FromHandlePermanent(hWndNew) != NULL) return FALSE;
  if (!::IsWindow(hWndNew)) return FALSE;
  afx_internal::State& st = GetState();
  st.permanentWnds[hWndNew] = this;
  // A temporary wrapper of the same window would shadow nothing now; drop it.
  if (auto it = st.tempWnds.find(hWndNew); it != st.tempWnds.end()) {
    it->second->m_hWnd = NULL;
    // Frees the wrapper, so a pointer FromHandle gave earlier for this window is no longer valid
    // after an Attach.
    st.tempWnds.erase(it);
  }
  m_hWnd = hWndNew;
  return TRUE;
}

// Gives up the pairing without destroying the window or restoring its procedure. The entry in
// superProcs stays, which lets AfxWndProc go on serving the window and lets a later SubclassWindow
// find the original procedure.
HWND CWnd::Detach() {
  const HWND hWnd = m_hWnd;
  if (hWnd != NULL) {
    auto& map = GetState().permanentWnds;
    if (auto it = map.find(hWnd); it != map.end() && it->second == this) map.erase(it);
  }
  m_hWnd = NULL;
  m_pfnSuper = NULL;
  return hWnd;
}

// Attaches first, so that AfxWndProc finds the object from the first message it receives.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  afx_internal::State& st = GetState();
  const WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
  if (current == AfxWndProc) {
    // Subclassed by an earlier object that detached: its original procedure is on record.
    auto it = st.superProcs.find(hWnd);
    // Taking the current procedure here would make AfxWndProc its own fallback, and an unhandled
    // message would call it without end.
    m_pfnSuper = it == st.superProcs.end() ? ::DefWindowProcA : it->second;
    return TRUE;
  }
  const WNDPROC old = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
  // A NULL result means the procedure was not replaced, so the pairing is undone and the object is
  // free for another try.
  if (old == NULL) {
    Detach();
    return FALSE;
  }
  st.superProcs[hWnd] = old;
  m_pfnSuper = old;
  return TRUE;
}

// For a control that already exists, such as one made from a dialog template. It fails when the
// parent has no window yet, so it must come after the parent's creation.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == NULL || pParent->m_hWnd == NULL) return FALSE;
  const HWND hWndCtrl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndCtrl != NULL && SubclassWindow(hWndCtrl);
}

// Detach with the window's procedure put back as well; afterwards nothing about the window remains
// in the maps.
HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == NULL) return NULL;
  afx_internal::State& st = GetState();
  if (auto it = st.superProcs.find(m_hWnd); it != st.superProcs.end()) {
    const WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    // If another procedure has since been installed over AfxWndProc, it stays in place; writing
    // the old one would cut it out of the chain.
    if (current == AfxWndProc) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
    st.superProcs.erase(it);
  }
  return Detach();
}

// The one place where a subclassed object lets go of a dying window, reached from OnNcDestroy or,
// when a handler skipped the base, from AfxCallWndProc.
void CWnd::FinishNcDestroy() {
  afx_internal::State& st = GetState();
  if (st.pApp != NULL && st.pApp->m_pMainWnd == this) {
    st.pApp->m_pMainWnd = NULL;
    // Losing the main window ends the program, but WM_QUIT is posted only while the application's
    // loop is marked as running.
    if (st.pApp->m_bRunning) ::PostQuitMessage(0);
  }
  const HWND hWnd = m_hWnd;
  if (auto it = st.superProcs.find(hWnd); it != st.superProcs.end()) {
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
    st.superProcs.erase(it);
  }
  // A modal loop whose window is gone has nothing left to wait for.
  m_bContinueModal = FALSE;
  // Must come before PostNcDestroy: an override may delete the object, and the destructor must
  // then find m_hWnd NULL and not destroy the window again.
  Detach();
  // Last on purpose, because no member may be touched once an override has deleted the object.
  PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// Default() needs m_hWnd and m_pfnSuper, and FinishNcDestroy clears both, so the order cannot be
// swapped.
void CWnd::OnNcDestroy() {
  Default();
  FinishNcDestroy();
}

// Creation and destruction

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != NULL || lpszClassName == NULL) return FALSE;
  // The object is tied to the window only after this call returns, so messages sent during
  // creation go to the class's own procedure.
  const HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                      hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
  if (hWnd == NULL) return FALSE;
  if (!SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext*) {
  if (pParentWnd == NULL || pParentWnd->m_hWnd == NULL) return FALSE;  // a child needs a parent
  // A RECT holds edges and CreateEx wants a size: left 10, top 20, right 110, bottom 50 becomes
  // 100 by 30. For a child window the menu argument carries the control's ID.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  NULL);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == NULL) return FALSE;
  const HWND hWnd = m_hWnd;
  // Read before the call, since a subclassed object may be deleted during it. The test after the
  // call checks this local first, so in that case no member is read.
  const BOOL routed = FromHandlePermanent(hWnd) == this && m_pfnSuper != NULL;
  const BOOL ok = ::DestroyWindow(hWnd);
  // A subclassed window let go of its object in WM_NCDESTROY, and the object may be deleted by
  // now; one that was only attached never told us, so let go of it here.
  if (ok && !routed && FromHandlePermanent(hWnd) == this) Detach();
  return ok;
}

// Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// The end of the line for an unhandled message: the replaced procedure if there is one, otherwise
// the system's default handling.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != NULL) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the message as recorded at dispatch, not the arguments a handler was given. It gives 0
// when the current message belongs to another window or there is none, as when a handler is called
// directly.
LRESULT CWnd::Default() {
  const MSG& msg = GetState().currentMsg;
  if (msg.hwnd == NULL || msg.hwnd != m_hWnd) return 0;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// FALSE means nobody handled the message, and WindowProc then falls back to DefWindowProc.
// WM_COMMAND and WM_NOTIFY go through their own methods because they are routed by control ID and
// code, not by message number alone.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    result = 1;
  } else if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &result)) return FALSE;
  } else {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0);
    // The signature check comes before the call because pfn is called here with a whole message's
    // arguments. A handler may itself return FALSE to have the default handling run.
    if (e == NULL || e->nSig != AfxSig_message || !e->pfn(this, wParam, lParam, &result)) return FALSE;
  }
  if (pResult != NULL) *pResult = result;
  return TRUE;
}

// The low word of wParam is the ID, the high word the notification code, and lParam the control's
// handle. A click on button 5 has wParam 5, since BN_CLICKED is 0: the button's own object is
// offered it first, then OnCmdMsg gets ID 5 and code 0.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl != NULL) {
    // Notifications raised while UpdateData fills the controls are not the user's doing.
    if (GetState().hLockoutNotifyWindow == m_hWnd) return TRUE;
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    LRESULT ignored = 0;
    if (pChild != NULL && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  } else {
    nCode = CN_COMMAND;  // menus (0) and accelerators (1) both mean "the command"
  }
  return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (pNMHDR == NULL || pResult == NULL) return FALSE;
  if (pNMHDR->hwndFrom != NULL) {
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild != NULL && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  }
  // Bundles the result pointer with the header, so a handler reached through OnCmdMsg can set the
  // value returned to the control.
  AFX_NOTIFY notify = {pResult, pNMHDR};
  // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND codes, which fit in 16
  // bits. NM_CLICK is -2, so its low word 0xFFFE becomes 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY)),
                  &notify, NULL);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Lets a control's object handle its own notification before the parent does. FALSE, whether for
// no entry or from the handler itself, sends the notification on to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  UINT nCode;
  if (message == WM_NOTIFY) {
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR == NULL) return FALSE;
    nCode = pNMHDR->code;
  } else if (message == WM_COMMAND) {
    nCode = HIWORD(wParam);
  } else {
    return FALSE;
  }
  // The offset gives reflected messages numbers of their own, so they do not match entries for
  // notifications this window gets from its own children.
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message + WM_REFLECT_BASE, nCode, 0);
  if (e == NULL) return FALSE;
  LRESULT local = 0;
  LRESULT* result = pResult != NULL ? pResult : &local;
  *result = 0;
  return e->pfn(this, wParam, lParam, result);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

// Moves data between controls and members, in the direction the flag tells. Filling a control can
// send WM_COMMAND back to this window before the call returns; OnCommand swallows it while the
// lockout names this window.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  afx_internal::State& st = GetState();
  // Saved and restored, not just cleared, so that an UpdateData nested in another one leaves the
  // outer lockout in force.
  const HWND savedLockout = st.hLockoutNotifyWindow;
  st.hLockoutNotifyWindow = m_hWnd;
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  st.hLockoutNotifyWindow = savedLockout;
  return !dx.m_bFailed;
}

// Modal loop

BOOL CWnd::ContinueModal() { return m_bContinueModal; }

// Only records the result and lowers the flag; the window stays, and RunModalLoop returns once
// control is back in it. A second call can still change the result but posts no second wake-up.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_bContinueModal) {
    m_bContinueModal = FALSE;
    // Wake GetMessage so the loop sees the flag even when nothing else is queued.
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
  }
}

// The caller must have set m_bContinueModal, or the loop returns at once with the stored result.
// The object must outlive the loop, since its members are read after each dispatch; it must not
// delete itself in PostNcDestroy meanwhile.
int CWnd::RunModalLoop(DWORD) {
  afx_internal::State& st = GetState();
  MSG msg;
  while (ContinueModal()) {
    // Idle work runs just before GetMessage would block. It is what frees temporary wrappers, so
    // without it they would pile up for as long as the dialog is open.
    if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      if (st.pApp != NULL) st.pApp->OnIdle(0);
      else afx_internal::DeleteTempMaps();
    }
    const BOOL got = ::GetMessageA(&msg, NULL, 0, 0);
    // GetMessage reports an error as -1, which a plain test for nonzero would take for a message.
    if (got == -1) {
      EndModalLoop(-1);
      break;
    }
    if (got == 0) {
      // WM_QUIT ends this loop and goes on to end the outer one.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      EndModalLoop(-1);
      break;
    }
    const BOOL consumed = st.pApp != NULL ? st.pApp->PreTranslateMessage(&msg) : afx_internal::WalkPreTranslate(&msg);
    if (!consumed) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  // When the window was destroyed without EndModalLoop, FinishNcDestroy ended the loop and this is
  // whatever result was stored before.
  return m_nModalResult;
}

// Default handlers: the message goes on to the window's own procedure.

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These ignore their parameters, because Default() takes the message from the shared state. An
// override that calls the base with changed arguments therefore does not change what the window's
// procedure receives.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }

// Thin wrappers

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  // With a NULL window ::SetTimer would make a timer that belongs to the thread, which KillTimer
  // here could not stop.
  if (m_hWnd == NULL) return 0;
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd != NULL && ::KillTimer(m_hWnd, nIDEvent); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Removes before adding, so a bit in both masks ends up set: 0x0C with 0x04 removed and 0x02 added
// gives 0x0A. FALSE means no window or no change, not necessarily an error.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (hWnd == NULL) return FALSE;
  const DWORD old = static_cast<DWORD>(::GetWindowLongA(hWnd, nIndex));
  const DWORD now = (old & ~dwRemove) | dwAdd;
  if (now == old) return FALSE;
  ::SetWindowLongA(hWnd, nIndex, static_cast<LONG>(now));
  // A nonzero nFlags, such as SWP_FRAMECHANGED, asks for a SetWindowPos that makes the new style
  // take effect; position, size and order are held.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  // A failed call yields an empty rectangle, so the caller never reads uninitialised values.
  if (lpRect != NULL && !::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{};
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
  if (lpRect != NULL && !::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{};
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  if (lpPoint != NULL) ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ClientToScreen(LPRECT lpRect) const {
  // The two calls below treat the rectangle as two points, which works because RECT stores left,
  // top, right, bottom in that order.
  if (lpRect == NULL) return;
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  if (lpPoint != NULL) ::ScreenToClient(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPRECT lpRect) const {
  if (lpRect == NULL) return;
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // NULL is the value of HWND_TOP, so without SWP_NOZORDER a NULL pWndInsertAfter raises the
  // window to the top.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter == NULL ? NULL : pWndInsertAfter->m_hWnd, x, y, cx, cy, nFlags);
}

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  if (lpszStringBuf == NULL || nMaxCount <= 0) return 0;
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
  const int len = ::GetWindowTextLengthA(m_hWnd);
  if (len <= 0) {
    rString.Empty();
    return;
  }
  // One byte more than the length for the terminating zero: a four-character title needs five.
  std::vector<char> buf(static_cast<size_t>(len) + 1);
  // The string is built from the count really copied, since the length asked for earlier may be
  // larger than the text.
  const int n = ::GetWindowTextA(m_hWnd, buf.data(), len + 1);
  rString = CString(buf.data(), n > 0 ? n : 0);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A NULL font selects the system font. The window does not own the font it is given, so the font
  // must live as long as the window uses it.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont == NULL ? NULL : pFont->m_hObject), bRedraw);
}
CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

// Returns the window that had the focus before, or NULL. The result may be a temporary wrapper,
// good only until idle time; the same holds for the lookups below.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

// For a top-level popup Windows gives the owner here, not a parent; GetTopLevelParent avoids that
// by checking the style.
CWnd* CWnd::GetParent() const { return m_hWnd == NULL ? NULL : FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return m_hWnd == NULL ? NULL : FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
// Climbs while the window has WS_CHILD, so a top-level window gives itself and a control in an
// owned dialog gives the dialog, not its owner.
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (h != NULL && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) != 0) h = ::GetParent(h);
  return FromHandle(h);
}
CWnd* CWnd::GetDlgItem(int nID) const { return m_hWnd == NULL ? NULL : FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous ID, or 0 on failure.
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongA(m_hWnd, GWL_ID, static_cast<LONG>(nID))); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  if (m_hWnd == NULL) return NULL;
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Pair this with ReleaseDC before the next idle time, when the temporary wrapper is parted from
// its handle and ReleaseDC could no longer read it.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == NULL) return 0;
  return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}
