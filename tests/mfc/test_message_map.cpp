// The message-map entries a dialog author reaches for: each handler gets the message's
// arguments in its documented types, its answer goes back to the sender, and the ranges and
// _EX forms route as documented. Also a real trackbar's scroll messages reaching OnHScroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mfc_test_support.h"

#include <commctrl.h>

namespace {

// Every handler of CMapWnd appends one line here, its arguments turned to text. The tests mostly
// compare the whole list, so a handler that ran twice, out of order or not at all shows up. All
// the tests share it, and setting up windows can add lines too, so it is cleared right before the
// message under test.
std::vector<std::string> g_calls;

std::string Pt(CPoint pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }

class CMapWnd : public CWnd {
 public:
  // A stock brush belongs to the system, so nothing here deletes it.
  HBRUSH m_hbrCtl = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  HWND m_hScrollFrom = NULL;  // the window the last scroll handler was told of

 protected:
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The handle is kept rather than the pointer, since the object passed in may be a temporary
    // one that is gone once the handler returns.
    m_hScrollFrom = pScrollBar != NULL ? pScrollBar->m_hWnd : NULL;
    g_calls.push_back("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                      (pScrollBar != NULL ? " bar" : " own"));
  }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    g_calls.push_back("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                      (pScrollBar != NULL ? " bar" : " own"));
  }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    g_calls.push_back("ctlcolor " + std::to_string(nCtlColor) + (pDC != NULL ? " dc" : "") +
                      (pWnd != NULL ? " wnd" : ""));
    return m_hbrCtl;
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    g_calls.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // zDelta is promoted to int, so its sign survives in the text: one notch back reads -120, not
    // 65416.
    g_calls.push_back("wheel " + std::to_string(nFlags) + " " + std::to_string(zDelta) + " " + Pt(pt));
    return TRUE;
  }
  afx_msg void OnMove(int x, int y) { g_calls.push_back("move " + Pt(CPoint(x, y))); }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // This message answers through the structure the sender passed, not by a return value.
    lpMMI->ptMinTrackSize.x = 123;
    g_calls.push_back("minmax");
  }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos) {
    g_calls.push_back(std::string("context") + (pWnd != NULL ? " wnd " : " none ") + Pt(pos));
  }
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    g_calls.push_back("activate " + std::to_string(nState) + (pWndOther != NULL ? " other" : " none") +
                      (bMinimized ? " minimized" : ""));
  }
  afx_msg void OnEnable(BOOL bEnable) { g_calls.push_back("enable " + std::to_string(bEnable)); }
  afx_msg void OnCaptureChanged(CWnd* pWnd) { g_calls.push_back(std::string("capture") + (pWnd ? " wnd" : " none")); }
  afx_msg UINT OnGetDlgCode() {
    g_calls.push_back("dlgcode");
    return DLGC_WANTARROWS;
  }
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point) {
    g_calls.push_back("rdbl " + std::to_string(nFlags) + " " + Pt(point));
  }
  afx_msg void OnMButtonDown(UINT, CPoint point) { g_calls.push_back("mdown " + Pt(point)); }
  afx_msg void OnMButtonUp(UINT, CPoint point) { g_calls.push_back("mup " + Pt(point)); }
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    g_calls.push_back("syskeydown " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                      std::to_string(nFlags));
  }
  afx_msg void OnSysKeyUp(UINT nChar, UINT, UINT) { g_calls.push_back("syskeyup " + std::to_string(nChar)); }
  afx_msg void OnButtons(UINT nID) { g_calls.push_back("button " + std::to_string(nID)); }
  afx_msg void OnDblClk(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
    // The id is logged from both the argument and the header, so a mismatch between the two would
    // show. The results 77, 5 and 9 differ so that the sender's answer tells which handler set it.
    g_calls.push_back("range notify " + std::to_string(nID) + " from " + std::to_string(pNMHDR->idFrom));
    *pResult = 77;
  }
  // Takes the notification from even ids only; odd ones go on to the entry after it.
  afx_msg BOOL OnClickEx(UINT nID, NMHDR*, LRESULT* pResult) {
    // Logged before the decision, so a declined call leaves its trace too.
    g_calls.push_back("ex " + std::to_string(nID));
    // FALSE lets the search through the map go on, with pResult left alone for whichever entry
    // takes the notification next.
    if (nID % 2 != 0) return FALSE;
    *pResult = 5;
    return TRUE;
  }
  afx_msg void OnClickFallback(NMHDR* pNMHDR, LRESULT* pResult) {
    g_calls.push_back("fallback " + std::to_string(pNMHDR->idFrom));
    *pResult = 9;
  }
  DECLARE_MESSAGE_MAP()
};

