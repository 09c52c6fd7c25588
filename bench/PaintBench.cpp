// What one user action costs: a full repaint of a shaded control (every level of every stack
// creates, selects and deletes its own brush and pen), and a move of the "Slider bar" input with
// the repaints it causes down the chain to both shaded controls.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <benchmark/benchmark.h>

#include "VarnelDlg.h"

namespace
{
	class CBenchApp : public CWinApp
	{
	public:
		CBenchApp() : CWinApp(NULL) {}
		BOOL InitInstance() override { return TRUE; }
	};

	CBenchApp theBenchApp;

	CVarnelDlg& Dialog()
	{
		static CVarnelDlg* pDlg = []
		{
			auto* p = new CVarnelDlg;
			p->Create(CVarnelDlg::IDD);
			return p;
		}();
		return *pDlg;
	}

	void PaintNow(HWND hwnd)
	{
		::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
	}

	void BM_RepaintShadedControl(benchmark::State& state)
	{
		HWND hwnd = ::GetDlgItem(Dialog().m_hWnd, static_cast<int>(state.range(0)));
		for (auto _ : state)
			PaintNow(hwnd);
	}
	BENCHMARK(BM_RepaintShadedControl)->Arg(1002)->Arg(1003);

	void BM_MoveSliderSource(benchmark::State& state)
	{
		HWND hwndSource = ::GetDlgItem(Dialog().m_hWnd, 1000);
		HWND hwndHorz = ::GetDlgItem(Dialog().m_hWnd, 1002);
		HWND hwndVert = ::GetDlgItem(Dialog().m_hWnd, 1003);
		int nPos = 0;
		for (auto _ : state)
		{
			nPos = (nPos + 37) % 1001;
			::SendMessageA(hwndSource, TBM_SETPOS, TRUE, nPos);
			::UpdateWindow(hwndSource);
			::UpdateWindow(hwndHorz);
			::UpdateWindow(hwndVert);
		}
	}
	BENCHMARK(BM_MoveSliderSource);
}

int main(int argc, char** argv)
{
	AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
	InitCommonControls();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
