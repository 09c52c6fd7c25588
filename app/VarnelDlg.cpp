#include "VarnelDlg.h"

#include "AboutDlg.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
	const int ANIMATION_STEP = 5;
}

CVarnelDlg::CVarnelDlg(CWnd* pParent)
	: CDialog(CVarnelDlg::IDD, pParent)
	, m_nSliderAnimPos(0)
	, m_nProgressAnimPos(0)
	, m_nSliderInterval(40)
	, m_nProgressInterval(20)
{
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CVarnelDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	DDX_Control(pDX, IDC_SLIDER_SOURCE, m_ctlSliderSource);
	DDX_Control(pDX, IDC_PROGRESS_SOURCE, m_ctlProgressSource);
	DDX_Control(pDX, IDC_HORZ_SLIDER, m_ctlHorzSlider);
	DDX_Control(pDX, IDC_VERT_SLIDER, m_ctlVertSlider);
	DDX_Control(pDX, IDC_SLIDER_POS, m_stSliderPos);
	DDX_Control(pDX, IDC_PROGRESS_POS, m_stProgressPos);
	DDX_Control(pDX, IDC_SLIDER_START, m_btnSliderStart);
	DDX_Control(pDX, IDC_SLIDER_STOP, m_btnSliderStop);
	DDX_Control(pDX, IDC_SLIDER_INTERVAL, m_edSliderInterval);
	DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
	DDX_Control(pDX, IDC_PROGRESS_INTERVAL, m_edProgressInterval);
	DDX_Control(pDX, IDC_PROGRESS_START, m_btnProgressStart);
	DDX_Control(pDX, IDC_PROGRESS_STOP, m_btnProgressStop);
	DDX_Control(pDX, IDC_BORDERS, m_btnBorders);
	DDX_Control(pDX, IDC_FREEZE, m_btnFreeze);
}

BEGIN_MESSAGE_MAP(CVarnelDlg, CDialog)
	ON_WM_SYSCOMMAND()
	ON_WM_PAINT()
	ON_WM_QUERYDRAGICON()
	ON_BN_CLICKED(IDC_SLIDER_START, OnSliderStart)
	ON_BN_CLICKED(IDC_SLIDER_STOP, OnSliderStop)
	ON_WM_TIMER()
	ON_EN_CHANGE(IDC_SLIDER_INTERVAL, OnChangeSliderInterval)
	ON_BN_CLICKED(IDC_PROGRESS_START, OnProgressStart)
	ON_BN_CLICKED(IDC_PROGRESS_STOP, OnProgressStop)
	ON_EN_CHANGE(IDC_PROGRESS_INTERVAL, OnChangeProgressInterval)
	ON_BN_CLICKED(IDC_BORDERS, OnBorders)
	ON_BN_CLICKED(IDC_STEPIT, OnStepIt)
	ON_BN_CLICKED(IDC_RANDOM_COLORS, OnRandomColors)
	ON_BN_CLICKED(IDC_FREEZE, OnFreeze)
END_MESSAGE_MAP()

BOOL CVarnelDlg::OnInitDialog()
{
	CDialog::OnInitDialog();

	CMenu* pSysMenu = GetSystemMenu(FALSE);
	if (pSysMenu != NULL)
	{
		CString strAboutMenu;
		strAboutMenu.LoadString(IDS_ABOUTBOX);
		if (!strAboutMenu.IsEmpty())
		{
			pSysMenu->AppendMenu(MF_SEPARATOR);
			pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
		}
	}

	SetIcon(m_hIcon, TRUE);
	SetIcon(m_hIcon, FALSE);

	m_btnSliderStop.EnableWindow(FALSE);
	m_btnProgressStop.EnableWindow(FALSE);

	// Setting the texts raises the edits' change notifications, which store the same values.
	CString strInterval;
	strInterval.Format(_T("%d"), m_nSliderInterval);
	m_edSliderInterval.SetWindowText(strInterval);
	strInterval.Format(_T("%d"), m_nProgressInterval);
	m_edProgressInterval.SetWindowText(strInterval);

	m_ctlProgress.SendMessage(PBM_SETRANGE, 0, 0x03E80000);

	m_ctlSliderSource.SetRange(0, 1000, FALSE);
	m_ctlSliderSource.SendMessage(TBM_SETPAGESIZE, 0, 10);
	m_ctlProgressSource.SetRange(0, 1000, FALSE);
	m_ctlProgressSource.SendMessage(TBM_SETPAGESIZE, 0, 10);

	m_ctlHorzSlider.SetRange(0, 1000, FALSE);
	m_ctlVertSlider.SetRange(0, 1000, FALSE);
	m_ctlHorzSlider.SetProgressRange(0, 1000);
	m_ctlVertSlider.SetProgressRange(0, 1000);

	m_ctlHorzSlider.SendMessage(TBM_SETTICFREQ, 10, 0);

	// The arrow keys move the "Slider bar" input straight away.
	m_ctlSliderSource.SetFocus();
	return FALSE;
}

