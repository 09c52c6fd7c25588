// The dialog as its template lays it out and as its initialisation leaves it.
#include "DialogFixture.h"

#include "resource.h"

#include <cctype>
#include <cstring>

namespace
{
	// Compares window class names without regard to case, as the platform does when it looks a
	// class up, so a control's reported spelling need not match the table's.
	bool SameClass(const char* a, const char* b)
	{
		for (; *a && *b; ++a, ++b)
			if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
				return false;
		// Both must end together: "Edit" against "Edits" stops with a terminator facing an s and
		// is unequal.
		return *a == *b;
	}

	// One expected child window. The position and size are in dialog units, relative to the
	// dialog's client area, as in a template; the test converts them to pixels with the dialog's
	// own font.
	struct ControlRow
	{
		int nId;
		const char* cls;
		const char* text;   // nullptr: not compared (set at run time)
		int x, y, cx, cy;
		DWORD dwStyle;      // besides WS_CHILD | WS_VISIBLE
	};

	// TBS_HORZ, like SS_LEFT, BS_PUSHBUTTON and ES_LEFT below, has the value 0 and adds no bit; it
	// is checked by the absence of the other bits under the mask.
	const DWORD TRACK = TBS_HORZ | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP;
	const DWORD LABEL = SS_LEFT | WS_GROUP;
	const DWORD PUSH = BS_PUSHBUTTON | WS_TABSTOP;
	const DWORD EDIT = ES_LEFT | ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;

