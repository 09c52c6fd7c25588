// The shading painters: which rectangles they draw, in which colours, with which objects, and
// the pixels that come out.
#include "ControlFixture.h"
#include "GdiTrace.h"

#include <string>
#include <vector>

namespace
{
	enum class Painter { Gradient, Shaded };

	// One painting call and the levels it must produce, outermost first. The same entries feed the
	// recording test and the pixel test, so a new case is checked both ways.
	struct PainterCase
	{
		const char* name;
		// Chooses the window that paints, and with it the style that decides along which axis the
		// inner levels shrink.
		bool bVerticalControl;
		Painter painter;
		RECT rc;
		COLORREF clrBase;
		BOOL bAllSides;
		BOOL bVertical;   // DrawShadedRect only
		BYTE nHighlight;  // DrawShadedRect only
		std::vector<Level> levels;
	};

	const std::vector<PainterCase>& PainterCases()
	{
		// Built once, on the first call. In the panel case the rim is 51, the highlight adds 5 for
		// 56, and the core adds 10 per level for 66, 76 and 86. It ends at {1, 4, 19, 6}, since
		// one more row off the top and bottom would leave no height. The gradient has no
		// highlight: it moves in by 1 on all sides once, then along one axis only, and its green
		// runs 204, 214, 224, 234, 244, 254 and stays there.
		static const std::vector<PainterCase> cases = {
			{"thumb gradient on a horizontal control", false, Painter::Gradient, {0, 0, 4, 16},
				RGB(0, 204, 0), TRUE, FALSE, 0,
				{{{0, 0, 4, 16}, RGB(0, 204, 0)}, {{1, 1, 3, 15}, RGB(10, 214, 10)},
				 {{1, 2, 3, 14}, RGB(20, 224, 20)}, {{1, 3, 3, 13}, RGB(30, 234, 30)},
				 {{1, 4, 3, 12}, RGB(40, 244, 40)}, {{1, 5, 3, 11}, RGB(50, 254, 50)},
				 {{1, 6, 3, 10}, RGB(60, 254, 60)}, {{1, 7, 3, 9}, RGB(70, 254, 70)}}},
			{"the same gradient turned on its side on a vertical control", true, Painter::Gradient,
				{0, 0, 16, 4}, RGB(0, 204, 0), TRUE, FALSE, 0,
				{{{0, 0, 16, 4}, RGB(0, 204, 0)}, {{1, 1, 15, 3}, RGB(10, 214, 10)},
				 {{2, 1, 14, 3}, RGB(20, 224, 20)}, {{3, 1, 13, 3}, RGB(30, 234, 30)},
				 {{4, 1, 12, 3}, RGB(40, 244, 40)}, {{5, 1, 11, 3}, RGB(50, 254, 50)},
				 {{6, 1, 10, 3}, RGB(60, 254, 60)}, {{7, 1, 9, 3}, RGB(70, 254, 70)}}},
			{"panel: rim, highlight and core", false, Painter::Shaded, {0, 0, 20, 10},
				RGB(51, 51, 51), TRUE, FALSE, 5,
				{{{0, 0, 20, 10}, RGB(51, 51, 51)}, {{1, 1, 19, 9}, RGB(56, 56, 56)},
				 {{1, 2, 19, 8}, RGB(66, 66, 66)}, {{1, 3, 19, 7}, RGB(76, 76, 76)},
				 {{1, 4, 19, 6}, RGB(86, 86, 86)}}},
			{"saturating highlight and core", false, Painter::Shaded, {0, 0, 10, 6},
				RGB(5, 250, 240), TRUE, FALSE, 20,
				{{{0, 0, 10, 6}, RGB(5, 250, 240)}, {{1, 1, 9, 5}, RGB(25, 255, 255)},
				 {{1, 2, 9, 4}, RGB(35, 255, 255)}}},
			// 234 + 20 stops at 254 and then no longer steps; 235 + 20 and 250 + 20 stop at 255.
			{"highlight limits", false, Painter::Shaded, {0, 0, 10, 6}, RGB(234, 235, 250), TRUE,
				FALSE, 20,
				{{{0, 0, 10, 6}, RGB(234, 235, 250)}, {{1, 1, 9, 5}, RGB(254, 255, 255)},
				 {{1, 2, 9, 4}, RGB(254, 255, 255)}}},
			{"no highlight keeps the rim's colour", false, Painter::Shaded, {0, 0, 6, 8},
				RGB(10, 20, 30), TRUE, FALSE, 0,
				{{{0, 0, 6, 8}, RGB(10, 20, 30)}, {{1, 1, 5, 7}, RGB(10, 20, 30)},
				 {{1, 2, 5, 6}, RGB(20, 30, 40)}, {{1, 3, 5, 5}, RGB(30, 40, 50)}}},
			// 244 steps to 254 and stays; 245 steps to 255; 246 never moves.
			{"gradient step limits", false, Painter::Gradient, {0, 0, 4, 12}, RGB(244, 245, 246),
				TRUE, FALSE, 0,
				{{{0, 0, 4, 12}, RGB(244, 245, 246)}, {{1, 1, 3, 11}, RGB(254, 255, 246)},
				 {{1, 2, 3, 10}, RGB(254, 255, 246)}, {{1, 3, 3, 9}, RGB(254, 255, 246)},
				 {{1, 4, 3, 8}, RGB(254, 255, 246)}, {{1, 5, 3, 7}, RGB(254, 255, 246)}}},
			{"a 4 x 4 panel is rim and highlight only", false, Painter::Shaded, {0, 0, 4, 4},
				RGB(51, 51, 51), TRUE, FALSE, 5,
				{{{0, 0, 4, 4}, RGB(51, 51, 51)}, {{1, 1, 3, 3}, RGB(56, 56, 56)}}},
			// The core follows the window style even when the caller says horizontal.
			{"panel core on a vertical control", true, Painter::Shaded, {0, 0, 10, 20},
				RGB(51, 51, 51), TRUE, FALSE, 5,
				{{{0, 0, 10, 20}, RGB(51, 51, 51)}, {{1, 1, 9, 19}, RGB(56, 56, 56)},
				 {{2, 1, 8, 19}, RGB(66, 66, 66)}, {{3, 1, 7, 19}, RGB(76, 76, 76)},
				 {{4, 1, 6, 19}, RGB(86, 86, 86)}}},
			// Without all sides, the caller's flag picks the highlight's inset, the style the core's.
			{"highlight inset chosen by the caller", false, Painter::Shaded, {0, 0, 20, 10},
				RGB(51, 51, 51), FALSE, TRUE, 5,
				{{{0, 0, 20, 10}, RGB(51, 51, 51)}, {{1, 0, 19, 10}, RGB(56, 56, 56)},
				 {{1, 1, 19, 9}, RGB(66, 66, 66)}, {{1, 2, 19, 8}, RGB(76, 76, 76)},
				 {{1, 3, 19, 7}, RGB(86, 86, 86)}, {{1, 4, 19, 6}, RGB(96, 96, 96)}}},
		};
		return cases;
	}

