// The two sources driving their targets, and the animations that move the sources.
#include "DialogFixture.h"

#include "resource.h"

#include <climits>

TEST_F(DialogTest, SliderSourceMovesBothShadedControlsAndItsReadout)
{
	// TBM_SETPOS alone tells the dialog nothing; the copy happens when the repaint makes the
	// trackbar send its custom-draw notifications, so Repaint has to follow before anything is
	// checked.
	SetPos(IDC_SLIDER_SOURCE, 300);
	Repaint(IDC_SLIDER_SOURCE);
	EXPECT_EQ(Pos(IDC_HORZ_SLIDER), 300);
	EXPECT_EQ(Pos(IDC_VERT_SLIDER), 300);
	EXPECT_EQ(Text(IDC_SLIDER_POS), "300");
	// The progress side stays as it was.
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 0);
	EXPECT_EQ(Progress(m_pDlg->m_ctlHorzSlider), 0);
}

TEST_F(DialogTest, ProgressSourceSetsTheBarBothFillsAndItsReadout)
{
	SetPos(IDC_PROGRESS_SOURCE, 250);
	Repaint(IDC_PROGRESS_SOURCE);
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 250);
	EXPECT_EQ(Progress(m_pDlg->m_ctlHorzSlider), 250);
	EXPECT_EQ(Progress(m_pDlg->m_ctlVertSlider), 250);
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "250");
	EXPECT_EQ(Pos(IDC_HORZ_SLIDER), 0);
	EXPECT_EQ(Pos(IDC_VERT_SLIDER), 0);
}

// Any notification at all from a source copies its position; one from another window copies
// nothing, and the sender's own answer is left to the base.
TEST_F(DialogTest, AnyNotificationFromASourceCopiesOnlyThatSource)
{
	::SendMessageA(Item(IDC_SLIDER_SOURCE), TBM_SETPOS, FALSE, 640);
	::SendMessageA(Item(IDC_PROGRESS_SOURCE), TBM_SETPOS, FALSE, 120);
	::SendMessageA(Item(IDC_HORZ_SLIDER), TBM_SETPOS, FALSE, 10);

	// The three positions above were set without a redraw, so no notification has gone out and the
	// targets are still stale. This message names a target, not a source, and must copy nothing.
	NMHDR hdr = {Item(IDC_HORZ_SLIDER), IDC_HORZ_SLIDER, NM_RELEASEDCAPTURE};
	m_pDlg->SendMessage(WM_NOTIFY, IDC_HORZ_SLIDER, reinterpret_cast<LPARAM>(&hdr));
	EXPECT_EQ(Pos(IDC_VERT_SLIDER), 0);
	EXPECT_EQ(Text(IDC_SLIDER_POS), "");

	hdr = {Item(IDC_SLIDER_SOURCE), IDC_SLIDER_SOURCE, NM_RELEASEDCAPTURE};
	m_pDlg->SendMessage(WM_NOTIFY, IDC_SLIDER_SOURCE, reinterpret_cast<LPARAM>(&hdr));
	EXPECT_EQ(Pos(IDC_HORZ_SLIDER), 640);
	EXPECT_EQ(Pos(IDC_VERT_SLIDER), 640);
	EXPECT_EQ(Text(IDC_SLIDER_POS), "640");
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "");

	// Even a code the dialog never expects, with a wrong id.
	hdr = {Item(IDC_PROGRESS_SOURCE), 4711, 0x1234};
	// With id and code both meaningless, only hwndFrom can tell the dialog which source is
	// speaking.
	m_pDlg->SendMessage(WM_NOTIFY, 4711, reinterpret_cast<LPARAM>(&hdr));
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "120");
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 120);
	EXPECT_EQ(Pos(IDC_HORZ_SLIDER), 640);
}

