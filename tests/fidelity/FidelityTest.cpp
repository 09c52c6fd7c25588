// The two shaded controls of the real dialog, driven through a fixed script: what each scene
// paints in their client areas and the custom-draw notifications their painting sends. The
// Windows build run on Wine records the scenes (--record=<dir>); the native build replays the
// same script and must produce exactly the same records. --dialog=<file.ppm> (with
// --dialog-scene=<name>, "start" by default) also saves the whole dialog after that scene, to
// compare the other controls' looks, whose text need not match to the pixel.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordedScenes.h"
#include "Recording.h"
#include "VarnelDlg.h"
#include "resource.h"

namespace
{
	using recording::ClientPixels;

	// Drives a CVarnelDlg through a fixed list of scenes and turns what it draws and sends into
	// text, which is either written out as recordings or compared with them. RunScript creates the
	// dialog, puts LoggingDialogProc in front of its procedure and plays the scenes in order
	// through Script. While a scene acts, g_pRecord points at its Record and collects lines; Dump
	// then adds positions, rectangles and pixels, and the caller's sink gets the text. The scenes
	// share one dialog, so each starts from the state the one before it left.
	class CTestApp : public CWinApp
	{
	public:
		CTestApp() : CWinApp(NULL) {}
		BOOL InitInstance() override { return TRUE; }
	};

	CTestApp theTestApp;

	const int kShaded[] = { IDC_HORZ_SLIDER, IDC_VERT_SLIDER };
	// The stock controls beside them, whose looks hold no text: compared in a few scenes.
	const int kStock[] = { IDC_SLIDER_SOURCE, IDC_PROGRESS_SOURCE, IDC_PROGRESS };

	// ---- What one scene leaves behind -------------------------------------------------------

	struct Record
	{
		// Key 0 holds scroll messages and plain notifications in the order the dialog handled
		// them; the ids of the shaded controls hold only their custom-draw lines.
		std::map<int, std::vector<std::string>> notifications;  // by control id, in order
	};

	// Set only while a scene acts and its last paints are flushed; NULL switches the logging off.
	// It points at a local of RunScript's loop, so it must be cleared before that Record goes out
	// of scope.
	Record* g_pRecord = NULL;
	WNDPROC g_pfnDialogProc = NULL;

