// The answers to the trackbar's custom-draw stages, as they come back through reflection, what
// each stage paints, and where the progress fill of the channel ends.
#include "ControlFixture.h"
#include "GdiTrace.h"

#include <climits>
#include <string>
#include <vector>

namespace
{
	// Feeds hand-made NMCUSTOMDRAW records to the slider and checks both the value it answers and
	// the GDI calls or pixels that result. The stage and thumb tests send the record through
	// Notify, so the answer has travelled to the parent and back. The fill and edge tests call
	// DrawChannel directly, which leaves out the panel and makes the fill the first rounded
	// rectangle. Position and range must be set before the paint is recorded, because the end of
	// the fill is worked out from them at that moment.
	enum class Paints { Nothing, Thumb, PanelAndChannel };

	struct StageCase
	{
		const char* name;
		DWORD dwStage;
		DWORD_PTR dwItem;
		LRESULT lAnswer;
		Paints paints;
	};

	// The trackbar sends item stages only if CDDS_PREPAINT is answered with CDRF_NOTIFYITEMDRAW;
	// with another answer neither the thumb nor the channel would be custom painted. TBCD_THUMB
	// leads to painting only together with CDDS_ITEMPREPAINT: at prepaint, at item postpaint and
	// at the unknown stage it paints nothing.
	const StageCase STAGE_CASES[] = {
		{"prepaint", CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW, Paints::Nothing},
		{"prepaint naming the thumb", CDDS_PREPAINT, TBCD_THUMB, CDRF_NOTIFYITEMDRAW, Paints::Nothing},
		{"postpaint", CDDS_POSTPAINT, 0, CDRF_DODEFAULT, Paints::Nothing},
		{"pre-erase", CDDS_PREERASE, 0, CDRF_SKIPDEFAULT, Paints::Nothing},
		{"post-erase", CDDS_POSTERASE, TBCD_CHANNEL, CDRF_SKIPDEFAULT, Paints::Nothing},
		{"tick marks", CDDS_ITEMPREPAINT, TBCD_TICS, CDRF_DODEFAULT, Paints::Nothing},
		{"thumb", CDDS_ITEMPREPAINT, TBCD_THUMB, CDRF_SKIPDEFAULT, Paints::Thumb},
		{"channel", CDDS_ITEMPREPAINT, TBCD_CHANNEL, CDRF_SKIPDEFAULT, Paints::PanelAndChannel},
		{"unknown item 0", CDDS_ITEMPREPAINT, 0, CDRF_DODEFAULT, Paints::Nothing},
		{"unknown item 4", CDDS_ITEMPREPAINT, 4, CDRF_DODEFAULT, Paints::Nothing},
		{"item postpaint of the thumb", CDDS_ITEMPOSTPAINT, TBCD_THUMB, CDRF_DODEFAULT, Paints::Nothing},
		{"item postpaint of the channel", CDDS_ITEMPOSTPAINT, TBCD_CHANNEL, CDRF_DODEFAULT, Paints::Nothing},
		{"item pre-erase", CDDS_ITEMPREERASE, TBCD_CHANNEL, CDRF_DODEFAULT, Paints::Nothing},
		{"unknown stage", 0x7777, TBCD_THUMB, CDRF_DODEFAULT, Paints::Nothing},
	};

	class CustomDrawTest : public ControlTest
	{
	};
}

