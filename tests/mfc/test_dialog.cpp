// Dialogs: creation from the template, data exchange, the modal loop, the owner and the
// application's main window.
#include <gtest/gtest.h>

#include <functional>

#include "mfc_test_support.h"

namespace {

// Both timers run on the same window, so the ids must differ for OnTimer to tell them apart.
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT_PTR kGiveUpTimer = 2;

// A slider that answers custom draw itself and counts the stages it is asked about.
class CCountingSlider : public CSliderCtrl {
 public:
  int m_nPrePaint = 0;
  int m_nItemPrePaint = 0;

 protected:
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    const NMCUSTOMDRAW* pCD = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    // The trackbar asks about its items only if the prepaint stage was answered with
    // CDRF_NOTIFYITEMDRAW. m_nItemPrePaint therefore stays 0 when that answer gets lost on its way
    // back.
    if (pCD->dwDrawStage == CDDS_PREPAINT) {
      ++m_nPrePaint;
      *pResult = CDRF_NOTIFYITEMDRAW;
    } else {
      if (pCD->dwDrawStage == CDDS_ITEMPREPAINT) ++m_nItemPrePaint;
      *pResult = CDRF_DODEFAULT;
    }
  }
  DECLARE_MESSAGE_MAP()
};

// The trackbar sends its notification to the parent; the reflect entry lets the control object
// answer it instead.
BEGIN_MESSAGE_MAP(CCountingSlider, CSliderCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

// The test dialog: binds its controls, and runs `onStep` at each tick of its step timer.
class CTestDlg : public CDialog {
 public:
  // nIDTemplate serves DoModal; for a modeless dialog the caller hands Create the template id
  // itself.
  explicit CTestDlg(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_TEST) : CDialog(nIDTemplate, pParent) {}

  CCountingSlider m_ctlTrack;
  CEdit m_edValue;
  // Counts exchanges in both directions, while m_nSaves counts only those from the controls to the
  // object.
  int m_nExchanges = 0;
  int m_nSaves = 0;
  int m_nInits = 0;
  int m_nTicks = 0;
  int m_nGoClicks = 0;
  UINT m_nStepInterval = 0;  // non-zero: OnInitDialog starts the step timer
  int m_nEndInInit = 0;      // non-zero: OnInitDialog ends the dialog at once with it
  std::function<void(CTestDlg&)> onStep;
  int Result() const { return m_nModalResult; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    ++m_nExchanges;
    if (pDX->m_bSaveAndValidate) ++m_nSaves;
    // Runs again on each later exchange, so it relies on DDX_Control accepting a control already
    // bound to the same member.
    DDX_Control(pDX, IDC_TRACK, m_ctlTrack);
    DDX_Control(pDX, IDC_EDIT, m_edValue);
  }
  BOOL OnInitDialog() override {
    // The base call performs the first exchange, so it must come before anything that uses the
    // bound controls.
    CDialog::OnInitDialog();
    ++m_nInits;
    if (m_nEndInInit != 0) EndDialog(m_nEndInInit);
    if (m_nStepInterval != 0) {
      SetTimer(kStepTimer, m_nStepInterval, nullptr);
      // Should the awaited event never come, end rather than hang.
      SetTimer(kGiveUpTimer, 20000, nullptr);
    }
    return TRUE;
  }
  // The give-up timer ends the dialog with -2, a result no test expects, so a stalled dialog shows
  // up as a failure. Its tick is not counted in m_nTicks.
  afx_msg void OnTimer(UINT nIDEvent) {
    if (nIDEvent == kGiveUpTimer) {
      KillTimer(kGiveUpTimer);
      EndDialog(-2);
      return;
    }
    // Counted before the callback, so onStep sees 1 on the first tick. The callback may destroy
    // the window, which is why nothing follows it.
    ++m_nTicks;
    if (onStep) onStep(*this);
  }
  afx_msg void OnGo() { ++m_nGoClicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_GO, OnGo)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  // The application object outlives each test. A main window left over from an earlier one would
  // point to a dead local dialog and could become the owner of a dialog without a parent.
  void SetUp() override { TestApp().m_pMainWnd = nullptr; }
  void TearDown() override {
    TestApp().m_pMainWnd = nullptr;
    // Takes out messages the finished test left queued, so that the next one does not receive
    // them.
    PumpPending();
  }
};

TEST_F(DialogTest, CreateRunsOnInitDialogThroughTheMapAndBindsControls) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  EXPECT_EQ(dlg.m_nInits, 1);
  EXPECT_EQ(dlg.m_nExchanges, 1);
  // The first exchange goes from the object to the controls, so it is not a save.
  EXPECT_EQ(dlg.m_nSaves, 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
  EXPECT_EQ(dlg.m_ctlTrack.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_TRACK));
  EXPECT_EQ(dlg.GetDlgItem(IDC_TRACK), &dlg.m_ctlTrack);
  EXPECT_EQ(dlg.m_edValue.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_EDIT));

  // The wrappers talk to the real controls.
  dlg.m_ctlTrack.SetRange(0, 1000, FALSE);
  // A trackbar limits the position to its range, so the range has to be set before 250 can be
  // stored.
  dlg.m_ctlTrack.SetPos(250);
  // Starting at -1 shows that GetRange really wrote both values, since 0 is an expected answer.
  int lo = -1, hi = -1;
  dlg.m_ctlTrack.GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1000);
  EXPECT_EQ(dlg.m_ctlTrack.GetPos(), 250);
  dlg.m_ctlTrack.SetPageSize(10);
  EXPECT_EQ(dlg.m_ctlTrack.GetPageSize(), 10);

  // Control notifications reach the dialog's map.
  ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDC_GO), BM_CLICK, 0, 0);
  EXPECT_EQ(dlg.m_nGoClicks, 1);
  ASSERT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_ctlTrack.m_hWnd, nullptr);  // children let go of their objects too
}

