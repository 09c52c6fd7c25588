// Hover and pressed colours of the thumb, freezing, blinking and the presses a frozen control
// swallows.
#include "ControlFixture.h"

#include <string>

namespace
{
	// The hover and resting colours equal the control's defaults, so the expectations hold as long
	// as a test leaves those defaults alone.
	const COLORREF HOT = RGB(255, 102, 0);
	const COLORREF NORMAL = RGB(0, 204, 0);
	const COLORREF GREY = RGB(204, 204, 204);
	const COLORREF BLUE = RGB(102, 102, 204);
	// Has to equal the id the control uses for its timer, because the tests look for that timer
	// with KillTimer.
	const UINT IDT_FREEZE_BLINK = 0xF403;

	class HoverFreezeTest : public ControlTest
	{
	protected:
		// The answer is for the current position, so it must be asked again after a SetPos.
		static CRect ThumbRect(TestCtrl& ctrl)
		{
			CRect rc;
			ctrl.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rc)));
			return rc;
		}

		// The WORD casts keep the low 16 bits of a negative coordinate and stop its sign from
		// spilling into the other half of the LPARAM.
		static void MoveMouse(TestCtrl& ctrl, int x, int y)
		{
			ctrl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
		}

		// Sending the message runs the handler at once, so the blink sequence does not depend on
		// elapsed time.
		static void Tick(TestCtrl& ctrl, UINT nId = IDT_FREEZE_BLINK)
		{
			ctrl.SendMessage(WM_TIMER, nId, 0);
		}
	};
}

// The hover zone is the thumb widened by 2 at the sides and narrowed by 2 at top and bottom,
// on either orientation.
TEST_F(HoverFreezeTest, HoverZoneEdges)
{
	for (TestCtrl* pCtrl : {&m_horz, &m_vert})
	{
		TestCtrl& ctrl = *pCtrl;
		SCOPED_TRACE(ctrl.m_hWnd == m_horz.m_hWnd ? "horizontal" : "vertical");
		ctrl.SetPos(500);
		const CRect rc = ThumbRect(ctrl);
		// With 2 rows cut off at each end, a height of at least 7 leaves three hot rows, so the
		// boundary rows and the centre row are distinct.
		ASSERT_GT(rc.Height(), 6);
		ASSERT_GT(rc.Width(), 0);
		const int cx = (rc.left + rc.right) / 2;
		const int cy = (rc.top + rc.bottom) / 2;
		// The zone is half open, like the rectangle itself. For a thumb from 100 to 110 the hot
		// columns are 98 to 111: right + 1 is inside and right + 2 is outside.
		struct { const char* name; int x, y; bool bHot; } cases[] = {
			{"centre", cx, cy, true},
			{"2 left of the thumb", rc.left - 2, cy, true},
			{"3 left of the thumb", rc.left - 3, cy, false},
			{"1 beyond the right edge", rc.right + 1, cy, true},
			{"2 beyond the right edge", rc.right + 2, cy, false},
			{"top row", cx, rc.top, false},
			{"second row", cx, rc.top + 1, false},
			{"third row", cx, rc.top + 2, true},
			{"3 above the bottom", cx, rc.bottom - 3, true},
			{"2 above the bottom", cx, rc.bottom - 2, false},
			{"far away", cx, rc.bottom + 40, false},
		};
		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			// Neither hot nor normal, so each case proves that the move itself assigned a colour
			// and did not just keep the one from the case before.
			ctrl.m_clrThumb = RGB(1, 2, 3);
			MoveMouse(ctrl, c.x, c.y);
			EXPECT_EQ(ctrl.m_clrThumb, c.bHot ? HOT : NORMAL);
		}
	}
}