TEST_F(CustomDrawTest, EachStageGetsItsAnswerAndPaintsOnlyItsPart)
{
	m_horz.m_nProgressPos = 500;
	const RECT rcThumb = {100, 5, 110, 25};
	const RECT rcChannel = {10, 20, 240, 24};
	for (const StageCase& c : STAGE_CASES)
	{
		SCOPED_TRACE(c.name);
		const RECT rc = c.dwItem == TBCD_THUMB ? rcThumb : rcChannel;
		// None of the expected answers is -1, so a notification that was not answered cannot pass.
		LRESULT lAnswer = -1;
		GdiTrace trace = RecordGdi([&](HDC hdc) {
			NMCUSTOMDRAW nmcd = CustomDraw(m_horz, c.dwStage, c.dwItem, hdc, rc);
			lAnswer = Notify(nmcd);
		});
		EXPECT_EQ(lAnswer, c.lAnswer);
		switch (c.paints)
		{
		case Paints::Nothing:
			EXPECT_TRUE(trace.roundRects.empty());
			break;
		case Paints::Thumb:
			ASSERT_FALSE(trace.roundRects.empty());
			// The outermost shape comes first and must fill the record's rectangle exactly.
			EXPECT_EQ(RectName(trace.roundRects.front().rc), RectName(rcThumb));
			EXPECT_EQ(trace.roundRects.front().brush, "brush " + ColourName(RGB(0, 204, 0)));
			break;
		case Paints::PanelAndChannel:
		{
			ASSERT_FALSE(trace.roundRects.empty());
			CRect rcClient;
			m_horz.GetClientRect(&rcClient);
			// The panel covers the whole client area, although the record names only the channel's
			// rectangle.
			EXPECT_EQ(RectName(trace.roundRects.front().rc), RectName(rcClient));
			EXPECT_EQ(trace.roundRects.front().brush, "brush " + ColourName(RGB(51, 51, 51)));
			// The panel's shapes come before the fill, so the fill is searched for by box and
			// brush. Its right edge is 226 * 500 / 1000 + 9 = 122.
			bool bFill = false;
			for (const TracedRoundRect& rr : trace.roundRects)
				bFill = bFill || (RectName(rr.rc) == "(9, 16, 122, 28)" &&
					rr.brush == "brush " + ColourName(RGB(102, 102, 204)));
			EXPECT_TRUE(bFill);
			break;
		}
		}
	}
}

TEST_F(CustomDrawTest, ChannelWithoutBordersPaintsOnlyTheChannel)
{
	m_horz.m_nProgressPos = 500;
	m_horz.m_bBorders = FALSE;
	LRESULT lAnswer = -1;
	GdiTrace trace = RecordGdi([&](HDC hdc) {
		NMCUSTOMDRAW nmcd = CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_CHANNEL, hdc, {10, 20, 240, 24});
		lAnswer = Notify(nmcd);
	});
	EXPECT_EQ(lAnswer, CDRF_SKIPDEFAULT);
	ASSERT_FALSE(trace.roundRects.empty());
	// No shape may have the panel's colour, so a panel painted after the channel would be caught
	// too.
	for (const TracedRoundRect& rr : trace.roundRects)
		EXPECT_NE(rr.brush, "brush " + ColourName(RGB(51, 51, 51)));
	EXPECT_EQ(RectName(trace.roundRects.front().rc), "(9, 16, 122, 28)");
}

// A selected thumb takes the pressed colour, and keeps it at later paints that are not selected.
TEST_F(CustomDrawTest, SelectedThumbMakesThePressedColourStick)
{
	const RECT rcThumb = {100, 5, 110, 25};
	// Paints the thumb once in the given item state and returns the brush of its outermost shape.
	// An empty trace gives "nothing", so the comparison fails with readable text and front() is
	// not called on an empty vector.
	auto paintThumb = [&](UINT uState) {
		GdiTrace trace = RecordGdi([&](HDC hdc) {
			NMCUSTOMDRAW nmcd = CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_THUMB, hdc, rcThumb, uState);
			Notify(nmcd);
		});
		return trace.roundRects.empty() ? std::string("nothing") : trace.roundRects.front().brush;
	};

	// A colour that is none of the defaults shows that painting reads m_clrThumb and not
	// m_clrThumbNormal.
	m_horz.m_clrThumb = RGB(1, 2, 3);
	EXPECT_EQ(paintThumb(0), "brush " + ColourName(RGB(1, 2, 3)));
	// The extra focus bit shows that selection is tested as a bit and not by comparing the whole
	// state.
	EXPECT_EQ(paintThumb(CDIS_SELECTED | CDIS_FOCUS), "brush " + ColourName(RGB(153, 102, 204)));
	EXPECT_EQ(m_horz.m_clrThumb, RGB(153, 102, 204));
	EXPECT_EQ(paintThumb(0), "brush " + ColourName(RGB(153, 102, 204)));
	// A hot thumb does not switch to m_clrThumbHot; the colour stored by the earlier selection
	// stays.
	EXPECT_EQ(paintThumb(CDIS_HOT), "brush " + ColourName(RGB(153, 102, 204)));
}

