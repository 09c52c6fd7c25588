// CVarnelCtrl on trackbars of every kind the stock control offers: tics on either side or both,
// a selection, a reversed vertical range, a fixed-length thumb, a tooltip; and plain trackbars
// beside them in the same styles, painting everything themselves. A fixed script drives
// them; each scene's custom-draw notifications (with the control's answers), scroll
// notifications, rectangles, tooltip and pixels are written down. The Windows build run on Wine
// records the scenes (--record=<dir>); the native build replays the script and must produce
// exactly the same records.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RecordedScenes.h"
#include "Recording.h"
#include "VarnelCtrl.h"

namespace {

// Puts a row of trackbars into one popup window, some driven by CVarnelCtrl objects and some left
// plain, and plays a fixed list of scenes on them. While a scene acts, g_pRecord points to its
// record and the procedure placed in front of the parent's writes notifications there; afterwards
// Dump joins those lines with positions, rectangles, tooltip and pixels into one text. The same
// window serves the whole run, so a scene starts from the state the one before it left, and
// adding, moving or dropping a scene changes the later ones too. Runner passes the scenes on to
// the recording helpers, which both main and the test use.
class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp(NULL) {}
  BOOL InitInstance() override { return TRUE; }
};

// MFC expects its application object to exist before AfxWinInit runs; as a global it is
// constructed before main begins.
CTestApp theTestApp;

// ---- The gallery ------------------------------------------------------------------------

struct Exhibit {
  // Serves as the child window's id, as the key in Gallery's control map and as the idFrom by
  // which the logger recognises the control.
  int nId;
  const char* name;
  // Open adds WS_CHILD and WS_VISIBLE to these, so the table holds trackbar styles alone.
  DWORD dwStyle;
  RECT rc;  // in the parent's client area
  // Runs once in Open, after the control has been subclassed, so calls on the object reach a live
  // window.
  std::function<void(CVarnelCtrl&)> setUp;
};

// An id must stay clear of 0, which the record keeps for the parent's list, and of any other id
// plus 10000, which labels a tooltip's pixels: 2006 becomes 12006.
enum {
  ID_TICS = 2001,
  ID_TOP_TICS,
  ID_SELECTION,
  ID_REVERSED,
  ID_FIXED,
  ID_TOOLTIPS,
  ID_VERT_TICS,
};

// Built at the first call and kept from then on. The order of the entries sets the order in which
// the windows are created and dumped, so reordering them alters each scene's text.
const std::vector<Exhibit>& Exhibits() {
  static const std::vector<Exhibit> exhibits = {
      {ID_TICS,
       "tics on both sides",
       TBS_BOTH | TBS_AUTOTICKS,
       {10, 10, 310, 50},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 100, TRUE);
         c.SetTicFreq(10);
         c.SetProgressRange(0, 100);
         c.SetProgressPos(40);
       }},
      {ID_TOP_TICS,
       "tics above, set by hand",
       TBS_TOP,
       {10, 60, 310, 95},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 20, TRUE);
         // Without TBS_AUTOTICKS the marks have to be placed one by one. 0 and 20 are the ends of
         // the range, where a trackbar has marks of its own; 3, 7 and 15 lie between them.
         for (int nTic : {0, 3, 7, 15, 20}) c.SetTic(nTic);
         c.SetProgressRange(0, 20);
         c.SetProgressPos(15);
       }},
      {ID_SELECTION,
       "a selection",
       TBS_ENABLESELRANGE | TBS_AUTOTICKS,
       {10, 105, 310, 140},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 100, TRUE);
         c.SetTicFreq(20);
         // The selection needs TBS_ENABLESELRANGE among the styles, and the range set first: 20 to
         // 60 lies within 0 to 100.
         c.SetSelection(20, 60);
         c.SetProgressRange(0, 100);
         c.SetProgressPos(70);
         c.SetChannelColor(RGB(200, 120, 40));
       }},
      {ID_REVERSED,
       "a reversed vertical range",
       TBS_VERT | TBS_REVERSED | TBS_LEFT | TBS_AUTOTICKS,
       {330, 10, 370, 250},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 50, TRUE);
         c.SetTicFreq(5);
         c.SetProgressRange(0, 50);
         c.SetProgressPos(10);
       }},
      {ID_FIXED,
       "a fixed-length thumb",
       TBS_FIXEDLENGTH | TBS_NOTICKS,
       {10, 150, 310, 190},
       [](CVarnelCtrl& c) {
         // A trackbar heeds this message only with TBS_FIXEDLENGTH; without that style it picks
         // the thumb's length itself.
         c.SendMessage(TBM_SETTHUMBLENGTH, 30, 0);
         c.SetRange(0, 100, TRUE);
         c.SetProgressRange(0, 100);
         // The progress stands at the very end of its range here, while the other exhibits begin
         // somewhere inside theirs.
         c.SetProgressPos(100);
         c.SetThumbColor(RGB(40, 160, 220));
       }},
      {ID_TOOLTIPS,
       "a tooltip",
       TBS_TOOLTIPS | TBS_BOTH | TBS_NOTICKS,
       {10, 200, 310, 226},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 1000, TRUE);
         c.SetProgressRange(0, 1000);
         c.SetProgressPos(500);
       }},
      {ID_VERT_TICS,
       "vertical tics on the right",
       TBS_VERT | TBS_AUTOTICKS,
       {380, 10, 410, 250},
       [](CVarnelCtrl& c) {
         c.SetRange(0, 10, TRUE);
         c.SetProgressRange(0, 10);
         c.SetProgressPos(3);
         c.SetBorders(FALSE);
       }},
  };
  return exhibits;
}

