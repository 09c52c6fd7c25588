// What a screen reader is told about every window of the demonstration dialog and the About box:
// role, name, value, states, rectangle, default action. The recording was taken through oleacc
// on Wine (--record=<dir>, tools/accessibility/record-wine.sh); on Wine the same dump must come
// out again, and natively the runtime's accessibility model must tell exactly the same.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "AccessibleDump.h"
#include "Recording.h"
#include "VarnelDlg.h"
#include "resource.h"

namespace
{
	using accessible_dump::Describe;
	using accessible_dump::Object;
	using accessible_dump::Part;

	class CTestApp : public CWinApp
	{
	public:
		CTestApp() : CWinApp(NULL) {}
		BOOL InitInstance() override { return TRUE; }
	};

	CTestApp theTestApp;

	std::string Quoted(const std::string& str)
	{
		std::string out = "\"";
		for (char ch : str)
		{
			if (ch == '"' || ch == '\\')
				out += '\\';
			out += ch;
		}
		return out + "\"";
	}

	std::string Format(const Object& obj, POINT ptOrigin)
	{
		if (!obj.bPresent)
			return "none";
		char sz[200];
		std::snprintf(sz, sizeof sz, "role=%lx state=%lx rect=%ld,%ld,%ld,%ld children=%ld", obj.nRole, obj.nState,
			static_cast<long>(obj.rcScreen.left - ptOrigin.x), static_cast<long>(obj.rcScreen.top - ptOrigin.y),
			static_cast<long>(obj.rcScreen.right), static_cast<long>(obj.rcScreen.bottom), obj.nChildren);
		return std::string(sz) + " name=" + Quoted(obj.strName) + " value=" + Quoted(obj.strValue)
			+ " action=" + Quoted(obj.strAction);
	}

	std::string Lower(std::string str)
	{
		for (char& ch : str)
			ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
		return str;
	}