// Order counts for id 501: the range entry with OnClickEx stands before the plain ON_NOTIFY entry,
// so it is asked first. Swapped, OnClickFallback would take the notification and OnClickEx would
// not be asked. Ranges include both ends, so 300 to 309 covers ten ids.
BEGIN_MESSAGE_MAP(CMapWnd, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_MOVE()
ON_WM_GETMINMAXINFO()
ON_WM_CONTEXTMENU()
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_CAPTURECHANGED()
ON_WM_GETDLGCODE()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_CONTROL_RANGE(BN_CLICKED, 300, 309, OnButtons)
ON_NOTIFY_RANGE(NM_DBLCLK, 400, 409, OnDblClk)
ON_NOTIFY_EX_RANGE(NM_CLICK, 500, 509, OnClickEx)
ON_NOTIFY(NM_CLICK, 501, OnClickFallback)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    m_hWnd = CreateRecordingWindow();
    ASSERT_NE(m_hWnd, nullptr);
    // Subclassing puts the message map of m_wnd in front of the window's previous procedure, so
    // messages sent to m_hWnd reach the handlers.
    ASSERT_TRUE(m_wnd.SubclassWindow(m_hWnd));
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when the handle may still be null.
    if (::IsWindow(m_hWnd)) {
      // Detached first, so the messages of the destruction no longer go through m_wnd. Child
      // windows still there are destroyed along with their parent.
      m_wnd.UnsubclassWindow();
      ::DestroyWindow(m_hWnd);
    }
  }
  // One call of the map's handlers for message; the sender's answer.
  LRESULT SendOne(UINT message, WPARAM wParam, LPARAM lParam, const std::string& expected) {
    g_calls.clear();
    const LRESULT r = ::SendMessageA(m_hWnd, message, wParam, lParam);
    // EXPECT, because ASSERT does not compile in a function that returns a value; the answer is
    // still returned after a mismatch and the remaining rows of a table still run. The message
    // number tells which row failed.
    EXPECT_EQ(g_calls, std::vector<std::string>{expected}) << "message " << message;
    return r;
  }
  CMapWnd m_wnd;
  HWND m_hWnd = NULL;
};

