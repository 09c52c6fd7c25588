// CVarnelCtrl: a trackbar that paints itself — a dark shaded panel, a sunken channel with a
// progress fill that shows a second value, and a shaded thumb that turns hot under the pointer,
// takes a pressed colour, and blinks while the control is frozen.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CVarnelCtrl : public CSliderCtrl
{
	DECLARE_DYNAMIC(CVarnelCtrl)

public:
	CVarnelCtrl();
	virtual ~CVarnelCtrl();

	// The progress range scales the channel fill; it is separate from the trackbar's own range.
	void SetProgressRange(short nLower, short nUpper);

	// These store their argument as given, repaint and return the previous value; StepIt
	// returns the progress position from before the step. docs/control.md has the details.
	COLORREF SetBackgroundColor(COLORREF clrBackground);
	COLORREF SetThumbColor(COLORREF clrThumb);
	COLORREF SetChannelColor(COLORREF clrChannel);
	int SetProgressPos(int nProgressPos);
	int StepIt();
	// Shows (TRUE) or hides the panel and repaints; returns 0, not the previous setting.
	int SetBorders(BOOL bBorders);
	BOOL GetBorders() const;

	// Returns the frozen state from before the call.
	BOOL ToggleFreeze();

protected:
	void Redraw();
	void SetCurrentThumbColor(COLORREF clrThumb);

	int DrawBackground(NMCUSTOMDRAW* pCustomDraw);
	int DrawChannel(NMCUSTOMDRAW* pCustomDraw);
	int DrawThumb(NMCUSTOMDRAW* pCustomDraw);

	void DrawShadedRect(CDC* pDC, CRect rect, COLORREF clrBase, BOOL bAllSides, BOOL bVertical,
		BYTE nHighlight);
	void DrawGradientRect(CDC* pDC, CRect rect, COLORREF clrBase, BOOL bAllSides);

	afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
	afx_msg void OnMouseMove(UINT nFlags, CPoint point);
	afx_msg void OnTimer(UINT nIDEvent);
	afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
	DECLARE_MESSAGE_MAP()

	COLORREF m_clrBackground;
	COLORREF m_clrChannel;
	int m_nProgressMin;
	int m_nProgressMax;
	int m_nProgressPos;
	int m_nStep;
	COLORREF m_clrThumbHot;
	COLORREF m_clrThumbNormal;
	COLORREF m_clrThumbPressed;
	COLORREF m_clrThumb;
	BOOL m_bBorders;
	BOOL m_bFrozen;
	COLORREF m_clrSavedThumb;
	COLORREF m_clrSavedBackground;
	BOOL m_bBlinkOn;
};

// The arithmetic of the channel fill and of StepIt, in signed 32-bit two's-complement
// wrap-around (as the machine does it) without undefined behaviour in C++.
namespace VarnelMath
{
	int WrapAdd(int a, int b);
	int WrapSub(int a, int b);
	int WrapMul(int a, int b);
	int WrapDiv(int a, int b);   // b != 0; quotient truncated toward zero

	// Client coordinate where the progress fill ends: 9 + length * pos / max, or 9 when max is 0.
	int FillEnd(int nLength, int nPos, int nMax);
}
