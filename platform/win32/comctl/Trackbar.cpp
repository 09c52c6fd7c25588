#include "Trackbar.h"
#include "base/Trace.h"

#include "TrackbarState.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#ifndef TBM_SETPOSNOTIFY  // not in every SDK's headers
#define TBM_SETPOSNOTIFY (WM_USER + 34)
#endif

namespace win32::comctl {

namespace {

// While a click in the channel is held, the thumb keeps paging toward the pointer.
constexpr UINT_PTR kPageRepeatTimer = 1;
constexpr UINT kPageRepeatMs = 500;

}  // namespace

int Trackbar::thumbLength() const {
  // A fixed-length thumb keeps the standard length, whatever the control's size, until the
  // program gives it one.
  if (style() & TBS_FIXEDLENGTH) return fixedThumbLength > 0 ? fixedThumbLength : TrackbarStandardThumbLength(style());
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return TrackbarAutoThumbLength(style(), vertical() ? rc.right : rc.bottom);
}

TrackbarLayout Trackbar::layout() const {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  TrackbarLayout l = ComputeTrackbarLayout(style(), rc.right, rc.bottom, thumbLength());
  l.channel = channel;
  return l;
}

void Trackbar::relayout() {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  channel = ComputeTrackbarLayout(style(), rc.right, rc.bottom, thumbLength()).channel;
  placeThumb();
}

void Trackbar::placeThumb() { thumb = TrackbarThumbRect(layout(), pos, min, max); }

int Trackbar::clamp(int p) const {
  // Against the maximum first: with an inverted range the minimum wins, as in the stock control.
  if (p > max) p = max;
  if (p < min) p = min;
  return p;
}

void Trackbar::notifyScroll(int code, int position) {
  const UINT msg = vertical() ? WM_VSCROLL : WM_HSCROLL;
  SendMessageA(GetParent(hwnd), msg, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(hwnd));
}

void Trackbar::notify(UINT code) {
  NMHDR nm{};
  nm.hwndFrom = hwnd;
  nm.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.code = code;
  SendMessageA(GetParent(hwnd), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Moves by a scroll action; the parent hears of it only when the position changes.
void Trackbar::step(int code) {
  // In 64 bits: a page of INT_MAX from a position near either end of int stays a number.
  long long wanted = pos;
  switch (code) {
    case TB_LINEUP: wanted = static_cast<long long>(pos) - line; break;
    case TB_LINEDOWN: wanted = static_cast<long long>(pos) + line; break;
    case TB_PAGEUP: wanted = static_cast<long long>(pos) - page; break;
    case TB_PAGEDOWN: wanted = static_cast<long long>(pos) + page; break;
    case TB_TOP: wanted = min; break;
    case TB_BOTTOM: wanted = max; break;
  }
  const int target = clamp(static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX)));
  if (target == pos) return;
  moveThumb(target);
  notifyScroll(code);
}

// A moving thumb repaints where it was and where it is now, a pixel around each; where it was
// is worked out afresh for the layout it has now, as the stock control does.
void Trackbar::moveThumb(int to) {
  const RECT was = TrackbarThumbRect(layout(), pos, min, max);
  pos = to;
  placeThumb();
  redrawThumb(was);
  redrawThumb(thumb);
}

void Trackbar::redrawThumb(RECT r) {
  InflateRect(&r, 1, 1);
  InvalidateRect(hwnd, &r, FALSE);
}

// The automatic page size is a fifth of the range, but never 0.
void Trackbar::rangeChanged(bool redrawNow) {
  if (!pageSetExplicitly) {
    page = static_cast<int>((static_cast<long long>(max) - min) / 5);
    if (page == 0) page = 1;
  }
  pos = clamp(pos);
  regenerateAutoTics();
  if (redrawNow) redraw();
}

// Pointer beyond the thumb in the direction of the paging that started with the press.
bool Trackbar::pointerBeyondThumb() const {
  const int a = along(pointer);
  const int start = vertical() ? thumb.top : thumb.left;
  const int end = vertical() ? thumb.bottom : thumb.right;
  return pagingCode == TB_PAGEUP ? a < start : a >= end;
}

void Trackbar::buttonDown(POINT p) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  const TrackbarLayout l = layout();
  pointer = p;
  if (PtInRect(&thumb, p)) {
    SetCapture(hwnd);
    dragging = true;
    showTip();
    redrawThumb(thumb);
    return;
  }
  const int across = vertical() ? p.x : p.y;
  if (across < l.thumbAcross || across >= l.thumbAcross + l.thumbLength) return;
  SetCapture(hwnd);
  const int a = along(p);
  const int start = vertical() ? thumb.top : thumb.left;
  pagingCode = a < start ? TB_PAGEUP : TB_PAGEDOWN;
  paging = true;
  step(pagingCode);
  SetTimer(hwnd, kPageRepeatTimer, kPageRepeatMs, nullptr);
}

