/*
 * Gives each test its own modeless dialog, destroying the window before the object, and turns
 * control ids into direct window messages.
 */
#include "DialogFixture.h"

#include "resource.h"


void DialogTest::SetUp()
{
	m_pDlg = std::make_unique<TestDlg>();
	ASSERT_TRUE(m_pDlg->Create(CVarnelDlg::IDD));
	ASSERT_NE(m_pDlg->m_hWnd, (HWND)NULL);
}

void DialogTest::TearDown()
{
	// TearDown also runs when SetUp failed, so the object or its window may be missing.
	if (m_pDlg && m_pDlg->m_hWnd != NULL)
		m_pDlg->DestroyWindow();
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
	// Writing 0 returns the position held until then, which is put back.
	const int nProgress = ctrl.SetProgressPos(0);
	ctrl.SetProgressPos(nProgress);
	return nProgress;
}