// Plain trackbars beside them, painting every item themselves: the stock looks of tics,
// selections, pointed, disabled and fixed-length thumbs, compared to the pixel as well.
struct PlainExhibit {
  int nId;
  const char* name;
  DWORD dwStyle;
  RECT rc;
  // Takes the bare window, since no CVarnelCtrl stands behind a plain trackbar; settings go in as
  // messages.
  std::function<void(HWND)> setUp;
};

enum {
  ID_PLAIN_SELECTION = 3001,
  ID_PLAIN_REVERSED_SELECTION,
  ID_PLAIN_DISABLED,
  ID_PLAIN_FIXED,
  ID_PLAIN_RIGHT,
  ID_PLAIN_SET_TICS,
};

// Built once, like the other table. The reversed selection is made in two steps, start 7 and then
// end 3, and only the second asks for a redraw, so no half-set selection is painted on purpose.
const std::vector<PlainExhibit>& PlainExhibits() {
  static const std::vector<PlainExhibit> exhibits = {
      {ID_PLAIN_SELECTION,
       "tics on both sides around a selection",
       TBS_BOTH | TBS_AUTOTICKS | TBS_ENABLESELRANGE,
       {10, 270, 310, 315},
       [](HWND hwnd) {
         ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
         ::SendMessageA(hwnd, TBM_SETTICFREQ, 2, 0);
         ::SendMessageA(hwnd, TBM_SETSEL, TRUE, MAKELPARAM(4, 12));
       }},
      {ID_PLAIN_REVERSED_SELECTION,
       "a reversed selection, tics on the left",
       TBS_VERT | TBS_LEFT | TBS_AUTOTICKS | TBS_ENABLESELRANGE,
       {330, 270, 375, 500},
       [](HWND hwnd) {
         ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
         ::SendMessageA(hwnd, TBM_SETSELSTART, FALSE, 7);
         ::SendMessageA(hwnd, TBM_SETSELEND, TRUE, 3);
       }},
      {ID_PLAIN_DISABLED,
       "disabled, pointing up",
       TBS_TOP | TBS_AUTOTICKS,
       {10, 320, 310, 355},
       [](HWND hwnd) {
         ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
         ::EnableWindow(hwnd, FALSE);
       }},
      {ID_PLAIN_FIXED,
       "a fixed-length thumb among tics",
       TBS_FIXEDLENGTH | TBS_AUTOTICKS,
       {10, 360, 310, 405},
       [](HWND hwnd) {
         ::SendMessageA(hwnd, TBM_SETTHUMBLENGTH, 27, 0);
         ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
       }},
      {ID_PLAIN_RIGHT,
       "vertical, pointing right",
       TBS_VERT | TBS_AUTOTICKS,
       {385, 270, 415, 500},
       [](HWND hwnd) { ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 5)); }},
      {ID_PLAIN_SET_TICS,
       "tics set by hand",
       0,
       {10, 410, 310, 440},
       [](HWND hwnd) {
         ::SendMessageA(hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
         for (int nTic : {0, 5, 9, 10}) ::SendMessageA(hwnd, TBM_SETTIC, 0, nTic);
       }},
  };
  return exhibits;
}

