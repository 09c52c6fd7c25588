// Windows, dialogs, message maps, device contexts and the application object of our MFC
// subset.
#pragma once

#include "afx.h"
#include "afxres.h"

#include <commctrl.h>

#ifndef afx_msg
#define afx_msg
#endif

class CCmdTarget;
class CWnd;
class CScrollBar;
class CDC;
class CMenu;
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CDataExchange;
class CWinApp;
struct CCreateContext;

/////////////////////////////////////////////////////////////////////////////
// Points, sizes, rectangles

class CSize : public tagSIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int initCX, int initCY) {
    cx = initCX;
    cy = initCY;
  }
  CSize(SIZE initSize) {
    cx = initSize.cx;
    cy = initSize.cy;
  }
  CSize(POINT initPt) {
    cx = initPt.x;
    cy = initPt.y;
  }
  // Low word cx, high word cy, both signed.
  CSize(DWORD dwSize);

  BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  BOOL operator!=(SIZE size) const { return !(*this == size); }
  void operator+=(SIZE size);
  void operator-=(SIZE size);
  CSize operator+(SIZE size) const;
  CSize operator-(SIZE size) const;
  CSize operator-() const;
};

class CPoint : public tagPOINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int initX, int initY) {
    x = initX;
    y = initY;
  }
  CPoint(POINT initPt) {
    x = initPt.x;
    y = initPt.y;
  }
  CPoint(SIZE initSize) {
    x = initSize.cx;
    y = initSize.cy;
  }
  // A packed mouse lParam: x in the low word, y in the high word, each a signed 16-bit value,
  // so positions left of or above the window come out negative.
  CPoint(DWORD dwPoint);

  void Offset(int xOffset, int yOffset);
  void Offset(POINT point);
  void Offset(SIZE size);
  BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
  BOOL operator!=(POINT point) const { return !(*this == point); }
  void operator+=(SIZE size);
  void operator-=(SIZE size);
  void operator+=(POINT point);
  void operator-=(POINT point);
  CPoint operator+(SIZE size) const;
  CPoint operator-(SIZE size) const;
  CPoint operator-() const;
  CPoint operator+(POINT point) const;
  CSize operator-(POINT point) const;
};

class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  CRect(const RECT& srcRect) { CopyRect(&srcRect); }
  CRect(LPCRECT lpSrcRect) { CopyRect(lpSrcRect); }
  CRect(POINT point, SIZE size);
  CRect(POINT topLeft, POINT bottomRight);

  int Width() const;
  int Height() const;
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const;

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Empty when it has no area: right <= left or bottom <= top.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const;

  void SetRect(int x1, int y1, int x2, int y2);
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // A NULL source leaves the rectangle as it is.
  void CopyRect(LPCRECT lpSrcRect);
  BOOL EqualRect(LPCRECT lpRect) const;

  void InflateRect(int x, int y);
  void InflateRect(SIZE size);
  void InflateRect(LPCRECT lpRect);
  // Moves left and top out by l and t, right and bottom out by r and b.
  void InflateRect(int l, int t, int r, int b);
  void DeflateRect(int x, int y);
  void DeflateRect(SIZE size);
  void DeflateRect(LPCRECT lpRect);
  void DeflateRect(int l, int t, int r, int b);

  void OffsetRect(int x, int y);
  void OffsetRect(SIZE size);
  void OffsetRect(POINT point);
  void NormalizeRect();

  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);

  CRect& operator=(const RECT& srcRect) {
    CopyRect(&srcRect);
    return *this;
  }
  BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
  BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
  void operator-=(POINT point);
  void operator-=(SIZE size);
  void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
  void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
  void operator|=(const RECT& rect) { UnionRect(this, &rect); }
  CRect operator+(POINT point) const;
  CRect operator-(POINT point) const;
  CRect operator+(SIZE size) const;
  CRect operator-(SIZE size) const;
  CRect operator&(const RECT& rect2) const;
  CRect operator|(const RECT& rect2) const;
};