	// In creation order, which is also the z-order and the tab order.
	const ControlRow CONTROLS[] = {
		{IDOK, "Button", "OK", 263, 239, 50, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
		{IDC_STATIC, "Button", "Controls", 7, 7, 306, 56, BS_GROUPBOX},
		{IDC_SLIDER_SOURCE, "msctls_trackbar32", "", 60, 21, 246, 15, TRACK},
		{IDC_PROGRESS_SOURCE, "msctls_trackbar32", "", 60, 42, 246, 15, TRACK},
		{IDC_STATIC, "Static", "Slider bar", 17, 24, 17, 8, LABEL},
		{IDC_STATIC, "Static", "Progress bar", 12, 45, 42, 8, LABEL},
		{IDC_HORZ_SLIDER, "msctls_trackbar32", "", 65, 134, 246, 17, TRACK},
		{IDC_STATIC, "Button", "Debug screen", 60, 63, 253, 49, BS_GROUPBOX},
		{IDC_STATIC, "Button", "Horizantal Slider", 60, 113, 253, 49, BS_GROUPBOX},
		{IDC_STATIC, "Button", "Vertical", 8, 63, 51, 190, BS_GROUPBOX},
		{IDC_VERT_SLIDER, "msctls_trackbar32", "", 17, 72, 17, 173, TBS_VERT | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP},
		{IDC_STATIC, "Static", "Slider Control Bar Pos", 67, 76, 70, 8, LABEL},
		{IDC_SLIDER_POS, "Static", nullptr, 141, 76, 18, 8, LABEL},
		{IDC_STATIC, "Static", "Progress Bar Position", 167, 77, 68, 8, LABEL},
		{IDC_PROGRESS_POS, "Static", nullptr, 240, 77, 18, 8, LABEL},
		{IDC_STATIC, "Button", "Animation", 60, 192, 253, 46, BS_GROUPBOX},
		{IDC_SLIDER_START, "Button", "Start", 104, 201, 50, 14, PUSH},
		{IDC_SLIDER_STOP, "Button", "Stop", 158, 201, 50, 14, PUSH},
		{IDC_STATIC, "Button", "Timer Values", 211, 197, 95, 40, BS_GROUPBOX},
		{IDC_SLIDER_INTERVAL, "Edit", "40", 216, 216, 40, 14, EDIT},
		{IDC_PROGRESS, "msctls_progress32", "", 65, 92, 238, 13, PBS_SMOOTH | WS_BORDER},
		{IDC_PROGRESS_START, "Button", "Start", 104, 219, 50, 14, PUSH},
		{IDC_PROGRESS_STOP, "Button", "Stop", 158, 219, 50, 14, PUSH},
		{IDC_PROGRESS_INTERVAL, "Edit", "20", 262, 216, 40, 14, EDIT},
		{IDC_STATIC, "Static", "Slider", 227, 206, 18, 8, LABEL},
		{IDC_STATIC, "Static", "Progress", 269, 206, 29, 8, LABEL},
		{IDC_STATIC, "Static", "Slider", 71, 203, 18, 8, LABEL},
		{IDC_STATIC, "Static", "Progress", 68, 220, 29, 8, LABEL},
		{IDC_STATIC, "Button", "Actions", 60, 163, 253, 31, BS_GROUPBOX},
		{IDC_BORDERS, "Button", "No Borders", 68, 173, 47, 14, PUSH},
		{IDC_FREEZE, "Button", "Freeze", 122, 173, 50, 14, PUSH},
		{IDC_STEPIT, "Button", "Step It!", 180, 173, 50, 14, PUSH},
		{IDC_RANDOM_COLORS, "Button", "Random Colors", 237, 173, 56, 14, PUSH},
	};
}

// Walks the children and the table in lockstep. GW_CHILD starts at the top of the z-order, where
// the first control created sits, and each GW_HWNDNEXT goes one down, so a missing or added
// control shows up as a mismatch from its row on.
TEST_F(DialogTest, TemplateCreatesEveryControlInOrderWhereItBelongs)
{
	HWND hDlg = m_pDlg->m_hWnd;
	HWND hChild = ::GetWindow(hDlg, GW_CHILD);
	for (const ControlRow& row : CONTROLS)
	{
		SCOPED_TRACE(std::string(row.cls) + " " + std::to_string(row.nId) + " " +
			(row.text ? row.text : ""));
		// With fewer children than rows the walk ends early; stop here, since the calls below need
		// a window.
		ASSERT_NE(hChild, (HWND)NULL);
		// An id of -1, the usual value of IDC_STATIC, may come back as 65535; both become 0xFFFF
		// under the mask.
		EXPECT_EQ(::GetDlgCtrlID(hChild) & 0xFFFF, row.nId & 0xFFFF);

		char szClass[64] = "";
		::GetClassNameA(hChild, szClass, sizeof szClass);
		EXPECT_TRUE(SameClass(szClass, row.cls)) << szClass;
		if (row.text != nullptr)
		{
			char szText[64] = "";
			::GetWindowTextA(hChild, szText, sizeof szText);
			EXPECT_STREQ(szText, row.text);
		}

		// Position and size are each converted from dialog units on their own.
		RECT rcPos = {row.x, row.y, row.x, row.y};
		RECT rcSize = {0, 0, row.cx, row.cy};
		::MapDialogRect(hDlg, &rcPos);
		::MapDialogRect(hDlg, &rcSize);
		// Rounding makes the difference: with a horizontal base unit of 6, x = 1 and cx = 1 each
		// give 1.5 pixels, rounded to 2, so the right edge is 4, whereas converting the sum 2 in
		// one go gives 3.
		const RECT rcExpected = {rcPos.left, rcPos.top, rcPos.left + rcSize.right,
			rcPos.top + rcSize.bottom};
		RECT rc;
		::GetWindowRect(hChild, &rc);
		::MapWindowPoints(NULL, hDlg, reinterpret_cast<POINT*>(&rc), 2);
		EXPECT_EQ(rc.left, rcExpected.left);
		EXPECT_EQ(rc.top, rcExpected.top);
		EXPECT_EQ(rc.right, rcExpected.right);
		EXPECT_EQ(rc.bottom, rcExpected.bottom);

		const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hChild, GWL_STYLE));
		const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongA(hChild, GWL_EXSTYLE));
		EXPECT_EQ(dwStyle & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
		EXPECT_EQ(dwStyle & WS_TABSTOP, row.dwStyle & WS_TABSTOP);
		EXPECT_EQ(dwStyle & WS_GROUP, row.dwStyle & WS_GROUP);
		// The platform may turn a plain border into an edge of its own; a themed progress bar
		// draws its frame itself and drops the style.
		if ((row.dwStyle & WS_BORDER) && std::strcmp(row.cls, "msctls_progress32") != 0)
		{
			EXPECT_TRUE((dwStyle & WS_BORDER) || (dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)));
		}
		// The low four bits of a button and the low five of a static hold a type number, not
		// separate flags, so they are compared as a whole. The other classes have their whole low
		// word compared, which holds the styles particular to a class.
		if (std::strcmp(row.cls, "Button") == 0)
			EXPECT_EQ(dwStyle & 0x0F, row.dwStyle & 0x0F);
		else if (std::strcmp(row.cls, "Static") == 0)
			EXPECT_EQ(dwStyle & 0x1F, row.dwStyle & 0x1F);
		else
			EXPECT_EQ(dwStyle & 0xFFFF, row.dwStyle & 0xFFFF);

		hChild = ::GetWindow(hChild, GW_HWNDNEXT);
	}
	// The children must run out with the table; one left over is a control that no row describes.
	EXPECT_EQ(hChild, (HWND)NULL);
}