namespace
{
	struct FillCase
	{
		const char* name;
		RECT rcChannel;
		int nPos;
		short nMax;
		RECT rcFill;
	};

	// Across its length the fill reaches 4 beyond the channel on both sides. Along it, the usable
	// length is 4 less than the channel's, so 10 to 240 gives 226, and the fill ends at 226 * nPos
	// / nMax + 9. For 333 of 1000 that is 75258 / 1000 = 75, plus 9 is 84. A maximum of 0 counts
	// as no progress and leaves the end at 9.
	const FillCase FILL_CASES[] = {
		{"half", {10, 20, 240, 24}, 500, 1000, {9, 16, 122, 28}},
		{"a third, truncated", {10, 20, 240, 24}, 333, 1000, {9, 16, 84, 28}},
		{"full", {10, 20, 240, 24}, 1000, 1000, {9, 16, 235, 28}},
		{"none", {10, 20, 240, 24}, 0, 1000, {9, 16, 9, 28}},
		{"no maximum", {10, 20, 240, 24}, 500, 0, {9, 16, 9, 28}},
		{"below the range, truncated toward zero", {10, 20, 240, 24}, -100, 1000, {9, 16, -13, 28}},
		{"beyond the channel", {10, 20, 240, 24}, 750, 500, {9, 16, 348, 28}},
		{"vertical", {20, 10, 24, 240}, 250, 1000, {16, 9, 28, 65}},
		{"a square counts as horizontal", {10, 10, 14, 14}, 500, 1000, {9, 6, 9, 18}},
		// 226 * 20000000 wraps to 225032704.
		{"product beyond 32 bits", {10, 20, 240, 24}, 20000000, 1000, {9, 16, 225041, 28}},
		// 256 * -8388608 is INT_MIN, and INT_MIN / -1 wraps back to INT_MIN.
		{"INT_MIN over -1", {10, 20, 270, 24}, -8388608, -1, {9, 16, INT_MIN + 9, 28}},
		{"the offset of 9 wraps", {10, 20, 15, 24}, INT_MAX, 1, {9, 16, INT_MIN + 8, 28}},
		// The bounds are 16-bit signed: 0x8000 is -32768, so half of it fills half the channel.
		{"a maximum of 0x8000", {10, 20, 240, 24}, -16384, static_cast<short>(0x8000), {9, 16, 122, 28}},
		{"a maximum of 0xFFFF", {10, 20, 240, 24}, -1, static_cast<short>(0xFFFF), {9, 16, 235, 28}},
	};
}