// Any notification from a source trackbar copies its position: it notifies its parent at every
// repaint, and it repaints whenever its position changes, by mouse, keyboard or animation.
// Every notification then goes on to the base, which reflects the shaded controls' custom
// drawing back to them.
BOOL CVarnelDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
	const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
	const HWND hwndFrom = pHeader != NULL ? pHeader->hwndFrom : NULL;

	if (hwndFrom != NULL && hwndFrom == m_ctlSliderSource.GetSafeHwnd())
	{
		const int nPos = static_cast<int>(m_ctlSliderSource.SendMessage(TBM_GETPOS, 0, 0));
		m_ctlHorzSlider.SendMessage(TBM_SETPOS, TRUE, nPos);
		m_ctlVertSlider.SendMessage(TBM_SETPOS, TRUE, nPos);
		CString strPos;
		strPos.Format(_T("%d"), nPos);
		m_stSliderPos.SetWindowText(strPos);
	}

	if (hwndFrom != NULL && hwndFrom == m_ctlProgressSource.GetSafeHwnd())
	{
		const int nPos = static_cast<int>(m_ctlProgressSource.SendMessage(TBM_GETPOS, 0, 0));
		m_ctlProgress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
		m_ctlHorzSlider.SetProgressPos(nPos);
		m_ctlVertSlider.SetProgressPos(nPos);
		CString strPos;
		strPos.Format(_T("%d"), nPos);
		m_stProgressPos.SetWindowText(strPos);
	}

	return CDialog::OnNotify(wParam, lParam, pResult);
}

void CVarnelDlg::OnSliderStart()
{
	m_btnSliderStop.EnableWindow(TRUE);
	m_btnSliderStart.EnableWindow(FALSE);
	SetTimer(IDT_SLIDER_ANIMATION, static_cast<UINT>(m_nSliderInterval), NULL);
	m_nSliderAnimPos = 0;
}

void CVarnelDlg::OnSliderStop()
{
	m_btnSliderStop.EnableWindow(FALSE);
	m_btnSliderStart.EnableWindow(TRUE);
	KillTimer(IDT_SLIDER_ANIMATION);
	m_nSliderAnimPos = 0;
}

void CVarnelDlg::OnProgressStart()
{
	m_btnProgressStop.EnableWindow(TRUE);
	m_btnProgressStart.EnableWindow(FALSE);
	SetTimer(IDT_PROGRESS_ANIMATION, static_cast<UINT>(m_nProgressInterval), NULL);
	m_nProgressAnimPos = 0;
}

void CVarnelDlg::OnProgressStop()
{
	m_btnProgressStop.EnableWindow(FALSE);
	m_btnProgressStart.EnableWindow(TRUE);
	KillTimer(IDT_PROGRESS_ANIMATION);
	m_nProgressAnimPos = 0;
}

// Each tick asks for 5 more than the last, whatever the user did to the trackbar meanwhile;
// the run ends once the request has passed the trackbar's maximum.
void CVarnelDlg::OnTimer(UINT nIDEvent)
{
	if (nIDEvent == IDT_SLIDER_ANIMATION)
	{
		m_nSliderAnimPos = VarnelMath::WrapAdd(m_nSliderAnimPos, ANIMATION_STEP);
		m_ctlSliderSource.SendMessage(TBM_SETPOS, TRUE, m_nSliderAnimPos);
		int nMin = 0, nMax = 0;
		m_ctlSliderSource.GetRange(nMin, nMax);
		if (m_nSliderAnimPos > nMax)
			OnSliderStop();
	}
	else if (nIDEvent == IDT_PROGRESS_ANIMATION)
	{
		m_nProgressAnimPos = VarnelMath::WrapAdd(m_nProgressAnimPos, ANIMATION_STEP);
		m_ctlProgressSource.SendMessage(TBM_SETPOS, TRUE, m_nProgressAnimPos);
		int nMin = 0, nMax = 0;
		m_ctlProgressSource.GetRange(nMin, nMax);
		if (m_nProgressAnimPos > nMax)
			OnProgressStop();
	}
	Default();
}

// A new interval takes effect at the next Start; a running timer keeps its period.
void CVarnelDlg::OnChangeSliderInterval()
{
	CString strText;
	m_edSliderInterval.GetWindowText(strText);
	m_nSliderInterval = IntervalFromText(strText);
}

