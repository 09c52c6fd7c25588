#include "Trackbar.h"

#include "TrackbarGeometry.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#ifndef TBM_SETPOSNOTIFY   // not in every SDK's headers
#define TBM_SETPOSNOTIFY (WM_USER + 34)
#endif

namespace win32::comctl {

namespace {

// While a click in the channel is held, the thumb keeps paging toward the pointer.
constexpr UINT_PTR kPageRepeatTimer = 1;
constexpr UINT kPageRepeatMs = 500;

// Items of a thumb that is neither pressed nor hot still carry CDIS_DEFAULT, as the stock
// control's do; a pressed thumb reports itself selected and hot.
constexpr UINT kItemStateIdle = CDIS_DEFAULT;
constexpr UINT kItemStatePressed = CDIS_SELECTED | CDIS_HOT;

struct Trackbar {
    HWND hwnd = nullptr;
    int min = 0, max = 100, pos = 0;
    int page = 20, line = 1;
    bool pageSetExplicitly = false;
    int ticFrequency = 1;
    int fixedThumbLength = 0;
    std::vector<int> tics;
    bool dragging = false;
    bool paging = false;
    int pagingCode = TB_PAGEDOWN;
    POINT pointer{};
    bool hot = false;

    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
    bool vertical() const { return (style() & TBS_VERT) != 0; }

    TrackbarLayout layout() const {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        const DWORD s = style();
        return ComputeTrackbarLayout(s, rc.right, rc.bottom, (s & TBS_FIXEDLENGTH) ? fixedThumbLength : 0);
    }
    RECT thumbRect() const { return TrackbarThumbRect(layout(), pos, min, max); }

    int clamp(int p) const {
        // Against the maximum first: with an inverted range the minimum wins, as in the stock control.
        if (p > max) p = max;
        if (p < min) p = min;
        return p;
    }

    void redraw() { InvalidateRect(hwnd, nullptr, FALSE); }

    void notifyScroll(int code, int position = 0) {
        const UINT msg = vertical() ? WM_VSCROLL : WM_HSCROLL;
        SendMessageA(GetParent(hwnd), msg, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(hwnd));
    }

    void notify(UINT code) {
        NMHDR nm{};
        nm.hwndFrom = hwnd;
        nm.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        nm.code = code;
        SendMessageA(GetParent(hwnd), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    // Moves by a scroll action; the parent hears of it only when the position changes.
    void step(int code) {
        int target = pos;
        switch (code) {
        case TB_LINEUP: target = pos - line; break;
        case TB_LINEDOWN: target = pos + line; break;
        case TB_PAGEUP: target = pos - page; break;
        case TB_PAGEDOWN: target = pos + page; break;
        case TB_TOP: target = min; break;
        case TB_BOTTOM: target = max; break;
        }
        target = clamp(target);
        if (target == pos) return;
        pos = target;
        notifyScroll(code);
        redraw();
    }

    void rangeChanged(bool redrawNow) {
        if (!pageSetExplicitly) page = (max - min) / 5;
        pos = clamp(pos);
        if (redrawNow) redraw();
    }

    int along(POINT p) const { return vertical() ? p.y : p.x; }

    // Pointer beyond the thumb in the direction of the paging that started with the press.
    bool pointerBeyondThumb() const {
        const RECT th = thumbRect();
        const int a = along(pointer);
        const int start = vertical() ? th.top : th.left;
        const int end = vertical() ? th.bottom : th.right;
        return pagingCode == TB_PAGEUP ? a < start : a >= end;
    }

    void buttonDown(POINT p) {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        const TrackbarLayout l = layout();
        const RECT th = TrackbarThumbRect(l, pos, min, max);
        pointer = p;
        if (PtInRect(&th, p)) {
            SetCapture(hwnd);
            dragging = true;
            redraw();
            return;
        }
        const int across = vertical() ? p.x : p.y;
        if (across < l.thumbAcross || across >= l.thumbAcross + l.thumbLength) return;
        SetCapture(hwnd);
        const int a = along(p);
        const int start = vertical() ? th.top : th.left;
        pagingCode = a < start ? TB_PAGEUP : TB_PAGEDOWN;
        paging = true;
        step(pagingCode);
        SetTimer(hwnd, kPageRepeatTimer, kPageRepeatMs, nullptr);
    }

    void mouseMove(POINT p) {
        pointer = p;
        if (dragging) {
            const int target = TrackbarPosFromPoint(layout(), along(p), min, max);
            if (target != pos) {
                pos = target;
                notifyScroll(TB_THUMBTRACK, pos);
                redraw();
            }
            return;
        }
        if (paging) return;
        const RECT th = thumbRect();
        const bool nowHot = PtInRect(&th, p) != 0;
        if (nowHot != hot) {
            hot = nowHot;
            redraw();
        }
    }

    void buttonUp() {
        if (!dragging && !paging) return;
        if (dragging) notifyScroll(TB_THUMBPOSITION, pos);
        notifyScroll(TB_ENDTRACK);
        ReleaseCapture();
        notify(NM_RELEASEDCAPTURE);
    }

    // Whoever takes the capture away ends the drag or the paging.
    void captureLost() {
        if (!dragging && !paging) return;
        notifyScroll(TB_ENDTRACK);
        if (paging) KillTimer(hwnd, kPageRepeatTimer);
        // Only a drag changes the look of the thumb; the end of paging repaints nothing.
        if (dragging) redraw();
        dragging = paging = false;
    }

    void pageTimer() {
        if (paging && pointerBeyondThumb()) step(pagingCode);
    }

    bool keyDown(WPARAM vk) {
        switch (vk) {
        case VK_LEFT: case VK_UP: step(TB_LINEUP); return true;
        case VK_RIGHT: case VK_DOWN: step(TB_LINEDOWN); return true;
        case VK_PRIOR: step(TB_PAGEUP); return true;
        case VK_NEXT: step(TB_PAGEDOWN); return true;
        case VK_HOME: step(TB_TOP); return true;
        case VK_END: step(TB_BOTTOM); return true;
        }
        return false;
    }

    bool keyUp(WPARAM vk) {
        switch (vk) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            notifyScroll(TB_ENDTRACK);
            return true;
        }
        return false;
    }

    void paint(HDC target);
    void drawBackground(HDC dc, const RECT& client);
    void drawChannel(HDC dc, const RECT& channel);
    void drawTics(HDC dc, const TrackbarLayout& l);
    void drawThumb(HDC dc, const RECT& thumb);
};

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Trackbar::drawBackground(HDC dc, const RECT& client) {
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, brush);
}

// The classic look: a sunken groove, filled with the window colour where it is thick enough to
// have an inside (the dialog's 4-pixel channels have none).
void Trackbar::drawChannel(HDC dc, const RECT& channel) {
    if (channel.right <= channel.left || channel.bottom <= channel.top) return;
    RECT inner = channel;
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (inner.right > inner.left && inner.bottom > inner.top) FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW));
}