// Looks through both tables, so a new entry in either is logged without a change here.
bool IsExhibit(int nId) {
  for (const Exhibit& e : Exhibits())
    if (e.nId == nId) return true;
  for (const PlainExhibit& e : PlainExhibits())
    if (e.nId == nId) return true;
  return false;
}

// ---- What one scene leaves behind -------------------------------------------------------

struct Record {
  std::map<int, std::vector<std::string>> lines;  // by control id; 0 for scroll notifications
};

// Points to a local of RunScript's loop, and only while a scene acts. It has to be NULL again
// before that record goes out of scope, or the next message would write into a dead object.
Record* g_pRecord = NULL;
// Saved by Open when the logger goes in, called for each message the logger gets, and put back by
// Close.
WNDPROC g_pfnParentProc = NULL;

// In front of the parent's framework procedure: every notification of an exhibit, with the
// answer the control gave to its custom draw.
LRESULT CALLBACK LoggingParentProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The message goes on first because the answer is part of the line. As a result, a notification
  // sent while another is being handled is written before the outer one.
  const LRESULT lResult = ::CallWindowProcA(g_pfnParentProc, hwnd, uMsg, wParam, lParam);
  // Painting and queries outside a scene, as in Open and Dump, leave no trace.
  if (g_pRecord == NULL) return lResult;
  char sz[200];
  if (uMsg == WM_NOTIFY) {
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    const int nId = static_cast<int>(pHeader->idFrom);
    if (!IsExhibit(nId)) return lResult;  // the tooltip's own painting
    if (pHeader->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
      const NMCUSTOMDRAW* pDraw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      // The stage is in hex, so CDDS_ITEMPREPAINT reads stage=10001. These lines go under the
      // control's own id, apart from the parent's list.
      std::snprintf(sz, sizeof sz, "stage=%lx item=%lu rc=%ld,%ld,%ld,%ld state=%x answer=%lx",
                    static_cast<unsigned long>(pDraw->dwDrawStage), static_cast<unsigned long>(pDraw->dwItemSpec),
                    static_cast<long>(pDraw->rc.left), static_cast<long>(pDraw->rc.top),
                    static_cast<long>(pDraw->rc.right), static_cast<long>(pDraw->rc.bottom),
                    static_cast<unsigned>(pDraw->uItemState), static_cast<unsigned long>(lResult));
      g_pRecord->lines[nId].push_back(sz);
    } else {
      // The code is unsigned in the header but negative by meaning; the cast makes
      // NM_RELEASEDCAPTURE read -16 instead of a number above four billion.
      std::snprintf(sz, sizeof sz, "notify %d code=%d", nId, static_cast<int>(pHeader->code));
      // List 0 is shared by the controls, with the id inside the text, so the order between
      // different controls' notifications and scrolls is kept.
      g_pRecord->lines[0].push_back(sz);
    }
  } else if (uMsg == WM_HSCROLL || uMsg == WM_VSCROLL) {
    // The position is the signed upper half of wParam: 0xFFFF is written as -1, not 65535.
    std::snprintf(sz, sizeof sz, "%s %d code=%d pos=%d", uMsg == WM_HSCROLL ? "hscroll" : "vscroll",
                  ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), static_cast<int>(LOWORD(wParam)),
                  static_cast<int>(static_cast<short>(HIWORD(wParam))));
    g_pRecord->lines[0].push_back(sz);
  }
  return lResult;
}

// ---- The script -------------------------------------------------------------------------

