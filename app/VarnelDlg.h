#pragma once

#include "stdafx.h"
#include "resource.h"
#include "VarnelCtrl.h"

// The demonstration dialog: two input trackbars drive two CVarnelCtrl instances, a progress
// bar and two readouts; two timers animate the inputs; four buttons exercise the control.
class CVarnelDlg : public CDialog
{
public:
	CVarnelDlg(CWnd* pParent = NULL);

	enum { IDD = IDD_VARNEL_DIALOG };

protected:
	virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
	virtual void DoDataExchange(CDataExchange* pDX);
	virtual BOOL OnInitDialog();

	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
	afx_msg void OnPaint();
	afx_msg HCURSOR OnQueryDragIcon();
	afx_msg void OnSliderStart();
	afx_msg void OnSliderStop();
	afx_msg void OnTimer(UINT nIDEvent);
	afx_msg void OnChangeSliderInterval();
	afx_msg void OnProgressStart();
	afx_msg void OnProgressStop();
	afx_msg void OnChangeProgressInterval();
	afx_msg void OnBorders();
	afx_msg void OnStepIt();
	afx_msg void OnRandomColors();
	afx_msg void OnFreeze();
	DECLARE_MESSAGE_MAP()

	double RandomColorComponent(double dScale);

	// -ln(r / 32767) * dScale for one draw r of the generator; infinite for r = 0.
	static double ComponentValue(int nDraw, double dScale);
	// The low byte of the value truncated toward zero; 0 where the value has no integer (r = 0).
	static BYTE ComponentByte(double dValue);
	// The text of an interval edit as a number: leading digits with an optional sign, like
	// atoi, but held to the int range instead of overflowing.
	static int IntervalFromText(LPCTSTR pszText);
	// Offset that centres an icon of nIcon pixels in nClient pixels (the extra pixel rounds up).
	static int CenteredIconOffset(int nClient, int nIcon);

	HICON m_hIcon;
	CSliderCtrl m_ctlSliderSource;
	CSliderCtrl m_ctlProgressSource;
	CVarnelCtrl m_ctlHorzSlider;
	CVarnelCtrl m_ctlVertSlider;
	CStatic m_stSliderPos;
	CStatic m_stProgressPos;
	CButton m_btnSliderStart;
	CButton m_btnSliderStop;
	int m_nSliderAnimPos;
	int m_nProgressAnimPos;
	int m_nSliderInterval;
	int m_nProgressInterval;
	CProgressCtrl m_ctlProgress;
	CEdit m_edSliderInterval;
	CEdit m_edProgressInterval;
	CButton m_btnProgressStart;
	CButton m_btnProgressStop;
	CButton m_btnBorders;
	CButton m_btnFreeze;

private:
	COLORREF RandomColor();
};
