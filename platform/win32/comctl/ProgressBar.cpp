#include "ProgressBar.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

namespace win32::comctl {

namespace {

// The classic look of the stock control on Wine: a thin sunken frame, a background-coloured
// margin of one pixel, and the bar in the highlight colour, cut into blocks two thirds as long
// as the bar is thick (rounded) unless the bar is smooth.

constexpr UINT_PTR kMarqueeTimer = 1;
constexpr UINT kMarqueeDefaultInterval = 30;  // ms, when PBM_SETMARQUEE is given 0
constexpr int kMarqueeBlocks = 5;
constexpr int kBlockGap = 2;

struct Progress {
  int min = 0, max = 100, pos = 0, step = 10;
  int state = PBST_NORMAL;
  COLORREF bar = CLR_DEFAULT, background = CLR_DEFAULT;
  int marqueeBlock = 0;  // the first block of the moving group

  // Below the minimum comes first, so an inverted range holds every position at its maximum.
  int clamp(int64_t p) const {
    if (p < min) p = min;
    if (p > max) p = max;
    return static_cast<int>(p);
  }
};

// The bar's geometry along its length: `length` pixels from `start`, blocks of `block` pixels
// every `block + gap`.
struct Track {
  RECT inner;
  bool vertical;
  int length, block, period;

  Track(HWND hwnd, bool smooth) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    inner = RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    vertical = (GetWindowLongA(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
    length = std::max(0, vertical ? int(inner.bottom - inner.top) : int(inner.right - inner.left));
    const int thickness = std::max(0, vertical ? int(inner.right - inner.left) : int(inner.bottom - inner.top));
    block = smooth ? 1 : std::max(1, (thickness * 2 + 1) / 3);
    period = smooth ? 1 : block + kBlockGap;
  }
  int blocks() const { return (length + period - 1) / period; }

  // Block `index` counted from where the bar starts (the left, or the bottom when vertical).
  RECT blockRect(int index, int count = 1) const {
    const int from = index * period;
    const int to = std::min(length, from + (count - 1) * period + block);
    RECT r = inner;
    if (vertical) {
      r.bottom = inner.bottom - from;
      r.top = inner.bottom - to;
    } else {
      r.left = inner.left + from;
      r.right = inner.left + to;
    }
    return r;
  }
};

void Paint(HWND hwnd, const Progress& p, HDC dc) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  const COLORREF background = p.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p.background;
  const COLORREF bar = p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar;
  FillSolid(dc, rc, background);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  const Track track(hwnd, (style & PBS_SMOOTH) != 0);
  if (track.length == 0) return;

  if (style & PBS_MARQUEE) {
    // A group of blocks travels along the track and comes back in at the start.
    const int total = track.blocks();
    for (int i = 0; i < kMarqueeBlocks; ++i) FillSolid(dc, track.blockRect((p.marqueeBlock + i) % total), bar);
    return;
  }
  const int64_t range = static_cast<int64_t>(p.max) - p.min;
  if (range == 0) return;
  const int64_t filled64 = (track.length * (static_cast<int64_t>(p.pos) - p.min) * 2 + range) / (2 * range);
  const int filled = static_cast<int>(std::clamp<int64_t>(filled64, 0, track.length));
  if (filled == 0) return;
  if (track.period == 1) {
    FillSolid(dc, track.blockRect(0, filled), bar);
    return;
  }
  // Every block the bar reaches is drawn whole (the last one cut at the end of the track).
  const int count = (filled + track.period - 1) / track.period;
  for (int i = 0; i < count; ++i) FillSolid(dc, track.blockRect(i), bar);
}

LRESULT PackRange(const Progress& p) {
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.min), static_cast<WORD>(p.max)));
}