	class PaintTest : public ControlTest
	{
	protected:
		void Paint(const PainterCase& c, HDC hdc)
		{
			TestCtrl& ctrl = c.bVerticalControl ? m_vert : m_horz;
			// FromHandle gives a temporary wrapper that does not own the DC, so the caller still
			// closes or deletes it. The same call therefore works for a metafile DC and a memory
			// DC.
			CDC* pDC = CDC::FromHandle(hdc);
			if (c.painter == Painter::Gradient)
				ctrl.DrawGradientRect(pDC, c.rc, c.clrBase, c.bAllSides);
			else
				ctrl.DrawShadedRect(pDC, c.rc, c.clrBase, c.bAllSides, c.bVertical, c.nHighlight);
		}
	};
}

TEST_F(PaintTest, PaintersRecordStrictlyNestedSolidRoundRects)
{
	for (const PainterCase& c : PainterCases())
	{
		SCOPED_TRACE(c.name);
		GdiTrace trace = RecordGdi([&](HDC hdc) { Paint(c, hdc); });
		// Compares the whole sequence, so order, colours, boxes and corner sizes must all match,
		// and an extra call of another kind fails as a "record N" line.
		EXPECT_EQ(Joined(trace.events), Joined(NestedEvents(c.levels)));
		EXPECT_EQ(Joined(trace.faults), "");
		EXPECT_TRUE(trace.endsWithOriginalObjects);
	}
}