	// Sits in front of the dialog's own procedure and writes down every custom-draw
	// notification of a shaded control together with the answer the program gave.
	LRESULT CALLBACK LoggingDialogProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
	{
		// The dialog answers first, because its answer is part of the logged line. A message sent
		// from inside this call is therefore written down before the one that caused it.
		const LRESULT lResult = ::CallWindowProcA(g_pfnDialogProc, hwnd, uMsg, wParam, lParam);
		if (uMsg == WM_NOTIFY && g_pRecord != NULL)
		{
			const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
			const int nId = static_cast<int>(pHeader->idFrom);
			if (pHeader->code == static_cast<UINT>(NM_CUSTOMDRAW) && (nId == IDC_HORZ_SLIDER || nId == IDC_VERT_SLIDER))
			{
				const NMCUSTOMDRAW* pDraw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
				char sz[160];
				std::snprintf(sz, sizeof sz, "stage=%lx item=%lu rc=%ld,%ld,%ld,%ld state=%x answer=%lx",
					static_cast<unsigned long>(pDraw->dwDrawStage), static_cast<unsigned long>(pDraw->dwItemSpec),
					static_cast<long>(pDraw->rc.left), static_cast<long>(pDraw->rc.top),
					static_cast<long>(pDraw->rc.right), static_cast<long>(pDraw->rc.bottom),
					static_cast<unsigned>(pDraw->uItemState),
					static_cast<unsigned long>(lResult));
				g_pRecord->notifications[nId].push_back(sz);
			}
			else if (nId == IDC_SLIDER_SOURCE || nId == IDC_PROGRESS_SOURCE || nId == IDC_HORZ_SLIDER || nId == IDC_VERT_SLIDER)
			{
				// The inputs' own notifications, and everything but custom draw from the shaded
				// controls, in the order the dialog gets them.
				char sz[80];
				// A custom draw that gets here comes from one of the two source sliders, since the
				// branch above has taken those of the shaded controls. Only its stage is kept, not
				// its rectangle, state or answer.
				if (pHeader->code == static_cast<UINT>(NM_CUSTOMDRAW))
					std::snprintf(sz, sizeof sz, "notify %d stage=%lx", nId,
						static_cast<unsigned long>(reinterpret_cast<const NMCUSTOMDRAW*>(lParam)->dwDrawStage));
				else
					std::snprintf(sz, sizeof sz, "notify %d code=%d", nId, static_cast<int>(pHeader->code));
				g_pRecord->notifications[0].push_back(sz);
			}
		}
		if ((uMsg == WM_HSCROLL || uMsg == WM_VSCROLL) && g_pRecord != NULL)
		{
			char sz[80];
			// The position passes through short so that one below zero keeps its sign: 0xFFFF
			// prints as pos=-1, not 65535.
			std::snprintf(sz, sizeof sz, "%s %d code=%d pos=%d", uMsg == WM_HSCROLL ? "hscroll" : "vscroll",
				::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), static_cast<int>(LOWORD(wParam)),
				static_cast<int>(static_cast<short>(HIWORD(wParam))));
			g_pRecord->notifications[0].push_back(sz);
		}
		// The dialog's answer goes back unchanged, so the logging does not alter what the control
		// paints next.
		return lResult;
	}

	// ---- The script -------------------------------------------------------------------------

	class Script
	{
	public:
		explicit Script(HWND hwndDlg) : m_hwndDlg(hwndDlg) {}

		HWND Item(int nId) const { return ::GetDlgItem(m_hwndDlg, nId); }

		// Every pending paint of the dialog and its controls, now.
		void Flush() const { ::RedrawWindow(m_hwndDlg, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN); }

		// Sends rather than posts, so the control has handled the input on return, and flushes at
		// once so that the paints of two steps do not merge into one. The point is in the
		// control's client coordinates, as Thumb and ThumbCentre give it.
		void Mouse(int nId, UINT uMsg, int x, int y, WPARAM wKeys) const
		{
			::SendMessageA(Item(nId), uMsg, wKeys, MAKELPARAM(x, y));
			Flush();
		}
		// The lParam of 1 is a repeat count of one; 0xC0000001 adds bits 30 and 31, which mark a
		// key that was down and is now released. The messages go straight to the control, so it
		// need not have the focus.
		void Key(int nId, UINT vk) const
		{
			::SendMessageA(Item(nId), WM_KEYDOWN, vk, 1);
			::SendMessageA(Item(nId), WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
			Flush();
		}
		// Tells the dialog that the button was clicked without touching the button itself, which
		// gets no mouse or key input from this call.
		void Command(int nId) const
		{
			::SendMessageA(m_hwndDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nId)));
			Flush();
		}
		// The item must be a trackbar. Setting its position by message does not make it send
		// WM_HSCROLL, unlike the drag in "source-drag".
		void Source(int nId, int nPos) const
		{
			::SendMessageA(Item(nId), TBM_SETPOS, TRUE, nPos);
			Flush();
		}
		RECT Thumb(int nId) const
		{
			// Zeroed first, so that a window that does not answer the message yields an empty
			// rectangle instead of stray values.
			RECT rc = {};
			::SendMessageA(Item(nId), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
			return rc;
		}
		POINT ThumbCentre(int nId) const
		{
			// Asks for the thumb as it stands now, so a scene must call this again once the thumb
			// has moved. Halves are cut off: edges 10 and 21 give 15.
			const RECT rc = Thumb(nId);
			return POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
		}

	private:
		HWND m_hwndDlg;
	};

	struct Scene
	{
		// Also the base name of the recording, "<name>.txt", and the value --dialog-scene is
		// matched against, so it must be unique and usable in a file name.
		const char* name;
		std::function<void(const Script&)> act;
		// The stock trackbar on Wine reports a pressed thumb CDIS_HOT only; ours adds
		// CDIS_SELECTED, which the program needs to show its pressed colour (kept after the
		// release until the pointer moves). Such scenes compare the item state without that bit
		// and the pixels outside the thumb.
		bool pressed = false;
		bool stock = false;  // the stock controls' pixels too
	};

	// The order is part of the script: "borders-on" sends the same command as "borders-off" and
	// relies on it having run. A scene added, removed or moved can change the recordings of those
	// after it. The list is a static, so every call returns the same objects, which Dump needs to
	// recognise the first one.
	const std::vector<Scene>& Scenes()
	{
		static const std::vector<Scene> scenes = {
			{ "start", [](const Script&) {}, false, true },
			{ "source-250", [](const Script& s) { s.Source(IDC_SLIDER_SOURCE, 250); } },
			{ "source-777", [](const Script& s) { s.Source(IDC_SLIDER_SOURCE, 777); } },
			{ "source-1000", [](const Script& s) { s.Source(IDC_SLIDER_SOURCE, 1000); } },
			{ "source-0", [](const Script& s) { s.Source(IDC_SLIDER_SOURCE, 0); } },
			{ "source-drag", [](const Script& s) {
				RECT rc = {};
				::SendMessageA(s.Item(IDC_SLIDER_SOURCE), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
				// Worked out once before the press, so both moves count from the point where the
				// thumb was grabbed: 100 pixels to the right, then 171.
				const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
				s.Mouse(IDC_SLIDER_SOURCE, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
				s.Mouse(IDC_SLIDER_SOURCE, WM_MOUSEMOVE, x + 100, y, MK_LBUTTON);
				s.Mouse(IDC_SLIDER_SOURCE, WM_MOUSEMOVE, x + 171, y + 30, MK_LBUTTON);
				s.Mouse(IDC_SLIDER_SOURCE, WM_LBUTTONUP, x + 171, y + 30, 0);
			}, false, true },
			{ "progress-600", [](const Script& s) { s.Source(IDC_PROGRESS_SOURCE, 600); }, false, true },
			{ "page-right", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, rc.right + 40, (rc.top + rc.bottom) / 2, MK_LBUTTON);
				// Released at the point of the press, although the thumb may have moved towards it
				// in the meantime.
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, rc.right + 40, (rc.top + rc.bottom) / 2, 0);
			} },
			{ "click-above-channel", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, rc.right + 80, rc.top + 1, MK_LBUTTON);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, rc.right + 80, rc.top + 1, 0);
			} },
			{ "click-below-band", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				// The bottom edge of a RECT is exclusive, so rc.bottom + 1 is the second row below
				// the thumb, whereas rc.top + 1 in the scene before is still within its height.
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, rc.right + 80, rc.bottom + 1, MK_LBUTTON);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, rc.right + 80, rc.bottom + 1, 0);
			} },
			{ "double-click", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				const int x = rc.right + 60, y = (rc.top + rc.bottom) / 2;
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, x, y, 0);
				// Windows delivers the second press of a double click as WM_LBUTTONDBLCLK in place
				// of another WM_LBUTTONDOWN, and a release follows it as usual.
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, x, y, 0);
			} },
			{ "page-down-vert", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_VERT_SLIDER);
				s.Mouse(IDC_VERT_SLIDER, WM_LBUTTONDOWN, (rc.left + rc.right) / 2, rc.bottom + 60, MK_LBUTTON);
				s.Mouse(IDC_VERT_SLIDER, WM_LBUTTONUP, (rc.left + rc.right) / 2, rc.bottom + 60, 0);
			} },
			{ "keys-horz", [](const Script& s) {
				s.Key(IDC_HORZ_SLIDER, VK_RIGHT);
				s.Key(IDC_HORZ_SLIDER, VK_NEXT);
				s.Key(IDC_HORZ_SLIDER, VK_RIGHT);
			} },
			{ "key-end-vert", [](const Script& s) { s.Key(IDC_VERT_SLIDER, VK_END); } },
			{ "key-home-vert", [](const Script& s) { s.Key(IDC_VERT_SLIDER, VK_HOME); s.Key(IDC_VERT_SLIDER, VK_DOWN); } },
			{ "hover-on", [](const Script& s) {
				const POINT pt = s.ThumbCentre(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_MOUSEMOVE, pt.x, pt.y, 0);
			} },
			{ "hover-off", [](const Script& s) {
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_MOUSEMOVE, rc.right + 30, 5, 0);
			} },
			{ "press-thumb", [](const Script& s) {
				const POINT pt = s.ThumbCentre(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_MOUSEMOVE, pt.x, pt.y, 0);
				// The button stays down when this scene ends; "drag-thumb" and "release-thumb"
				// continue the same press.
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, pt.x, pt.y, MK_LBUTTON);
			}, true },
			{ "drag-thumb", [](const Script& s) {
				const POINT pt = s.ThumbCentre(IDC_HORZ_SLIDER);
				// The thumb was grabbed at its centre, so its present centre is still the grab
				// point and the pointer moves 57 pixels from there.
				s.Mouse(IDC_HORZ_SLIDER, WM_MOUSEMOVE, pt.x + 57, pt.y, MK_LBUTTON);
			}, true },
			{ "release-thumb", [](const Script& s) {
				const POINT pt = s.ThumbCentre(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, pt.x, pt.y, 0);
			}, true },
			{ "after-release-move", [](const Script& s) {
				// Moves the pointer off the thumb, which ends the pressed look, so that the scenes
				// from here on can be compared in full again.
				s.Mouse(IDC_HORZ_SLIDER, WM_MOUSEMOVE, 2, 2, 0);
			} },
			{ "borders-off", [](const Script& s) { s.Command(IDC_BORDERS); } },
			{ "borders-on", [](const Script& s) { s.Command(IDC_BORDERS); } },
			{ "freeze-tick-1", [](const Script& s) {
				// The tick is sent by hand right after the command. The script runs no message
				// loop, so the number of ticks does not depend on how long a scene takes.
				s.Command(IDC_FREEZE);
				::SendMessageA(s.Item(IDC_HORZ_SLIDER), WM_TIMER, IDT_FREEZE_BLINK, 0);
				s.Flush();
			} },
			{ "freeze-tick-2", [](const Script& s) {
				::SendMessageA(s.Item(IDC_HORZ_SLIDER), WM_TIMER, IDT_FREEZE_BLINK, 0);
				s.Flush();
			} },
			{ "frozen-press", [](const Script& s) {
				// The same click as in "page-right", now while the freeze switched on two scenes
				// earlier is in force.
				const RECT rc = s.Thumb(IDC_HORZ_SLIDER);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONDOWN, rc.right + 40, (rc.top + rc.bottom) / 2, MK_LBUTTON);
				s.Mouse(IDC_HORZ_SLIDER, WM_LBUTTONUP, rc.right + 40, (rc.top + rc.bottom) / 2, 0);
			} },
			{ "unfreeze", [](const Script& s) { s.Command(IDC_FREEZE); } },
			{ "stray-tick", [](const Script& s) {
				::SendMessageA(s.Item(IDC_HORZ_SLIDER), WM_TIMER, 7, 0);
				s.Flush();
			} },
			{ "hover-vert", [](const Script& s) {
				const POINT pt = s.ThumbCentre(IDC_VERT_SLIDER);
				s.Mouse(IDC_VERT_SLIDER, WM_MOUSEMOVE, pt.x, pt.y, 0);
			} },
			{ "focus-keys", [](const Script& s) {
				::SetFocus(s.Item(IDC_HORZ_SLIDER));
				s.Flush();
				s.Key(IDC_HORZ_SLIDER, VK_PRIOR);
				s.Key(IDC_HORZ_SLIDER, VK_LEFT);
			} },
			{ "random-colors", [](const Script& s) {
				// Must stay directly before the command: any other use of rand() in between would
				// shift the sequence the command draws from.
				srand(20260);
				s.Command(IDC_RANDOM_COLORS);
			}, false, true },
			{ "step-it", [](const Script& s) {
				s.Command(IDC_STEPIT);
				s.Command(IDC_STEPIT);
			}, false, true },
			// Last, as they move the focus and hold a button down.
			{ "button-focus", [](const Script& s) {
				::SetFocus(s.Item(IDC_STEPIT));
				s.Flush();
			} },
			{ "button-pressed", [](const Script& s) {
				// Left pressed on purpose of the picture; the next scene releases the button.
				s.Mouse(IDC_RANDOM_COLORS, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
			} },
			{ "edit-selection", [](const Script& s) {
				// Ends the press of the scene before. A button sends BN_CLICKED only if the
				// release falls inside it, and this point is well away from the press at 5,5.
				s.Mouse(IDC_RANDOM_COLORS, WM_LBUTTONUP, 200, 200, 0);
				::SetFocus(s.Item(IDC_PROGRESS_INTERVAL));
				::SendMessageA(s.Item(IDC_PROGRESS_INTERVAL), EM_SETSEL, 0, 1);
				s.Flush();
			} },
			{ "default-pressed", [](const Script& s) {
				// Nothing releases this press, so a scene placed after it would start with the
				// button still down.
				s.Mouse(IDOK, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
			} },
		};
		return scenes;
	}

	// ---- Dumps ------------------------------------------------------------------------------

	// Rows of pixels as runs "rrggbb*n", so that shaded bands stay small in the fixtures.
	std::string Dump(const Script& script, const Scene& scene, const Record& record)
	{
		// The test compares the text lines by index, so a change in their order or format here
		// makes existing recordings fail.
		std::ostringstream out;
		// Compares addresses, not names. This works because RunScript passes references into the
		// vector of Scenes(); a copied Scene would lose the window lines.
		if (&scene == &Scenes().front())
		{
			// What the classes and the created windows say about themselves.
			for (int nId : { IDC_HORZ_SLIDER, IDC_VERT_SLIDER, IDC_SLIDER_SOURCE, IDC_PROGRESS, IDC_BORDERS, IDOK,
					 IDC_SLIDER_INTERVAL, IDC_SLIDER_POS })
			{
				const HWND hwnd = script.Item(nId);
				char sz[120];
				std::snprintf(sz, sizeof sz, "window %d class %lx style %lx exstyle %lx", nId,
					static_cast<unsigned long>(::GetClassLongA(hwnd, GCL_STYLE)),
					static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_STYLE)),
					static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_EXSTYLE)));
				out << sz << '\n';
			}
		}
		if (record.notifications.count(0))
			for (const std::string& str : record.notifications.at(0))
				out << "dialog " << str << '\n';
		std::vector<int> ids(std::begin(kShaded), std::end(kShaded));
		if (scene.stock)
			ids.insert(ids.end(), std::begin(kStock), std::end(kStock));
		for (int nId : ids)
		{
			// The position and thumb are read after the scene has finished, so a wrong final
			// position shows in the text even where the pixels are masked.
			if (nId == IDC_HORZ_SLIDER || nId == IDC_VERT_SLIDER)
			{
				const RECT rcThumb = script.Thumb(nId);
				out << "control " << nId << " pos " << ::SendMessageA(script.Item(nId), TBM_GETPOS, 0, 0)
					<< " thumb " << rcThumb.left << ',' << rcThumb.top << ',' << rcThumb.right << ',' << rcThumb.bottom << '\n';
			}
			// A control that sent no custom draw in this scene has no entry, hence the lookup
			// instead of at(), which would throw.
			const auto it = record.notifications.find(nId);
			if (it != record.notifications.end())
				for (const std::string& str : it->second)
					out << "notify " << nId << ' ' << str << '\n';
			recording::WritePixels(out, nId, script.Item(nId));
		}
		return out.str();
	}

	// The dialog's whole client area (controls included) as a binary PPM, for comparing the
	// looks of everything else by eye or by script; text is not expected to match to the pixel.
	std::string g_strDialogPicture;
	// Has an effect only together with --dialog; a name that matches no scene saves no picture.
	std::string g_strDialogScene = "start";

	void SaveDialogPicture(HWND hwndDlg)
	{
		int cx = 0, cy = 0;
		const std::vector<uint32_t> pixels = ClientPixels(hwndDlg, cx, cy);
		// Binary mode matters: in text mode Windows would write every colour byte of value 10 as
		// two bytes and shift the rest of the picture.
		std::ofstream out(g_strDialogPicture, std::ios::binary);
		out << "P6\n" << cx << ' ' << cy << "\n255\n";
		for (uint32_t c : pixels)
		{
			// Each cast keeps the low eight bits, so 0x123456 is written as the bytes 12, 34, 56,
			// red first.
			const char rgb[3] = { static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c) };
			out.write(rgb, 3);
		}
	}

	// Runs the whole script on a fresh dialog and hands each scene's dump to `sink`.
	void RunScript(const std::function<void(const Scene&, const std::string&)>& sink)
	{
		auto pDlg = std::make_unique<CVarnelDlg>();
		// On failure the sink is not called at all. Both callers notice by their count of scenes:
		// the test fails and the recording run exits with 1.
		if (!pDlg->Create(CVarnelDlg::IDD))
			return;
		const HWND hwndDlg = pDlg->m_hWnd;
		::SetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
		// Installed after the dialog is created and shown, in front of the framework's procedure,
		// which still handles everything through g_pfnDialogProc.
		g_pfnDialogProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hwndDlg, GWLP_WNDPROC,
			reinterpret_cast<LONG_PTR>(&LoggingDialogProc)));
		Script script(hwndDlg);
		for (const Scene& scene : Scenes())
		{
			Record record;
			g_pRecord = &record;
			scene.act(script);
			// Paints still pending belong to this scene, so they are forced out while its Record
			// is still attached.
			script.Flush();
			// Detached before the picture and the dump are made, so that messages caused by
			// reading the controls do not end up in the record.
			g_pRecord = NULL;
			if (!g_strDialogPicture.empty() && g_strDialogScene == scene.name)
				SaveDialogPicture(hwndDlg);
			sink(scene, Dump(script, scene, record));
		}
		::KillTimer(script.Item(IDC_HORZ_SLIDER), IDT_FREEZE_BLINK);
		::SetWindowLongPtrA(hwndDlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnDialogProc));
		// Left alive until the process ends: destroying a shown top-level window on Wine waits
		// for the X server, and nothing is looked at afterwards.
		pDlg.release();
	}

	// The default comes from the build; --fixtures replaces it.
	std::string g_strFixtures = FIDELITY_FIXTURES;

	class Fidelity : public ::testing::Test
	{
	};

	recording::SceneRunner Runner()
	{
		return [](const std::function<void(const recording::SceneName&, const std::string&)>& sink) {
			RunScript([&](const Scene& scene, const std::string& str) { sink({scene.name, scene.pressed}, str); });
		};
	}

	TEST_F(Fidelity, ShadedControlsPaintAndNotifyAsOnWine)
	{
		recording::CompareAllScenes(g_strFixtures, Runner(), Scenes().size());
	}
}

int main(int argc, char** argv)
{
	AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
	InitCommonControls();
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg.rfind("--dialog=", 0) == 0)
			g_strDialogPicture = arg.substr(9);
		if (arg.rfind("--dialog-scene=", 0) == 0)
			g_strDialogScene = arg.substr(15);
	}
	return recording::RecordOrTest(argc, argv, g_strFixtures, Runner(), Scenes().size());
}
