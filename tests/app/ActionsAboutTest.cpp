// The action buttons, the random colours, the About box from the system menu and the icon.
#include "DialogFixture.h"

#include "AboutDlg.h"
#include "TestMain.h"
#include "resource.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

TEST_F(DialogTest, BordersToggleBothControlsAndNameTheNextClick)
{
	const char* captions[] = {"Borders", "No Borders", "Borders"};
	BOOL bBorders = TRUE;
	for (const char* caption : captions)
	{
		Click(IDC_BORDERS);
		bBorders = !bBorders;
		EXPECT_EQ(Text(IDC_BORDERS), caption);
		EXPECT_EQ(m_pDlg->m_ctlHorzSlider.GetBorders() != FALSE, bBorders != FALSE);
		EXPECT_EQ(m_pDlg->m_ctlVertSlider.GetBorders() != FALSE, bBorders != FALSE);
	}
}

TEST_F(DialogTest, FreezeTogglesOnlyTheHorizontalControl)
{
	Click(IDC_FREEZE);
	EXPECT_EQ(Text(IDC_FREEZE), "Defreeze");
	// The blink timer runs on the horizontal control's window only.
	EXPECT_TRUE(::KillTimer(Item(IDC_HORZ_SLIDER), IDT_FREEZE_BLINK));
	EXPECT_FALSE(::KillTimer(Item(IDC_VERT_SLIDER), IDT_FREEZE_BLINK));

	Click(IDC_FREEZE);
	EXPECT_EQ(Text(IDC_FREEZE), "Freeze");
	Click(IDC_FREEZE);
	EXPECT_EQ(Text(IDC_FREEZE), "Defreeze");
	// The control's own answer agrees: it was frozen, and unfreezing gives the defaults back.
	EXPECT_TRUE(m_pDlg->m_ctlHorzSlider.ToggleFreeze());
	EXPECT_EQ(m_pDlg->m_ctlHorzSlider.SetThumbColor(0), RGB(0, 204, 0));
}

TEST_F(DialogTest, StepItMovesTheBarAndBothFillsButNotTheSource)
{
	SetPos(IDC_PROGRESS_SOURCE, 300);
	Repaint(IDC_PROGRESS_SOURCE);
	ASSERT_EQ(Text(IDC_PROGRESS_POS), "300");

	Click(IDC_STEPIT);
	Click(IDC_STEPIT);
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 320);
	EXPECT_EQ(Progress(m_pDlg->m_ctlHorzSlider), 320);
	EXPECT_EQ(Progress(m_pDlg->m_ctlVertSlider), 320);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 300);
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "300");

	// The source's next notification puts everything back to its position.
	Repaint(IDC_PROGRESS_SOURCE);
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 300);
	EXPECT_EQ(Progress(m_pDlg->m_ctlHorzSlider), 300);
}

namespace
{
	// A component as the program defines it: the low byte of -255 ln(r / 32767), truncated.
	int ExpectedComponent(int r)
	{
		if (r == 0)
			return 0;
		const double dValue = -(std::log(r * (1.0 / 32767)) * 255.0);
		return static_cast<int>(dValue) & 0xFF;
	}

	COLORREF ExpectedColour()
	{
		const int nBlue = ExpectedComponent(rand());
		const int nGreen = ExpectedComponent(rand());
		const int nRed = ExpectedComponent(rand());
		return RGB(nRed, nGreen, nBlue);
	}

	COLORREF Background(CVarnelCtrl& ctrl)
	{
		const COLORREF clr = ctrl.SetBackgroundColor(0);
		ctrl.SetBackgroundColor(clr);
		return clr;
	}

	COLORREF Thumb(CVarnelCtrl& ctrl)
	{
		const COLORREF clr = ctrl.SetThumbColor(0);
		ctrl.SetThumbColor(clr);
		return clr;
	}

	COLORREF Channel(CVarnelCtrl& ctrl)
	{
		const COLORREF clr = ctrl.SetChannelColor(0);
		ctrl.SetChannelColor(clr);
		return clr;
	}
}

TEST(RandomComponent, FollowsTheLogarithmAndWrapsToOneByte)
{
	struct { int r; int nComponent; } cases[] = {
		{32767, 0}, {16384, 176}, {12055, 254}, {12008, 255}, {1000, 121}, {1, 91}, {0, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.r);
		EXPECT_EQ(TestDlg::ComponentByte(TestDlg::ComponentValue(c.r, 255.0)), c.nComponent);
	}
	EXPECT_TRUE(std::isinf(TestDlg::ComponentValue(0, 255.0)));
}

TEST(RandomComponent, DrawsOneNumberFromTheGenerator)
{
	TestDlg dlg;
	srand(1);
	const int r = rand();
	const int rNext = rand();
	srand(1);
	EXPECT_DOUBLE_EQ(dlg.RandomColorComponent(255.0), TestDlg::ComponentValue(r, 255.0));
	EXPECT_EQ(rand(), rNext);
}