/////////////////////////////////////////////////////////////////////////////
// Message maps
//
// Each entry carries a thunk made by its macro inside the class's own GetThisMessageMap, so the
// handler's signature is checked at compile time against a member pointer of exactly the type
// the message needs, and the target is reached by a plain static_cast to that class.

// Answers one message for pTarget. Returns FALSE when the entry declines it (never for the
// entries made by the macros below); *pResult is what the window procedure returns.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

enum AfxSig : UINT {
  AfxSig_end = 0,
  AfxSig_message,  // a window message: nMessage
  AfxSig_command,  // WM_COMMAND with notification code nCode from ids nID..nLastID
  AfxSig_notify,   // WM_NOTIFY with code nCode from ids nID..nLastID
};

// Offset that turns a message a control sent to its parent into the same message reflected
// back to the control's own map.
#define WM_REFLECT_BASE 0xBC00

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND, WM_NOTIFY, another message, or one of those + WM_REFLECT_BASE
  UINT nCode;     // control notification code
  UINT nID;       // control id range, first
  UINT nLastID;   // control id range, last
  UINT nSig;      // AfxSig
  AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler: who would handle the command.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// What OnCmdMsg receives as pExtra for WM_NOTIFY codes (nCode = MAKELONG(code, WM_NOTIFY)).
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
  virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                          \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass [[maybe_unused]] = baseClass;                                \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, AfxSig_end, NULL }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// The entry macros. `pfn_type` names the exact member signature; `call` uses `pfn`, `p`
// (the target as ThisClass*), `wParam` and `lParam`, and yields the result in *pResult.
#define AFX_MSG_THUNK(pfn_type, memberFxn, call)                                           \
  [](CCmdTarget* pTarget_, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam, \
     [[maybe_unused]] LRESULT* pResult) -> BOOL {                                          \
    using Pfn_ = pfn_type;                                                                 \
    Pfn_ pfn = &ThisClass::memberFxn;                                                      \
    ThisClass* p = static_cast<ThisClass*>(pTarget_);                                      \
    call;                                                                                  \
    return TRUE;                                                                           \
  }

#define AFX_WM_ENTRY(msg, pfn_type, memberFxn, call) \
  {msg, 0, 0, 0, AfxSig_message, AFX_MSG_THUNK(pfn_type, memberFxn, call)},

#define ON_MESSAGE(message, memberFxn) \
  AFX_WM_ENTRY(message, LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn, *pResult = (p->*pfn)(wParam, lParam))

#define ON_WM_CREATE()                                                  \
  AFX_WM_ENTRY(WM_CREATE, int (ThisClass::*)(LPCREATESTRUCT), OnCreate, \
               *pResult = (p->*pfn)(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, void (ThisClass::*)(), OnDestroy, ((p->*pfn)(), *pResult = 0))
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, void (ThisClass::*)(), OnNcDestroy, ((p->*pfn)(), *pResult = 0))
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, void (ThisClass::*)(), OnClose, ((p->*pfn)(), *pResult = 0))
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, void (ThisClass::*)(), OnPaint, ((p->*pfn)(), *pResult = 0))
#define ON_WM_ERASEBKGND()                                             \
  AFX_WM_ENTRY(WM_ERASEBKGND, BOOL (ThisClass::*)(CDC*), OnEraseBkgnd, \
               *pResult = (p->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
#define ON_WM_SIZE()                                                                     \
  AFX_WM_ENTRY(WM_SIZE, void (ThisClass::*)(UINT, int, int), OnSize,                     \
               ((p->*pfn)(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), \
                          static_cast<short>(HIWORD(lParam))),                           \
                *pResult = 0))
#define ON_WM_SYSCOMMAND()                                                     \
  AFX_WM_ENTRY(WM_SYSCOMMAND, void (ThisClass::*)(UINT, LPARAM), OnSysCommand, \
               ((p->*pfn)(static_cast<UINT>(wParam), lParam), *pResult = 0))
#define ON_WM_QUERYDRAGICON()                                               \
  AFX_WM_ENTRY(WM_QUERYDRAGICON, HCURSOR (ThisClass::*)(), OnQueryDragIcon, \
               *pResult = reinterpret_cast<LRESULT>((p->*pfn)()))
#define ON_WM_TIMER() \
  AFX_WM_ENTRY(WM_TIMER, void (ThisClass::*)(UINT), OnTimer, ((p->*pfn)(static_cast<UINT>(wParam)), *pResult = 0))
#define AFX_WM_MOUSE_ENTRY(msg, memberFxn)                        \
  AFX_WM_ENTRY(msg, void (ThisClass::*)(UINT, CPoint), memberFxn, \
               ((p->*pfn)(static_cast<UINT>(wParam), CPoint(static_cast<DWORD>(lParam))), *pResult = 0))
#define ON_WM_MOUSEMOVE() AFX_WM_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define AFX_WM_KEY_ENTRY(msg, memberFxn)                              \
  AFX_WM_ENTRY(msg, void (ThisClass::*)(UINT, UINT, UINT), memberFxn, \
               ((p->*pfn)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)), *pResult = 0))