	// One line per object: which window part it is, then what it tells. The rectangle's corner
	// is relative to the top-level window's, so that the dump does not depend on where the window
	// manager placed it.
	std::string Dump(HWND hwndTop)
	{
		RECT rc;
		::GetWindowRect(hwndTop, &rc);
		const POINT ptOrigin = { rc.left, rc.top };
		std::ostringstream out;
		out << "window " << Format(Describe(hwndTop, accessible_dump::kWindow), ptOrigin) << "\n";
		out << "titlebar " << Format(Describe(hwndTop, accessible_dump::kTitleBar), ptOrigin) << "\n";
		out << "sysmenu " << Format(Describe(hwndTop, accessible_dump::kSysMenu), ptOrigin) << "\n";
		out << "client " << Format(Describe(hwndTop, accessible_dump::kClient), ptOrigin) << "\n";
		for (HWND hwnd = ::GetWindow(hwndTop, GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
		{
			char szClass[64] = "";
			::GetClassNameA(hwnd, szClass, sizeof szClass);
			out << "child " << ::GetDlgCtrlID(hwnd) << " " << Lower(szClass) << " "
				<< Format(Describe(hwnd, accessible_dump::kClient), ptOrigin) << "\n";
		}
		return out.str();
	}

	struct Scene
	{
		const char* name;
		std::function<HWND(CDialog& dlg)> run;  // returns the top-level window to dump
	};

	HWND Item(CDialog& dlg, int nId) { return ::GetDlgItem(dlg.m_hWnd, nId); }

	const std::vector<Scene>& Scenes()
	{
		static const std::vector<Scene> scenes = {
			{ "dialog-start", [](CDialog& dlg) {
				::SetFocus(Item(dlg, IDC_SLIDER_SOURCE));
				return dlg.m_hWnd;
			} },
			// Values, names and states that the program changes, and the focus on an edit.
			{ "dialog-changed", [](CDialog& dlg) {
				::SendMessageA(Item(dlg, IDC_SLIDER_SOURCE), TBM_SETPOS, TRUE, 250);
				::SendMessageA(Item(dlg, IDC_PROGRESS_SOURCE), TBM_SETPOS, TRUE, 600);
				::RedrawWindow(dlg.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
				dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SLIDER_START, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, IDC_SLIDER_START)));
				dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SLIDER_STOP, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, IDC_SLIDER_STOP)));
				dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_START, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, IDC_PROGRESS_START)));
				dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FREEZE, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, IDC_FREEZE)));
				::KillTimer(dlg.m_hWnd, IDT_PROGRESS_ANIMATION);
				::KillTimer(Item(dlg, IDC_HORZ_SLIDER), IDT_FREEZE_BLINK);
				::SetWindowTextA(Item(dlg, IDC_PROGRESS_INTERVAL), "75");
				::SetFocus(Item(dlg, IDC_PROGRESS_INTERVAL));
				::ShowWindow(Item(dlg, IDC_VERT_SLIDER), SW_HIDE);
				return dlg.m_hWnd;
			} },
		};
		return scenes;
	}

	// The About box made modeless from its template, owned by the main dialog as when it opens
	// from the system menu.
	class CModelessAbout : public CAboutDlg
	{
	public:
		BOOL Open(CWnd* pOwner) { return Create(IDD, pOwner); }
	};

	// Whether the keyboard focus is where the scene put it, in the foreground window, where
	// oleacc looks for it. On Wine the tests share one screen, and another test's window may
	// take the activation meanwhile.
	bool g_bFocusHeld = true;

	// Runs every scene and hands each dump to sink, then the About box's as "about".
	void RunScenes(const std::function<void(const std::string&, const std::string&)>& sink)
	{
		auto pDlg = std::make_unique<CVarnelDlg>();
		ASSERT_TRUE(pDlg->Create(CVarnelDlg::IDD));
		::SetWindowPos(pDlg->m_hWnd, NULL, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
		::RedrawWindow(pDlg->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
		for (const Scene& scene : Scenes())
		{
			const HWND hwndTop = scene.run(*pDlg);
			const HWND hwndFocus = ::GetFocus();
			g_bFocusHeld = hwndFocus != NULL && ::IsChild(hwndTop, hwndFocus) && ::GetForegroundWindow() == hwndTop;
			sink(scene.name, Dump(hwndTop));
		}
		auto pAbout = std::make_unique<CModelessAbout>();
		ASSERT_TRUE(pAbout->Open(pDlg.get()));
		::ShowWindow(pAbout->m_hWnd, SW_SHOW);
		::SetFocus(::GetDlgItem(pAbout->m_hWnd, IDOK));
		g_bFocusHeld = ::GetFocus() == ::GetDlgItem(pAbout->m_hWnd, IDOK) && ::GetForegroundWindow() == pAbout->m_hWnd;
		sink("about", Dump(pAbout->m_hWnd));
		// Left alive until the process ends: destroying a shown top-level window on Wine waits
		// for the X server, and nothing is looked at afterwards.
		pAbout.release();
		pDlg.release();
	}

	std::string g_strFixtures = ACCESSIBILITY_FIXTURES;

	std::vector<std::string> Lines(const std::string& str)
	{
		std::vector<std::string> lines;
		std::istringstream in(str);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}

	// A dump line as its part ("child 1000 msctls_trackbar32") and its fields in order.
	struct Fields
	{
		std::string strPart;
		std::vector<std::pair<std::string, std::string>> fields;
	};

	Fields Split(const std::string& line)
	{
		Fields f;
		size_t i = line.find(" role=");
		if (i == std::string::npos)
		{
			f.strPart = line.substr(0, line.rfind(' '));
			f.fields.push_back({ "", "none" });
			return f;
		}
		f.strPart = line.substr(0, i);
		while (i < line.size())
		{
			const size_t eq = line.find('=', i + 1);
			const std::string key = line.substr(i + 1, eq - i - 1);
			size_t end = eq + 1;
			if (end < line.size() && line[end] == '"')
			{
				for (++end; end < line.size() && line[end] != '"'; ++end)
					if (line[end] == '\\')
						++end;
				++end;
			}
			else
				end = line.find(' ', end);
			if (end == std::string::npos)
				end = line.size();
			f.fields.push_back({ key, line.substr(eq + 1, end - eq - 1) });
			i = end;
		}
		return f;
	}

	std::string Join(const Fields& f)
	{
		std::string line = f.strPart;
		for (const auto& [key, value] : f.fields)
			line += key.empty() ? " " + value : " " + key + "=" + value;
		return line;
	}

#ifndef _WIN32
	// Where the runtime deliberately tells more than Wine's oleacc does. Wine has an object of
	// its own only for edits: every other window gets the plain client role, with no value and no
	// default action, and there are no window, title bar or system menu objects. The runtime
	// gives what Windows documents for the standard controls: their roles, a slider's position
	// and a progress bar's percentage as values, the label before a slider or a progress bar as
	// its name, "Press" for push buttons. An icon's window text is no name (Wine reads out its
	// resource ordinal). A part "child * x" stands for every child of class x; a scene of NULL for
	// every scene; a field of "" replaces the whole line after the part.
	struct Deviation
	{
		const char* scene;
		const char* part;
		const char* field;
		const char* native;
		const char* wine = NULL;  // only where Wine tells this, when given
	};

	const Deviation kDeviations[] = {
		{ "dialog-start", "window", "", "role=9 state=100000 rect=0,0,488,417 children=3 name=\"Varnel Demonstration\" value=\"\" action=\"\"" },
		{ "dialog-changed", "window", "", "role=9 state=100000 rect=0,0,488,417 children=3 name=\"Varnel Demonstration\" value=\"\" action=\"\"" },
		{ "dialog-start", "titlebar", "", "role=1 state=0 rect=4,4,480,18 children=0 name=\"Varnel Demonstration\" value=\"\" action=\"\"" },
		{ "dialog-changed", "titlebar", "", "role=1 state=0 rect=4,4,480,18 children=0 name=\"Varnel Demonstration\" value=\"\" action=\"\"" },
		{ "dialog-start", "sysmenu", "", "role=2 state=0 rect=4,4,18,18 children=0 name=\"System\" value=\"\" action=\"Alt+Space\"" },
		{ "dialog-changed", "sysmenu", "", "role=2 state=0 rect=4,4,18,18 children=0 name=\"System\" value=\"\" action=\"Alt+Space\"" },
		{ "about", "window", "", "role=9 state=100000 rect=0,0,359,171 children=3 name=\"About Varnel\" value=\"\" action=\"\"" },
		{ "about", "titlebar", "", "role=1 state=0 rect=3,3,353,18 children=0 name=\"About Varnel\" value=\"\" action=\"\"" },
		{ "about", "sysmenu", "", "role=2 state=0 rect=3,3,18,18 children=0 name=\"System\" value=\"\" action=\"Alt+Space\"" },
		{ NULL, "client", "role", "12" },
		{ NULL, "child -1 button", "role", "14" },
		{ NULL, "child -1 button", "action", "\"\"" },
		{ NULL, "child * button", "role", "2b" },
		{ NULL, "child * button", "action", "\"Press\"" },
		{ NULL, "child * static", "role", "29" },
		{ NULL, "child * msctls_trackbar32", "role", "33" },
		{ NULL, "child * msctls_progress32", "role", "30" },
		{ "about", "child -1 static", "name", "\"\"", "\"\xEF\xBF\xBF\xC2\x80\"" },
		{ "dialog-start", "child 1002 msctls_trackbar32", "name", "\"Progress bar\"" },
		{ "dialog-start", "child 1003 msctls_trackbar32", "name", "\"Progress bar\"" },
		{ "dialog-start", "child 1009 msctls_progress32", "name", "\"0\"" },
		{ "dialog-start", "child * msctls_trackbar32", "value", "\"0\"" },
		{ "dialog-start", "child 1009 msctls_progress32", "value", "\"0%\"" },
		{ "dialog-changed", "child 1002 msctls_trackbar32", "name", "\"Progress bar\"" },
		{ "dialog-changed", "child 1003 msctls_trackbar32", "name", "\"Progress bar\"" },
		{ "dialog-changed", "child 1009 msctls_progress32", "name", "\"600\"" },
		{ "dialog-changed", "child 1000 msctls_trackbar32", "value", "\"250\"" },
		{ "dialog-changed", "child 1001 msctls_trackbar32", "value", "\"600\"" },
		{ "dialog-changed", "child 1002 msctls_trackbar32", "value", "\"250\"" },
		{ "dialog-changed", "child 1003 msctls_trackbar32", "value", "\"250\"" },
		{ "dialog-changed", "child 1009 msctls_progress32", "value", "\"60%\"" },
	};

	bool PartMatches(const std::string& strPattern, const std::string& strPart)
	{
		const size_t star = strPattern.find(" * ");
		if (star == std::string::npos)
			return strPattern == strPart;
		const std::string strClass = strPattern.substr(star + 3);
		return strPart.rfind(strPattern.substr(0, star + 1), 0) == 0 && strPart.size() > strClass.size()
			&& strPart.compare(strPart.size() - strClass.size() - 1, std::string::npos, " " + strClass) == 0;
	}

	// Wine's line as the runtime must tell it: the first deviation that matches a field wins.
	std::string NativeExpectation(const std::string& strScene, const std::string& strWine, bool& bDeviates)
	{
		Fields f = Split(strWine);
		bDeviates = false;
		for (const Deviation& d : kDeviations)
		{
			if ((d.scene != NULL && strScene != d.scene) || !PartMatches(d.part, f.strPart))
				continue;
			if (*d.field == '\0')
			{
				bDeviates = true;
				return f.strPart + " " + d.native;
			}
		}
		for (auto& [key, value] : f.fields)
			for (const Deviation& d : kDeviations)
				if ((d.scene == NULL || strScene == d.scene) && PartMatches(d.part, f.strPart) && key == d.field
					&& (d.wine == NULL || value == d.wine))
				{
					value = d.native;
					bDeviates = true;
					break;
				}
		return Join(f);
	}
#endif

	// The line with STATE_SYSTEM_FOCUSED (0x4) taken out of its states.
	std::string WithoutFocused(const std::string& line)
	{
		Fields f = Split(line);
		for (auto& [key, value] : f.fields)
			if (key == "state")
			{
				char sz[24];
				std::snprintf(sz, sizeof sz, "%lx", std::strtoul(value.c_str(), NULL, 16) & ~0x4ul);
				value = sz;
			}
		return Join(f);
	}

	TEST(Accessibility, DialogAndAboutBoxTellWhatOleaccTellsOnWine)
	{
		int nCompared = 0;
		RunScenes([&](const std::string& strScene, const std::string& strOurs) {
			const std::string strWine = recording::ReadFile(g_strFixtures + "/" + strScene + ".txt");
			ASSERT_FALSE(strWine.empty()) << "no recording for " << strScene << " in " << g_strFixtures;
			++nCompared;
			const std::vector<std::string> wine = Lines(strWine), ours = Lines(strOurs);
			for (size_t i = 0; i < wine.size() || i < ours.size(); ++i)
			{
				std::string a = i < wine.size() ? wine[i] : "<end>";
				const std::string b = i < ours.size() ? ours[i] : "<end>";
				bool bDeviates = false;
#ifndef _WIN32
				// Deliberate deviations from Wine's oleacc: kDeviations.
				a = NativeExpectation(strScene, a, bDeviates);
#endif
				if (!g_bFocusHeld)
				{
					a = WithoutFocused(a);
					EXPECT_EQ(a, WithoutFocused(b)) << strScene << ": object " << i << " (the focus was taken by another window)";
					continue;
				}
				EXPECT_EQ(a, b) << strScene << ": object " << i << (bDeviates ? " (with the runtime's deliberate deviations)" : "");
			}
		});
		EXPECT_EQ(nCompared, static_cast<int>(Scenes().size()) + 1);
	}
}

int main(int argc, char** argv)
{
	AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
	InitCommonControls();
	if (!accessible_dump::Start())
		return 2;
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg.rfind("--record=", 0) == 0)
		{
			const std::string dir = arg.substr(9);
			int nWritten = 0;
			RunScenes([&](const std::string& strScene, const std::string& str) {
				// A recording without the focus where the scene put it would record another window's doing.
				nWritten += g_bFocusHeld && recording::WriteRecording(dir, strScene, str) ? 1 : 0;
			});
			std::printf("%d scenes recorded in %s\n", nWritten, dir.c_str());
			return nWritten == static_cast<int>(Scenes().size()) + 1 ? 0 : 1;
		}
		if (arg.rfind("--fixtures=", 0) == 0)
			g_strFixtures = arg.substr(11);
	}
	::testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
