#include "VarnelApp.h"

#include "VarnelDlg.h"

BEGIN_MESSAGE_MAP(CVarnelApp, CWinApp)
	ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CVarnelApp::CVarnelApp()
	: CWinApp(NULL)
{
}

CVarnelApp theApp;

BOOL CVarnelApp::InitInstance()
{
	InitCommonControls();
	CWinApp::InitInstance();
	AfxEnableControlContainer();

	CVarnelDlg dlg;
	m_pMainWnd = &dlg;
	dlg.DoModal();

	// FALSE: no application message loop; the program ends with the dialog.
	return FALSE;
}