#define ON_WM_KEYDOWN() AFX_WM_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_WM_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SETFOCUS()                                            \
  AFX_WM_ENTRY(WM_SETFOCUS, void (ThisClass::*)(CWnd*), OnSetFocus, \
               ((p->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))), *pResult = 0))
#define ON_WM_KILLFOCUS()                                             \
  AFX_WM_ENTRY(WM_KILLFOCUS, void (ThisClass::*)(CWnd*), OnKillFocus, \
               ((p->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))), *pResult = 0))
#define ON_WM_SETCURSOR()                                                         \
  AFX_WM_ENTRY(WM_SETCURSOR, BOOL (ThisClass::*)(CWnd*, UINT, UINT), OnSetCursor, \
               *pResult = (p->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SHOWWINDOW()                                                   \
  AFX_WM_ENTRY(WM_SHOWWINDOW, void (ThisClass::*)(BOOL, UINT), OnShowWindow, \
               ((p->*pfn)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)), *pResult = 0))
#define ON_WM_RBUTTONDBLCLK() AFX_WM_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_SYSKEYDOWN() AFX_WM_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_WM_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
// The wheel's point is in screen coordinates, as the message gives it.
#define ON_WM_MOUSEWHEEL()                                                              \
  AFX_WM_ENTRY(WM_MOUSEWHEEL, BOOL (ThisClass::*)(UINT, short, CPoint), OnMouseWheel,   \
               *pResult = (p->*pfn)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), \
                                    CPoint(static_cast<DWORD>(lParam))))
#define ON_WM_MOVE()                                           \
  AFX_WM_ENTRY(WM_MOVE, void (ThisClass::*)(int, int), OnMove, \
               ((p->*pfn)(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), *pResult = 0))
#define ON_WM_GETMINMAXINFO()                                                       \
  AFX_WM_ENTRY(WM_GETMINMAXINFO, void (ThisClass::*)(MINMAXINFO*), OnGetMinMaxInfo, \
               ((p->*pfn)(reinterpret_cast<MINMAXINFO*>(lParam)), *pResult = 0))
#define ON_WM_CONTEXTMENU()                                                                                      \
  AFX_WM_ENTRY(WM_CONTEXTMENU, void (ThisClass::*)(CWnd*, CPoint), OnContextMenu,                                \
               ((p->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(static_cast<DWORD>(lParam))), \
                *pResult = 0))
#define ON_WM_ACTIVATE()                                                                    \
  AFX_WM_ENTRY(WM_ACTIVATE, void (ThisClass::*)(UINT, CWnd*, BOOL), OnActivate,             \
               ((p->*pfn)(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                          static_cast<BOOL>(HIWORD(wParam))),                               \
                *pResult = 0))
