// The demonstration dialog, created modeless from its template so that a test can look at it
// and drive it with the messages the platform would send.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VarnelDlg.h"

class TestDlg : public CVarnelDlg
{
public:
	using CVarnelDlg::m_hIcon;
	using CVarnelDlg::m_ctlSliderSource;
	using CVarnelDlg::m_ctlProgressSource;
	using CVarnelDlg::m_ctlHorzSlider;
	using CVarnelDlg::m_ctlVertSlider;
	using CVarnelDlg::m_nSliderAnimPos;
	using CVarnelDlg::m_nProgressAnimPos;
	using CVarnelDlg::m_nSliderInterval;
	using CVarnelDlg::m_nProgressInterval;

	using CVarnelDlg::RandomColorComponent;
	using CVarnelDlg::ComponentValue;
	using CVarnelDlg::ComponentByte;
	using CVarnelDlg::IntervalFromText;
	using CVarnelDlg::CenteredIconOffset;
};

class DialogTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	HWND Item(int nId) const { return ::GetDlgItem(m_pDlg->m_hWnd, nId); }
	std::string Text(int nId) const;
	bool Enabled(int nId) const { return ::IsWindowEnabled(Item(nId)) != FALSE; }
	// What the dialog gets when a button is clicked.
	void Click(int nId);
	void Tick(UINT nTimer) { m_pDlg->SendMessage(WM_TIMER, nTimer, 0); }
	int Pos(int nId) const;
	void SetPos(int nId, int nPos);
	// Paints a window now, with the notifications its painting sends to the dialog.
	void Repaint(int nId);
	// The progress value of a shaded control, read through its public setter and put back.
	static int Progress(CVarnelCtrl& ctrl);

	std::unique_ptr<TestDlg> m_pDlg;
};