TEST_F(MessageMapTest, HandlersGetTheirArgumentsTyped) {
  const HWND hControl = CreateRecordingWindow(m_hWnd, 42);
  const LPARAM fromControl = reinterpret_cast<LPARAM>(hControl);
  const HDC hdc = ::GetDC(m_hWnd);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
  } cases[] = {
      // Scroll codes and 16-bit positions; a control sends its window, a window's own bar none.
      {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000), fromControl, "hscroll 5 40000 bar"},
      {WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "hscroll 1 0 own"},
      {WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), fromControl, "vscroll 2 0 bar"},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), "size 0 300x200"},
      // The wheel's delta is signed, its point in screen coordinates and may be negative.
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(-5, 700),
       "wheel 8 -120 -5,700"},
      {WM_MOVE, 0, MAKELPARAM(-20, 35), "move -20,35"},
      {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hControl), MAKELPARAM(10, -1), "context wnd 10,-1"},
      {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), fromControl, "activate 2 other minimized"},
      {WM_ACTIVATE, WA_INACTIVE, 0, "activate 0 none"},
      {WM_ENABLE, FALSE, 0, "enable 0"},
      {WM_CAPTURECHANGED, 0, fromControl, "capture wnd"},
      {WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(3, 4), "rdbl 2 3,4"},
      {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(-1, 2), "mdown -1,2"},
      {WM_MBUTTONUP, 0, MAKELPARAM(5, 6), "mup 5,6"},
      {WM_SYSKEYDOWN, VK_MENU, MAKELPARAM(1, 0x2038), "syskeydown 18 1 8248"},
      {WM_SYSKEYUP, VK_F10, MAKELPARAM(1, 0xC044), "syskeyup 121"},
  };
  // Several rows turn on how a 16-bit half is read. The scroll position 40000 has to stay
  // positive, where a signed reading would give -25536, while the wheel's 65416 has to come back
  // as -120. For WM_SYSKEYDOWN the low word 1 is the repeat count and the high word 0x2038 arrives
  // as the flags, 8248.
  for (const Case& c : cases) SendOne(c.message, c.wParam, c.lParam, c.expected);

  // Each WM_CTLCOLOR* message names its kind; the handler's brush goes back to the control.
  const UINT ctlColors[] = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT,      WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
                            WM_CTLCOLORDLG,    WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC};
  // Paired with ctlColors by index, and the loop takes its length from ctlColors alone, so a
  // message added there needs its kind at the same place here.
  const UINT kinds[] = {CTLCOLOR_MSGBOX, CTLCOLOR_EDIT,      CTLCOLOR_LISTBOX, CTLCOLOR_BTN,
                        CTLCOLOR_DLG,    CTLCOLOR_SCROLLBAR, CTLCOLOR_STATIC};
  for (size_t i = 0; i < sizeof ctlColors / sizeof ctlColors[0]; ++i) {
    // The parent window's own DC serves for each kind, as the handler only reports whether it was
    // given one.
    const LRESULT r = SendOne(ctlColors[i], reinterpret_cast<WPARAM>(hdc), fromControl,
                              "ctlcolor " + std::to_string(kinds[i]) + " dc wnd");
    EXPECT_EQ(reinterpret_cast<HBRUSH>(r), m_wnd.m_hbrCtl);
  }

  // Answers that go back to the sender.
  EXPECT_EQ(SendOne(WM_GETDLGCODE, 0, 0, "dlgcode"), DLGC_WANTARROWS);
  EXPECT_EQ(SendOne(WM_MOUSEWHEEL, 0, 0, "wheel 0 0 0,0"), TRUE);
  // Zeroed first, so the 123 read back can only have been put there during the call.
  MINMAXINFO mmi = {};
  SendOne(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), "minmax");
  EXPECT_EQ(mmi.ptMinTrackSize.x, 123);
  ::ReleaseDC(m_hWnd, hdc);
}

TEST_F(MessageMapTest, ScrollHandlersGetTheSendingControlForTheCallAlone) {
  // A control with an object of another class: the handler is told its window.
  CWnd other;
  ASSERT_TRUE(other.SubclassWindow(CreateRecordingWindow(m_hWnd, 43)));
  SendOne(WM_HSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(other.m_hWnd), "hscroll 8 0 bar");
  // Compared by handle, since the handler is given a CScrollBar and so cannot have been handed
  // `other`, a plain CWnd, itself.
  EXPECT_EQ(m_wnd.m_hScrollFrom, other.m_hWnd);
  // The stand-in did not take the window over: it is still the other object's, and alive.
  EXPECT_EQ(CWnd::FromHandlePermanent(other.m_hWnd), &other);
  // This would fail if the temporary object had destroyed the window when it was discarded.
  EXPECT_TRUE(::IsWindow(other.m_hWnd));
  // Destroyed while `other` is still in scope, so that the window does not outlive the object it
  // is attached to.
  other.DestroyWindow();
}

