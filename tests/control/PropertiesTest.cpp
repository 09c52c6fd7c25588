// The control's record and initial state, its property operations, their answers and the
// repaints they ask for.
#include "ControlFixture.h"

#include <climits>
#include <functional>
#include <string>

namespace
{
	// Checks the control's runtime class data and constructed defaults, then how its setters,
	// progress range and StepIt change its fields and invalidate its window. A repaint request is
	// isolated by calling Settle to clear the update region, doing one operation and then asking
	// RepaintPending. The control's progress values are separate from the trackbar's own position
	// and range, so several tests also confirm that the latter stay as they were.
	class PropertiesTest : public ControlTest
	{
	protected:
		// Paints whatever is pending and forgets it, so that the next request can be seen alone.
		void Settle(TestCtrl& ctrl)
		{
			::UpdateWindow(SharedParent().m_hWnd);
			::UpdateWindow(ctrl.m_hWnd);
			::ValidateRect(ctrl.m_hWnd, NULL);
		}

		bool RepaintPending(const TestCtrl& ctrl) const
		{
			// Without a rectangle and without erasing, this only asks: the update region stays
			// pending, so asking twice gives the same answer.
			return ::GetUpdateRect(ctrl.m_hWnd, NULL, FALSE) != FALSE;
		}
	};
}

