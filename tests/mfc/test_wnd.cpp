// Windows: message maps, subclassing, the handle map, Default() and notification reflection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc_test_support.h"

namespace {

// The handlers below append a line here when they run, so a test can check which ones ran and with
// what arguments. It is shared by the whole file and has to be cleared before each check.
std::vector<std::string> g_calls;

// The lower half of the map chain. CDerivedWnd has its own timer entry, which hides this one,
// while the mouse move and command 100 are found only here.
class CBaseWnd : public CWnd {
 protected:
  afx_msg void OnTimer(UINT nIDEvent) { g_calls.push_back("base timer " + std::to_string(nIDEvent)); }
  afx_msg void OnBaseCommand() { g_calls.push_back("base command"); }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point) {
    g_calls.push_back("base move " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_COMMAND(100, OnBaseCommand)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 public:
  // Only a recognisable value for the WM_QUERYDRAGICON answer to be compared with; it is never
  // drawn or destroyed.
  HICON m_hDragIcon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(0x1234));
  // Holds what Default() returned inside OnMarker, kept apart from the handler's own answer so
  // that a test can check both. It stays -1 until the handler has run.
  LRESULT m_defaultResult = -1;

 protected:
  afx_msg void OnTimer(UINT nIDEvent) { g_calls.push_back("derived timer " + std::to_string(nIDEvent)); }
  afx_msg void OnClicked() { g_calls.push_back("clicked"); }
  afx_msg void OnChanged() { g_calls.push_back("changed"); }
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    g_calls.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg HCURSOR OnQueryDragIcon() { return m_hDragIcon; }
  afx_msg void OnSysCommand(UINT nID, LPARAM) { g_calls.push_back("syscommand " + std::to_string(nID)); }
  afx_msg LRESULT OnMarker(WPARAM, LPARAM) {
    // Passes the message on unchanged and answers one more than the original procedure did.
    m_defaultResult = Default();
    return m_defaultResult + 1;
  }
  DECLARE_MESSAGE_MAP()
};

// This map is searched first and CBaseWnd's after it. The control entries match on both the id and
// the notification code, so id 201 with BN_CLICKED finds nothing.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_QUERYDRAGICON()
ON_WM_SYSCOMMAND()
ON_BN_CLICKED(200, OnClicked)
ON_EN_CHANGE(201, OnChanged)
ON_MESSAGE(kOriginalMarkerMessage, OnMarker)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
 protected:
  // Both logs are globals and would otherwise carry over from the test before. Tests that examine
  // g_originalSaw clear it again after subclassing, so that only their own messages are in it.
  void SetUp() override {
    g_calls.clear();
    g_originalSaw.clear();
    m_hWnd = CreateRecordingWindow();
    ASSERT_NE(m_hWnd, nullptr);
  }
  void TearDown() override {
    // Some tests destroy the window themselves, so the handle may already be dead here.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  }
  bool OriginalSaw(UINT message) const {
    for (const SeenMessage& m : g_originalSaw)
      if (m.message == message) return true;
    return false;
  }
  HWND m_hWnd = NULL;
};

TEST_F(WndTest, MessageMapDispatchesTypedAndChainsToTheBase) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
  // Control notifications name the control that sent them; menu commands name none.
  const LPARAM fromControl = reinterpret_cast<LPARAM>(CreateRecordingWindow(m_hWnd, 201));

  // One row for each message sent, with the single log line it must produce. The timer id 0xF401
  // is 62465 in decimal. Mouse coordinates travel as 16-bit halves of lParam and must be
  // sign-extended on the way out: -3 has to arrive as -3, not as 65533.
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
  } cases[] = {
      {WM_TIMER, 0xF401, 0, "derived timer 62465"},                         // the derived entry hides the base one
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 40), "base move 1 -3,40"},  // found in the base map
      {WM_LBUTTONDOWN, 0, MAKELPARAM(7, -9), "down 7,-9"},
      {WM_SYSCOMMAND, 0x0010, 0, "syscommand 16"},
      {WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), fromControl, "clicked"},
      {WM_COMMAND, MAKEWPARAM(201, EN_CHANGE), fromControl, "changed"},
      {WM_COMMAND, MAKEWPARAM(100, 0), 0, "base command"},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    ::SendMessageA(m_hWnd, c.message, c.wParam, c.lParam);
    // Exactly one entry shows that a derived handler does not also run the base one. It is an
    // ASSERT because the next line reads element 0.
    ASSERT_EQ(g_calls.size(), 1u) << c.expected;
    EXPECT_EQ(g_calls[0], c.expected);
  }

  // A code the map does not list for that id runs nothing.
  g_calls.clear();
  ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), fromControl);
  EXPECT_TRUE(g_calls.empty());

  // The handler's value is what the sender gets back.
  EXPECT_EQ(::SendMessageA(m_hWnd, WM_QUERYDRAGICON, 0, 0), 0x1234);
  // The object has to let go of the window before it leaves scope, since destroying a CWnd that
  // still holds a window destroys that window too.
  wnd.UnsubclassWindow();
}