#define ON_WM_ENABLE() \
  AFX_WM_ENTRY(WM_ENABLE, void (ThisClass::*)(BOOL), OnEnable, ((p->*pfn)(static_cast<BOOL>(wParam)), *pResult = 0))
#define ON_WM_CAPTURECHANGED()                                                  \
  AFX_WM_ENTRY(WM_CAPTURECHANGED, void (ThisClass::*)(CWnd*), OnCaptureChanged, \
               ((p->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))), *pResult = 0))
#define ON_WM_GETDLGCODE() \
  AFX_WM_ENTRY(WM_GETDLGCODE, UINT (ThisClass::*)(), OnGetDlgCode, *pResult = static_cast<LRESULT>((p->*pfn)()))

// Scroll messages from a scroll bar, trackbar or up-down control (pScrollBar is that control,
// valid for the call), or from the window's own scroll bars (pScrollBar NULL). nPos is the
// 16-bit position the message carries.
#define AFX_WM_SCROLL_ENTRY(msg, memberFxn)                                  \
  AFX_WM_ENTRY(msg, void (ThisClass::*)(UINT, UINT, CScrollBar*), memberFxn, \
               ((p->*pfn)(LOWORD(wParam), HIWORD(wParam), AfxScrollBarArg(lParam).Get()), *pResult = 0))
#define ON_WM_HSCROLL() AFX_WM_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_WM_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)

// The WM_CTLCOLOR* messages, each with the CTLCOLOR_* kind its handler is told; what the
// handler returns is the brush the control paints its background with.
#define AFX_WM_CTLCOLOR_ENTRY(msg)                                                                              \
  AFX_WM_ENTRY(msg, HBRUSH (ThisClass::*)(CDC*, CWnd*, UINT), OnCtlColor,                                       \
               *pResult = reinterpret_cast<LRESULT>((p->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),   \
                                                              CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                                              (msg)-WM_CTLCOLORMSGBOX)))
#define ON_WM_CTLCOLOR()                      \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX)    \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)      \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX)   \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)       \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORDLG)       \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR) \
  AFX_WM_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)

// Commands and control notifications that arrive as WM_COMMAND.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND,                    \
   CN_COMMAND,                    \
   static_cast<UINT>(id),         \
   static_cast<UINT>(id),         \
   AfxSig_command,                \
   AFX_MSG_THUNK(void(ThisClass::*)(), memberFxn, ((p->*pfn)(), *pResult = 0))},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND,                                  \
   CN_COMMAND,                                  \
   static_cast<UINT>(id),                       \
   static_cast<UINT>(idLast),                   \
   AfxSig_command,                              \
   AFX_MSG_THUNK(void(ThisClass::*)(UINT), memberFxn, ((p->*pfn)(static_cast<UINT>(wParam)), *pResult = 0))},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND,                                 \
   static_cast<UINT>(wNotifyCode),             \
   static_cast<UINT>(id),                      \
   static_cast<UINT>(id),                      \
   AfxSig_command,                             \
   AFX_MSG_THUNK(void(ThisClass::*)(), memberFxn, ((p->*pfn)(), *pResult = 0))},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_COMMAND,                                               \
   static_cast<UINT>(wNotifyCode),                           \
   static_cast<UINT>(id),                                    \
   static_cast<UINT>(idLast),                                \
   AfxSig_command,                                           \
   AFX_MSG_THUNK(void(ThisClass::*)(UINT), memberFxn, ((p->*pfn)(static_cast<UINT>(wParam)), *pResult = 0))},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE,                   \
   static_cast<UINT>(wNotifyCode),                 \
   0,                                              \
   0,                                              \
   AfxSig_command,                                 \
   AFX_MSG_THUNK(void(ThisClass::*)(), memberFxn, ((p->*pfn)(), *pResult = 0))},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)