// The shaded controls' custom drawing reaches them through the dialog, and the trackbar gets
// their answers back as the result of its notification.
TEST_F(DialogTest, CustomDrawOfTheShadedControlsIsAnsweredByThem)
{
	for (int nId : {IDC_HORZ_SLIDER, IDC_VERT_SLIDER})
	{
		SCOPED_TRACE(nId);
		NMCUSTOMDRAW nmcd = {};
		nmcd.hdr = {Item(nId), static_cast<UINT_PTR>(nId), NM_CUSTOMDRAW};
		nmcd.dwDrawStage = CDDS_PREPAINT;
		// CDRF_DODEFAULT is 0, what a lost answer would look like, so two different nonzero
		// answers show that the control's result made it back.
		EXPECT_EQ(::SendMessageA(m_pDlg->m_hWnd, WM_NOTIFY, nId, reinterpret_cast<LPARAM>(&nmcd)),
			CDRF_NOTIFYITEMDRAW);
		nmcd.dwDrawStage = CDDS_PREERASE;
		EXPECT_EQ(::SendMessageA(m_pDlg->m_hWnd, WM_NOTIFY, nId, reinterpret_cast<LPARAM>(&nmcd)),
			CDRF_SKIPDEFAULT);
	}
	// A source trackbar's notifications get the platform's own answer.
	NMCUSTOMDRAW nmcd = {};
	nmcd.hdr = {Item(IDC_SLIDER_SOURCE), IDC_SLIDER_SOURCE, NM_CUSTOMDRAW};
	nmcd.dwDrawStage = CDDS_PREPAINT;
	EXPECT_EQ(::SendMessageA(m_pDlg->m_hWnd, WM_NOTIFY, IDC_SLIDER_SOURCE, reinterpret_cast<LPARAM>(&nmcd)),
		CDRF_DODEFAULT);
}

// Ticks are sent by hand. The timer that Start sets is real, but WM_TIMER comes only through the
// message queue, which the test does not read, so the count of steps is exact. Each tick adds 5 to
// the counter and writes it to the source; 200 ticks reach 1000, and one more ends the run.
TEST_F(DialogTest, SliderAnimationRunsFromFiveToTheEndAndStopsItself)
{
	SetPos(IDC_SLIDER_SOURCE, 700);
	Click(IDC_SLIDER_START);
	EXPECT_FALSE(Enabled(IDC_SLIDER_START));
	EXPECT_TRUE(Enabled(IDC_SLIDER_STOP));
	// Start resets the counter but leaves the source alone; the first tick then takes it from 700
	// to 5.
	EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), 700);

	Tick(IDT_SLIDER_ANIMATION);
	EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), 5);
	for (int i = 2; i <= 200; ++i)
		Tick(IDT_SLIDER_ANIMATION);
	EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), 1000);
	EXPECT_EQ(m_pDlg->m_nSliderAnimPos, 1000);
	EXPECT_TRUE(Enabled(IDC_SLIDER_STOP));

	// The end is noticed one tick late: tick 201 finds the counter at 1000, sets it to 0 and
	// stops, leaving the source where it is.
	Tick(IDT_SLIDER_ANIMATION);
	EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), 1000);
	EXPECT_EQ(m_pDlg->m_nSliderAnimPos, 0);
	EXPECT_TRUE(Enabled(IDC_SLIDER_START));
	EXPECT_FALSE(Enabled(IDC_SLIDER_STOP));
	// KillTimer fails when there is no such timer, which shows that the animation removed its own.
	EXPECT_FALSE(::KillTimer(m_pDlg->m_hWnd, IDT_SLIDER_ANIMATION));

	Repaint(IDC_SLIDER_SOURCE);
	EXPECT_EQ(Text(IDC_SLIDER_POS), "1000");
	EXPECT_EQ(Pos(IDC_HORZ_SLIDER), 1000);
	EXPECT_EQ(Pos(IDC_VERT_SLIDER), 1000);
	// The progress animation never ran.
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 0);
	EXPECT_TRUE(Enabled(IDC_PROGRESS_START));
}

TEST_F(DialogTest, StopMidRunLeavesTheSourceAndTheNextRunStartsAtFive)
{
	Click(IDC_PROGRESS_START);
	for (int i = 0; i < 50; ++i)
		Tick(IDT_PROGRESS_ANIMATION);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 250);
	// A position given meanwhile lasts only until the next tick.
	SetPos(IDC_PROGRESS_SOURCE, 900);
	// The counter, at 250, is what advances, not the source's 900, so this tick writes 255 rather
	// than 905.
	Tick(IDT_PROGRESS_ANIMATION);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 255);

	Click(IDC_PROGRESS_STOP);
	EXPECT_TRUE(Enabled(IDC_PROGRESS_START));
	EXPECT_FALSE(Enabled(IDC_PROGRESS_STOP));
	EXPECT_EQ(m_pDlg->m_nProgressAnimPos, 0);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 255);
	EXPECT_FALSE(::KillTimer(m_pDlg->m_hWnd, IDT_PROGRESS_ANIMATION));

	Click(IDC_PROGRESS_START);
	// Stop set the counter to 0, so two ticks give 10, not 265.
	Tick(IDT_PROGRESS_ANIMATION);
	Tick(IDT_PROGRESS_ANIMATION);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 10);
	// A Start that arrives while running (its button is disabled, the command is not) begins
	// the run again.
	Click(IDC_PROGRESS_START);
	Tick(IDT_PROGRESS_ANIMATION);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 5);
	Repaint(IDC_PROGRESS_SOURCE);
	EXPECT_EQ(::SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 5);
	EXPECT_EQ(Text(IDC_PROGRESS_POS), "5");
}