TEST_F(DialogTest, DataExchangeBindsOnceLaterCallsDoNothing) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  const HWND bound = dlg.m_ctlTrack.m_hWnd;
  // Remembered to reveal a second subclassing of the control by a later exchange.
  const LONG_PTR procAfterFirst = ::GetWindowLongPtrA(bound, GWLP_WNDPROC);
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_TRUE(dlg.UpdateData(FALSE));
  // One exchange from Create and one from each UpdateData call.
  EXPECT_EQ(dlg.m_nExchanges, 3);
  EXPECT_EQ(dlg.m_ctlTrack.m_hWnd, bound);
  EXPECT_EQ(::GetWindowLongPtrA(bound, GWLP_WNDPROC), procAfterFirst);
  EXPECT_EQ(CWnd::FromHandlePermanent(bound), &dlg.m_ctlTrack);

  // Another object cannot take a control that is bound already, and a missing id fails the
  // exchange instead of crashing.
  CSliderCtrl intruder;
  CDataExchange dx(&dlg, FALSE);
  DDX_Control(&dx, IDC_TRACK, intruder);
  EXPECT_TRUE(dx.m_bFailed);
  EXPECT_EQ(intruder.m_hWnd, nullptr);
  // A new exchange object is needed because m_bFailed is already set in the first one and would
  // hide the result.
  CDataExchange dx2(&dlg, FALSE);
  DDX_Control(&dx2, 4242, intruder);
  EXPECT_TRUE(dx2.m_bFailed);
  DDX_Control(nullptr, IDC_TRACK, intruder);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, ReflectedCustomDrawAnswerReachesTheTrackbar) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  // The trackbar paints only while visible; SW_SHOWNA shows the dialog without activating it.
  // UpdateWindow then has the invalidated area painted at once.
  dlg.ShowWindow(SW_SHOWNA);
  dlg.m_ctlTrack.Invalidate();
  dlg.m_ctlTrack.UpdateWindow();
  PumpPending();
  EXPECT_GT(dlg.m_ctlTrack.m_nPrePaint, 0);
  // Item notifications come only when the prepaint answer arrived back at the trackbar.
  EXPECT_GT(dlg.m_ctlTrack.m_nItemPrePaint, 0);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, DoModalRunsUntilEndDialogAndReturnsItsResult) {
  CTestDlg dlg;
  dlg.m_nStepInterval = 10;
  dlg.onStep = [](CTestDlg& d) {
    if (d.m_nTicks == 3) d.EndDialog(42);
  };
  EXPECT_EQ(dlg.DoModal(), 42);
  // Exactly 3 also shows that no further tick was handled once EndDialog had been called.
  EXPECT_EQ(dlg.m_nTicks, 3);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_ctlTrack.m_hWnd, nullptr);
}

