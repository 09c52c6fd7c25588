#include "ExampleDlg.h"

CExampleDlg::CExampleDlg(CWnd* pParent)
	: CDialog(CExampleDlg::IDD, pParent)
{
}

void CExampleDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	DDX_Control(pDX, IDC_SHADED_SLIDER, m_ctlSlider);
}

BEGIN_MESSAGE_MAP(CExampleDlg, CDialog)
END_MESSAGE_MAP()

BOOL CExampleDlg::OnInitDialog()
{
	CDialog::OnInitDialog();

	// The thumb a third of the way along, the progress fill at two thirds: both values show.
	m_ctlSlider.SetRange(0, 90);
	m_ctlSlider.SetPos(30);
	m_ctlSlider.SetProgressRange(0, 90);
	m_ctlSlider.SetProgressPos(60);
	return TRUE;
}
