#include "DialogFixture.h"

#include "resource.h"

#include <vector>

void DialogTest::SetUp()
{
	m_pDlg = std::make_unique<TestDlg>();
	ASSERT_TRUE(m_pDlg->Create(CVarnelDlg::IDD));
	ASSERT_NE(m_pDlg->m_hWnd, (HWND)NULL);
}

// Each test's dialog stays until the process ends instead of being destroyed: on Wine,
// destroying a shown top-level window with a caption waits up to two seconds for the X server
// to report it withdrawn, which would dominate the run. Parked dialogs run no timers of ours
// and only ever see messages that a later test's modal loop dispatches to them.
void DialogTest::TearDown()
{
	static std::vector<std::unique_ptr<TestDlg>>* pParked = new std::vector<std::unique_ptr<TestDlg>>;
	if (m_pDlg && m_pDlg->m_hWnd != NULL)
	{
		::KillTimer(m_pDlg->m_hWnd, IDT_SLIDER_ANIMATION);
		::KillTimer(m_pDlg->m_hWnd, IDT_PROGRESS_ANIMATION);
		::KillTimer(::GetDlgItem(m_pDlg->m_hWnd, IDC_HORZ_SLIDER), IDT_FREEZE_BLINK);
		::EnableWindow(m_pDlg->m_hWnd, FALSE);
		pParked->push_back(std::move(m_pDlg));
	}
	m_pDlg.reset();
}

std::string DialogTest::Text(int nId) const
{
	char sz[256] = "";
	::GetWindowTextA(Item(nId), sz, sizeof sz);
	return sz;
}

void DialogTest::Click(int nId)
{
	m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nId)));
}

int DialogTest::Pos(int nId) const
{
	return static_cast<int>(::SendMessageA(Item(nId), TBM_GETPOS, 0, 0));
}

void DialogTest::SetPos(int nId, int nPos)
{
	::SendMessageA(Item(nId), TBM_SETPOS, TRUE, nPos);
}

void DialogTest::Repaint(int nId)
{
	::RedrawWindow(Item(nId), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

int DialogTest::Progress(CVarnelCtrl& ctrl)
{
	const int nProgress = ctrl.SetProgressPos(0);
	ctrl.SetProgressPos(nProgress);
	return nProgress;
}