TEST_F(DialogTest, DoModalEndsThroughOkCancelCloseAndEscape) {
  struct Case {
    const char* how;
    UINT message;
    WPARAM wParam;
    int result;
    int saves;
  } cases[] = {
      {"OK button", WM_COMMAND, IDOK, IDOK, 1},
      {"Cancel button", WM_COMMAND, IDCANCEL, IDCANCEL, 0},
      {"Close command", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL, 0},
      {"Escape key", WM_KEYDOWN, VK_ESCAPE, IDCANCEL, 0},  // through the loop's IsDialogMessage
  };
  for (const Case& c : cases) {
    CTestDlg dlg;
    dlg.m_nStepInterval = 10;
    dlg.onStep = [&c](CTestDlg& d) {
      // Posted rather than sent, because the Escape key is translated only when the modal loop
      // takes it from the queue. Limiting it to the first tick makes a single request.
      if (d.m_nTicks == 1) d.PostMessage(c.message, c.wParam, 0);
    };
    EXPECT_EQ(dlg.DoModal(), c.result) << c.how;
    EXPECT_EQ(dlg.m_nSaves, c.saves) << c.how;  // OK saves the data exchange first; the others do not
  }
}

TEST_F(DialogTest, EndDialogDuringInitialisationSkipsTheLoop) {
  CTestDlg dlg;
  // The step interval stays 0, so there is no timer either: if the loop were entered, nothing
  // would end it.
  dlg.m_nEndInInit = 7;
  EXPECT_EQ(dlg.DoModal(), 7);
  EXPECT_EQ(dlg.m_nInits, 1);
}

TEST_F(DialogTest, DestroyingTheWindowEndsTheModalLoop) {
  CTestDlg dlg;
  dlg.m_nStepInterval = 10;
  // EndDialog is not called, so the loop must notice by itself that the window is gone, and
  // DoModal reports -1.
  dlg.onStep = [](CTestDlg& d) { d.DestroyWindow(); };
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, DoModalWithoutTemplateReturnsMinusOne) {
  CTestDlg dlg(nullptr, IDD_MISSING);
  EXPECT_EQ(dlg.DoModal(), -1);
  // Without a template no window is made, so OnInitDialog must not have run.
  EXPECT_EQ(dlg.m_nInits, 0);
  CTestDlg modeless(nullptr, IDD_MISSING);
  EXPECT_FALSE(modeless.Create(IDD_MISSING));
}

TEST_F(DialogTest, NestedModalLoopKeepsDeliveringTheOwnersTimers) {
  CTestDlg mainDlg;
  ASSERT_TRUE(mainDlg.Create(IDD_TEST));
  TestApp().m_pMainWnd = &mainDlg;
  // The main dialog has no step interval, so its timer is started by hand. With no onStep set,
  // OnTimer merely counts.
  mainDlg.SetTimer(kStepTimer, 10, nullptr);

  // The inner dialog ends once the main dialog has counted three more of its own ticks.
  CTestDlg about;  // no parent: owned by the main window
  HWND ownerSeen = NULL;
  BOOL ownerEnabledInside = TRUE;
  int ticksAtStart = -1;
  about.m_nStepInterval = 10;
  about.onStep = [&](CTestDlg& d) {
    // The negative value marks the first tick. Owner and enabled state are read here because the
    // owner is disabled only while the inner dialog runs.
    if (ticksAtStart < 0) {
      ticksAtStart = mainDlg.m_nTicks;
      ownerSeen = ::GetWindow(d.m_hWnd, GW_OWNER);
      ownerEnabledInside = mainDlg.IsWindowEnabled();
    }
    // If the main dialog stood at 5 ticks, the inner one ends when it reaches 8. That happens only
    // if the inner loop also dispatches messages for other windows; otherwise the give-up timer
    // ends it with -2.
    if (mainDlg.m_nTicks >= ticksAtStart + 3) d.EndDialog(IDOK);
  };
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_GE(mainDlg.m_nTicks, ticksAtStart + 3);
  EXPECT_EQ(ownerSeen, mainDlg.m_hWnd);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(mainDlg.IsWindowEnabled());
  // Closing the inner dialog must not clear the main window pointer, which belongs to another
  // window.
  EXPECT_EQ(TestApp().m_pMainWnd, &mainDlg);
  mainDlg.KillTimer(kStepTimer);
  mainDlg.DestroyWindow();
}