void Trackbar::mouseMove(POINT p) {
  pointer = p;
  if (dragging) {
    const int target = TrackbarPosFromPoint(layout(), along(p), min, max);
    // The parent hears of the move first; then the dragged thumb is painted at once.
    if (target != pos) {
      moveThumb(target);
      notifyScroll(TB_THUMBTRACK, pos);
      moveTip();
      UpdateWindow(hwnd);
    }
  }
}

void Trackbar::buttonUp() {
  if (!dragging && !paging) return;
  if (dragging) notifyScroll(TB_THUMBPOSITION, pos);
  notifyScroll(TB_ENDTRACK);
  ReleaseCapture();
  notify(NM_RELEASEDCAPTURE);
}

// Whoever takes the capture away ends the drag or the paging.
void Trackbar::captureLost() {
  if (!dragging && !paging) return;
  notifyScroll(TB_ENDTRACK);
  if (paging) KillTimer(hwnd, kPageRepeatTimer);
  // Only a drag changes the look of the thumb; the end of paging repaints nothing.
  if (dragging) {
    hideTip();
    redrawThumb(thumb);
  }
  dragging = paging = false;
}

void Trackbar::pageTimer() {
  if (paging && pointerBeyondThumb()) step(pagingCode);
}

// Down is right and up is left, unless TBS_DOWNISLEFT turns that round: then Down and Page Down
// move a horizontal trackbar toward its minimum, and Left a vertical one toward its maximum.
bool Trackbar::keyDown(WPARAM vk) {
  const bool downIsLeft = (style() & TBS_DOWNISLEFT) != 0;
  const bool vert = vertical();
  switch (vk) {
    case VK_LEFT: step(downIsLeft && vert ? TB_LINEDOWN : TB_LINEUP); return true;
    case VK_RIGHT: step(downIsLeft && vert ? TB_LINEUP : TB_LINEDOWN); return true;
    case VK_UP: step(downIsLeft && !vert ? TB_LINEDOWN : TB_LINEUP); return true;
    case VK_DOWN: step(downIsLeft && !vert ? TB_LINEUP : TB_LINEDOWN); return true;
    case VK_PRIOR: step(downIsLeft && !vert ? TB_PAGEDOWN : TB_PAGEUP); return true;
    case VK_NEXT: step(downIsLeft && !vert ? TB_PAGEUP : TB_PAGEDOWN); return true;
    case VK_HOME: step(TB_TOP); return true;
    case VK_END: step(TB_BOTTOM); return true;
  }
  return false;
}

bool Trackbar::keyUp(WPARAM vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: notifyScroll(TB_ENDTRACK); return true;
  }
  return false;
}