// Notifications that arrive as WM_NOTIFY; the handler fills *result.
#define AFX_NOTIFY_THUNK(memberFxn) \
  AFX_MSG_THUNK(void (ThisClass::*)(NMHDR*, LRESULT*), memberFxn, (p->*pfn)(reinterpret_cast<NMHDR*>(lParam), pResult))
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                   \
  {WM_NOTIFY,     static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
   AfxSig_notify, AFX_NOTIFY_THUNK(memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)             \
  {WM_NOTIFY,                                                           \
   static_cast<UINT>(wNotifyCode),                                      \
   static_cast<UINT>(id),                                               \
   static_cast<UINT>(idLast),                                           \
   AfxSig_notify,                                                       \
   AFX_MSG_THUNK(void(ThisClass::*)(UINT, NMHDR*, LRESULT*), memberFxn, \
                 (p->*pfn)(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), pResult))},
// The _EX forms return TRUE when they took the notification, FALSE to let it go on to the next
// handler (the base class's map, then the control's own reflection).
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                   \
  {WM_NOTIFY,                                                                                                      \
   static_cast<UINT>(wNotifyCode),                                                                                 \
   static_cast<UINT>(id),                                                                                          \
   static_cast<UINT>(id),                                                                                          \
   AfxSig_notify,                                                                                                  \
   [](CCmdTarget* pTarget_, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL {                              \
     BOOL (ThisClass::*pfn)(UINT, NMHDR*, LRESULT*) = &ThisClass::memberFxn;                                       \
     return (static_cast<ThisClass*>(pTarget_)->*pfn)(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), \
                                                      pResult);                                                    \
   }},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                                     \
  {WM_NOTIFY,                                                                                                      \
   static_cast<UINT>(wNotifyCode),                                                                                 \
   static_cast<UINT>(id),                                                                                          \
   static_cast<UINT>(idLast),                                                                                      \
   AfxSig_notify,                                                                                                  \
   [](CCmdTarget* pTarget_, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL {                              \
     BOOL (ThisClass::*pfn)(UINT, NMHDR*, LRESULT*) = &ThisClass::memberFxn;                                       \
     return (static_cast<ThisClass*>(pTarget_)->*pfn)(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), \
                                                      pResult);                                                    \
   }},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE, static_cast<UINT>(wNotifyCode), 0, 0, AfxSig_notify, AFX_NOTIFY_THUNK(memberFxn)},

/////////////////////////////////////////////////////////////////////////////
// CCmdTarget

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // Looks nID/nCode up in this object's map and its bases. nCode is a WM_COMMAND notification
  // code (CN_COMMAND for menu and accelerator commands), or MAKELONG(code, WM_NOTIFY) with
  // pExtra an AFX_NOTIFY. TRUE when a handler ran (or, with pHandlerInfo, would run).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // Finds the first entry of the map chain that matches; NULL when none does.
  static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
};

