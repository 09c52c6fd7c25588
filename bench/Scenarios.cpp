/*
 * Drives one live dialog through the operations being timed. Dialog() creates it on first use and
 * records its layout, and the other calls reach its windows through that handle. Repaints finish
 * before they return, while drags and resizes also pump the queue so that the paints they cause
 * are done too. Drag state lasts between calls: DragStep() presses once and then only moves, until
 * EndDrag() releases.
 */
#include "Scenarios.h"

#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <cstring>
#include <vector>

#include "VarnelDlg.h"

namespace bench {

namespace {

class CBenchApp : public CWinApp {
 public:
  CBenchApp() : CWinApp(NULL) {}
  BOOL InitInstance() override { return TRUE; }
};

// The dialog's constructor loads its icon through AfxGetApp(), so an application object must exist
// before Dialog() runs.
CBenchApp theBenchApp;

// The dialog is held in screen coordinates, the controls in the dialog's client coordinates: the
// horizontal one at 0, the vertical one at 1.
struct Layout {
  RECT dialog{};
  RECT control[2]{};
};

CVarnelDlg* g_dialog = nullptr;
Layout g_layout;
bool g_dragging = false;
// The pointer position is in the source trackbar's client coordinates; the sign of the step is the
// direction of travel.
int g_dragX = 0, g_dragY = 0, g_dragStep = 3;

RECT RectInParent(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  ::MapWindowPoints(NULL, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

HWND Dialog() {
  if (!g_dialog) {
    // MFC must be initialised and the trackbar and progress classes registered before Create(),
    // which fails if the template names an unknown window class.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    g_dialog = new CVarnelDlg;
    g_dialog->Create(CVarnelDlg::IDD);
    // The pointer stays off the dialog: a thumb under it would turn hot between runs.
    ::SetCursorPos(2000, 2000);
    ::SetWindowPos(g_dialog->m_hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(g_dialog->m_hWnd, SW_SHOW);
    ::GetWindowRect(g_dialog->m_hWnd, &g_layout.dialog);
    // Taken before any resize, since RestoreLayout() goes back to exactly these rectangles.
    g_layout.control[0] = RectInParent(::GetDlgItem(g_dialog->m_hWnd, kHorzSlider));
    g_layout.control[1] = RectInParent(::GetDlgItem(g_dialog->m_hWnd, kVertSlider));
    Pump();
  }
  return g_dialog->m_hWnd;
}

HWND Item(int id) { return ::GetDlgItem(Dialog(), id); }

void Pump() {
  MSG msg;
  // A queued paint disappears only when its window validates the area, so the loop ends once every
  // handler has done so.
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// RDW_UPDATENOW sends the paint directly instead of leaving it queued, so its whole cost falls
// inside the call.
void RepaintControl(int id) { ::RedrawWindow(Item(id), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }

void RepaintDialog() {
  ::RedrawWindow(Dialog(), NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void RepaintWindow() {
  ::RedrawWindow(Dialog(), NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

SIZE ClientSize(HWND hwnd) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void ResizeControl(int id, int width, int height) {
  HWND dialog = Dialog();
  HWND control = Item(id);
  const RECT at = RectInParent(control);
  // The dialog grows so that nothing of the control is clipped away.
  const SIZE frame = WindowSize(dialog), client = ClientSize(dialog);
  // Eight pixels are left beyond the control, and the frame is added because SetWindowPos takes
  // the outer size. With the control at 20, a width of 1000 and a frame of 6, the dialog needs
  // 1034; it is never made smaller here.
  const int needW = at.left + width + 8 + (frame.cx - client.cx);
  const int needH = at.top + height + 8 + (frame.cy - client.cy);
  const int w = needW > frame.cx ? needW : frame.cx, h = needH > frame.cy ? needH : frame.cy;
  ::SetWindowPos(dialog, NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(control, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Painting now keeps the resize's own repaints out of the runs that follow.
  RepaintWindow();
  Pump();
}

void RestoreLayout() {
  HWND dialog = Dialog();
  const RECT* c = g_layout.control;
  ::SetWindowPos(Item(kHorzSlider), NULL, c[0].left, c[0].top, c[0].right - c[0].left, c[0].bottom - c[0].top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(Item(kVertSlider), NULL, c[1].left, c[1].top, c[1].right - c[1].left, c[1].bottom - c[1].top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT& d = g_layout.dialog;
  ::SetWindowPos(dialog, NULL, d.left, d.top, d.right - d.left, d.bottom - d.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RepaintWindow();
  Pump();
}

void DragStep() {
  HWND slider = Item(kSliderSource);
  if (!g_dragging) {
    RECT thumb{};
    ::SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // Pressing at the centre of the thumb grabs it; a press on the bare channel would page the
    // position instead.
    g_dragX = (thumb.left + thumb.right) / 2;
    g_dragY = (thumb.top + thumb.bottom) / 2;
    ::SendMessageA(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(g_dragX, g_dragY));
    Pump();
    g_dragging = true;
  }
  // Back and forth over the track, so that every step moves the thumb.
  RECT client{};
  ::GetClientRect(slider, &client);
  // The direction turns before the pointer would come within 12 pixels of either end. In a client
  // 300 wide, 287 + 3 passes 288, so the step becomes -3 and the pointer goes to 284.
  if (g_dragX + g_dragStep > client.right - 12 || g_dragX + g_dragStep < 12) g_dragStep = -g_dragStep;
  g_dragX += g_dragStep;
  ::SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(g_dragX, g_dragY));
  Pump();
}

void EndDrag() {
  if (!g_dragging) return;
  ::SendMessageA(Item(kSliderSource), WM_LBUTTONUP, 0, MAKELPARAM(g_dragX, g_dragY));
  Pump();
  g_dragging = false;
}

void Memset(size_t bytes) {
  static std::vector<unsigned char> buffer;
  // The buffer only grows, so repeated runs of one size pay for its allocation once.
  if (buffer.size() < bytes) buffer.resize(bytes);
  std::memset(buffer.data(), static_cast<int>(bytes & 0x7F), bytes);
  // The stores must happen: the buffer escapes into an opaque statement.
  asm volatile("" : : "r"(buffer.data()) : "memory");
}

LevelsOf Levels(int id) {
  LevelsOf out;
  HWND control = Item(id);
  out.client = ClientSize(control);
  ::SendMessageA(control, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&out.thumb));
  // The orientation decides the sides from which WriteLevels() narrows the bands: left and right
  // when vertical, top and bottom otherwise.
  out.vertical = (::GetWindowLongA(control, GWL_STYLE) & TBS_VERT) != 0;
  return out;
}

}  // namespace bench
