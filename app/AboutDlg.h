#pragma once

#include "stdafx.h"
#include "resource.h"

// The About box. Opening it is also what seeds the random colours.
class CAboutDlg : public CDialog
{
public:
	CAboutDlg();

	enum { IDD = IDD_ABOUTBOX };

protected:
	virtual void DoDataExchange(CDataExchange* pDX);

	DECLARE_MESSAGE_MAP()
};