TEST_F(HoverFreezeTest, MouseMoveRecoloursAndRepaintsEvenWhenFrozen)
{
	m_horz.SetPos(500);
	const CRect rc = ThumbRect(m_horz);
	m_horz.SetThumbColor(RGB(9, 9, 9));
	// ToggleFreeze answers FALSE when it freezes and TRUE when it unfreezes.
	EXPECT_FALSE(m_horz.ToggleFreeze());
	::UpdateWindow(m_horz.m_hWnd);
	::ValidateRect(m_horz.m_hWnd, NULL);
	MoveMouse(m_horz, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
	EXPECT_EQ(m_horz.m_clrThumb, HOT);
	// The update region was emptied just before the move, so a pending one can only come from the
	// move.
	EXPECT_NE(::GetUpdateRect(m_horz.m_hWnd, NULL, FALSE), FALSE);
	m_horz.ToggleFreeze();
}

TEST_F(HoverFreezeTest, FreezingSavesColoursBlinksAndUnfreezingRestoresThem)
{
	m_horz.SetThumbColor(RGB(10, 20, 30));
	m_horz.SetBackgroundColor(RGB(40, 50, 60));

	EXPECT_FALSE(m_horz.ToggleFreeze());
	EXPECT_TRUE(m_horz.m_bFrozen);
	// Nothing changes until the first tick.
	EXPECT_EQ(m_horz.m_clrThumb, RGB(10, 20, 30));
	EXPECT_EQ(m_horz.m_clrBackground, RGB(40, 50, 60));

	// A tick gives the thumb and the background the same colour, grey first.
	const COLORREF timeline[] = {GREY, BLUE, GREY, BLUE};
	for (COLORREF clr : timeline)
	{
		Tick(m_horz);
		EXPECT_EQ(m_horz.m_clrThumb, clr);
		EXPECT_EQ(m_horz.m_clrBackground, clr);
	}
	// Colours given while frozen are overwritten at the next tick and lost at unfreezing.
	m_horz.SetThumbColor(RGB(7, 7, 7));
	m_horz.SetBackgroundColor(RGB(8, 8, 8));
	m_horz.SetChannelColor(RGB(1, 1, 1));
	Tick(m_horz);
	EXPECT_EQ(m_horz.m_clrThumb, GREY);
	EXPECT_EQ(m_horz.m_clrBackground, GREY);

	EXPECT_TRUE(m_horz.ToggleFreeze());
	EXPECT_FALSE(m_horz.m_bFrozen);
	EXPECT_EQ(m_horz.m_clrThumb, RGB(10, 20, 30));
	EXPECT_EQ(m_horz.m_clrBackground, RGB(40, 50, 60));
	// The channel is neither touched by a tick nor restored at unfreezing, so a colour given while
	// frozen stays.
	EXPECT_EQ(m_horz.m_clrChannel, RGB(1, 1, 1));
	// Unfreezing stopped the blink timer.
	EXPECT_FALSE(::KillTimer(m_horz.m_hWnd, IDT_FREEZE_BLINK));
}

TEST_F(HoverFreezeTest, FreezingArmsTheBlinkTimerOnTheControl)
{
	EXPECT_FALSE(m_horz.ToggleFreeze());
	// KillTimer succeeds only if the timer existed, so it serves as the probe. Asking the other
	// control shows that the timer belongs to one window.
	EXPECT_TRUE(::KillTimer(m_horz.m_hWnd, IDT_FREEZE_BLINK));
	EXPECT_FALSE(::KillTimer(m_vert.m_hWnd, IDT_FREEZE_BLINK));
}

TEST_F(HoverFreezeTest, ToggleTwiceBeforeAnyTickChangesNothing)
{
	EXPECT_FALSE(m_horz.ToggleFreeze());
	EXPECT_TRUE(m_horz.ToggleFreeze());
	EXPECT_EQ(m_horz.m_clrThumb, NORMAL);
	EXPECT_EQ(m_horz.m_clrBackground, RGB(51, 51, 51));
	// Only timer messages move the phase; freezing and unfreezing leave it alone.
	EXPECT_FALSE(m_horz.m_bBlinkOn);
}

// The phase carries over: after an odd number of ticks the next freeze starts with blue.
// Any timer message counts, frozen or not.
TEST_F(HoverFreezeTest, BlinkPhaseCarriesOverAndEveryTimerMessageCounts)
{
	m_horz.ToggleFreeze();
	Tick(m_horz);
	EXPECT_EQ(m_horz.m_clrThumb, GREY);
	m_horz.ToggleFreeze();
	EXPECT_EQ(m_horz.m_clrThumb, NORMAL);

	m_horz.ToggleFreeze();
	Tick(m_horz);
	EXPECT_EQ(m_horz.m_clrThumb, BLUE);
	m_horz.ToggleFreeze();

	// The third message for this control, so grey again and the flag set. Nothing puts the colours
	// back this time, because the control is not frozen.
	Tick(m_horz, 42);
	EXPECT_FALSE(m_horz.m_bFrozen);
	EXPECT_EQ(m_horz.m_clrThumb, GREY);
	EXPECT_EQ(m_horz.m_clrBackground, GREY);
	EXPECT_TRUE(m_horz.m_bBlinkOn);
	// The vertical control has its own phase.
	Tick(m_vert, 7);
	EXPECT_EQ(m_vert.m_clrThumb, GREY);
}

TEST_F(HoverFreezeTest, UnfreezingRestoresTheHotColourOfTheMomentOfFreezing)
{
	m_horz.SetPos(500);
	const CRect rc = ThumbRect(m_horz);
	MoveMouse(m_horz, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
	ASSERT_EQ(m_horz.m_clrThumb, HOT);
	m_horz.ToggleFreeze();
	// 20 to the left is well outside the 2-pixel margin, so the thumb loses its hot colour while
	// frozen. Unfreezing must still bring back the saved one.
	MoveMouse(m_horz, rc.left - 20, (rc.top + rc.bottom) / 2);
	Tick(m_horz);
	m_horz.ToggleFreeze();
	EXPECT_EQ(m_horz.m_clrThumb, HOT);
}

// A press on the channel beside the thumb pages the trackbar, unless the control is frozen.
TEST_F(HoverFreezeTest, FrozenControlSwallowsLeftPresses)
{
	m_horz.SetPageSize(100);
	m_horz.SetPos(500);
	const CRect rc = ThumbRect(m_horz);
	const LPARAM lBeside = MAKELPARAM(static_cast<WORD>(rc.right + 40),
		static_cast<WORD>((rc.top + rc.bottom) / 2));

	m_horz.ToggleFreeze();
	m_horz.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lBeside);
	m_horz.SendMessage(WM_LBUTTONUP, 0, lBeside);
	EXPECT_EQ(m_horz.GetPos(), 500);
	EXPECT_NE(::GetCapture(), m_horz.m_hWnd);

	// The same press again, now unfrozen. It shows that the point does lie where a press pages;
	// without it the frozen half would also pass for a point that missed the channel.
	m_horz.ToggleFreeze();
	m_horz.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lBeside);
	m_horz.SendMessage(WM_LBUTTONUP, 0, lBeside);
	EXPECT_GT(m_horz.GetPos(), 500);
}
