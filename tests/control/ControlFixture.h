// A CVarnelCtrl bound to a real trackbar window under a parent whose framework object reflects
// notifications back to it, as the dialog does in the program.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <gtest/gtest.h>

#include "VarnelCtrl.h"

// Opens up the control's fields and painting steps to the tests.
class TestCtrl : public CVarnelCtrl
{
public:
	using CVarnelCtrl::m_clrBackground;
	using CVarnelCtrl::m_clrChannel;
	using CVarnelCtrl::m_nProgressMin;
	using CVarnelCtrl::m_nProgressMax;
	using CVarnelCtrl::m_nProgressPos;
	using CVarnelCtrl::m_nStep;
	using CVarnelCtrl::m_clrThumbHot;
	using CVarnelCtrl::m_clrThumbNormal;
	using CVarnelCtrl::m_clrThumbPressed;
	using CVarnelCtrl::m_clrThumb;
	using CVarnelCtrl::m_bBorders;
	using CVarnelCtrl::m_bFrozen;
	using CVarnelCtrl::m_bBlinkOn;

	using CVarnelCtrl::DrawBackground;
	using CVarnelCtrl::DrawChannel;
	using CVarnelCtrl::DrawThumb;
	using CVarnelCtrl::DrawShadedRect;
	using CVarnelCtrl::DrawGradientRect;
	using CVarnelCtrl::OnCustomDraw;
};

class ControlTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// A trackbar 300 x 30 (or 30 x 300 when vertical) at (10, 10) in the parent, bound to ctrl.
	void Bind(TestCtrl& ctrl, bool bVertical, int nId);

	// A custom-draw record as the trackbar would send it, painting on hdc.
	NMCUSTOMDRAW CustomDraw(const TestCtrl& ctrl, DWORD dwStage, DWORD_PTR dwItem, HDC hdc,
		RECT rc, UINT uState = 0) const;
	// Sends the record to the parent as WM_NOTIFY and returns the answer it got back.
	LRESULT Notify(NMCUSTOMDRAW& nmcd);

	static CWnd& SharedParent();

	TestCtrl m_horz;
	TestCtrl m_vert;
};
