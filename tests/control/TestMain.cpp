// One application object per test process, as in the program, so that everything that asks
// the framework for the application or its instance handle finds one.
#include <afxwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestMain.h"

namespace
{
	class CTestApp : public CWinApp
	{
	public:
		CTestApp() : CWinApp(NULL) {}
		BOOL InitInstance() override { return TRUE; }
	};

	CTestApp theTestApp;

	std::vector<int>& Draws()
	{
		static std::vector<int> vecDraws;
		return vecDraws;
	}
}

const std::vector<int>& UnseededDraws()
{
	return Draws();
}

int main(int argc, char** argv)
{
	for (int i = 0; i < 12; ++i)
		Draws().push_back(rand());

	::testing::InitGoogleTest(&argc, argv);
	AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
	InitCommonControls();
	return RUN_ALL_TESTS();
}