TEST_F(DialogTest, DialogWindowAndIcons)
{
	HWND hDlg = m_pDlg->m_hWnd;
	char szCaption[64] = "";
	::GetWindowTextA(hDlg, szCaption, sizeof szCaption);
	EXPECT_STREQ(szCaption, "Varnel Demonstration");

	const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hDlg, GWL_STYLE));
	// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked style is compared with the
	// full set rather than with zero.
	const DWORD dwWanted = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
	EXPECT_EQ(dwStyle & dwWanted, dwWanted);
	EXPECT_EQ(dwStyle & WS_MAXIMIZEBOX, 0u);
	EXPECT_NE(::GetWindowLongA(hDlg, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

	// A template's size is that of the client area, without frame and caption.
	RECT rcExpected = {0, 0, 320, 260};
	::MapDialogRect(hDlg, &rcExpected);
	RECT rcClient;
	::GetClientRect(hDlg, &rcClient);
	EXPECT_EQ(rcClient.right, rcExpected.right);
	EXPECT_EQ(rcClient.bottom, rcExpected.bottom);

	ASSERT_NE(m_pDlg->m_hIcon, (HICON)NULL);
	EXPECT_EQ(reinterpret_cast<HICON>(m_pDlg->SendMessage(WM_GETICON, ICON_BIG, 0)), m_pDlg->m_hIcon);
	EXPECT_EQ(reinterpret_cast<HICON>(m_pDlg->SendMessage(WM_GETICON, ICON_SMALL, 0)), m_pDlg->m_hIcon);
	EXPECT_EQ(reinterpret_cast<HICON>(m_pDlg->SendMessage(WM_QUERYDRAGICON, 0, 0)), m_pDlg->m_hIcon);
}

TEST_F(DialogTest, ControlsStartAsInitialised)
{
	// A page size of -1 means that it is not checked.
	struct { int nId; int nPageSize; } trackbars[] = {
		{IDC_SLIDER_SOURCE, 10}, {IDC_PROGRESS_SOURCE, 10}, {IDC_HORZ_SLIDER, -1}, {IDC_VERT_SLIDER, -1},
	};
	for (const auto& t : trackbars)
	{
		SCOPED_TRACE(t.nId);
		EXPECT_EQ(::SendMessageA(Item(t.nId), TBM_GETRANGEMIN, 0, 0), 0);
		EXPECT_EQ(::SendMessageA(Item(t.nId), TBM_GETRANGEMAX, 0, 0), 1000);
		EXPECT_EQ(Pos(t.nId), 0);
		if (t.nPageSize > 0)
		{
			EXPECT_EQ(::SendMessageA(Item(t.nId), TBM_GETPAGESIZE, 0, 0), t.nPageSize);
		}
	}

	// Starts out of range so that a message that fills in nothing fails the checks.
	PBRANGE range = {-1, -1};
	::SendMessageA(Item(IDC_PROGRESS), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
	EXPECT_EQ(range.iLow, 0);
	EXPECT_EQ(range.iHigh, 1000);
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 0);

	EXPECT_EQ(Text(IDC_SLIDER_INTERVAL), "40");
	EXPECT_EQ(Text(IDC_PROGRESS_INTERVAL), "20");
	EXPECT_EQ(m_pDlg->m_nSliderInterval, 40);
	EXPECT_EQ(m_pDlg->m_nProgressInterval, 20);
	EXPECT_EQ(m_pDlg->m_nSliderAnimPos, 0);
	EXPECT_EQ(m_pDlg->m_nProgressAnimPos, 0);

	EXPECT_TRUE(Enabled(IDC_SLIDER_START));
	EXPECT_TRUE(Enabled(IDC_PROGRESS_START));
	EXPECT_FALSE(Enabled(IDC_SLIDER_STOP));
	EXPECT_FALSE(Enabled(IDC_PROGRESS_STOP));
	for (int nId : {IDC_BORDERS, IDC_FREEZE, IDC_STEPIT, IDC_RANDOM_COLORS})
		EXPECT_TRUE(Enabled(nId)) << nId;

	// OK comes first in the tab order and would get the focus by default, so this shows that
	// initialisation placed it on the slider source itself.
	EXPECT_EQ(::GetFocus(), Item(IDC_SLIDER_SOURCE));

	// Every member is bound to its own control.
	EXPECT_EQ(m_pDlg->m_ctlSliderSource.m_hWnd, Item(IDC_SLIDER_SOURCE));
	EXPECT_EQ(m_pDlg->m_ctlProgressSource.m_hWnd, Item(IDC_PROGRESS_SOURCE));
	EXPECT_EQ(m_pDlg->m_ctlHorzSlider.m_hWnd, Item(IDC_HORZ_SLIDER));
	EXPECT_EQ(m_pDlg->m_ctlVertSlider.m_hWnd, Item(IDC_VERT_SLIDER));
	// FromHandlePermanent finds only objects attached for good, never a temporary wrapper, so the
	// slider's messages do go through this member.
	EXPECT_EQ(CWnd::FromHandlePermanent(Item(IDC_HORZ_SLIDER)), &m_pDlg->m_ctlHorzSlider);
}

TEST_F(DialogTest, SystemMenuEndsWithSeparatorAndAbout)
{
	// FALSE gets the window's own copy of the menu with its additions; TRUE would reset it to the
	// default.
	HMENU hMenu = ::GetSystemMenu(m_pDlg->m_hWnd, FALSE);
	ASSERT_NE(hMenu, (HMENU)NULL);
	const int nCount = ::GetMenuItemCount(hMenu);
	ASSERT_GE(nCount, 2);
	char szItem[64] = "";
	::GetMenuStringA(hMenu, static_cast<UINT>(nCount - 1), szItem, sizeof szItem, MF_BYPOSITION);
	EXPECT_STREQ(szItem, "&About Varnel...");
	EXPECT_EQ(::GetMenuItemID(hMenu, nCount - 1), static_cast<UINT>(IDM_ABOUTBOX));
	EXPECT_NE(::GetMenuState(hMenu, static_cast<UINT>(nCount - 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);
}

// Both sources notify as they paint, so the readouts show 0 once the dialog is on screen.
TEST_F(DialogTest, ReadoutsShowTheSourcesOnceTheyPaint)
{
	::RedrawWindow(m_pDlg->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
	EXPECT_EQ(Text(IDC_SLIDER_POS), "0");
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "0");
}