TEST_F(DialogTest, BothAnimationsRunSideBySide)
{
	Click(IDC_SLIDER_START);
	Click(IDC_PROGRESS_START);
	for (int i = 0; i < 10; ++i)
	{
		Tick(IDT_SLIDER_ANIMATION);
		Tick(IDT_PROGRESS_ANIMATION);
		Tick(IDT_PROGRESS_ANIMATION);
	}
	// A timer of nobody's moves nothing.
	Tick(0xF404);
	EXPECT_EQ(Pos(IDC_SLIDER_SOURCE), 50);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 100);

	Click(IDC_SLIDER_STOP);
	EXPECT_TRUE(Enabled(IDC_SLIDER_START));
	EXPECT_FALSE(Enabled(IDC_PROGRESS_START));
	EXPECT_TRUE(Enabled(IDC_PROGRESS_STOP));
	Tick(IDT_PROGRESS_ANIMATION);
	EXPECT_EQ(Pos(IDC_PROGRESS_SOURCE), 105);
	EXPECT_EQ(m_pDlg->m_nProgressAnimPos, 105);
	EXPECT_EQ(m_pDlg->m_nSliderAnimPos, 0);
	EXPECT_FALSE(::KillTimer(m_pDlg->m_hWnd, IDT_SLIDER_ANIMATION));
	// This one succeeds because the progress timer is still running, and removes it as it does, so
	// it comes last.
	EXPECT_TRUE(::KillTimer(m_pDlg->m_hWnd, IDT_PROGRESS_ANIMATION));
}

namespace
{
	struct IntervalCase
	{
		const char* text;
		int nValue;
	};

	// Leading blanks and a sign are accepted, reading stops at the first other character, and no
	// digits give 0. Values outside int are held at its ends: 99999999999 becomes 2147483647.
	const IntervalCase INTERVAL_CASES[] = {
		{"123", 123}, {"", 0}, {"12abc", 12}, {"abc", 0}, {"0040", 40},
		{"2147483647", INT_MAX}, {"99999999999", INT_MAX},
		{"-2147483648", INT_MIN}, {"-99999999999", INT_MIN}, {"  -7", -7},
	};
}

TEST_F(DialogTest, IntervalEditsStoreTheirNumberAtEveryChange)
{
	struct { int nId; int TestDlg::*pnMember; } edits[] = {
		{IDC_SLIDER_INTERVAL, &TestDlg::m_nSliderInterval},
		{IDC_PROGRESS_INTERVAL, &TestDlg::m_nProgressInterval},
	};
	for (const auto& e : edits)
	{
		for (const IntervalCase& c : INTERVAL_CASES)
		{
			SCOPED_TRACE(std::to_string(e.nId) + " \"" + c.text + "\"");
			::SetWindowTextA(Item(e.nId), c.text);
			// Setting the text makes the edit send EN_CHANGE at once, so the field is already up
			// to date. ES_NUMBER filters only typed characters, which is why "abc" gets in.
			EXPECT_EQ((*m_pDlg).*e.pnMember, c.nValue);
		}
	}
	// -7 is from the table's last row; a row added after it changes this number.
	EXPECT_EQ(m_pDlg->m_nSliderInterval, -7);
}

// Typing goes through the edit's own checks: only digits get in.
TEST_F(DialogTest, TypingAnIntervalStoresItDigitByDigit)
{
	HWND hEdit = Item(IDC_SLIDER_INTERVAL);
	::SetWindowTextA(hEdit, "");
	for (char ch : {'1', '2', 'x', '3'})
		::SendMessageA(hEdit, WM_CHAR, static_cast<WPARAM>(ch), 1);
	EXPECT_EQ(Text(IDC_SLIDER_INTERVAL), "123");
	EXPECT_EQ(m_pDlg->m_nSliderInterval, 123);
	EXPECT_EQ(m_pDlg->m_nProgressInterval, 20);
}

TEST(IntervalText, ReadsLeadingDigitsHeldToTheIntRange)
{
	for (const IntervalCase& c : INTERVAL_CASES)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(TestDlg::IntervalFromText(c.text), c.nValue);
	}
	EXPECT_EQ(TestDlg::IntervalFromText("+15ms"), 15);
	EXPECT_EQ(TestDlg::IntervalFromText("-"), 0);
	// Thirty digits exceed even 64 bits, so a wider accumulator alone would not be enough to hold
	// the value to INT_MAX.
	EXPECT_EQ(TestDlg::IntervalFromText("123456789012345678901234567890"), INT_MAX);
}