TEST_F(PaintTest, PaintersLeaveThePixelsOfTheirLevels)
{
	// Occurs in none of the levels, so a pixel the painter missed cannot pass as painted.
	const COLORREF clrPaper = RGB(1, 2, 3);
	for (const PainterCase& c : PainterCases())
	{
		SCOPED_TRACE(c.name);
		// The largest case reaches 20 pixels each way from the origin, which leaves a strip at the
		// right and bottom where painting outside the rectangle would show.
		DibSurface surface(24, 24);
		surface.Fill(clrPaper);
		Paint(c, surface.dc());
		EXPECT_EQ(Joined(ComparePixels(surface, c.levels, clrPaper)), "");
	}
}

// An empty or inverted rectangle still gets its brush and pen, and nothing is nested in it. A
// metafile may leave out a shape without area, and may record an inverted one with its corners
// put in order.
TEST_F(PaintTest, EmptyRectangleGetsOneLevelAndNothingInside)
{
	// The first has no width and the second has a right edge left of its left edge. The other two
	// are 2 pixels thin: moving in by 1 turns {5, 5, 7, 40} into {6, 6, 6, 39}, which is empty, so
	// no second level follows.
	const RECT rects[] = {{9, 16, 9, 28}, {9, 16, -13, 28}, {5, 5, 7, 40}, {5, 5, 40, 7}};
	for (const RECT& rc : rects)
	{
		SCOPED_TRACE(RectName(rc));
		for (Painter painter : {Painter::Shaded, Painter::Gradient})
		{
			const COLORREF clr = painter == Painter::Shaded ? RGB(102, 102, 204) : RGB(0, 204, 0);
			GdiTrace trace = RecordGdi([&](HDC hdc) {
				CDC* pDC = CDC::FromHandle(hdc);
				if (painter == Painter::Shaded)
					m_horz.DrawShadedRect(pDC, rc, clr, TRUE, FALSE, 20);
				else
					m_horz.DrawGradientRect(pDC, rc, clr, TRUE);
			});
			// Shapes are left out of both sides because the metafile may drop them. What remains
			// is exactly eight events: brush and pen created and selected, the original pair
			// selected back, and both deleted.
			EXPECT_EQ(Joined(WithoutShapes(trace.events)),
				Joined(WithoutShapes(NestedEvents({{rc, clr}}))));
			// None is allowed for a shape without area; two would mean that something was nested
			// inside.
			EXPECT_LE(trace.roundRects.size(), 1u);
			if (!trace.roundRects.empty())
			{
				EXPECT_TRUE(SameBox(trace.roundRects.front().rc, rc))
					<< RectName(trace.roundRects.front().rc);
			}
		}
	}
}

