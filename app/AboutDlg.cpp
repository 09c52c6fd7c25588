#include "AboutDlg.h"

#include <cstdlib>
#include <ctime>

// Every opening reseeds from the clock, so two openings within one second restart the same
// colour sequence; before the first opening the colours are the same in every run.
CAboutDlg::CAboutDlg()
	: CDialog(CAboutDlg::IDD)
{
	srand(static_cast<unsigned int>(time(NULL)));
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