// WM_TIMER has an entry in the map and its handler does not call Default(), so the original
// procedure must not see it. WM_USER + 7 has no entry and must get through.
TEST_F(WndTest, HandledMessagesStopAtTheMapOthersReachTheOriginalProcedure) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
  g_originalSaw.clear();
  ::SendMessageA(m_hWnd, WM_TIMER, 5, 0);
  EXPECT_FALSE(OriginalSaw(WM_TIMER));
  ::SendMessageA(m_hWnd, WM_USER + 7, 0, 0);
  EXPECT_TRUE(OriginalSaw(WM_USER + 7));
  wnd.UnsubclassWindow();
}

TEST_F(WndTest, DefaultPassesTheCurrentMessageToTheOriginalProcedure) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
  g_originalSaw.clear();
  // With wParam 3 the original procedure answers kOriginalMarker + 3. OnMarker stores that and
  // returns one more, so the sender gets kOriginalMarker + 4, which tells the two answers apart.
  const LRESULT r = ::SendMessageA(m_hWnd, kOriginalMarkerMessage, 3, 0x77);
  EXPECT_EQ(wnd.m_defaultResult, kOriginalMarker + 3);
  EXPECT_EQ(r, kOriginalMarker + 4);
  // One entry means that Default() passed the message on once and that it was not forwarded again
  // after the handler returned.
  ASSERT_EQ(g_originalSaw.size(), 1u);
  EXPECT_EQ(g_originalSaw[0].message, kOriginalMarkerMessage);
  EXPECT_EQ(g_originalSaw[0].wParam, 3u);
  EXPECT_EQ(g_originalSaw[0].lParam, 0x77);
  // Outside any message there is nothing to pass on.
  EXPECT_EQ(wnd.Default(), 0);
  wnd.UnsubclassWindow();
}

TEST_F(WndTest, AttachDetachAndTheHandleMap) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(m_hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(m_hWnd), &wnd);
  EXPECT_EQ(wnd.GetSafeHwnd(), m_hWnd);

  CWnd other;
  EXPECT_FALSE(other.Attach(m_hWnd));                       // one object per window
  EXPECT_FALSE(wnd.Attach(CreateRecordingWindow(m_hWnd)));  // one window per object
  EXPECT_FALSE(other.Attach(NULL));

  // Detach gives the handle back and removes the map entry but leaves the window alive, so the
  // lookups below start from a window without an object.
  EXPECT_EQ(wnd.Detach(), m_hWnd);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), nullptr);

  // A window nobody attached gets a temporary object, the same one until idle time.
  CWnd* temp = CWnd::FromHandle(m_hWnd);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, m_hWnd);
  EXPECT_EQ(CWnd::FromHandle(m_hWnd), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), nullptr);
  // Idle processing frees the temporary object, so temp dangles after this call and only the
  // window handle may still be used.
  TestApp().OnIdle(0);
  EXPECT_EQ(CWnd::FromHandle(NULL), nullptr);
  EXPECT_TRUE(::IsWindow(m_hWnd));  // freeing the temporary object leaves the window alone
}

TEST_F(WndTest, SubclassingRoutesThroughTheMapAndUnsubclassingRestores) {
  // The procedure's address before subclassing, kept to show that it is replaced and later put
  // back exactly.
  const LONG_PTR original = ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
  {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
    EXPECT_NE(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), original);
    // The window already has a permanent object, so a second one is refused. Being left without a
    // window, it has nothing to destroy when it goes out of scope.
    CDerivedWnd second;
    EXPECT_FALSE(second.SubclassWindow(m_hWnd));
    EXPECT_EQ(wnd.UnsubclassWindow(), m_hWnd);
    EXPECT_EQ(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), original);
  }
  g_calls.clear();
  ::SendMessageA(m_hWnd, WM_TIMER, 1, 0);
  // The timer message did arrive, but no handler logged it: after unsubclassing, the map is out of
  // the path.
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(::IsWindow(m_hWnd));
}