/////////////////////////////////////////////////////////////////////////////
// GDI objects and device contexts

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  HGDIOBJ m_hObject = NULL;

  CGdiObject() = default;
  // Deletes the object it still holds.
  virtual ~CGdiObject();

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const;

  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  static void PASCAL DeleteTempMap();

  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  // A failed creation leaves the pen empty (m_hObject NULL).
  CPen(int nPenStyle, int nWidth, COLORREF crColor);

  static CPen* PASCAL FromHandle(HPEN hPen);
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  // A failed creation leaves the brush empty (m_hObject NULL).
  CBrush(COLORREF crColor);

  static CBrush* PASCAL FromHandle(HBRUSH hBrush);
  BOOL CreateSolidBrush(COLORREF crColor);
  operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  CFont() = default;
  static CFont* PASCAL FromHandle(HFONT hFont);
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;
  static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
};

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  HDC m_hDC = NULL;
  HDC m_hAttribDC = NULL;

  CDC() = default;
  // Deletes a DC it still holds (one made by CreateCompatibleDC or attached).
  virtual ~CDC();

  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const;

  // A wrapper for a DC we do not own; it lives until the next idle time.
  static CDC* PASCAL FromHandle(HDC hDC);
  static void PASCAL DeleteTempMap();

  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  // Selecting returns the object that was selected before, as a temporary wrapper; NULL on
  // failure.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CGdiObject* SelectStockObject(int nIndex);

  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  int GetBkMode() const;
  int SetBkMode(int nBkMode);
  COLORREF GetTextColor() const;
  COLORREF SetTextColor(COLORREF crColor);

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point);
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);

  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT lpRect, POINT point);
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  // Fills with one colour and leaves the DC's brush and background colour as they were.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon);

  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor);

  BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
};

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  // BeginPaint on construction, EndPaint on destruction. For a NULL window or a failed
  // BeginPaint, m_hDC stays NULL and every drawing call fails.
  explicit CPaintDC(CWnd* pWnd);
  virtual ~CPaintDC();

  PAINTSTRUCT m_ps;
 protected:
  HWND m_hWnd;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  // GetDC/ReleaseDC of the window's client area (of the screen for a NULL window).
  explicit CClientDC(CWnd* pWnd);
  virtual ~CClientDC();
 protected:
  HWND m_hWnd;
};

/////////////////////////////////////////////////////////////////////////////
// CMenu

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)
 public:
  HMENU m_hMenu = NULL;

  CMenu() = default;
  // Destroys a menu it still holds.
  virtual ~CMenu();

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const;

  // A wrapper for a menu we do not own (the system menu, say); NULL for a NULL handle. It
  // lives until the next idle time.
  static CMenu* PASCAL FromHandle(HMENU hMenu);
  static void PASCAL DeleteTempMap();

  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL);

  // -1 for an invalid menu.
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
};

/////////////////////////////////////////////////////////////////////////////
// CWnd

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  HWND m_hWnd = NULL;

  CWnd() = default;
  // Destroys the window it is still attached to.
  virtual ~CWnd();

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const;
  BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
  BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

  // The object attached to hWnd, or else a temporary one that lives until the next idle time;
  // NULL for a NULL handle.
  static CWnd* PASCAL FromHandle(HWND hWnd);
  // The object attached to hWnd, or NULL.
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  static void PASCAL DeleteTempMap();

  // Ties this object to hWnd without touching its window procedure. FALSE for a NULL handle,
  // for an object that already has a window and for a window that already has an object.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // As Attach, and the window's messages go through this object's message map first; the
  // original window procedure stays reachable through Default and DefWindowProc.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID, CCreateContext* pContext = NULL);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
  BOOL KillTimer(UINT_PTR nIDEvent);

  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowVisible() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsIconic() const;

  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;

  CWnd* SetFocus();
  static CWnd* PASCAL GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* PASCAL GetActiveWindow();

  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);

  CMenu* GetSystemMenu(BOOL bRevert) const;

  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;

  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);

  // Dialog data exchange: TRUE moves data from the controls into the members.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Modal loop used by CDialog::DoModal; EndModalLoop ends it with nResult.
  virtual int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // The message being handled, passed on unchanged to the original window procedure.
  LRESULT Default();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Dispatches through the message map; TRUE when the message was handled, with *pResult set.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: reflected to the sending control first, then the map (ON_COMMAND, ON_BN_...).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: reflected to the sending control's object first (ON_NOTIFY_REFLECT); TRUE with
  // that object's *pResult when it handled it; otherwise the map's ON_NOTIFY entries.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A message this control sent to its parent, handed back to it; TRUE when handled here.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void DoDataExchange(CDataExchange* pDX);
  // Called after the window is gone (WM_NCDESTROY); the object may delete itself here.
  virtual void PostNcDestroy();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnTimer(UINT nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  WNDPROC m_pfnSuper = NULL;  // the window procedure we subclassed; NULL: DefWindowProc
  int m_nModalResult = -1;
  BOOL m_bContinueModal = FALSE;

  DECLARE_MESSAGE_MAP()

  friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  friend class CDialog;

 private:
  void FinishNcDestroy();
};

