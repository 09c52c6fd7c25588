#include "VarnelCtrl.h"

namespace
{
	const UINT IDT_FREEZE_BLINK = 0xF403;
	const UINT FREEZE_BLINK_PERIOD = 1000;   // ms
	const COLORREF BLINK_GREY = RGB(204, 204, 204);
	const COLORREF BLINK_BLUE = RGB(102, 102, 204);
}

IMPLEMENT_DYNAMIC(CVarnelCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CVarnelCtrl, CSliderCtrl)
	ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
	ON_WM_MOUSEMOVE()
	ON_WM_TIMER()
	ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The progress fields start at 0 so that a paint before the owner first sets them shows an empty
// fill; the saved colours are always written by freezing before unfreezing reads them.
CVarnelCtrl::CVarnelCtrl()
	: m_clrBackground(RGB(51, 51, 51))
	, m_clrChannel(RGB(102, 102, 204))
	, m_nProgressMin(0)
	, m_nProgressMax(0)
	, m_nProgressPos(0)
	, m_nStep(10)
	, m_clrThumbHot(RGB(255, 102, 0))
	, m_clrThumbNormal(RGB(0, 204, 0))
	, m_clrThumbPressed(RGB(153, 102, 204))
	, m_clrThumb(RGB(0, 204, 0))
	, m_bBorders(TRUE)
	, m_bFrozen(FALSE)
	, m_clrSavedThumb(0)
	, m_clrSavedBackground(0)
	, m_bBlinkOn(FALSE)
{
}

CVarnelCtrl::~CVarnelCtrl()
{
}

void CVarnelCtrl::SetProgressRange(short nLower, short nUpper)
{
	m_nProgressMin = nLower;
	m_nProgressMax = nUpper;
}

COLORREF CVarnelCtrl::SetBackgroundColor(COLORREF clrBackground)
{
	COLORREF clrPrevious = m_clrBackground;
	m_clrBackground = clrBackground;
	Redraw();
	return clrPrevious;
}

COLORREF CVarnelCtrl::SetThumbColor(COLORREF clrThumb)
{
	COLORREF clrPrevious = m_clrThumb;
	m_clrThumb = clrThumb;
	Redraw();
	return clrPrevious;
}

COLORREF CVarnelCtrl::SetChannelColor(COLORREF clrChannel)
{
	COLORREF clrPrevious = m_clrChannel;
	m_clrChannel = clrChannel;
	Redraw();
	return clrPrevious;
}

int CVarnelCtrl::SetProgressPos(int nProgressPos)
{
	int nPrevious = m_nProgressPos;
	m_nProgressPos = nProgressPos;
	Redraw();
	return nPrevious;
}

// Wraps at the trackbar's own maximum, subtracting it once; the minimum plays no part.
int CVarnelCtrl::StepIt()
{
	int nPrevious = m_nProgressPos;
	int nMin = 0, nMax = 0;
	GetRange(nMin, nMax);
	int nNext = VarnelMath::WrapAdd(m_nProgressPos, m_nStep);
	if (nNext >= nMax)
		nNext = VarnelMath::WrapSub(nNext, nMax);
	m_nProgressPos = nNext;
	SetRange(nMin, nMax, TRUE);
	return nPrevious;
}

int CVarnelCtrl::SetBorders(BOOL bBorders)
{
	m_bBorders = bBorders;
	Redraw();
	return 0;
}

BOOL CVarnelCtrl::GetBorders() const
{
	return m_bBorders;
}

// Setting the unchanged range with the redraw flag is how the trackbar is made to repaint
// itself completely, through its custom-draw notifications, without moving the thumb.
void CVarnelCtrl::Redraw()
{
	int nMin = 0, nMax = 0;
	GetRange(nMin, nMax);
	SetRange(nMin, nMax, TRUE);
}

void CVarnelCtrl::SetCurrentThumbColor(COLORREF clrThumb)
{
	m_clrThumb = clrThumb;
	Redraw();
}

BOOL CVarnelCtrl::ToggleFreeze()
{
	if (!m_bFrozen)
	{
		// Nothing changes on screen until the first blink, one period from now.
		m_clrSavedThumb = m_clrThumb;
		m_clrSavedBackground = m_clrBackground;
		SetTimer(IDT_FREEZE_BLINK, FREEZE_BLINK_PERIOD, NULL);
		m_bFrozen = TRUE;
		return FALSE;
	}

	KillTimer(IDT_FREEZE_BLINK);
	m_clrThumb = m_clrSavedThumb;
	m_clrBackground = m_clrSavedBackground;
	m_bFrozen = FALSE;
	Redraw();
	return TRUE;
}

// The hover zone is the thumb widened by 2 at the sides and narrowed by 2 at top and bottom,
// whatever the orientation. Every move re-evaluates it, frozen or not.
void CVarnelCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
	CRect rcThumb(0, 0, 0, 0);
	SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rcThumb)));
	rcThumb.InflateRect(2, -2, 2, -2);
	SetCurrentThumbColor(rcThumb.PtInRect(point) ? m_clrThumbHot : m_clrThumbNormal);
	Default();
}

// Every timer message counts as a blink step, whatever its id and whether frozen or not.
void CVarnelCtrl::OnTimer(UINT nIDEvent)
{
	COLORREF clrBlink;
	if (m_bBlinkOn)
	{
		clrBlink = BLINK_BLUE;
		m_bBlinkOn = FALSE;
	}
	else
	{
		clrBlink = BLINK_GREY;
		m_bBlinkOn = TRUE;
	}
	m_clrThumb = clrBlink;
	m_clrBackground = clrBlink;
	Redraw();
	Default();
}

// A frozen control swallows the press: the trackbar neither moves nor starts a drag.
void CVarnelCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
	if (m_bFrozen)
		return;
	Default();
}