// The fill is the first shape after the sunken edge. A fill without area may be left out of the
// metafile, and an inverted one may be recorded with its corners in order.
TEST_F(CustomDrawTest, ChannelFillEndsWhereTheProgressSays)
{
	for (const FillCase& c : FILL_CASES)
	{
		SCOPED_TRACE(c.name);
		TestCtrl& ctrl = m_horz;
		// Position and range are taken without clamping, which the rows with a negative position
		// or one past the maximum rely on.
		ctrl.m_nProgressPos = c.nPos;
		ctrl.SetProgressRange(0, c.nMax);
		GdiTrace trace = RecordGdi([&](HDC hdc) {
			NMCUSTOMDRAW nmcd = CustomDraw(ctrl, CDDS_ITEMPREPAINT, TBCD_CHANNEL, hdc, c.rcChannel);
			EXPECT_EQ(ctrl.DrawChannel(&nmcd), 0);
		});
		const std::string channelBrush = "brush " + ColourName(RGB(102, 102, 204));
		// The channel's brush is created even for a fill without area, so its creation shows that
		// the fill step ran when the metafile holds no shape.
		int nCreated = 0;
		for (const std::string& e : trace.events)
			nCreated += e == "create " + channelBrush;
		EXPECT_GE(nCreated, 1);
		if (c.rcFill.left == c.rcFill.right && trace.roundRects.empty())
			continue;
		ASSERT_FALSE(trace.roundRects.empty());
		EXPECT_TRUE(SameBox(trace.roundRects.front().rc, c.rcFill))
			<< RectName(trace.roundRects.front().rc);
		EXPECT_EQ(trace.roundRects.front().brush, channelBrush);
	}
}

TEST_F(CustomDrawTest, FillEndArithmeticWrapsWithoutOverflowing)
{
	// INT_MIN * INT_MIN is 2 to the power 62, whose low 32 bits are 0, so only the offset of 9 is
	// left. -1 * INT_MIN wraps to INT_MIN, dividing that by -1 wraps to INT_MIN again, and 9 is
	// added.
	struct { int nLength, nPos, nMax, nEnd; } cases[] = {
		{226, 500, 1000, 122}, {226, 333, 1000, 84}, {226, -100, 1000, -13}, {226, 750, 500, 348},
		{226, 500, 0, 9}, {0, 500, 1000, 9}, {226, 20000000, 1000, 225041},
		{256, -8388608, -1, INT_MIN + 9}, {1, INT_MAX, 1, INT_MIN + 8}, {INT_MIN, INT_MIN, 1, 9},
		{-1, INT_MIN, -1, INT_MIN + 9},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.nLength) + " * " + std::to_string(c.nPos) + " / " +
			std::to_string(c.nMax));
		EXPECT_EQ(VarnelMath::FillEnd(c.nLength, c.nPos, c.nMax), c.nEnd);
	}
}

// The sunken edge goes around the channel grown by 5 across its length, before the fill.
TEST_F(CustomDrawTest, SunkenEdgeFramesTheGrownChannel)
{
	DibSurface surface(260, 40);
	// The control's default colours do not include this one, so a pixel that differs from it has
	// been painted.
	const COLORREF clrPaper = RGB(1, 2, 3);
	surface.Fill(clrPaper);
	m_horz.m_nProgressPos = 500;
	NMCUSTOMDRAW nmcd = CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_CHANNEL, surface.dc(), {10, 20, 240, 24});
	// Called directly, because the panel painted on the way through the parent would cover the
	// paper colour.
	m_horz.DrawChannel(&nmcd);

	// Growing 20..24 by 5 gives 15..29 with the bottom exclusive, so rows 15 and 28 belong to the
	// edge and rows 14 and 29 stay untouched. Column 200 lies past the fill's end at 122. The
	// length is not grown, so column 239 is the last one painted.
	EXPECT_EQ(surface.Pixel(200, 14), clrPaper);
	EXPECT_NE(surface.Pixel(200, 15), clrPaper);
	EXPECT_NE(surface.Pixel(200, 28), clrPaper);
	EXPECT_EQ(surface.Pixel(200, 29), clrPaper);
	EXPECT_NE(surface.Pixel(239, 22), clrPaper);
	EXPECT_EQ(surface.Pixel(240, 22), clrPaper);
	// Inside the edge and beyond the fill nothing is painted.
	EXPECT_EQ(surface.Pixel(200, 22), clrPaper);
	// The fill's rim starts at x = 9, one pixel left of the edge.
	EXPECT_EQ(surface.Pixel(9, 22), RGB(102, 102, 204));
}