// The window procedure of every window we subclass.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

/////////////////////////////////////////////////////////////////////////////
// Dialogs and dialog data exchange

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;

  // The child window with that id, or NULL (and the exchange is marked failed).
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Marks the exchange failed; UpdateData then returns FALSE. Nothing is thrown.
  void Fail();

  BOOL m_bFailed = FALSE;
  HWND m_hWndLastControl = NULL;
};

// Binds rControl to the dialog's child nIDC on the first call (subclassing it, so that the
// object's message map sees the control's messages); once bound, later calls do nothing.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);

  // Modeless: the window from the template in the resource module, visible when its style
  // says so. FALSE when the template is missing or creation fails.
  BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);

  // Creates the dialog, disables its owner (the parent, or else the main window when that is
  // not this dialog), runs its own message loop until EndDialog, re-enables and reactivates
  // the owner, destroys the window and returns EndDialog's result; -1 when the dialog cannot
  // be created.
  virtual int DoModal();
  void EndDialog(int nResult);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  virtual BOOL OnInitDialog();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  virtual void OnOK();
  virtual void OnCancel();

  LPCSTR m_lpszTemplateName = NULL;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = NULL;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndOwner);
  HWND FindOwner() const;

  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

/////////////////////////////////////////////////////////////////////////////
// Standard controls

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
};

// The CScrollBar* that ON_WM_HSCROLL and ON_WM_VSCROLL hand their handler: the sending
// control's own object when it is a CScrollBar, else a CScrollBar standing for that window
// (its m_hWnd, not in the handle map) for as long as the handler runs; NULL when the message
// comes from the window's own scroll bar. MFC would cast whatever object the window has, which
// C++ does not allow for a control of another class (a CSliderCtrl, say).
class AfxScrollBarArg {
 public:
  explicit AfxScrollBarArg(LPARAM lParam);
  ~AfxScrollBarArg();
  AfxScrollBarArg(const AfxScrollBarArg&) = delete;
  AfxScrollBarArg& operator=(const AfxScrollBarArg&) = delete;
  CScrollBar* Get() { return m_pBar; }

 private:
  CScrollBar m_standIn;
  CScrollBar* m_pBar = NULL;
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  virtual BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL CanUndo() const;
  BOOL Undo();
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};

/////////////////////////////////////////////////////////////////////////////
// The application

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread() = default;

  // The window whose destruction ends the application; the framework clears it when that
  // window is destroyed.
  CWnd* m_pMainWnd = NULL;
  MSG m_msgCur = {};

  virtual CWnd* GetMainWnd();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: until WM_QUIT, then ExitInstance's result.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Frees the temporary window, DC, GDI object and menu wrappers. Returns FALSE: no more idle
  // work.
  virtual BOOL OnIdle(LONG lCount);

 protected:
  BOOL m_bRunning = FALSE;  // inside Run: destroying the main window then posts WM_QUIT

  friend class CWnd;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // Registers this object as the application (AfxGetApp); there is one at a time.
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  virtual ~CWinApp();

  LPCSTR m_pszAppName = NULL;
  LPCSTR m_pszExeName = NULL;
  HINSTANCE m_hInstance = NULL;
  HINSTANCE m_hPrevInstance = NULL;
  LPSTR m_lpCmdLine = NULL;
  int m_nCmdShow = SW_SHOWNORMAL;

  // From the application's resources; NULL when there is no such icon or cursor.
  HICON LoadIcon(LPCSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCSTR lpszIconName) const;

  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();

  // There is no help file: the command is accepted and does nothing.
  afx_msg void OnHelp();

  DECLARE_MESSAGE_MAP()

 private:
  std::string m_strExeName;
  std::string m_strAppName;
  friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int);
};

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxPostQuitMessage(int nExitCode);