// Before the About box has been opened, the generator runs as if seeded with 1, so the first
// colours are the same in every run.
TEST(RandomComponent, UnseededGeneratorRunsAsIfSeededWithOne)
{
	const std::vector<int>& unseeded = UnseededDraws();
	ASSERT_EQ(unseeded.size(), 12u);
	srand(1);
	for (int r : unseeded)
	{
		EXPECT_GE(r, 0);
		EXPECT_LE(r, 32767);
		EXPECT_EQ(r, rand());
	}
}

TEST_F(DialogTest, RandomColorsUsesTwelveDrawsBlueGreenRed)
{
	srand(1);
	const COLORREF clrHorzBackground = ExpectedColour();
	const COLORREF clrHorzThumb = ExpectedColour();
	const COLORREF clrHorzChannel = ExpectedColour();
	const COLORREF clrVertBackground = ExpectedColour();
	const int nNext = rand();

	srand(1);
	Click(IDC_RANDOM_COLORS);
	EXPECT_EQ(rand(), nNext);
	EXPECT_EQ(Background(m_pDlg->m_ctlHorzSlider), clrHorzBackground);
	EXPECT_EQ(Thumb(m_pDlg->m_ctlHorzSlider), clrHorzThumb);
	EXPECT_EQ(Channel(m_pDlg->m_ctlHorzSlider), clrHorzChannel);
	EXPECT_EQ(Background(m_pDlg->m_ctlVertSlider), clrVertBackground);
	// The vertical control keeps its thumb and channel colours.
	EXPECT_EQ(Thumb(m_pDlg->m_ctlVertSlider), RGB(0, 204, 0));
	EXPECT_EQ(Channel(m_pDlg->m_ctlVertSlider), RGB(102, 102, 204));
}

// Opening the About box seeds the generator from the clock.
TEST(AboutBox, ConstructingItSeedsFromTheTime)
{
	const time_t tBefore = time(NULL);
	{
		CAboutDlg dlg;
	}
	const int r = rand();
	const time_t tAfter = time(NULL);
	srand(static_cast<unsigned int>(tBefore));
	const int rBefore = rand();
	srand(static_cast<unsigned int>(tAfter));
	const int rAfter = rand();
	EXPECT_TRUE(r == rBefore || r == rAfter);
}

namespace
{
	// Closes the About box from inside its modal loop, noting what it saw.
	struct AboutProbe
	{
		static inline HWND hMain = NULL;
		static inline int nSeen = 0;
		static inline bool bOwnedByMain = false;
		static inline bool bMainDisabled = false;

		static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD)
		{
			HWND hAbout = ::FindWindowA(NULL, "About Varnel");
			if (hAbout == NULL || !::IsWindowVisible(hAbout))
				return;
			++nSeen;
			bOwnedByMain = ::GetWindow(hAbout, GW_OWNER) == hMain;
			bMainDisabled = !::IsWindowEnabled(hMain);
			::PostMessageA(hAbout, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
				reinterpret_cast<LPARAM>(::GetDlgItem(hAbout, IDOK)));
		}
	};
}

// Only bits 4 to 15 of a system command are compared, so 0x10 to 0x1F all open the About box.
TEST_F(DialogTest, SystemCommandsFromSixteenToThirtyOneOpenTheAboutBox)
{
	CWinApp* pApp = AfxGetApp();
	pApp->m_pMainWnd = m_pDlg.get();
	AboutProbe::hMain = m_pDlg->m_hWnd;
	const UINT_PTR nProbe = ::SetTimer(m_pDlg->m_hWnd, 0x5AB0, 20, AboutProbe::Close);
	ASSERT_NE(nProbe, 0u);

	struct { UINT nCommand; bool bAbout; } cases[] = {
		{0x0010, true}, {0x001F, true}, {0x0020, false}, {0x0000, false},
		{0x1010, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.nCommand);
		AboutProbe::nSeen = 0;
		AboutProbe::bOwnedByMain = false;
		AboutProbe::bMainDisabled = false;
		m_pDlg->SendMessage(WM_SYSCOMMAND, c.nCommand, 0);
		EXPECT_EQ(AboutProbe::nSeen > 0, c.bAbout);
		if (c.bAbout)
		{
			EXPECT_TRUE(AboutProbe::bOwnedByMain);
			EXPECT_TRUE(AboutProbe::bMainDisabled);
		}
		EXPECT_EQ(::FindWindowA(NULL, "About Varnel"), (HWND)NULL);
		EXPECT_TRUE(::IsWindowEnabled(m_pDlg->m_hWnd));
		EXPECT_TRUE(::IsWindow(m_pDlg->m_hWnd));
	}
	::KillTimer(m_pDlg->m_hWnd, nProbe);
	pApp->m_pMainWnd = NULL;
}

// The icon of the minimised window is centred with the extra pixel rounding up and the halves
// truncated toward zero.
TEST(IconCentring, OffsetsRoundTowardZero)
{
	struct { int nClient, nIcon, nOffset; } cases[] = {
		{33, 32, 1}, {32, 32, 0}, {31, 32, 0}, {30, 32, 0}, {29, 32, -1}, {100, 32, 34},
		{0, 32, -15}, {16, 32, -7},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.nClient) + " for " + std::to_string(c.nIcon));
		EXPECT_EQ(TestDlg::CenteredIconOffset(c.nClient, c.nIcon), c.nOffset);
	}
}