void Trackbar::drawTics(HDC dc, const TrackbarLayout& l) {
    std::vector<int> at{min, max};
    if (style() & TBS_AUTOTICKS) {
        for (int p = min + std::max(1, ticFrequency); p < max; p += std::max(1, ticFrequency)) at.push_back(p);
    }
    at.insert(at.end(), tics.begin(), tics.end());
    const int below = l.thumbAcross + l.thumbLength + 1;
    for (int p : at) {
        const RECT th = TrackbarThumbRect(l, p, min, max);
        const int mid = l.vertical ? (th.top + th.bottom) / 2 : (th.left + th.right) / 2;
        RECT mark = l.vertical ? RECT{below, mid, below + 3, mid + 1} : RECT{mid, below, mid + 1, below + 3};
        FillSolid(dc, mark, GetSysColor(COLOR_BTNTEXT));
    }
}

// A raised button-face block, its outer ring soft (white at the top left), as Wine's classic
// trackbar paints it, pressed or not.
void Trackbar::drawThumb(HDC dc, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
}

// One paint: everything goes to an off-screen bitmap first (black until something covers it),
// and the parent is asked at every stage through NM_CUSTOMDRAW. One record serves the whole paint,
// so a post-paint notification still carries the fields of the last item, as the stock control's does.
void Trackbar::paint(HDC target) {
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

    NMCUSTOMDRAW cd{};
    cd.hdr.hwndFrom = hwnd;
    cd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    cd.hdr.code = NM_CUSTOMDRAW;
    cd.hdc = dc;
    cd.rc = client;
    HWND parent = GetParent(hwnd);
    auto ask = [&](DWORD stage) -> LRESULT {
        cd.dwDrawStage = stage;
        return SendMessageA(parent, WM_NOTIFY, cd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
    };

    const LRESULT answer = ask(CDDS_PREPAINT);
    if (!(answer & CDRF_SKIPDEFAULT)) {
        const bool eraseStages = (answer & (CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTERASE)) != 0;
        const LRESULT eraseAnswer = eraseStages ? ask(CDDS_PREERASE) : CDRF_DODEFAULT;
        if (!(eraseAnswer & CDRF_SKIPDEFAULT)) {
            drawBackground(dc, client);
            if (eraseStages) ask(CDDS_POSTERASE);
        }

        const TrackbarLayout l = layout();
        const DWORD s = style();
        const RECT thumb = TrackbarThumbRect(l, pos, min, max);
        auto item = [&](DWORD_PTR itemSpec, const RECT& rc, UINT state, auto&& draw) {
            if (answer & CDRF_NOTIFYITEMDRAW) {
                cd.dwItemSpec = itemSpec;
                cd.rc = rc;
                cd.uItemState = state;
                const LRESULT itemAnswer = ask(CDDS_ITEMPREPAINT);
                if (!(itemAnswer & CDRF_SKIPDEFAULT)) draw();
                if (itemAnswer & CDRF_NOTIFYPOSTPAINT) ask(CDDS_ITEMPOSTPAINT);
            } else {
                draw();
            }
        };
        item(TBCD_CHANNEL, l.channel, kItemStateIdle, [&] { drawChannel(dc, l.channel); });
        if (!(s & TBS_NOTICKS)) item(TBCD_TICS, client, kItemStateIdle, [&] { drawTics(dc, l); });
        if (!(s & TBS_NOTHUMB))
            item(TBCD_THUMB, thumb, dragging ? kItemStatePressed : kItemStateIdle, [&] { drawThumb(dc, thumb); });

        if (GetFocus() == hwnd) DrawFocusRect(dc, &client);
        if (answer & CDRF_NOTIFYPOSTPAINT) ask(CDDS_POSTPAINT);
    }

    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    Trackbar* tb = ControlState<Trackbar>::enter(hwnd, msg, wParam, lParam, answer);
    if (!tb) return answer;
    const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_PAINT:
        return PaintControl(hwnd, wParam, [&](HDC dc) { tb->paint(dc); });
    case WM_PRINTCLIENT:
        tb->paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 0;   // the paint covers every pixel from its own bitmap
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
        tb->redraw();
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        tb->buttonDown(pt);
        return 0;
    case WM_MOUSEMOVE:
        tb->mouseMove(pt);
        return 0;
    case WM_LBUTTONUP:
        tb->buttonUp();
        return 0;
    case WM_CAPTURECHANGED:
        tb->captureLost();
        return 0;
    case WM_TIMER:
        if (wParam == kPageRepeatTimer) tb->pageTimer();
        return 0;
    case WM_KEYDOWN:
        if (tb->keyDown(wParam)) return 0;
        break;
    case WM_KEYUP:
        if (tb->keyUp(wParam)) return 0;
        break;

    case TBM_GETPOS: return tb->pos;
    case TBM_GETRANGEMIN: return tb->min;
    case TBM_GETRANGEMAX: return tb->max;
    case TBM_SETPOS:
        // Asking for the position it already has repaints nothing; any other value repaints,
        // even one that clamps back to the current position.
        if (static_cast<int>(lParam) == tb->pos) return 0;
        tb->pos = tb->clamp(static_cast<int>(lParam));
        if (wParam) tb->redraw();
        return 0;
    case TBM_SETPOSNOTIFY:
        tb->pos = tb->clamp(static_cast<int>(lParam));
        tb->redraw();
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
        const int old = tb->page;
        tb->page = static_cast<int>(lParam);
        tb->pageSetExplicitly = true;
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
        tb->ticFrequency = static_cast<int>(wParam);
        return 0;
    case TBM_SETTIC:
        if (static_cast<int>(lParam) <= tb->min || static_cast<int>(lParam) >= tb->max) return FALSE;
        tb->tics.push_back(static_cast<int>(lParam));
        std::sort(tb->tics.begin(), tb->tics.end());
        return TRUE;
    case TBM_GETTIC:
        return wParam < tb->tics.size() ? tb->tics[wParam] : -1;
    case TBM_CLEARTICS:
        tb->tics.clear();
        if (wParam) tb->redraw();
        return 0;
    case TBM_GETNUMTICS:
        return (GetWindowLongA(hwnd, GWL_STYLE) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(tb->tics.size() + 2);
    case TBM_GETTICPOS: {
        if (wParam >= tb->tics.size()) return -1;
        const TrackbarLayout l = tb->layout();
        const RECT th = TrackbarThumbRect(l, tb->tics[wParam], tb->min, tb->max);
        return l.vertical ? (th.top + th.bottom) / 2 : (th.left + th.right) / 2;
    }
    case TBM_GETTHUMBRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = tb->thumbRect();
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = tb->layout().channel;
        return 0;
    case TBM_SETTHUMBLENGTH:
        tb->fixedThumbLength = static_cast<int>(wParam);
        tb->redraw();
        return 0;
    case TBM_GETTHUMBLENGTH:
        return tb->layout().thumbLength;
    case TBM_SETSEL: case TBM_SETSELSTART: case TBM_SETSELEND: case TBM_CLEARSEL:
    case TBM_GETSELSTART: case TBM_GETSELEND: case TBM_GETPTICS:
    case TBM_SETTOOLTIPS: case TBM_GETTOOLTIPS: case TBM_SETTIPSIDE:
    case TBM_SETBUDDY: case TBM_GETBUDDY:
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterTrackbarClass(const char* className) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = TrackbarProc;
    wc.cbWndExtra = sizeof(Trackbar*);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = className;
    return RegisterClassA(&wc);
}

}  // namespace win32::comctl