namespace {

// Answers the trackbar's own messages (TBM_*); `handled` stays false for anything else.
LRESULT TrackbarMessage(Trackbar* tb, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (msg) {
    case TBM_GETPOS: return tb->pos;
    case TBM_GETRANGEMIN: return tb->min;
    case TBM_GETRANGEMAX: return tb->max;
    case TBM_SETPOS:
      // Asking for the position it already has repaints nothing; any other value repaints,
      // even one that clamps back to the current position.
      if (static_cast<int>(lParam) == tb->pos) return 0;
      if (wParam) tb->moveThumb(tb->clamp(static_cast<int>(lParam)));
      else tb->pos = tb->clamp(static_cast<int>(lParam));
      return 0;
    case TBM_SETPOSNOTIFY:
      tb->moveThumb(tb->clamp(static_cast<int>(lParam)));
      tb->notifyScroll(TB_THUMBPOSITION, tb->pos);
      return 0;
    case TBM_SETRANGE:
      tb->min = static_cast<short>(LOWORD(lParam));
      tb->max = static_cast<short>(HIWORD(lParam));
      tb->rangeChanged(wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      tb->min = static_cast<int>(lParam);
      tb->rangeChanged(wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      tb->max = static_cast<int>(lParam);
      tb->rangeChanged(wParam != 0);
      return 0;
    case TBM_SETPAGESIZE: {
      // -1 gives the page size back to the range.
      const int old = tb->page;
      if (static_cast<int>(lParam) == -1) {
        tb->pageSetExplicitly = false;
        tb->page = static_cast<int>((static_cast<long long>(tb->max) - tb->min) / 5);
        if (tb->page == 0) tb->page = 1;
      } else {
        tb->page = static_cast<int>(lParam);
        tb->pageSetExplicitly = true;
      }
      return old;
    }
    case TBM_GETPAGESIZE: return tb->page;
    case TBM_SETLINESIZE: {
      const int old = tb->line;
      tb->line = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return tb->line;
    case TBM_SETTICFREQ:
      // The stock control lays its thumb out again here, though nothing else moves it; only
      // automatic tics change what shows.
      tb->ticFrequency = static_cast<int>(wParam);
      tb->placeThumb();
      if (tb->style() & TBS_AUTOTICKS) {
        tb->regenerateAutoTics();
        tb->redraw();
      }
      return 0;
    case TBM_SETTIC: {
      const LRESULT ok = tb->setTic(lParam);
      if (ok) tb->redraw();
      return ok;
    }
    case TBM_GETTIC: return tb->ticAt(wParam);
    case TBM_CLEARTICS:
      tb->tics.clear();
      if (wParam) tb->redraw();
      return 0;
    case TBM_GETNUMTICS: return tb->ticCount();
    case TBM_GETPTICS: return tb->tics.empty() ? 0 : reinterpret_cast<LRESULT>(tb->tics.data());
    case TBM_GETTICPOS: return tb->ticCoordinate(wParam);
    case TBM_GETTHUMBRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = tb->thumb;
      return 0;
    case TBM_GETCHANNELRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = tb->channel;
      return 0;
    case TBM_SETTHUMBLENGTH:
      // Only a fixed-length thumb takes it; the rectangles follow at the next layout.
      tb->fixedThumbLength = static_cast<int>(wParam);
      if (tb->style() & TBS_FIXEDLENGTH) tb->redraw();
      return 0;
    case TBM_GETTHUMBLENGTH: return tb->thumbLength();
    // The selection exists only for TBS_ENABLESELRANGE. As it is set, its start is raised to the
    // minimum and its end lowered to the maximum; the ends are not ordered, and a range changed
    // later leaves them where they are.
    case TBM_SETSEL:
      if (!tb->selectionEnabled()) return 0;
      tb->selStart = std::max(tb->min, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      tb->selEnd = std::min(tb->max, static_cast<int>(static_cast<short>(HIWORD(lParam))));
      if (wParam) tb->redraw();
      return 0;
    case TBM_SETSELSTART:
      if (!tb->selectionEnabled()) return 0;
      tb->selStart = std::max(tb->min, static_cast<int>(lParam));
      if (wParam) tb->redraw();
      return 0;
    case TBM_SETSELEND:
      if (!tb->selectionEnabled()) return 0;
      tb->selEnd = std::min(tb->max, static_cast<int>(lParam));
      if (wParam) tb->redraw();
      return 0;
    case TBM_CLEARSEL:
      tb->selStart = tb->selEnd = 0;
      if (wParam) tb->redraw();
      return 0;
    case TBM_GETSELSTART: return tb->selStart;
    case TBM_GETSELEND: return tb->selEnd;
    case TBM_SETTOOLTIPS: tb->tooltip = reinterpret_cast<HWND>(wParam); return 0;
    case TBM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(tb->tooltip);
    case TBM_SETTIPSIDE: return tb->setTipSide(static_cast<int>(wParam));
    case TBM_SETBUDDY: return tb->setBuddy(wParam != 0, reinterpret_cast<HWND>(lParam));
    case TBM_GETBUDDY: return reinterpret_cast<LRESULT>(wParam ? tb->buddyBefore : tb->buddyAfter);
    case TBM_SETUNICODEFORMAT: {
      // Whatever was passed is kept and handed back, as the stock control does.
      const WPARAM old = tb->unicodeFormat;
      tb->unicodeFormat = wParam;
      return static_cast<LRESULT>(old);
    }
    case TBM_GETUNICODEFORMAT: return static_cast<LRESULT>(tb->unicodeFormat);
  }
  handled = false;
  return 0;
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Trackbar* tb = ControlState<Trackbar>::enter(hwnd, msg, wParam, lParam, answer);
  if (!tb) return answer;
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_CREATE:
      tb->relayout();
      if (tb->style() & TBS_TOOLTIPS) tb->createTooltip();
      return 0;
    case WM_DESTROY: tb->destroyTooltip(); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { tb->paint(dc); });
    case WM_PRINTCLIENT: tb->paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 0;  // the paint covers every pixel from its own bitmap
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SIZE:
      tb->relayout();
      tb->placeBuddies();
      tb->redraw();
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_MOVE: tb->placeBuddies(); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        tb->relayout();
        tb->redraw();
      }
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: tb->redraw(); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
      // Only the thumb looks different when disabled.
      InvalidateRect(hwnd, &tb->thumb, FALSE);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN: tb->buttonDown(pt); return 0;
    case WM_MOUSEMOVE: tb->mouseMove(pt); return 0;
    case WM_LBUTTONUP: tb->buttonUp(); return 0;
    case WM_CAPTURECHANGED: tb->captureLost(); return 0;
    case WM_TIMER:
      if (wParam == kPageRepeatTimer) tb->pageTimer();
      return 0;
    case WM_KEYDOWN:
      if (tb->keyDown(wParam)) return 0;
      break;
    case WM_KEYUP:
      if (tb->keyUp(wParam)) return 0;
      break;
    default: {
      bool handled = false;
      const LRESULT result = TrackbarMessage(tb, msg, wParam, lParam, handled);
      if (handled) {
        WIN32RT_TRACEF(kComctl, "trackbar %p %s wParam=%#lx lParam=%#lx -> %ld", static_cast<void*>(hwnd),
                       trace::MessageName(msg), static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam),
                       static_cast<long>(result));
        return result;
      }
      // A trackbar message it does not know is the caller's mistake (or one of ours to add).
      if (msg >= WM_USER && msg < WM_USER + 0x100)
        WIN32RT_TRACEF(kWarn, "trackbar %p: unknown message WM_USER+%u wParam=%#lx lParam=%#lx",
                       static_cast<void*>(hwnd), msg - WM_USER, static_cast<unsigned long>(wParam),
                       static_cast<unsigned long>(lParam));
      break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Whatever moved the thumb (a message, a key, the mouse), WinEvent hooks hear of the new value
// once the message has been handled.
LRESULT CALLBACK AnnouncingTrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Trackbar* tb = ControlState<Trackbar>::of(hwnd);
  const int before = tb ? tb->pos : 0;
  const LRESULT result = TrackbarProc(hwnd, msg, wParam, lParam);
  if (tb && ControlState<Trackbar>::of(hwnd) == tb && tb->pos != before)
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  return result;
}

}  // namespace

ATOM RegisterTrackbarClass(const char* className) {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = AnnouncingTrackbarProc;
  wc.cbWndExtra = sizeof(Trackbar*);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::comctl