TEST_F(WndTest, DetachedWindowKeepsReachingItsOwnProcedure) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
  // Here the object goes without UnsubclassWindow. The answer of marker + 1 is the original
  // procedure's own, without the extra one that OnMarker would add.
  wnd.Detach();
  EXPECT_EQ(::SendMessageA(m_hWnd, kOriginalMarkerMessage, 1, 0), kOriginalMarker + 1);
  // And a later object can take it over again.
  CDerivedWnd again;
  ASSERT_TRUE(again.SubclassWindow(m_hWnd));
  // Marker + 2 is the original's answer for wParam 1 plus the one from OnMarker, so the new object
  // handles the message and still reaches the right original procedure.
  EXPECT_EQ(::SendMessageA(m_hWnd, kOriginalMarkerMessage, 1, 0), kOriginalMarker + 2);
  again.UnsubclassWindow();
}

TEST_F(WndTest, SubclassDlgItemFindsTheChildAndRejectsBadInput) {
  const HWND hChild = CreateRecordingWindow(m_hWnd, 42);
  CWnd parent;
  ASSERT_TRUE(parent.Attach(m_hWnd));
  CDerivedWnd child;
  // A null parent and an id that no child has must both fail and leave the object unattached, or
  // the valid call after them could not succeed.
  EXPECT_FALSE(child.SubclassDlgItem(42, nullptr));
  EXPECT_FALSE(child.SubclassDlgItem(43, &parent));
  ASSERT_TRUE(child.SubclassDlgItem(42, &parent));
  EXPECT_EQ(child.m_hWnd, hChild);
  // The lookup by id returns the very object that subclassed the child, not a temporary wrapper.
  EXPECT_EQ(parent.GetDlgItem(42), &child);
  EXPECT_EQ(parent.GetDlgItem(99), nullptr);
  EXPECT_EQ(child.GetDlgCtrlID(), 42);
  EXPECT_EQ(child.GetParent(), &parent);
  child.UnsubclassWindow();
  parent.Detach();
}

// Destroying the window clears m_hWnd and the map entry but does not delete the C++ object, so the
// test still owns it and deletes it itself.
TEST_F(WndTest, DestroyingTheWindowLetsGoOfTheObject) {
  auto* wnd = new CDerivedWnd;
  ASSERT_TRUE(wnd->SubclassWindow(m_hWnd));
  ASSERT_TRUE(wnd->DestroyWindow());
  EXPECT_EQ(wnd->m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), nullptr);
  delete wnd;

  // An object destroyed first takes its window with it.
  const HWND hOther = CreateRecordingWindow();
  {
    CDerivedWnd scoped;
    ASSERT_TRUE(scoped.SubclassWindow(hOther));
  }
  EXPECT_FALSE(::IsWindow(hOther));
}

// Reflection: a control's notification comes back to the control object's own map, and its
// answer goes back to the control through the parent's window procedure.

class CReflectingChild : public CWnd {
 public:
  int m_nNotified = 0;
  int m_nCommanded = 0;

 protected:
  // The answer depends on the id in the header, so the right result also shows that the sender's
  // NMHDR arrived intact. For id 7 it is CDRF_NOTIFYITEMDRAW.
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    ++m_nNotified;
    *pResult = pNMHDR->idFrom == 7 ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
  }
  afx_msg void OnReflectedClick() { ++m_nCommanded; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class CNotifiedParent : public CWnd {
 public:
  std::vector<UINT> m_fromIds;
  int m_nOverrideCalls = 0;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    ++m_nOverrideCalls;  // sees everything, then leaves it to the base as a dialog does
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
  afx_msg void OnChildDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    m_fromIds.push_back(static_cast<UINT>(pNMHDR->idFrom));
    *pResult = CDRF_NOTIFYPOSTPAINT;
  }
  DECLARE_MESSAGE_MAP()
};

// Only id 8 is listed. A notification from 7 can be answered only by reflection, and one from 9 by
// nobody.
BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
ON_NOTIFY(NM_CUSTOMDRAW, 8, OnChildDraw)
END_MESSAGE_MAP()

