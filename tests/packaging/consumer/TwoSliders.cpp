// A dialog of its own with two CVarnelCtrl, made without a resource script: its template is
// built in memory and the controls are created in OnInitDialog.
#include <VarnelCtrl.h>
#include <commctrl.h>

namespace
{
	const UINT IDC_HORZ = 101;
	const UINT IDC_VERT = 102;

	// A dialog template with no items: no menu, the default class, the title that follows.
	struct alignas(4) DialogTemplate
	{
		DLGTEMPLATE dlg;
		WORD menu;
		WORD windowClass;
		WCHAR title[16];
	};
}

class CTwoSlidersDlg : public CDialog
{
public:
	CVarnelCtrl m_horz;
	CVarnelCtrl m_vert;

	BOOL OnInitDialog() override
	{
		CDialog::OnInitDialog();
		m_horz.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_BOTH | TBS_NOTICKS, CRect(60, 10, 300, 60), this, IDC_HORZ);
		m_vert.Create(WS_CHILD | WS_VISIBLE | TBS_VERT | TBS_BOTH | TBS_NOTICKS, CRect(10, 10, 50, 200), this, IDC_VERT);
		for (CVarnelCtrl* p : {&m_horz, &m_vert})
		{
			p->SetRange(0, 100);
			p->SetPos(25);
			p->SetProgressRange(0, 100);
			p->SetProgressPos(75);
		}
		m_horz.SetBackgroundColor(RGB(0, 0, 128));
		m_horz.SetChannelColor(RGB(200, 0, 0));
		m_vert.SetThumbColor(RGB(255, 255, 0));
		return TRUE;
	}

protected:
	// A modeless dialog is closed by destroying it; the application ends with its main window.
	void OnOK() override { DestroyWindow(); }
	void OnCancel() override { DestroyWindow(); }
};

class CTwoSlidersApp : public CWinApp
{
public:
	BOOL InitInstance() override
	{
		InitCommonControls();
		static DialogTemplate tmpl = {};
		tmpl.dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
		tmpl.dlg.cx = 220;
		tmpl.dlg.cy = 140;
		const char title[] = "Two sliders";
		for (size_t i = 0; i < sizeof title; ++i)
			tmpl.title[i] = title[i];
		static CTwoSlidersDlg dlg;
		if (!dlg.CreateIndirect(&tmpl.dlg))
			return FALSE;
		m_pMainWnd = &dlg;
		return TRUE;
	}
};

CTwoSlidersApp theApp;
