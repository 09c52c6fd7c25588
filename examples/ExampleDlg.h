// The example's dialog: one CVarnelCtrl, bound to the trackbar of the dialog template.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <VarnelCtrl.h>

#include "resource.h"

class CExampleDlg : public CDialog
{
public:
	enum { IDD = IDD_EXAMPLE_DIALOG };

	explicit CExampleDlg(CWnd* pParent = NULL);

protected:
	virtual void DoDataExchange(CDataExchange* pDX);
	virtual BOOL OnInitDialog();

	DECLARE_MESSAGE_MAP()

	CVarnelCtrl m_ctlSlider;
};
