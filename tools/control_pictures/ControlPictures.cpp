// Shows CVarnelCtrl once in each of its states, side by side, for docs/control.md: run headless
// with a screenshot by tools/control_pictures/pictures.py, which cuts one picture per state
// out of the screen at the rectangles this program prints.
#include <VarnelCtrl.h>
#include <commctrl.h>

#include <cstdio>

namespace
{
	struct alignas(4) DialogTemplate
	{
		DLGTEMPLATE dlg;
		WORD menu;
		WORD windowClass;
		WCHAR title[2];
	};

	enum class State { Normal, Hot, Pressed, NoBorders, Colours, BlinkGrey, BlinkBlue, Vertical };

	struct Picture
	{
		const char* name;
		State state;
	};

	const Picture PICTURES[] = {
		{"normal", State::Normal},       {"hot", State::Hot},
		{"pressed", State::Pressed},     {"no-borders", State::NoBorders},
		{"colours", State::Colours},     {"frozen-grey", State::BlinkGrey},
		{"frozen-blue", State::BlinkBlue}, {"vertical", State::Vertical},
	};
	const int COUNT = sizeof PICTURES / sizeof PICTURES[0];

	LPARAM ThumbCentre(CVarnelCtrl& ctl)
	{
		RECT rc = {};
		ctl.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
		return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
	}
}

class CPicturesDlg : public CDialog
{
public:
	CVarnelCtrl m_ctl[COUNT];

	BOOL OnInitDialog() override
	{
		CDialog::OnInitDialog();
		for (int i = 0; i < COUNT; ++i)
		{
			// Two columns of horizontal controls, the vertical one to their right.
			const bool bVertical = PICTURES[i].state == State::Vertical;
			const int x = 10 + 250 * (i % 2), y = 10 + 60 * (i / 2);
			const CRect place = bVertical ? CRect(510, 10, 550, 235) : CRect(x, y, x + 230, y + 45);
			CVarnelCtrl& ctl = m_ctl[i];
			ctl.Create(WS_CHILD | WS_VISIBLE | TBS_BOTH | TBS_NOTICKS | (bVertical ? TBS_VERT : TBS_HORZ), place, this,
				100 + i);
			ctl.SetRange(0, 100);
			ctl.SetPos(40);
			ctl.SetProgressRange(0, 100);
			ctl.SetProgressPos(60);
		}
		return TRUE;
	}

	// The states that input makes are given once the controls are on screen.
	void ShowStates()
	{
		for (int i = 0; i < COUNT; ++i)
		{
			CVarnelCtrl& ctl = m_ctl[i];
			switch (PICTURES[i].state)
			{
			case State::Hot:
				ctl.SendMessage(WM_MOUSEMOVE, 0, ThumbCentre(ctl));
				break;
			case State::Pressed:
				// Held down: the thumb is drawn selected, in the pressed colour.
				ctl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ThumbCentre(ctl));
				break;
			case State::NoBorders:
				ctl.SetBorders(FALSE);
				break;
			case State::Colours:
				ctl.SetBackgroundColor(RGB(0, 0, 128));
				ctl.SetChannelColor(RGB(200, 0, 0));
				ctl.SetThumbColor(RGB(255, 255, 0));
				break;
			case State::BlinkGrey:
			case State::BlinkBlue:
				ctl.ToggleFreeze();
				ctl.SendMessage(WM_TIMER, 0, 0);
				if (PICTURES[i].state == State::BlinkBlue)
					ctl.SendMessage(WM_TIMER, 0, 0);
				break;
			default:
				break;
			}
			CRect rc;
			ctl.GetWindowRect(&rc);
			std::printf("%s %ld %ld %ld %ld\n", PICTURES[i].name, static_cast<long>(rc.left),
				static_cast<long>(rc.top), static_cast<long>(rc.Width()), static_cast<long>(rc.Height()));
		}
		std::fflush(stdout);
	}

protected:
	void OnOK() override { DestroyWindow(); }
	void OnCancel() override { DestroyWindow(); }
};

class CPicturesApp : public CWinApp
{
public:
	BOOL InitInstance() override
	{
		InitCommonControls();
		static DialogTemplate tmpl = {};
		tmpl.dlg.style = WS_POPUP | WS_VISIBLE;
		tmpl.dlg.cx = 380;
		tmpl.dlg.cy = 200;
		static CPicturesDlg dlg;
		if (!dlg.CreateIndirect(&tmpl.dlg))
			return FALSE;
		dlg.ShowStates();
		m_pMainWnd = &dlg;
		return TRUE;
	}
};

CPicturesApp theApp;