TEST_F(PaintTest, EveryPaintingStepGivesTheDcBackItsBrushAndPen)
{
	DibSurface surface(320, 40);
	HDC hdc = surface.dc();
	// Taken before anything is painted. Comparing handles, not colours, also catches a different
	// object that happens to look the same.
	const HGDIOBJ hBrush = ::GetCurrentObject(hdc, OBJ_BRUSH);
	const HGDIOBJ hPen = ::GetCurrentObject(hdc, OBJ_PEN);
	// The DC is shared by all steps, so the first step named in a failure is the one that left its
	// own object selected.
	auto expectOriginal = [&](const char* step) {
		SCOPED_TRACE(step);
		EXPECT_EQ(::GetCurrentObject(hdc, OBJ_BRUSH), hBrush);
		EXPECT_EQ(::GetCurrentObject(hdc, OBJ_PEN), hPen);
	};

	for (const PainterCase& c : PainterCases())
	{
		Paint(c, hdc);
		expectOriginal(c.name);
	}
	// Written straight to the field, because SetProgressPos would also ask for a repaint that this
	// test does not need.
	m_horz.m_nProgressPos = 500;
	// The one structure serves both the background and the channel step; the thumb gets its own
	// below.
	NMCUSTOMDRAW channel = CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_CHANNEL, hdc, {10, 20, 240, 24});
	m_horz.DrawBackground(&channel);
	expectOriginal("background");
	m_horz.DrawChannel(&channel);
	expectOriginal("channel");
	NMCUSTOMDRAW thumb = CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_THUMB, hdc, {100, 5, 110, 25});
	m_horz.DrawThumb(&thumb);
	expectOriginal("thumb");
}

TEST_F(PaintTest, AThousandPaintsLeaveTheGdiObjectCountUnchanged)
{
	DibSurface surface(320, 40);
	m_horz.m_nProgressPos = 500;
	NMCUSTOMDRAW channel =
		CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_CHANNEL, surface.dc(), {10, 20, 240, 24});
	NMCUSTOMDRAW thumb =
		CustomDraw(m_horz, CDDS_ITEMPREPAINT, TBCD_THUMB, surface.dc(), {100, 5, 110, 25});
	LRESULT lResult = 0;
	// One paint first, so that anything the platform sets up once is already there.
	m_horz.OnCustomDraw(&channel.hdr, &lResult);
	// Both stages are run once before counting, since each may cause its own first-time setup.
	m_horz.OnCustomDraw(&thumb.hdr, &lResult);

	// The count covers the whole process, so nothing else in the loop may create GDI objects. A
	// single pen lost per round would raise it by 1000.
	const DWORD nBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
	for (int i = 0; i < 1000; ++i)
	{
		m_horz.OnCustomDraw(&channel.hdr, &lResult);
		m_horz.OnCustomDraw(&thumb.hdr, &lResult);
	}
	EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), nBefore);
}

// The control painted by its own trackbar: the panel over the client area, the thumb on top.
TEST_F(PaintTest, TrackbarPaintShowsPanelChannelAndThumb)
{
	m_horz.SetProgressPos(500);
	CRect rcClient;
	m_horz.GetClientRect(&rcClient);
	CRect rcThumb;
	// The rectangle is in client coordinates, and the surface has the size of the client area, so
	// its numbers can be used directly as pixel positions.
	m_horz.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rcThumb)));

	DibSurface surface(rcClient.Width(), rcClient.Height());
	surface.Fill(RGB(1, 2, 3));
	// Makes the trackbar draw its client area into the given DC, so the result does not depend on
	// what is visible on screen.
	m_horz.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);

	// Column 0 lies on the panel's rim, in the background colour. Row 1 is one pixel in, on the
	// highlight, which is 51 + 5 = 56.
	EXPECT_EQ(surface.Pixel(0, rcClient.Height() / 2), RGB(51, 51, 51));
	EXPECT_EQ(surface.Pixel(rcClient.Width() / 2, 1), RGB(56, 56, 56));
	// The thumb's rim is in the thumb colour.
	EXPECT_EQ(surface.Pixel(rcThumb.left, (rcThumb.top + rcThumb.bottom) / 2), RGB(0, 204, 0));

	m_horz.SetBorders(FALSE);
	// Filled again so that the rim from the first print cannot remain and be read as the result of
	// the second.
	surface.Fill(RGB(1, 2, 3));
	m_horz.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
	// Accepts any colour but the rim's. The thumb keeps its own rim, which the borders setting
	// does not touch.
	EXPECT_NE(surface.Pixel(0, rcClient.Height() / 2), RGB(51, 51, 51));
	EXPECT_EQ(surface.Pixel(rcThumb.left, (rcThumb.top + rcThumb.bottom) / 2), RGB(0, 204, 0));
}