TEST_F(DialogTest, ExplicitParentIsTheOwnerAndIsDisabledMeanwhile) {
  CTestDlg parent;
  ASSERT_TRUE(parent.Create(IDD_TEST));
  // SetUp left the application without a main window, so the owner can come only from this
  // argument.
  CTestDlg child(&parent);
  HWND ownerSeen = NULL;
  BOOL parentEnabledInside = TRUE;
  child.m_nStepInterval = 10;
  child.onStep = [&](CTestDlg& d) {
    ownerSeen = ::GetWindow(d.m_hWnd, GW_OWNER);
    parentEnabledInside = parent.IsWindowEnabled();
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(child.DoModal(), IDCANCEL);
  EXPECT_EQ(ownerSeen, parent.m_hWnd);
  EXPECT_FALSE(parentEnabledInside);
  EXPECT_TRUE(parent.IsWindowEnabled());
  parent.DestroyWindow();
}

TEST_F(DialogTest, MainWindowPointerIsClearedWhenTheMainWindowGoes) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  TestApp().m_pMainWnd = &dlg;
  EXPECT_EQ(AfxGetMainWnd(), &dlg);
  dlg.DestroyWindow();
  EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);

  // A main dialog run modally, as the program does it.
  CTestDlg modal;
  modal.m_nStepInterval = 10;
  modal.onStep = [](CTestDlg& d) { d.EndDialog(IDOK); };
  // Set before DoModal, while the dialog has no window yet; the pointer has to be cleared when
  // that window is destroyed.
  TestApp().m_pMainWnd = &modal;
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_EQ(TestApp().m_pMainWnd, nullptr);

  // An object that never got its window must not stay behind as the main window either.
  {
    // The inner scope ends the object's life before the check below, since a pointer still set by
    // then would dangle.
    CTestDlg never(nullptr, IDD_MISSING);
    TestApp().m_pMainWnd = &never;
    EXPECT_EQ(never.DoModal(), -1);
  }
  EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
}

TEST_F(DialogTest, UnhandledCommandsGoOnToTheApplication) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  // The counter belongs to the shared application object and is never reset, so only the
  // difference counts.
  const int before = TestApp().m_nHelpCommands;
  // The dialog's map has no entry for ID_HELP, so the command has to travel on to the map of
  // CTestApp.
  dlg.SendMessage(WM_COMMAND, ID_HELP, 0);
  EXPECT_EQ(TestApp().m_nHelpCommands, before + 1);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, SystemMenuCanBeExtended) {
  CTestDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TEST));
  // FALSE asks for this window's own copy of the system menu, which may be changed; TRUE would
  // reset it.
  CMenu* pSysMenu = dlg.GetSystemMenu(FALSE);
  ASSERT_NE(pSysMenu, nullptr);
  const UINT before = pSysMenu->GetMenuItemCount();
  // GetMenuItemCount reports failure as -1, which would spoil the sums below.
  ASSERT_NE(before, static_cast<UINT>(-1));
  EXPECT_TRUE(pSysMenu->AppendMenu(MF_SEPARATOR));
  // Windows uses the low four bits of system command ids itself, so an added id needs them clear,
  // as 0x0010 has.
  EXPECT_TRUE(pSysMenu->AppendMenu(MF_STRING, 0x0010, "&About..."));
  EXPECT_EQ(pSysMenu->GetMenuItemCount(), before + 2);
  // Positions start at 0: with 7 items before, the separator is at 7 and the new entry at 8.
  EXPECT_EQ(pSysMenu->GetMenuItemID(static_cast<int>(before) + 1), 0x0010u);
  CString text;
  pSysMenu->GetMenuString(0x0010, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&About...");
  EXPECT_EQ(CMenu::FromHandle(NULL), nullptr);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, ApplicationLoadsIconsFromItsResourcesAndNullForMissingOnes) {
  EXPECT_EQ(AfxGetApp(), &TestApp());
  EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(NULL));
  EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(NULL));
  EXPECT_EQ(TestApp().LoadIcon(4321u), nullptr);
  // Standard icons come from the system, not from the program's resources.
  EXPECT_NE(TestApp().LoadStandardIcon(IDI_APPLICATION), nullptr);
}

}  // namespace
