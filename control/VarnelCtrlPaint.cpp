// Custom drawing of CVarnelCtrl: answers to the trackbar's custom-draw stages, and the painters.
// Every surface is a stack of solid rounded rectangles, each one pixel further in and lighter.
#include "VarnelCtrl.h"

namespace
{
	// One solid rounded rectangle: brush and pen in its colour, selected for as long as the
	// object lives, so that the levels nested inside it draw over it and give the DC back in
	// strict reverse order. An object that could not be created is neither selected nor restored.
	class CSolidLevel
	{
	public:
		CSolidLevel(CDC* pDC, const CRect& rect, COLORREF clr)
			: m_hDC(pDC->GetSafeHdc())
		{
			m_hBrush = ::CreateSolidBrush(clr);
			if (m_hBrush != NULL)
				m_hOldBrush = ::SelectObject(m_hDC, m_hBrush);
			m_hPen = ::CreatePen(PS_SOLID, 1, clr);
			if (m_hPen != NULL)
				m_hOldPen = ::SelectObject(m_hDC, m_hPen);
			pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
		}

		~CSolidLevel()
		{
			if (m_hOldBrush != NULL)
				::SelectObject(m_hDC, m_hOldBrush);
			if (m_hOldPen != NULL)
				::SelectObject(m_hDC, m_hOldPen);
			if (m_hBrush != NULL)
				::DeleteObject(m_hBrush);
			if (m_hPen != NULL)
				::DeleteObject(m_hPen);
		}

		CSolidLevel(const CSolidLevel&) = delete;
		CSolidLevel& operator=(const CSolidLevel&) = delete;

	private:
		HDC m_hDC;
		HBRUSH m_hBrush = NULL;
		HPEN m_hPen = NULL;
		HGDIOBJ m_hOldBrush = NULL;
		HGDIOBJ m_hOldPen = NULL;
	};

	// Components above 245 stop rising: they keep their value rather than jump to 255.
	COLORREF GradientStep(COLORREF clr)
	{
		auto step = [](int x) { return x <= 245 ? x + 10 : x; };
		return RGB(step(GetRValue(clr)), step(GetGValue(clr)), step(GetBValue(clr)));
	}

	COLORREF Highlight(COLORREF clr, int nAmount)
	{
		auto lift = [nAmount](int x) { return x + nAmount < 255 ? x + nAmount : 255; };
		return RGB(lift(GetRValue(clr)), lift(GetGValue(clr)), lift(GetBValue(clr)));
	}

	void InsetAllSides(CRect& rect) { rect.InflateRect(-1, -1, -1, -1); }
	void InsetLeftRight(CRect& rect) { rect.InflateRect(-1, 0, -1, 0); }
	void InsetTopBottom(CRect& rect) { rect.InflateRect(0, -1, 0, -1); }
}

void CVarnelCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
	NMCUSTOMDRAW* pCustomDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);

	switch (pCustomDraw->dwDrawStage)
	{
	case CDDS_PREPAINT:
		*pResult = CDRF_NOTIFYITEMDRAW;
		break;
	case CDDS_PREERASE:
	case CDDS_POSTERASE:
		*pResult = CDRF_SKIPDEFAULT;
		break;
	case CDDS_ITEMPREPAINT:
		switch (pCustomDraw->dwItemSpec)
		{
		case TBCD_THUMB:
			DrawThumb(pCustomDraw);
			*pResult = CDRF_SKIPDEFAULT;
			break;
		case TBCD_CHANNEL:
			// The panel goes with the channel item, which comes before the thumb, so the
			// thumb always lies on top of it.
			if (m_bBorders)
				DrawBackground(pCustomDraw);
			DrawChannel(pCustomDraw);
			*pResult = CDRF_SKIPDEFAULT;
			break;
		default:   // the tick marks and anything else: the trackbar paints them
			*pResult = CDRF_DODEFAULT;
			break;
		}
		break;
	default:   // post-paint stages and anything else
		*pResult = CDRF_DODEFAULT;
		break;
	}
}

