// What an assistive technology does through the runtime's accessibility model, on the real
// dialog: a slider set to a value moves as the keyboard would move it (the dialog hears only
// keyboard scroll codes and follows), a button's default action clicks it, and whatever is
// asked of a window that cannot do it is refused and changes nothing.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "VarnelDlg.h"
#include "resource.h"
#include "user/Accessibility.h"

namespace
{
	namespace a11y = win32::accessibility;

	class CTestApp : public CWinApp
	{
	public:
		CTestApp() : CWinApp(NULL) {}
		BOOL InitInstance() override { return TRUE; }
	};

	CTestApp theTestApp;

	std::set<int> g_scrollCodes;
	WNDPROC g_pfnDialogProc = NULL;

	LRESULT CALLBACK ListeningDialogProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
	{
		if (uMsg == WM_HSCROLL || uMsg == WM_VSCROLL)
			g_scrollCodes.insert(LOWORD(wParam));
		return ::CallWindowProcA(g_pfnDialogProc, hwnd, uMsg, wParam, lParam);
	}

	class ModelActions : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			m_pDlg = std::make_unique<CVarnelDlg>();
			ASSERT_TRUE(m_pDlg->Create(CVarnelDlg::IDD));
			g_pfnDialogProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(m_pDlg->m_hWnd, GWLP_WNDPROC,
				reinterpret_cast<LONG_PTR>(ListeningDialogProc)));
			g_scrollCodes.clear();
		}
		void TearDown() override
		{
			::SetWindowLongPtrA(m_pDlg->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnDialogProc));
			m_pDlg->DestroyWindow();
		}
		HWND Item(int nId) const { return ::GetDlgItem(m_pDlg->m_hWnd, nId); }
		int Pos(int nId) const { return static_cast<int>(::SendMessageA(Item(nId), TBM_GETPOS, 0, 0)); }
		std::string Text(int nId) const
		{
			char sz[64] = "";
			::GetWindowTextA(Item(nId), sz, sizeof sz);
			return sz;
		}
		void Paint() { ::RedrawWindow(m_pDlg->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

		std::unique_ptr<CVarnelDlg> m_pDlg;
	};

	TEST_F(ModelActions, ASliderSetToAValueMovesAsTheKeyboardWouldAndTheDialogFollows)
	{
		const struct
		{
			int nAsked, nReached;
		} cases[] = { { 250, 250 }, { 1000, 1000 }, { 7, 7 }, { 5000, 1000 }, { -5, 0 }, { 0, 0 } };
		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.nAsked);
			ASSERT_TRUE(a11y::SetValue(Item(IDC_SLIDER_SOURCE), c.nAsked));
			Paint();
			EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), c.nReached);
			EXPECT_EQ(Pos(IDC_HORZ_SLIDER), c.nReached);
			EXPECT_EQ(Pos(IDC_VERT_SLIDER), c.nReached);
			EXPECT_EQ(Text(IDC_SLIDER_POS), std::to_string(c.nReached));
			EXPECT_EQ(a11y::Describe(Item(IDC_SLIDER_SOURCE)).value, std::to_string(c.nReached));
		}
		// The dialog heard keys: lines, pages, Home, End, and the end of each key press.
		for (int nCode : g_scrollCodes)
			EXPECT_TRUE(nCode == TB_LINEUP || nCode == TB_LINEDOWN || nCode == TB_PAGEUP || nCode == TB_PAGEDOWN
				|| nCode == TB_TOP || nCode == TB_BOTTOM || nCode == TB_ENDTRACK) << "scroll code " << nCode;
		EXPECT_TRUE(g_scrollCodes.count(TB_ENDTRACK));
	}

	TEST_F(ModelActions, PressingAButtonClicksItAndStepItStepsTheProgressBar)
	{
		const int nBefore = static_cast<int>(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0));
		ASSERT_TRUE(a11y::DoDefaultAction(Item(IDC_STEPIT)));
		EXPECT_GT(static_cast<int>(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0)), nBefore);
		ASSERT_TRUE(a11y::DoDefaultAction(Item(IDC_FREEZE)));
		EXPECT_EQ(Text(IDC_FREEZE), "Defreeze");
		::KillTimer(Item(IDC_HORZ_SLIDER), IDT_FREEZE_BLINK);
	}

	TEST_F(ModelActions, WhatAWindowCannotDoIsRefusedAndChangesNothing)
	{
		HWND hwndGone = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, m_pDlg->m_hWnd, NULL, NULL, NULL);
		::DestroyWindow(hwndGone);
		::EnableWindow(Item(IDC_PROGRESS_SOURCE), FALSE);
		const struct
		{
			const char* what;
			HWND hwnd;
		} notSliders[] = {
			{ "a button", Item(IDC_STEPIT) },
			{ "a progress bar", Item(IDC_PROGRESS) },
			{ "a disabled slider", Item(IDC_PROGRESS_SOURCE) },
			{ "a window that is gone", hwndGone },
			{ "no window", NULL },
		};
		for (const auto& c : notSliders)
		{
			SCOPED_TRACE(c.what);
			EXPECT_FALSE(a11y::SetValue(c.hwnd, 300));
		}
		EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 0);
		const struct
		{
			const char* what;
			HWND hwnd;
		} noAction[] = {
			{ "a slider", Item(IDC_SLIDER_SOURCE) },
			{ "a static text", Item(IDC_SLIDER_POS) },
			{ "a disabled button", Item(IDC_SLIDER_STOP) },
			{ "a window that is gone", hwndGone },
		};
		for (const auto& c : noAction)
		{
			SCOPED_TRACE(c.what);
			EXPECT_FALSE(a11y::DoDefaultAction(c.hwnd));
		}
		// "Stop" stayed disabled and "Start" enabled: no stop was clicked.
		EXPECT_TRUE(::IsWindowEnabled(Item(IDC_SLIDER_START)));
		EXPECT_FALSE(a11y::Describe(hwndGone).present);
		EXPECT_FALSE(a11y::Describe(NULL, a11y::Part::TitleBar).present);
		// A child has no title bar or system menu of its own.
		EXPECT_FALSE(a11y::Describe(Item(IDC_STEPIT), a11y::Part::TitleBar).present);
		EXPECT_FALSE(a11y::Describe(Item(IDC_STEPIT), a11y::Part::SysMenu).present);
	}
}

int main(int argc, char** argv)
{
	AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
	InitCommonControls();
	::testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
