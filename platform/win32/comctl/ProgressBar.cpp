#include "ProgressBar.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

namespace win32::comctl {

namespace {

// The classic look of the stock control on Wine: a thin sunken frame instead of the window
// border, a button-face track with a one-pixel margin, and the bar in the highlight colour.

struct Progress {
    int min = 0, max = 100, pos = 0, step = 10;
    COLORREF bar = CLR_DEFAULT, background = CLR_DEFAULT;

    int clamp(int p) const { return std::max(min, std::min(max, p)); }
};

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Paint(HWND hwnd, const Progress& p, HDC dc) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    FillSolid(dc, rc, p.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p.background);
    const RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    const bool vertical = (GetWindowLongA(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
    const int64_t range = static_cast<int64_t>(p.max) - p.min;
    if (range <= 0) return;
    const int64_t length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    const int filled = static_cast<int>((length * (static_cast<int64_t>(p.pos) - p.min) + range / 2) / range);
    RECT bar = inner;
    if (vertical)
        bar.top = inner.bottom - filled;
    else
        bar.right = inner.left + filled;
    FillSolid(dc, bar, p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar);
}

LRESULT PackRange(const Progress& p) {
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.min), static_cast<WORD>(p.max)));
}

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    Progress* p = ControlState<Progress>::enter(hwnd, msg, wParam, lParam, answer, [&](Progress&, const CREATESTRUCTA&) {
        // The window border becomes a static edge, before the frame is measured.
        const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
        SetWindowLongA(hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_BORDER));
        SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    });
    if (!p) return answer;
    auto setPos = [&](int newPos) -> LRESULT {
        const int old = p->pos;
        p->pos = newPos;
        if (old != newPos) InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    };
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintControl(hwnd, wParam, [&](HDC dc) { Paint(hwnd, *p, dc); });
    case WM_PRINTCLIENT:
        Paint(hwnd, *p, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETDLGCODE:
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
        p->pos = p->clamp(p->pos);
        InvalidateRect(hwnd, nullptr, FALSE);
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
        return setPos(p->clamp(static_cast<int>(wParam)));
    case PBM_GETPOS:
        return p->pos;
    case PBM_DELTAPOS:
        return setPos(p->clamp(static_cast<int>(static_cast<int64_t>(p->pos) + static_cast<int>(wParam))));
    case PBM_SETSTEP: {
        const int old = p->step;
        p->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT:
        return setPos(ProgressWrap(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(p->pos) + p->step, INT32_MIN, INT32_MAX)),
                                   p->min, p->max));
    case PBM_SETBARCOLOR: {
        const COLORREF old = p->bar;
        p->bar = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_SETBKCOLOR: {
        const COLORREF old = p->background;
        p->background = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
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