int CVarnelCtrl::DrawBackground(NMCUSTOMDRAW* pCustomDraw)
{
	CRect rcClient;
	::GetClientRect(m_hWnd, &rcClient);
	CDC* pDC = CDC::FromHandle(pCustomDraw->hdc);
	DrawShadedRect(pDC, rcClient, m_clrBackground, TRUE, FALSE, 5);
	return 0;
}

// The fill always starts at the fixed client coordinate 9 wherever the channel begins, and its
// length is not clamped: progress beyond the range runs past the channel or before its start.
int CVarnelCtrl::DrawChannel(NMCUSTOMDRAW* pCustomDraw)
{
	CDC* pDC = CDC::FromHandle(pCustomDraw->hdc);
	CRect r;
	::CopyRect(&r, &pCustomDraw->rc);

	// The shape of the reported channel decides the orientation; a square counts as horizontal.
	const bool bVertical = (r.bottom - r.top) > (r.right - r.left);
	if (!bVertical)
	{
		r.InflateRect(0, 5, 0, 5);
		::DrawEdge(pCustomDraw->hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
		r.InflateRect(0, 1, 0, 1);
		const int nEnd = VarnelMath::FillEnd(r.right - r.left, m_nProgressPos, m_nProgressMax);
		DrawShadedRect(pDC, CRect(9, r.top, nEnd, r.bottom), m_clrChannel, TRUE, FALSE, 20);
	}
	else
	{
		r.InflateRect(5, 0, 5, 0);
		::DrawEdge(pCustomDraw->hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
		r.InflateRect(1, 0, 1, 0);
		const int nEnd = VarnelMath::FillEnd(r.bottom - r.top, m_nProgressPos, m_nProgressMax);
		DrawShadedRect(pDC, CRect(r.left, 9, r.right, nEnd), m_clrChannel, TRUE, TRUE, 20);
	}
	return 0;
}

// A thumb drawn selected takes the pressed colour for good: it stays after release until
// something else (normally the next mouse move) sets the thumb colour.
int CVarnelCtrl::DrawThumb(NMCUSTOMDRAW* pCustomDraw)
{
	if (pCustomDraw->uItemState & CDIS_SELECTED)
		m_clrThumb = m_clrThumbPressed;
	CDC* pDC = CDC::FromHandle(pCustomDraw->hdc);
	DrawGradientRect(pDC, pCustomDraw->rc, m_clrThumb, TRUE);
	return 0;
}

// A rim in the base colour, one pixel inside it a highlight, and inside that a gradient core.
// Here the caller's flag picks the inset direction, not the window style.
void CVarnelCtrl::DrawShadedRect(CDC* pDC, CRect rect, COLORREF clrBase, BOOL bAllSides,
	BOOL bVertical, BYTE nHighlight)
{
	CSolidLevel rim(pDC, rect, clrBase);

	if (bAllSides)
		InsetAllSides(rect);
	else if (bVertical)
		InsetLeftRight(rect);
	else
		InsetTopBottom(rect);

	const COLORREF clrHighlight = Highlight(clrBase, nHighlight);
	if (rect.IsRectEmpty())
		return;

	CSolidLevel highlight(pDC, rect, clrHighlight);
	CRect rcCore(rect);
	if (GetStyle() & TBS_VERT)
		InsetLeftRight(rcCore);
	else
		InsetTopBottom(rcCore);
	if (!rcCore.IsRectEmpty())
		DrawGradientRect(pDC, rcCore, GradientStep(clrHighlight), FALSE);
}

// The bands run along the control's length: after the first level only the two sides across
// the length move in, so the stack lightens towards the middle row (or column).
void CVarnelCtrl::DrawGradientRect(CDC* pDC, CRect rect, COLORREF clrBase, BOOL bAllSides)
{
	CSolidLevel level(pDC, rect, clrBase);

	if (bAllSides)
		InsetAllSides(rect);
	else if (GetStyle() & TBS_VERT)
		InsetLeftRight(rect);
	else
		InsetTopBottom(rect);

	if (!rect.IsRectEmpty())
		DrawGradientRect(pDC, rect, GradientStep(clrBase), FALSE);
}