TEST_F(MessageMapTest, CommandAndNotifyRangesAndTheExForms) {
  const HWND hButton = CreateRecordingWindow(m_hWnd, 305);
  struct Case {
    UINT id;
    UINT code;
    LRESULT expected;
    std::vector<std::string> calls;
  } notifies[] = {
      {400, static_cast<UINT>(NM_DBLCLK), 77, {"range notify 400 from 400"}},
      {409, static_cast<UINT>(NM_DBLCLK), 77, {"range notify 409 from 409"}},
      {410, static_cast<UINT>(NM_DBLCLK), 0, {}},  // past the range
      {502, static_cast<UINT>(NM_CLICK), 5, {"ex 502"}},
      // Declined by the _EX handler, taken by the next entry for that id.
      {501, static_cast<UINT>(NM_CLICK), 9, {"ex 501", "fallback 501"}},
      {503, static_cast<UINT>(NM_CLICK), 0, {"ex 503"}},  // declined, and nothing after it
  };
  for (const Case& c : notifies) {
    g_calls.clear();
    // Each row names the same sender, the window made with 305, so the expected calls come about
    // only if routing goes by the id in the notification and not by the sending window's own.
    NMHDR hdr = {hButton, c.id, c.code};
    const LRESULT r = ::SendMessageA(m_hWnd, WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&hdr));
    // An id that no entry takes answers 0, which differs from what each of the handlers sets.
    EXPECT_EQ(r, c.expected) << "id " << c.id;
    EXPECT_EQ(g_calls, c.calls) << "id " << c.id;
  }

  SendOne(WM_COMMAND, MAKEWPARAM(305, BN_CLICKED), reinterpret_cast<LPARAM>(hButton), "button 305");
  g_calls.clear();
  ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(310, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
  ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(305, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(hButton));
  // Both messages miss by one thing: 310 is just past the end of the range, and 305 is inside it
  // but comes with another code than BN_CLICKED.
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMapTest, ATrackbarsScrollMessagesReachOnHScroll) {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
  // The trackbar's window class has to be registered before a control of it can be created.
  ASSERT_TRUE(::InitCommonControlsEx(&icc));
  CSliderCtrl slider;
  // Made a child of m_wnd because a trackbar sends its scroll messages to its parent, here the
  // window with the map.
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(0, 0, 200, 30), &m_wnd, 44));
  slider.SetRange(0, 100);
  slider.SetPos(50);
  // Drops whatever creating and positioning the control has logged, so that only the key's
  // messages are compared.
  g_calls.clear();
  // The keyboard moves the thumb one line and ends the move, each step told to the parent.
  ::SendMessageA(slider.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  ::SendMessageA(slider.m_hWnd, WM_KEYUP, VK_RIGHT, 0xC0000001);
  // The position is 0 in both lines because a trackbar fills it in only for thumb messages; for
  // other codes a handler has to ask the control.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hscroll " + std::to_string(TB_LINEDOWN) + " 0 bar",
                                               "hscroll " + std::to_string(TB_ENDTRACK) + " 0 bar"}));
  EXPECT_EQ(m_wnd.m_hScrollFrom, slider.m_hWnd);
  // The default line size is 1, so one step takes the thumb from 50 to 51.
  EXPECT_EQ(slider.GetPos(), 51);
}

TEST_F(MessageMapTest, AStaticControlAsksItsParentForItsColours) {
  CStatic label;
  ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 100, 20), &m_wnd, 45));
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  // Showing the window may already have painted the label, and a line left from that would let the
  // check pass without the redraw below. RDW_UPDATENOW paints before the call returns, so no
  // message loop is needed.
  g_calls.clear();
  ::RedrawWindow(label.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // Searched for rather than compared with the whole list, as the number of times the control asks
  // while painting is not what is tested.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "ctlcolor " + std::to_string(CTLCOLOR_STATIC) + " dc wnd"),
            g_calls.end());
  label.DestroyWindow();
}

}  // namespace