class Gallery {
 public:
  // Creates the parent, then the exhibits, then the plain trackbars, and puts the logger in last.
  // It returns false at the first window that can't be created or subclassed and doesn't destroy
  // those already made.
  bool Open() {
    // The pointer well away from the gallery, which it would otherwise make hot.
    ::SetCursorPos(1200, 1000);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(NULL);
    // Win32 takes a system colour as its index plus one here, so that index 0 is not mistaken for
    // no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VarnelGallery";
    ::RegisterClassA(&wc);
    // A bare popup has no frame, so the client area is the full 430 by 510. The tables' rectangles
    // reach 415 across and 500 down; a larger exhibit needs a larger window.
    HWND hwnd = ::CreateWindowExA(0, wc.lpszClassName, "Gallery", WS_POPUP | WS_VISIBLE, 0, 0, 430, 510, NULL, NULL,
                                  wc.hInstance, NULL);
    // With the parent under MFC, a child's notifications are reflected to its control object;
    // under DefWindowProc alone the CVarnelCtrl objects would not get to answer them.
    if (hwnd == NULL || !m_parent.SubclassWindow(hwnd)) return false;
    for (const Exhibit& e : Exhibits()) {
      // For a child window the menu argument carries its id. The table stores edges, the call
      // wants a size: {10, 10, 310, 50} becomes 300 by 40.
      HWND hTrackbar = ::CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | e.dwStyle, e.rc.left, e.rc.top,
                                         e.rc.right - e.rc.left, e.rc.bottom - e.rc.top, hwnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(e.nId)), wc.hInstance, NULL);
      // The control is constructed inside the map and stays there. MFC remembers its address once
      // it is subclassed, and std::map doesn't move its elements when others are added; a vector
      // could.
      CVarnelCtrl& ctrl = m_controls[e.nId];
      if (hTrackbar == NULL || !ctrl.SubclassWindow(hTrackbar)) return false;
      e.setUp(ctrl);
    }
    for (const PlainExhibit& e : PlainExhibits()) {
      HWND hTrackbar = ::CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | e.dwStyle, e.rc.left, e.rc.top,
                                         e.rc.right - e.rc.left, e.rc.bottom - e.rc.top, hwnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(e.nId)), wc.hInstance, NULL);
      if (hTrackbar == NULL) return false;
      e.setUp(hTrackbar);
    }
    // Goes in after the subclassing, so the procedure it gets back is MFC's and the logger stands
    // in front of it.
    g_pfnParentProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingParentProc)));
    // The first painting is done here, outside any scene, so "start" records only what is still to
    // come.
    Flush();
    return true;
  }

  // Takes the logger out but leaves the windows standing.
  void Close() { ::SetWindowLongPtrA(m_parent.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnParentProc)); }

  HWND Item(int nId) const { return ::GetDlgItem(m_parent.m_hWnd, nId); }
  // Meant for the Exhibits ids only: for another id the map would quietly add a new control
  // without a window.
  CVarnelCtrl& Control(int nId) { return m_controls[nId]; }

  // Real mouse messages stay queued: the script gives its input by hand, and on Wine any
  // motion on the screen would reach a trackbar that holds the capture.
  void Flush() const {
    // Two ranges are drained, below and above the mouse messages, until both are empty.
    // RedrawWindow then paints what is still invalid; it invalidates nothing itself, so an
    // unchanged control sends no custom draw.
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
           ::PeekMessageA(&msg, NULL, WM_MOUSELAST + 1, 0xFFFFFFFFu, PM_REMOVE))
      ::DispatchMessageA(&msg);
    ::RedrawWindow(m_parent.m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // Sends straight to the control, with coordinates in its client area; the real pointer doesn't
  // move.
  void Mouse(int nId, UINT uMsg, int x, int y, WPARAM wKeys) const {
    ::SendMessageA(Item(nId), uMsg, wKeys, MAKELPARAM(x, y));
    Flush();
  }
  // The control needs no focus, as the messages are sent to it directly. The lParam of 1 is the
  // repeat count; on release the two top bits are added, as for a key that was down.
  void Key(int nId, UINT vk) const {
    ::SendMessageA(Item(nId), WM_KEYDOWN, vk, 1);
    ::SendMessageA(Item(nId), WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    Flush();
  }
  void SetPos(int nId, int nPos) const {
    ::SendMessageA(Item(nId), TBM_SETPOS, TRUE, nPos);
    Flush();
  }
  RECT Thumb(int nId) const {
    RECT rc = {};
    ::SendMessageA(Item(nId), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  RECT Channel(int nId) const {
    RECT rc = {};
    ::SendMessageA(Item(nId), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  // Asks for the thumb anew at each call, so it follows earlier moves. Halves are cut off: edges
  // 10 and 21 give 15.
  POINT ThumbCentre(int nId) const {
    const RECT rc = Thumb(nId);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

 private:
  CWnd m_parent;
  // Holds the subclassed exhibits only; plain trackbars are reached through Item.
  std::map<int, CVarnelCtrl> m_controls;
};

struct Scene {
  const char* name;
  // Acts on the gallery as the previous scene left it.
  std::function<void(Gallery&)> act;
  // Wine's stock trackbar reports a pressed thumb CDIS_HOT only; ours adds CDIS_SELECTED,
  // which the control needs to show its pressed colour. Such scenes compare the item state
  // without that bit and the pixels outside the thumb.
  bool pressed = false;
};

// Some scenes belong together: "tip-press" leaves the button down, "tip-drag" moves with it held
// and "tip-release" lets go. None of them can be run or moved alone.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"start", [](Gallery&) {}},
      {"positions",
       [](Gallery& g) {
         g.SetPos(ID_TICS, 30);
         g.SetPos(ID_TOP_TICS, 7);
         g.SetPos(ID_SELECTION, 45);
         g.SetPos(ID_REVERSED, 35);
         g.SetPos(ID_FIXED, 80);
         g.SetPos(ID_TOOLTIPS, 250);
         g.SetPos(ID_VERT_TICS, 10);
         g.SetPos(ID_PLAIN_SELECTION, 10);
         g.SetPos(ID_PLAIN_REVERSED_SELECTION, 6);
         g.SetPos(ID_PLAIN_FIXED, 5);
         g.SetPos(ID_PLAIN_RIGHT, 2);
       }},
      {"progress",
       [](Gallery& g) {
         g.Control(ID_TICS).StepIt();
         g.Control(ID_SELECTION).SetProgressPos(10);
         // 50 is the top of this exhibit's range, so its progress goes from 10 to full.
         g.Control(ID_REVERSED).SetProgressPos(50);
         g.Flush();
       }},
      {"keys",
       [](Gallery& g) {
         g.Key(ID_TICS, VK_NEXT);
         g.Key(ID_REVERSED, VK_UP);
         g.Key(ID_REVERSED, VK_PRIOR);
         g.Key(ID_VERT_TICS, VK_HOME);
         g.Key(ID_PLAIN_SET_TICS, VK_END);
         g.Key(ID_PLAIN_FIXED, VK_NEXT);
       }},
      {"page-click",
       [](Gallery& g) {
         // The thumb's rectangle is read once, before the press. The press moves the thumb, so
         // asking again would put the release at another point.
         const RECT rc = g.Thumb(ID_SELECTION);
         g.Mouse(ID_SELECTION, WM_LBUTTONDOWN, rc.right + 40, (rc.top + rc.bottom) / 2, MK_LBUTTON);
         g.Mouse(ID_SELECTION, WM_LBUTTONUP, rc.right + 40, (rc.top + rc.bottom) / 2, 0);
       }},
      {"hover",
       [](Gallery& g) {
         const POINT pt = g.ThumbCentre(ID_FIXED);
         g.Mouse(ID_FIXED, WM_MOUSEMOVE, pt.x, pt.y, 0);
       }},
      {"hover-off", [](Gallery& g) { g.Mouse(ID_FIXED, WM_MOUSEMOVE, 2, 2, 0); }},
      {"tip-press",
       [](Gallery& g) {
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         // The pointer is brought over the thumb before the press, as a real mouse would do it.
         g.Mouse(ID_TOOLTIPS, WM_MOUSEMOVE, pt.x, pt.y, 0);
         g.Mouse(ID_TOOLTIPS, WM_LBUTTONDOWN, pt.x, pt.y, MK_LBUTTON);
       },
       true},
      {"tip-drag",
       [](Gallery& g) {
         // The thumb hasn't moved since the press, so its centre is still the point where it was
         // grabbed, and the drag is 64 pixels to the right.
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         g.Mouse(ID_TOOLTIPS, WM_MOUSEMOVE, pt.x + 64, pt.y, MK_LBUTTON);
       },
       true},
      {"tip-release",
       [](Gallery& g) {
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         g.Mouse(ID_TOOLTIPS, WM_LBUTTONUP, pt.x, pt.y, 0);
       },
       true},
      {"after-release-move", [](Gallery& g) { g.Mouse(ID_TOOLTIPS, WM_MOUSEMOVE, 2, 2, 0); }},
      {"selection-moves",
       [](Gallery& g) {
         ::SendMessageA(g.Item(ID_SELECTION), TBM_SETSELSTART, FALSE, 5);
         ::SendMessageA(g.Item(ID_SELECTION), TBM_SETSELEND, TRUE, 95);
         g.Flush();
       }},
      {"tics-change",
       [](Gallery& g) {
         // On 0 to 100 the marks between the ends fall from nine to three: 25, 50 and 75.
         g.Control(ID_TICS).SetTicFreq(25);
         g.Control(ID_TOP_TICS).ClearTics(TRUE);
         ::SendMessageA(g.Item(ID_PLAIN_SELECTION), TBM_SETTICFREQ, 5, 0);
         ::SendMessageA(g.Item(ID_PLAIN_SET_TICS), TBM_CLEARTICS, TRUE, 0);
         ::EnableWindow(g.Item(ID_PLAIN_DISABLED), TRUE);
         g.Flush();
       }},
      {"borders-off",
       [](Gallery& g) {
         // Plain trackbars have no borders to switch, and asking for their control would add an
         // empty one to the map.
         for (const Exhibit& e : Exhibits()) g.Control(e.nId).SetBorders(FALSE);
         g.Flush();
       }},
      {"fixed-resize",
       [](Gallery& g) {
         ::SendMessageA(g.Item(ID_FIXED), TBM_SETTHUMBLENGTH, 16, 0);
         ::SetWindowPos(g.Item(ID_FIXED), NULL, 0, 0, 250, 36, SWP_NOMOVE | SWP_NOZORDER);
         g.Flush();
       }},
      {"restyle",
       [](Gallery& g) {
         // The style changes first because the tic frequency works only with TBS_AUTOTICKS, which
         // this trackbar lacked. A frequency of 4 on 0 to 20 then marks 4, 8, 12 and 16 between
         // the ends.
         const HWND hwnd = g.Item(ID_TOP_TICS);
         ::SetWindowLongA(hwnd, GWL_STYLE, (::GetWindowLongA(hwnd, GWL_STYLE) & ~TBS_TOP) | TBS_BOTH | TBS_AUTOTICKS);
         ::SendMessageA(hwnd, TBM_SETTICFREQ, 4, 0);
         // Undoes "borders-off" for this one control; the other exhibits stay without borders.
         g.Control(ID_TOP_TICS).SetBorders(TRUE);
         g.Flush();
       }},
      // The trackbar's tooltip given margins and colours of its own, then dragged.
      {"tip-margins-press",
       [](Gallery& g) {
         const HWND hwndTip = reinterpret_cast<HWND>(::SendMessageA(g.Item(ID_TOOLTIPS), TBM_GETTOOLTIPS, 0, 0));
         // Left, top, right and bottom all differ, so a side taken for another changes the tip's
         // picture.
         const RECT rcMargin = {4, 3, 6, 5};
         ::SendMessageA(hwndTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&rcMargin));
         ::SendMessageA(hwndTip, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
         ::SendMessageA(hwndTip, TTM_SETTIPTEXTCOLOR, RGB(0, 0, 128), 0);
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         g.Mouse(ID_TOOLTIPS, WM_MOUSEMOVE, pt.x, pt.y, 0);
         g.Mouse(ID_TOOLTIPS, WM_LBUTTONDOWN, pt.x, pt.y, MK_LBUTTON);
       },
       true},
      {"tip-margins-drag",
       [](Gallery& g) {
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         g.Mouse(ID_TOOLTIPS, WM_MOUSEMOVE, pt.x - 90, pt.y, MK_LBUTTON);
       },
       true},
      {"tip-margins-release",
       [](Gallery& g) {
         const POINT pt = g.ThumbCentre(ID_TOOLTIPS);
         g.Mouse(ID_TOOLTIPS, WM_LBUTTONUP, pt.x, pt.y, 0);
       },
       true},
  };
  return scenes;
}

// ---- Dumps ------------------------------------------------------------------------------

std::string RectText(const RECT& rc) {
  // Four 32-bit numbers of at most 11 characters and three commas make 47, which fits with room to
  // spare.
  char sz[64];
  std::snprintf(sz, sizeof sz, "%ld,%ld,%ld,%ld", static_cast<long>(rc.left), static_cast<long>(rc.top),
                static_cast<long>(rc.right), static_cast<long>(rc.bottom));
  return sz;
}

// Rows of pixels as runs "rrggbb*n", so that shaded bands stay small in the fixtures.
std::string Dump(Gallery& gallery, const Record& record) {
  std::ostringstream out;
  // The record is const, so a missing list can't be created on the way, and at() would throw for a
  // scene that sent the parent nothing.
  if (record.lines.count(0))
    for (const std::string& str : record.lines.at(0)) out << "parent " << str << '\n';
  std::vector<int> ids;
  for (const Exhibit& e : Exhibits()) ids.push_back(e.nId);
  for (const PlainExhibit& e : PlainExhibits()) ids.push_back(e.nId);
  for (const int nId : ids) {
    const HWND hwnd = gallery.Item(nId);
    out << "control " << nId << " pos " << ::SendMessageA(hwnd, TBM_GETPOS, 0, 0) << " thumb "
        << RectText(gallery.Thumb(nId)) << " channel " << RectText(gallery.Channel(nId)) << " tics "
        << ::SendMessageA(hwnd, TBM_GETNUMTICS, 0, 0) << '\n';
    // NULL for a trackbar made without TBS_TOOLTIPS; for the others the tip is written down only
    // while it shows.
    const HWND hwndTip = reinterpret_cast<HWND>(::SendMessageA(hwnd, TBM_GETTOOLTIPS, 0, 0));
    if (hwndTip != NULL && ::IsWindowVisible(hwndTip)) {
      char szText[32] = "";
      ::GetWindowTextA(hwndTip, szText, sizeof szText);
      // Both rectangles are in screen coordinates and only their difference is written, so the
      // text doesn't depend on where the gallery stands. A tip above its trackbar gets a negative
      // second number.
      RECT rcTip = {}, rcTrackbar = {};
      ::GetWindowRect(hwndTip, &rcTip);
      ::GetWindowRect(hwnd, &rcTrackbar);
      out << "tip " << nId << " '" << szText << "' at " << rcTip.left - rcTrackbar.left << ','
          << rcTip.top - rcTrackbar.top << " size " << rcTip.right - rcTip.left << 'x' << rcTip.bottom - rcTip.top
          << '\n';
      // The tip's own pixels, under the trackbar's id plus 10000.
      recording::WritePixels(out, 10000 + nId, hwndTip);
    }
    const auto it = record.lines.find(nId);
    if (it != record.lines.end())
      for (const std::string& str : it->second) out << "notify " << nId << ' ' << str << '\n';
    recording::WritePixels(out, nId, hwnd);
  }
  return out.str();
}

// Plays the scenes in order on one new gallery and hands each text to the sink before the next
// scene begins. It has to return void, because ASSERT_TRUE leaves the function with a bare return.
void RunScript(const std::function<void(const Scene&, const std::string&)>& sink) {
  // Left alive until the process ends: destroying a shown top-level window on Wine waits
  // for the X server, and nothing is looked at afterwards.
  Gallery* pGallery = new Gallery;
  // If the gallery can't be opened, the failure is noted and the sink isn't called at all.
  ASSERT_TRUE(pGallery->Open());
  for (const Scene& scene : Scenes()) {
    Record record;
    g_pRecord = &record;
    scene.act(*pGallery);
    // Brings out any painting still pending while the record is open; otherwise its notifications
    // would be lost to this scene.
    pGallery->Flush();
    // Cleared before Dump, whose queries and pixel reading may make the controls send more.
    g_pRecord = NULL;
    sink(scene, Dump(*pGallery, record));
  }
  pGallery->Close();
}

// ---- Comparing --------------------------------------------------------------------------

std::string g_strFixtures = GALLERY_FIXTURES;

// Adapts RunScript to the recording helpers' form, passing on the name and the pressed mark of a
// scene and leaving its action behind. The inner lambda holds the sink by reference, which is fine
// as RunScript is done with it on return.
recording::SceneRunner Runner() {
  return [](const std::function<void(const recording::SceneName&, const std::string&)>& sink) {
    RunScript([&](const Scene& scene, const std::string& str) { sink({scene.name, scene.pressed}, str); });
  };
}

TEST(Gallery, EveryKindOfShadedTrackbarPaintsAndNotifiesAsOnWine) {
  recording::CompareAllScenes(g_strFixtures, Runner(), Scenes().size());
}
}  // namespace

// With a main of its own the program has to start MFC itself, before any CWnd is used, and
// InitCommonControls has to register the trackbar class before Open creates one.
int main(int argc, char** argv) {
  AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
  InitCommonControls();
  return recording::RecordOrTest(argc, argv, g_strFixtures, Runner(), Scenes().size());
}
