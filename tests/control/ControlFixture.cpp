/*
 * Supplies the windows the control tests run against: one parent shared by the whole run, and
 * beneath it a new horizontal and vertical trackbar for each test, each subclassed by a TestCtrl.
 * CustomDraw fills in a record and Notify sends it to the parent, whose framework object reflects
 * it to the control named in hwndFrom.
 */
#include "ControlFixture.h"

namespace
{
	const char PARENT_CLASS[] = "VarnelTestParent";

	void RegisterParentClass()
	{
		static bool bRegistered = false;
		if (bRegistered)
			return;
		WNDCLASSA wc = {};
		wc.lpfnWndProc = ::DefWindowProcA;
		wc.hInstance = ::GetModuleHandleA(NULL);
		// A system colour index plus 1 stands for that colour's brush in a window class.
		wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
		wc.lpszClassName = PARENT_CLASS;
		bRegistered = ::RegisterClassA(&wc) != 0;
	}
}

// One parent window for the whole run: on Wine, destroying a shown top-level window waits for
// the X server to report it withdrawn, which would cost every test two seconds.
CWnd& ControlTest::SharedParent()
{
	static CWnd* pParent = nullptr;
	if (pParent == nullptr)
	{
		RegisterParentClass();
		HWND hParent = ::CreateWindowExA(0, PARENT_CLASS, "Varnel control test",
			WS_POPUP | WS_VISIBLE, 20, 20, 420, 400, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
		// Never deleted, since the window lives on between tests. The parent needs a CWnd: its
		// WM_NOTIFY handling does the reflecting, which DefWindowProcA would not do.
		pParent = new CWnd;
		pParent->SubclassWindow(hParent);
	}
	return *pParent;
}

void ControlTest::SetUp()
{
	ASSERT_NE(SharedParent().m_hWnd, (HWND)NULL);
	Bind(m_horz, false, 1002);
	Bind(m_vert, true, 1003);
}

void ControlTest::TearDown()
{
	m_horz.DestroyWindow();
	m_vert.DestroyWindow();
}

void ControlTest::Bind(TestCtrl& ctrl, bool bVertical, int nId)
{
	const DWORD dwStyle = WS_CHILD | WS_VISIBLE | TBS_BOTH | TBS_NOTICKS |
		(bVertical ? TBS_VERT : TBS_HORZ);
	HWND hTrackbar = ::CreateWindowExA(0, TRACKBAR_CLASSA, "", dwStyle,
		bVertical ? 340 : 10, 10, bVertical ? 30 : 300, bVertical ? 300 : 30, SharedParent().m_hWnd,
		reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), ::GetModuleHandleA(NULL), NULL);
	ASSERT_NE(hTrackbar, (HWND)NULL);
	ASSERT_TRUE(ctrl.SubclassWindow(hTrackbar));
	// Both ranges match, so that a position means the same for thumb and fill.
	ctrl.SetRange(0, 1000, FALSE);
	ctrl.SetProgressRange(0, 1000);
}

NMCUSTOMDRAW ControlTest::CustomDraw(const TestCtrl& ctrl, DWORD dwStage, DWORD_PTR dwItem,
	HDC hdc, RECT rc, UINT uState) const
{
	NMCUSTOMDRAW nmcd = {};
	nmcd.hdr.hwndFrom = ctrl.m_hWnd;
	nmcd.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(ctrl.m_hWnd));
	nmcd.hdr.code = NM_CUSTOMDRAW;
	nmcd.dwDrawStage = dwStage;
	nmcd.dwItemSpec = dwItem;
	nmcd.hdc = hdc;
	nmcd.rc = rc;
	nmcd.uItemState = uState;
	return nmcd;
}

LRESULT ControlTest::Notify(NMCUSTOMDRAW& nmcd)
{
	return ::SendMessageA(SharedParent().m_hWnd, WM_NOTIFY, nmcd.hdr.idFrom,
		reinterpret_cast<LPARAM>(&nmcd));
}