TEST_F(WndTest, NotifyIsReflectedToTheChildAndItsResultReturnsToTheSender) {
  CNotifiedParent parent;
  ASSERT_TRUE(parent.SubclassWindow(m_hWnd));
  CReflectingChild reflecting;
  ASSERT_TRUE(reflecting.SubclassWindow(CreateRecordingWindow(m_hWnd, 7)));
  const HWND hPlain = CreateRecordingWindow(m_hWnd, 8);  // no object: the parent's own map
  const HWND hUnhandled = CreateRecordingWindow(m_hWnd, 9);

  // Each row gives the value the sender must get back and how often the child's and the parent's
  // handlers must run. Control 7 answers for itself, 8 has no object and falls to the parent's
  // map, and 9 is handled by neither and yields 0.
  struct Case {
    HWND from;
    UINT id;
    LRESULT expected;
    int reflected;
    size_t parentHandled;
  } cases[] = {
      {reflecting.m_hWnd, 7, CDRF_NOTIFYITEMDRAW, 1, 0},
      {hPlain, 8, CDRF_NOTIFYPOSTPAINT, 0, 1},
      {hUnhandled, 9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    reflecting.m_nNotified = 0;
    parent.m_fromIds.clear();
    NMCUSTOMDRAW nmcd = {};
    nmcd.hdr.hwndFrom = c.from;
    nmcd.hdr.idFrom = c.id;
    nmcd.hdr.code = NM_CUSTOMDRAW;
    nmcd.dwDrawStage = CDDS_PREPAINT;
    const LRESULT r = ::SendMessageA(m_hWnd, WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&nmcd));
    EXPECT_EQ(r, c.expected) << "from " << c.id;
    EXPECT_EQ(reflecting.m_nNotified, c.reflected) << "from " << c.id;
    EXPECT_EQ(parent.m_fromIds.size(), c.parentHandled) << "from " << c.id;
  }
  // Three notifications gave three calls, so the override also ran for the one the child answered
  // by reflection.
  EXPECT_EQ(parent.m_nOverrideCalls, 3);

  // WM_COMMAND from a control is reflected the same way.
  ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(reflecting.m_hWnd));
  EXPECT_EQ(reflecting.m_nCommanded, 1);

  // A notification without a header is refused, not followed.
  EXPECT_EQ(::SendMessageA(m_hWnd, WM_NOTIFY, 0, 0), 0);
  // The child's window is destroyed through its object while the parent still exists. The parent
  // then only lets go of m_hWnd, which TearDown destroys.
  reflecting.DestroyWindow();
  parent.UnsubclassWindow();
}

TEST_F(WndTest, WrappersFailQuietlyWithoutAWindow) {
  CWnd none;
  // The text, like the rectangle below, starts out non-empty so that the test can tell a cleared
  // output from one left untouched.
  CString text("unchanged");
  none.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  CRect rc(1, 2, 3, 4);
  none.GetClientRect(&rc);
  EXPECT_TRUE(rc.IsRectNull());
  EXPECT_EQ(none.GetDlgItem(1), nullptr);
  EXPECT_EQ(none.GetSystemMenu(FALSE), nullptr);
  EXPECT_EQ(none.SetTimer(1, 10, nullptr), 0u);
  EXPECT_FALSE(none.KillTimer(1));
  EXPECT_FALSE(none.DestroyWindow());
  EXPECT_FALSE(none.SubclassWindow(NULL));
  EXPECT_EQ(none.UnsubclassWindow(), nullptr);
}

TEST_F(WndTest, WindowTextAndStyle) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(m_hWnd));
  wnd.SetWindowText("Varnel Demonstration");
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "Varnel Demonstration");
  EXPECT_EQ(wnd.GetWindowTextLength(), 20);
  // Eight bytes hold seven characters and the terminator, so the 20-character title is cut to
  // "Varnel " with its trailing space, and the returned length leaves out the terminator.
  char small[8];
  EXPECT_EQ(wnd.GetWindowText(small, sizeof small), 7);
  EXPECT_STREQ(small, "Varnel ");
  EXPECT_TRUE(wnd.GetStyle() & WS_CAPTION);
  wnd.EnableWindow(FALSE);
  EXPECT_FALSE(wnd.IsWindowEnabled());
  wnd.EnableWindow(TRUE);
  EXPECT_TRUE(wnd.IsWindowEnabled());
  EXPECT_FALSE(wnd.IsIconic());
  wnd.Detach();
}

}  // namespace