TEST(ControlClass, RuntimeRecord)
{
	const CRuntimeClass* pClass = RUNTIME_CLASS(CVarnelCtrl);
	EXPECT_STREQ(pClass->m_lpszClassName, "CVarnelCtrl");
	EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CSliderCtrl));
	// IMPLEMENT_DYNAMIC records schema 0xFFFF and no creation function, which is why CreateObject
	// gives null below.
	EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
	EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CVarnelCtrl)));
	EXPECT_EQ(const_cast<CRuntimeClass*>(pClass)->CreateObject(), nullptr);

	CVarnelCtrl ctrl;
	EXPECT_EQ(ctrl.GetRuntimeClass(), pClass);
	EXPECT_TRUE(ctrl.IsKindOf(RUNTIME_CLASS(CSliderCtrl)));
	EXPECT_TRUE(ctrl.IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST(ControlClass, ConstructedWithoutAWindowInItsDefaultColours)
{
	TestCtrl ctrl;
	EXPECT_EQ(ctrl.m_hWnd, (HWND)NULL);
	EXPECT_EQ(ctrl.m_clrBackground, RGB(51, 51, 51));
	EXPECT_EQ(ctrl.m_clrChannel, RGB(102, 102, 204));
	EXPECT_EQ(ctrl.m_nStep, 10);
	EXPECT_EQ(ctrl.m_clrThumbHot, RGB(255, 102, 0));
	EXPECT_EQ(ctrl.m_clrThumbNormal, RGB(0, 204, 0));
	EXPECT_EQ(ctrl.m_clrThumbPressed, RGB(153, 102, 204));
	EXPECT_EQ(ctrl.m_clrThumb, RGB(0, 204, 0));
	EXPECT_TRUE(ctrl.m_bBorders);
	EXPECT_FALSE(ctrl.m_bFrozen);
	EXPECT_FALSE(ctrl.m_bBlinkOn);
	EXPECT_EQ(ctrl.m_nProgressPos, 0);
	EXPECT_EQ(ctrl.m_nProgressMax, 0);
}

TEST_F(PropertiesTest, SettersStoreAsGivenRepaintAndAnswerThePreviousValue)
{
	struct Setter
	{
		const char* name;
		std::function<int(TestCtrl&, int)> set;
		std::function<int(const TestCtrl&)> get;
	};
	// Colours are converted to int so that they can share one table and one loop with the progress
	// position.
	const Setter setters[] = {
		{"background", [](TestCtrl& c, int v) { return static_cast<int>(c.SetBackgroundColor(static_cast<COLORREF>(v))); },
			[](const TestCtrl& c) { return static_cast<int>(c.m_clrBackground); }},
		{"thumb", [](TestCtrl& c, int v) { return static_cast<int>(c.SetThumbColor(static_cast<COLORREF>(v))); },
			[](const TestCtrl& c) { return static_cast<int>(c.m_clrThumb); }},
		{"channel", [](TestCtrl& c, int v) { return static_cast<int>(c.SetChannelColor(static_cast<COLORREF>(v))); },
			[](const TestCtrl& c) { return static_cast<int>(c.m_clrChannel); }},
		{"progress", [](TestCtrl& c, int v) { return c.SetProgressPos(v); },
			[](const TestCtrl& c) { return c.m_nProgressPos; }},
	};
	// Any 32-bit value is kept as it is, including one with the top byte set.
	const int values[] = {0x123456, static_cast<int>(0xFF000001u), -1, 0x123456};
	// This is the trackbar's own position, checked after the loop to show that SetProgressPos does
	// not move it.
	m_horz.SetPos(300);
	for (const Setter& s : setters)
	{
		SCOPED_TRACE(s.name);
		// Read from the field first, then carried along, so each answer is compared with the value
		// stored just before.
		int nPrevious = s.get(m_horz);
		for (int v : values)
		{
			Settle(m_horz);
			EXPECT_EQ(s.set(m_horz, v), nPrevious);
			EXPECT_EQ(s.get(m_horz), v);
			// Setting the value it already had still asks for a repaint.
			EXPECT_TRUE(RepaintPending(m_horz));
			nPrevious = v;
		}
	}
	EXPECT_EQ(m_horz.GetPos(), 300);
	int nMin = -1, nMax = -1;
	m_horz.GetRange(nMin, nMax);
	EXPECT_EQ(nMin, 0);
	EXPECT_EQ(nMax, 1000);
}

TEST_F(PropertiesTest, BordersAreStoredAsGivenAndOnlySettingRepaints)
{
	Settle(m_horz);
	// The answer is 0 here and for 5 below, unlike the setters above, which give back the previous
	// value.
	EXPECT_EQ(m_horz.SetBorders(FALSE), 0);
	EXPECT_TRUE(RepaintPending(m_horz));
	EXPECT_EQ(m_horz.GetBorders(), FALSE);

	Settle(m_horz);
	EXPECT_EQ(m_horz.SetBorders(5), 0);
	EXPECT_EQ(m_horz.GetBorders(), 5);
	// Clears the request made by SetBorders, so a repaint pending afterwards could only come from
	// GetBorders.
	Settle(m_horz);
	EXPECT_EQ(m_horz.GetBorders(), 5);
	EXPECT_FALSE(RepaintPending(m_horz));
}

TEST_F(PropertiesTest, ProgressRangeAloneDoesNotRepaint)
{
	Settle(m_horz);
	m_horz.SetProgressRange(0, 500);
	EXPECT_FALSE(RepaintPending(m_horz));
	EXPECT_EQ(m_horz.m_nProgressMax, 500);
	int nMin = -1, nMax = -1;
	// The trackbar's own maximum stays at 1000 while the progress maximum is 500.
	m_horz.GetRange(nMin, nMax);
	EXPECT_EQ(nMax, 1000);
}

// The step wraps at the trackbar's own maximum, subtracting it once; the minimum plays no part.
TEST_F(PropertiesTest, StepItWrapsAtTheTrackbarMaximum)
{
	// The step adds 10 and subtracts the maximum once if the sum reaches it: 990 becomes 1000 and
	// then 0, 250 with a maximum of 100 becomes 160, and 95 in 50..100 becomes 5, below the
	// minimum. INT_MAX - 5 wraps to INT_MIN + 4 in the addition and is then under the maximum.
	// With a maximum of -10, INT_MAX - 15 becomes INT_MAX - 5, and subtracting -10 wraps it.
	struct { int nMin, nMax, nFrom, nTo; } cases[] = {
		{0, 1000, 0, 10}, {0, 1000, 980, 990}, {0, 1000, 990, 0}, {0, 1000, 995, 5},
		{0, 1000, 1000, 10}, {0, 1000, -5, 5}, {0, 100, 250, 160}, {50, 100, 95, 5},
		{0, 1000, INT_MAX - 5, INT_MIN + 4},
		{-100, -10, INT_MAX - 15, INT_MIN + 4},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.nFrom) + " in " + std::to_string(c.nMin) + ".." +
			std::to_string(c.nMax));
		// The range goes in first, because the trackbar limits SetPos to its current range.
		m_horz.SetRange(c.nMin, c.nMax, FALSE);
		m_horz.SetPos(c.nMin);
		m_horz.m_nProgressPos = c.nFrom;
		Settle(m_horz);
		EXPECT_EQ(m_horz.StepIt(), c.nFrom);
		EXPECT_EQ(m_horz.m_nProgressPos, c.nTo);
		EXPECT_TRUE(RepaintPending(m_horz));
		int nMin = 0, nMax = 0;
		m_horz.GetRange(nMin, nMax);
		EXPECT_EQ(nMin, c.nMin);
		EXPECT_EQ(nMax, c.nMax);
		EXPECT_EQ(m_horz.GetPos(), c.nMin);
	}
}

TEST_F(PropertiesTest, StepItFromZeroRunsToNineHundredNinetyAndBack)
{
	m_horz.SetProgressPos(0);
	// Steps of 10 reach 990 after 99 calls; the hundredth makes 1000, which is the maximum, and
	// wraps to 0.
	for (int i = 1; i <= 100; ++i)
		m_horz.StepIt();
	EXPECT_EQ(m_horz.m_nProgressPos, 0);
	m_horz.StepIt();
	EXPECT_EQ(m_horz.m_nProgressPos, 10);
}