void CVarnelDlg::OnChangeProgressInterval()
{
	CString strText;
	m_edProgressInterval.GetWindowText(strText);
	m_nProgressInterval = IntervalFromText(strText);
}

int CVarnelDlg::IntervalFromText(LPCTSTR pszText)
{
	if (pszText == NULL)
		return 0;
	const char* p = pszText;
	while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
		++p;
	bool bNegative = false;
	if (*p == '+' || *p == '-')
		bNegative = (*p++ == '-');

	// Accumulate towards the sign so that INT_MIN itself is reachable.
	long long nValue = 0;
	for (; *p >= '0' && *p <= '9'; ++p)
	{
		nValue = nValue * 10 + (*p - '0');
		if (nValue > static_cast<long long>(INT_MAX) + 1)
			nValue = static_cast<long long>(INT_MAX) + 1;
	}
	if (bNegative)
		return static_cast<int>(-nValue);
	return nValue > INT_MAX ? INT_MAX : static_cast<int>(nValue);
}

// The toggles' captions name what the next click will do.
void CVarnelDlg::OnBorders()
{
	m_ctlHorzSlider.SetBorders(m_ctlHorzSlider.GetBorders() ? FALSE : TRUE);
	m_btnBorders.SetWindowText(m_ctlHorzSlider.GetBorders() ? _T("No Borders") : _T("Borders"));
	m_ctlVertSlider.SetBorders(m_ctlVertSlider.GetBorders() ? FALSE : TRUE);
}

void CVarnelDlg::OnFreeze()
{
	const BOOL bWasFrozen = m_ctlHorzSlider.ToggleFreeze();
	m_btnFreeze.SetWindowText(bWasFrozen ? _T("Freeze") : _T("Defreeze"));
}

// The progress source trackbar and its readout stay as they are; its next notification sets
// the bar and both fills back to its position.
void CVarnelDlg::OnStepIt()
{
	m_ctlProgress.SendMessage(PBM_STEPIT, 0, 0);
	m_ctlHorzSlider.StepIt();
	m_ctlVertSlider.StepIt();
}

void CVarnelDlg::OnRandomColors()
{
	m_ctlHorzSlider.SetBackgroundColor(RandomColor());
	m_ctlHorzSlider.SetThumbColor(RandomColor());
	m_ctlHorzSlider.SetChannelColor(RandomColor());
	m_ctlVertSlider.SetBackgroundColor(RandomColor());
}

// Three draws in turn: blue, then green, then red.
COLORREF CVarnelDlg::RandomColor()
{
	const BYTE nBlue = ComponentByte(RandomColorComponent(255.0));
	const BYTE nGreen = ComponentByte(RandomColorComponent(255.0));
	const BYTE nRed = ComponentByte(RandomColorComponent(255.0));
	return RGB(nRed, nGreen, nBlue);
}

double CVarnelDlg::RandomColorComponent(double dScale)
{
	return ComponentValue(rand(), dScale);
}

double CVarnelDlg::ComponentValue(int nDraw, double dScale)
{
	const double dUnit = nDraw * (1.0 / 32767);
	return -(std::log(dUnit) * dScale);
}

BYTE CVarnelDlg::ComponentByte(double dValue)
{
	// Only values that fit an int have a truncation; the infinity of a zero draw gives 0.
	if (!(dValue > -2147483649.0 && dValue < 2147483648.0))
		return 0;
	const int nValue = static_cast<int>(dValue);
	return static_cast<BYTE>(static_cast<unsigned int>(nValue) & 0xFFu);
}

void CVarnelDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
	// The low four bits of system command ids belong to the system.
	if ((nID & 0xFFF0) == IDM_ABOUTBOX)
	{
		CAboutDlg dlgAbout;
		dlgAbout.DoModal();
	}
	else
	{
		Default();
	}
}

int CVarnelDlg::CenteredIconOffset(int nClient, int nIcon)
{
	return (nClient - nIcon + 1) / 2;
}

// Minimised, the window shows the program icon centred in its client area.
void CVarnelDlg::OnPaint()
{
	if (!IsIconic())
	{
		Default();
		return;
	}

	CPaintDC dc(this);
	SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

	const int cxIcon = GetSystemMetrics(SM_CXICON);
	const int cyIcon = GetSystemMetrics(SM_CYICON);
	CRect rect;
	GetClientRect(&rect);
	const int x = CenteredIconOffset(rect.Width(), cxIcon);
	const int y = CenteredIconOffset(rect.Height(), cyIcon);
	dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CVarnelDlg::OnQueryDragIcon()
{
	return static_cast<HCURSOR>(m_hIcon);
}