bool IsMarquee(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & PBS_MARQUEE) != 0; }

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Progress* p = ControlState<Progress>::enter(hwnd, msg, wParam, lParam, answer, [&](Progress&, const CREATESTRUCTA&) {
    // A thin static edge, before the frame is measured; it replaces a sunken client edge
    // (which a dialog gives a bordered control) but comes inside a plain border.
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_CLIENTEDGE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, ex | WS_EX_STATICEDGE);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  });
  if (!p) return answer;
  // A change of position shows at once, not at the next WM_PAINT: a program that moves the
  // bar in a busy loop still sees it move. Only a move back needs the old blocks erased.
  auto moveTo = [&](int newPos, bool changed) -> LRESULT {
    const int old = p->pos;
    p->pos = newPos;
    if (changed) {
      InvalidateRect(hwnd, nullptr, newPos < old ? TRUE : FALSE);
      UpdateWindow(hwnd);
    }
    if (newPos != old) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return old;
  };
  auto invalidate = [&] { InvalidateRect(hwnd, nullptr, TRUE); };
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { Paint(hwnd, *p, dc); });
    case WM_PRINTCLIENT: Paint(hwnd, *p, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_GETDLGCODE: return 0;
    case WM_TIMER:
      if (wParam != kMarqueeTimer) break;
      if (IsMarquee(hwnd)) {
        const int total = Track(hwnd, (GetWindowLongA(hwnd, GWL_STYLE) & PBS_SMOOTH) != 0).blocks();
        p->marqueeBlock = total > 0 ? (p->marqueeBlock + 1) % total : 0;
        invalidate();
        UpdateWindow(hwnd);
      }
      return 0;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      const LRESULT old = PackRange(*p);
      if (msg == PBM_SETRANGE) {
        p->min = static_cast<WORD>(LOWORD(lParam));
        p->max = static_cast<WORD>(HIWORD(lParam));
      } else {
        p->min = static_cast<int>(wParam);
        p->max = static_cast<int>(lParam);
      }
      const int oldPos = p->pos;
      p->pos = p->clamp(p->pos);
      if (p->pos != oldPos) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
      invalidate();
      return old;
    }
    case PBM_GETRANGE:
      if (lParam) {
        auto* r = reinterpret_cast<PBRANGE*>(lParam);
        r->iLow = p->min;
        r->iHigh = p->max;
      }
      return wParam ? p->min : p->max;
    case PBM_SETPOS:
      // The stock control leaves a marquee's position alone and answers TRUE.
      if (IsMarquee(hwnd)) return TRUE;
      return moveTo(p->clamp(static_cast<int>(wParam)), static_cast<int>(wParam) != p->pos);
    case PBM_GETPOS: return p->pos;
    case PBM_DELTAPOS: {
      if (IsMarquee(hwnd)) return p->pos;
      const int delta = static_cast<int>(wParam);
      return moveTo(p->clamp(static_cast<int64_t>(p->pos) + delta), delta != 0);
    }
    case PBM_SETSTEP: {
      const int old = p->step;
      p->step = static_cast<int>(wParam);
      return old;
    }
    case PBM_GETSTEP: return p->step;
    case PBM_STEPIT: {
      if (IsMarquee(hwnd)) return p->pos;
      const int next = ProgressWrap(static_cast<int64_t>(p->pos) + p->step, p->min, p->max);
      return moveTo(next, next != p->pos);
    }
    case PBM_SETBARCOLOR: {
      const COLORREF old = p->bar;
      p->bar = static_cast<COLORREF>(lParam);
      invalidate();
      return static_cast<LRESULT>(old);
    }
    case PBM_SETBKCOLOR: {
      const COLORREF old = p->background;
      p->background = static_cast<COLORREF>(lParam);
      invalidate();
      return static_cast<LRESULT>(old);
    }
    case PBM_GETBARCOLOR: return static_cast<LRESULT>(p->bar);
    case PBM_GETBKCOLOR: return static_cast<LRESULT>(p->background);
    case PBM_SETSTATE: {
      // A state that is not one of the three is refused and changes nothing.
      const int old = p->state;
      const int state = static_cast<int>(wParam);
      if (state != PBST_NORMAL && state != PBST_ERROR && state != PBST_PAUSED) return 0;
      p->state = state;
      if (state != old) {
        invalidate();
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
      }
      return old;
    }
    case PBM_GETSTATE: return p->state;
    case PBM_SETMARQUEE:
      if (!wParam) {
        KillTimer(hwnd, kMarqueeTimer);
      } else if (IsMarquee(hwnd)) {
        const UINT interval = lParam ? static_cast<UINT>(lParam) : kMarqueeDefaultInterval;
        SetTimer(hwnd, kMarqueeTimer, interval, nullptr);
      }
      return wParam ? TRUE : FALSE;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterProgressClass(const char* className) {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;  // its bar is drawn to scale
  wc.lpfnWndProc = ProgressProc;
  wc.cbWndExtra = sizeof(Progress*);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::comctl
