// The example's application object: it shows the dialog modally and ends with it.
#include <afxwin.h>
#include <commctrl.h>

#include "ExampleDlg.h"

class CExampleApp : public CWinApp
{
public:
	virtual BOOL InitInstance()
	{
		InitCommonControls();
		CWinApp::InitInstance();

		CExampleDlg dlg;
		m_pMainWnd = &dlg;
		dlg.DoModal();
		return FALSE;
	}
};

CExampleApp theApp;
