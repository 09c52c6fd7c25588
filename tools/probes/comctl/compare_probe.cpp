// Wine probe: our trackbar and progress bar beside the stock ones, in the program's layout.
// Every scenario runs on both dialogs; notifications, rectangles and pixels must agree.
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../platform/win32/comctl/ProgressBar.h"
#include "../../../platform/win32/comctl/Trackbar.h"

// Drives two dialogs that share control ids through the same messages and input, then compares
// what their dialog procedure logged and how single controls look on screen. Index 0 is the stock
// side and index 1 is ours, for windows and logs alike. A scenario runs its lambda to the end on
// one dialog before the other, and pixel checks run between scenarios on whatever state the last
// one left. Positions, focus and page sizes therefore carry over, so moving a scenario changes
// what later ones test. Mismatches add to a counter that decides the exit code.
static HWND g_dlg[2];
// One log per dialog, compared string by string. A line must hold nothing that differs by nature
// between the two sides, such as a window handle.
static std::vector<std::string> g_log[2];
// Read while the channel is being painted, so a change shows only after the control is repainted.
static bool g_borders = true;
static int g_failures = 0;

// main saves the procedure of control 1002 only, and spy forwards to it for 1003 as well, so both
// controls must share one window procedure.
static WNDPROC g_stockProc;
// Spy output goes straight to stdout and not into g_log, so switching it on cannot change a
// comparison.
static bool g_spy = false;
static LRESULT CALLBACK spy(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (g_spy && m != WM_NCHITTEST && m != WM_SETCURSOR) printf("    stock[%d] msg %04x w=%lx l=%lx\n", GetDlgCtrlID(h), m, (unsigned long)w, (unsigned long)l);
    LRESULT r = CallWindowProcA(g_stockProc, h, m, w, l);
    // Printed after the stock procedure returns, so messages the control receives while painting
    // appear between the WM_PAINT line and this one.
    if (g_spy && m == WM_PAINT) printf("    stock[%d] end paint\n", GetDlgCtrlID(h));
    return r;
}
// Any window other than g_dlg[1] counts as side 0, even the second dialog while CreateDialogParamA
// has not yet returned. Those early entries do no harm because scenario clears each log before
// using it.
static int which(HWND dlg) { return dlg == g_dlg[1] ? 1 : 0; }

// Text beyond 511 characters is cut off by vsnprintf, in the same way for both sides.
static void logf(int d, const char* fmt, ...) {
    char buf[512];
    va_list ap; va_start(ap, fmt); vsnprintf(buf, sizeof buf, fmt, ap); va_end(ap);
    g_log[d].push_back(buf);
}

// What the shaded control paints, reduced to plain fills: enough to see where each item lands.
static void paintLikeShadedControl(NMCUSTOMDRAW* cd) {
    HWND tb = cd->hdr.hwndFrom;
    if (cd->dwItemSpec == TBCD_CHANNEL) {
        if (g_borders) {
            // The frame follows the whole client area and not cd->rc, which covers the channel
            // alone.
            RECT rc; GetClientRect(tb, &rc);
            HBRUSH b = CreateSolidBrush(RGB(51, 51, 51));
            HGDIOBJ ob = SelectObject(cd->hdc, b);
            RoundRect(cd->hdc, rc.left, rc.top, rc.right, rc.bottom, 2, 2);
            // The brush has to be selected out of the device context before it is deleted, since
            // GDI objects must not be deleted while in use.
            SelectObject(cd->hdc, ob); DeleteObject(b);
        }
        // The channel grows by 5 pixels above and below, then BF_ADJUST shrinks r to the inside of
        // the sunken edge, so the fill leaves the edge visible. A channel 4 high becomes 14, and
        // the 2 pixel edge leaves 10 to fill.
        RECT r = cd->rc; InflateRect(&r, 0, 5);
        DrawEdge(cd->hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH b = CreateSolidBrush(RGB(102, 102, 204)); FillRect(cd->hdc, &r, b); DeleteObject(b);
    } else if (cd->dwItemSpec == TBCD_THUMB) {
        // The pixel comparisons run after the button has been released, so the pressed colour does
        // not enter them.
        HBRUSH b = CreateSolidBrush((cd->uItemState & CDIS_SELECTED) ? RGB(153, 102, 204) : RGB(0, 204, 0));
        FillRect(cd->hdc, &cd->rc, b); DeleteObject(b);
    }
}

static INT_PTR CALLBACK dlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    int d = which(h);
    switch (m) {
    case WM_INITDIALOG: return TRUE;
    case WM_NOTIFY: {
        NMHDR* nh = (NMHDR*)l;
        int id = (int)nh->idFrom;
        if (nh->code == (UINT)NM_CUSTOMDRAW) {
            NMCUSTOMDRAW* cd = (NMCUSTOMDRAW*)l;
            LRESULT ans = CDRF_DODEFAULT;
            if (id == 1002 || id == 1003) {
                switch (cd->dwDrawStage) {
                // This answer is what makes the control send CDDS_ITEMPREPAINT for its parts.
                // Without it the branch below would not be reached.
                case CDDS_PREPAINT: ans = CDRF_NOTIFYITEMDRAW; break;
                case CDDS_PREERASE: case CDDS_POSTERASE: ans = CDRF_SKIPDEFAULT; break;
                case CDDS_ITEMPREPAINT:
                    if (cd->dwItemSpec == TBCD_THUMB || cd->dwItemSpec == TBCD_CHANNEL) {
                        paintLikeShadedControl(cd);
                        // Keeps the control from drawing its own thumb or channel over the fills.
                        // Other items, such as the ticks, keep the default answer.
                        ans = CDRF_SKIPDEFAULT;
                    }
                    break;
                }
            }
            // CDIS_SELECTED is ours alone (the stock control on Wine reports a pressed thumb as hot only).
            logf(d, "[%d] CD stage=%lx item=%lu rc=(%ld,%ld,%ld,%ld) state=%x memdc=%d", id, (unsigned long)cd->dwDrawStage,
                 (unsigned long)cd->dwItemSpec, cd->rc.left, cd->rc.top, cd->rc.right, cd->rc.bottom,
                 cd->uItemState & ~CDIS_SELECTED, GetObjectType(cd->hdc) == OBJ_MEMDC);
            // A dialog procedure returns only handled or not handled, so the custom draw answer
            // has to be stored here before returning TRUE.
            SetWindowLongPtrA(h, DWLP_MSGRESULT, ans);
            return TRUE;
        }
        logf(d, "[%d] WM_NOTIFY %d", id, (int)nh->code);
        return FALSE;
    }
    case WM_HSCROLL: case WM_VSCROLL:
        // The position is read back from the control while the notification is still being
        // handled, which shows whether the control moved before or after telling its parent.
        logf(d, "[%d] %s code=%d pos=%d now=%ld", GetDlgCtrlID((HWND)l), m == WM_HSCROLL ? "H" : "V", LOWORD(w), (short)HIWORD(w),
             (long)SendMessageA((HWND)l, TBM_GETPOS, 0, 0));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID((HWND)l) >= 1000) logf(d, "[%d] CTLCOLORSTATIC", GetDlgCtrlID((HWND)l));
        return FALSE;
    }
    return FALSE;
}

// Keeps dispatching for at least ms milliseconds, so timers and delayed paints get their turn too.
static void pump(int ms = 30) {
    DWORD end = GetTickCount() + ms;
    MSG msg;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) { TranslateMessage(&msg); DispatchMessageA(&msg); }
        // The signed difference survives the wrap of the tick counter. With end at 10 and the
        // counter at 0xFFFFFFF6 it gives -20, so the loop goes on waiting.
        if ((int)(GetTickCount() - end) >= 0) break;
        // Sleeps for up to 5 ms but wakes early when a message arrives, which avoids spinning
        // until the deadline.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Copies the client area from the screen, so a window covering the control would end up in the
// result. The size comes back through w and ht.
static std::vector<unsigned> grab(HWND h, int& w, int& ht) {
    RECT rc; GetClientRect(h, &rc); w = rc.right; ht = rc.bottom;
    std::vector<unsigned> out((size_t)w * ht);
    HDC wdc = GetDC(h);
    HDC mdc = CreateCompatibleDC(wdc);
    // A negative height makes the bitmap top-down, so row 0 is the top row and y * w + x addresses
    // a pixel directly. At 32 bits a row needs no padding.
    BITMAPINFO bi{}; bi.bmiHeader.biSize = sizeof(bi.bmiHeader); bi.bmiHeader.biWidth = w; bi.bmiHeader.biHeight = -ht;
    bi.bmiHeader.biPlanes = 1; bi.bmiHeader.biBitCount = 32; bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(wdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mdc, bmp);
    BitBlt(mdc, 0, 0, w, ht, wdc, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy has to be flushed before the bits are read through
    // the pointer.
    GdiFlush();
    memcpy(out.data(), bits, out.size() * 4);
    SelectObject(mdc, old); DeleteObject(bmp); DeleteDC(mdc); ReleaseDC(h, wdc);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, and leaving it in could report
    // differences nobody can see.
    for (auto& p : out) p &= 0xFFFFFF;
    return out;
}

static void comparePixels(int id, const char* what) {
    int w0, h0, w1, h1;
    auto a = grab(GetDlgItem(g_dlg[0], id), w0, h0);
    auto b = grab(GetDlgItem(g_dlg[1], id), w1, h1);
    // The loops below index both buffers with w0 and h0, so controls of unequal size have to stop
    // here.
    if (w0 != w1 || h0 != h1) { printf("PIXELS %s [%d]: size %dx%d vs %dx%d\n", what, id, w0, h0, w1, h1); ++g_failures; return; }
    int diff = 0, fx = -1, fy = -1;
    // Scans row by row, so the reported first difference is the topmost one, and the leftmost
    // within that row.
    for (int y = 0; y < h0; ++y) for (int x = 0; x < w0; ++x)
        if (a[(size_t)y * w0 + x] != b[(size_t)y * w0 + x]) { if (!diff++) { fx = x; fy = y; } }
    if (diff) {
        ++g_failures;
        printf("PIXELS %s [%d]: %d differ, first at (%d,%d): stock %06x ours %06x\n", what, id, diff, fx, fy,
               a[(size_t)fy * w0 + fx], b[(size_t)fy * w0 + fx]);
    } else {
        printf("pixels %s [%d]: equal (%dx%d)\n", what, id, w0, h0);
    }
}

// Runs one scenario on both dialogs and compares what their parents heard.
template <class F> static void scenario(const char* name, F f) {
    // The trailing pump lets late notifications arrive before the next step. Entries are filed by
    // dialog and not by turn, so an event for dialog 0 still lands in its log while dialog 1 runs.
    for (int d = 0; d < 2; ++d) { g_log[d].clear(); f(g_dlg[d]); pump(60); }
    // The longer log sets the length of the listing, and the shorter side is filled up with "-".
    size_t n = std::max(g_log[0].size(), g_log[1].size());
    bool same = g_log[0] == g_log[1];
    printf("%s %s (%zu events)\n", same ? "same" : "DIFFERENT", name, g_log[0].size());
    if (!same) {
        ++g_failures;
        for (size_t i = 0; i < n; ++i) {
            const char* a = i < g_log[0].size() ? g_log[0][i].c_str() : "-";
            const char* b = i < g_log[1].size() ? g_log[1][i].c_str() : "-";
            // Lines are paired by index, so one extra event on a side marks the lines after it as
            // different too. Look at the first "!" before the others.
            printf("  %s %-70s | %s\n", strcmp(a, b) ? "!" : " ", a, b);
        }
    }
}

// Posting sends the mouse message through the queue as real input would go, and the pump lets the
// control react before the next one. MAKELPARAM keeps the low 16 bits, so a negative coordinate
// arrives as its 16-bit two's complement.
static void post(HWND dlg, int id, UINT m, WPARAM w, int x, int y) { PostMessageA(GetDlgItem(dlg, id), m, w, MAKELPARAM(x, y)); pump(40); }

static RECT thumbOf(HWND dlg, int id) { RECT r; SendMessageA(GetDlgItem(dlg, id), TBM_GETTHUMBRECT, 0, (LPARAM)&r); return r; }

int main() {
    // Unbuffered output keeps the lines printed so far if a control brings the process down.
    setvbuf(stdout, nullptr, _IONBF, 0);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // Both classes must exist before the dialogs are created, because a dialog whose template
    // names an unknown class fails to create.
    win32::comctl::RegisterTrackbarClass("varnel_trackbar_probe");
    win32::comctl::RegisterProgressClass("varnel_progress_probe");
    for (int d = 0; d < 2; ++d) {
        // Template 102 gives the stock dialog and 103 ours. Both use dlgProc, which tells them
        // apart through which.
        g_dlg[d] = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102 + d), nullptr, dlgProc, 0);
        if (!g_dlg[d]) { printf("no dialog %d: %lu\n", d, GetLastError()); return 1; }
        // The second dialog goes 620 pixels to the right, since grab reads the screen and needs
        // the controls uncovered.
        SetWindowPos(g_dlg[d], nullptr, d * 620, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(g_dlg[d], SW_SHOW);
    }
    pump(300);
    g_stockProc = (WNDPROC)SetWindowLongPtrA(GetDlgItem(g_dlg[0], 1002), GWLP_WNDPROC, (LONG_PTR)spy);
    SetWindowLongPtrA(GetDlgItem(g_dlg[0], 1003), GWLP_WNDPROC, (LONG_PTR)spy);

    scenario("geometry", [](HWND dlg) {
        int d = which(dlg);
        for (int id : {1000, 1001, 1002, 1003}) {
            HWND tb = GetDlgItem(dlg, id);
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
            for (int pos : {0, 3, 250, 333, 500, 666, 999, 1000, 2000, -4}) {
                SendMessageA(tb, TBM_SETPOS, TRUE, pos);
                RECT th, ch; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th); SendMessageA(tb, TBM_GETCHANNELRECT, 0, (LPARAM)&ch);
                logf(d, "[%d] pos %d -> %ld thumb (%ld,%ld,%ld,%ld) channel (%ld,%ld,%ld,%ld) len %ld page %ld", id, pos,
                     (long)SendMessageA(tb, TBM_GETPOS, 0, 0), th.left, th.top, th.right, th.bottom, ch.left, ch.top, ch.right, ch.bottom,
                     (long)SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0), (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
            }
            SendMessageA(tb, TBM_SETPOS, TRUE, 0);
        }
        g_log[d].clear();   // the paints these caused are compared by the scenarios below
        HWND tb = GetDlgItem(dlg, 1002);
        // The size is saved because the loop below leaves the control at 12x26, while later
        // scenarios click at points such as x 300.
        RECT wr; GetWindowRect(tb, &wr); MapWindowPoints(nullptr, dlg, (POINT*)&wr, 2);
        for (auto sz : {SIZE{369, 26}, SIZE{200, 17}, SIZE{100, 12}, SIZE{40, 30}, SIZE{12, 26}}) {
            SetWindowPos(tb, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER);
            for (int pos : {0, 500, 1000}) {
                SendMessageA(tb, TBM_SETPOS, FALSE, pos);
                RECT th, ch; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th); SendMessageA(tb, TBM_GETCHANNELRECT, 0, (LPARAM)&ch);
                logf(d, "%ldx%ld pos %d thumb (%ld,%ld,%ld,%ld) channel (%ld,%ld,%ld,%ld)", sz.cx, sz.cy, pos, th.left, th.top, th.right,
                     th.bottom, ch.left, ch.top, ch.right, ch.bottom);
            }
        }
        SetWindowPos(tb, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top, SWP_NOMOVE | SWP_NOZORDER);
        SendMessageA(tb, TBM_SETPOS, TRUE, 0);
        pump(60);
        g_log[d].clear();
    });
    scenario("repaint", [](HWND dlg) {
        // Invalidating and then updating forces one full paint per control at once, so each
        // control's draw notifications stay together in the log.
        for (int id : {1000, 1002, 1003}) { InvalidateRect(GetDlgItem(dlg, id), nullptr, TRUE); UpdateWindow(GetDlgItem(dlg, id)); }
    });
    comparePixels(1002, "borders");
    comparePixels(1003, "borders");
    scenario("setpos", [](HWND dlg) {
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETPOS, TRUE, 500); pump();
        SendMessageA(GetDlgItem(dlg, 1003), TBM_SETPOS, TRUE, 250); pump();
        // Sets the position that 1002 already has. The log shows whether an unchanged position
        // still causes a paint, and the next two lines ask the same of an unchanged range and a
        // tick frequency.
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETPOS, TRUE, 500); pump();
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000)); pump();
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETTICFREQ, 10, 0); pump();
    });
    comparePixels(1002, "pos 500");
    comparePixels(1003, "pos 250");
    // Must change between scenarios, with both sides already painted, so that both repaint under
    // the same setting.
    g_borders = false;
    scenario("no borders", [](HWND dlg) {
        for (int id : {1002, 1003}) { InvalidateRect(GetDlgItem(dlg, id), nullptr, TRUE); UpdateWindow(GetDlgItem(dlg, id)); }
    });
    comparePixels(1002, "no borders");
    comparePixels(1003, "no borders");
    g_spy = true;
    scenario("focus", [](HWND dlg) { SetFocus(GetDlgItem(dlg, 1002)); pump(); });
    g_spy = false;
    comparePixels(1002, "focused, no borders");
    g_borders = true;
    scenario("focus 1003", [](HWND dlg) { SetFocus(GetDlgItem(dlg, 1003)); pump(); });
    comparePixels(1002, "after focus left");
    comparePixels(1003, "focused");
    scenario("drag", [](HWND dlg) {
        // Parks the focus on another control, so the press starts from the same focus state on
        // each side.
        SetFocus(GetDlgItem(dlg, 1006));
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETPOS, TRUE, 0); pump();
        // The rectangle comes from the control under test, so the press hits the centre of the
        // thumb even if the two sides place it differently.
        RECT th = thumbOf(dlg, 1002);
        int cx = (th.left + th.right) / 2, cy = (th.top + th.bottom) / 2;
        post(dlg, 1002, WM_LBUTTONDOWN, MK_LBUTTON, cx, cy);
        // Includes a one pixel step, a far overshoot and a move left of the start, where position
        // 0 leaves no room. The vertical wobble runs from -1 for -50 % 7 to 5 for 5 % 7.
        for (int dx : {1, 5, 50, 51, 120, 400, -50, 77})
            post(dlg, 1002, WM_MOUSEMOVE, MK_LBUTTON, cx + dx, cy + (dx % 7));
        post(dlg, 1002, WM_LBUTTONUP, 0, cx + 77, cy);
        // The button is up, so this move shows whether the drag really ended.
        post(dlg, 1002, WM_MOUSEMOVE, 0, cx + 200, cy);
    });
    comparePixels(1002, "after drag");
    scenario("vertical drag", [](HWND dlg) {
        RECT th = thumbOf(dlg, 1003);
        int cx = (th.left + th.right) / 2, cy = (th.top + th.bottom) / 2;
        post(dlg, 1003, WM_LBUTTONDOWN, MK_LBUTTON, cx, cy);
        for (int dy : {3, 40, -300, 90})
            post(dlg, 1003, WM_MOUSEMOVE, MK_LBUTTON, cx + 9, cy + dy);
        post(dlg, 1003, WM_LBUTTONUP, 0, cx, cy + 90);
    });
    scenario("page clicks", [](HWND dlg) {
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETPOS, TRUE, 500); pump();
        // The first two points lie on either side of the thumb at 500. The rest keep x at 20 and
        // vary y, to find how far from the channel a click still counts.
        for (POINT p : {POINT{300, 12}, POINT{20, 12}, POINT{20, 5}, POINT{20, 1}, POINT{20, 22}, POINT{20, 24}}) {
            post(dlg, 1002, WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
            post(dlg, 1002, WM_LBUTTONUP, 0, p.x, p.y);
        }
        SendMessageA(GetDlgItem(dlg, 1003), TBM_SETPOS, TRUE, 500); pump();
        for (POINT p : {POINT{12, 250}, POINT{12, 20}, POINT{1, 20}, POINT{24, 20}}) {
            post(dlg, 1003, WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
            post(dlg, 1003, WM_LBUTTONUP, 0, p.x, p.y);
        }
    });
    g_spy = true;
    scenario("page clicks, real input", [](HWND dlg) {
        SendMessageA(GetDlgItem(dlg, 1002), TBM_SETPOS, TRUE, 500); pump();
        for (POINT p : {POINT{300, 12}, POINT{20, 12}, POINT{20, 5}, POINT{20, 1}, POINT{20, 22}, POINT{20, 24}}) {
            POINT s = p; ClientToScreen(GetDlgItem(dlg, 1002), &s); SetCursorPos(s.x, s.y); pump(40);
            // Without a move flag the press happens wherever the cursor is, which is why
            // SetCursorPos has to come first. It then takes the normal route through hit testing
            // and activation.
            INPUT in{}; in.type = INPUT_MOUSE; in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN; SendInput(1, &in, sizeof in); pump(100);
            // The 600 ms pause is longer than the usual 500 ms double-click time, so neighbouring
            // clicks are not joined.
            in.mi.dwFlags = MOUSEEVENTF_LEFTUP; SendInput(1, &in, sizeof in); pump(600);
        }
    });
    g_spy = false;
    scenario("hover", [](HWND dlg) {
        RECT th = thumbOf(dlg, 1002);
        post(dlg, 1002, WM_MOUSEMOVE, 0, th.left + 2, th.top + 5);
        post(dlg, 1002, WM_MOUSEMOVE, 0, th.left + 3, th.top + 5);
        post(dlg, 1002, WM_MOUSEMOVE, 0, th.right + 3, th.top + 5);
        // RECT excludes its right and bottom edges, so this is the last pixel inside the thumb and
        // the next move is the first outside it.
        post(dlg, 1002, WM_MOUSEMOVE, 0, th.right - 1, th.bottom - 1);
        post(dlg, 1002, WM_MOUSEMOVE, 0, th.right, th.bottom);
    });
    scenario("keys", [](HWND dlg) {
        HWND tb = GetDlgItem(dlg, 1000);
        SendMessageA(tb, TBM_SETPAGESIZE, 0, 10);
        SendMessageA(tb, TBM_SETPOS, TRUE, 500);
        SetFocus(tb); pump();
        // Left after Home and Right after End press against the ends of the range. Space and A
        // stand for keys without a trackbar meaning.
        for (int vk : {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_LEFT, VK_END, VK_RIGHT, VK_SPACE, (int)'A'}) {
            PostMessageA(tb, WM_KEYDOWN, vk, 1); pump(20);
            // The two top bits mark a key that was down and is now released, with a repeat count
            // of 1, as a real key-up carries them.
            PostMessageA(tb, WM_KEYUP, vk, 0xC0000001); pump(20);
        }
        HWND vt = GetDlgItem(dlg, 1003);
        SetFocus(vt); pump();
        for (int vk : {VK_PRIOR, VK_NEXT, VK_DOWN, VK_HOME}) {
            PostMessageA(vt, WM_KEYDOWN, vk, 1); pump(20);
            PostMessageA(vt, WM_KEYUP, vk, 0xC0000001); pump(20);
        }
        logf(which(dlg), "dlgcode %ld", (long)SendMessageA(tb, WM_GETDLGCODE, 0, 0));
    });
    scenario("range rules", [](HWND dlg) {
        int d = which(dlg);
        HWND tb = GetDlgItem(dlg, 1001);
        SendMessageA(tb, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
        SendMessageA(tb, TBM_SETPOS, FALSE, 900);
        // Leaves position 900 above the new maximum of 100, and the next message puts the minimum
        // at 200, above that maximum. The answers are logged after each step.
        SendMessageA(tb, TBM_SETRANGEMAX, FALSE, 100);
        logf(d, "pos %ld", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
        SendMessageA(tb, TBM_SETRANGEMIN, FALSE, 200);
        logf(d, "pos %ld min %ld max %ld", (long)SendMessageA(tb, TBM_GETPOS, 0, 0), (long)SendMessageA(tb, TBM_GETRANGEMIN, 0, 0),
             (long)SendMessageA(tb, TBM_GETRANGEMAX, 0, 0));
        LRESULT r1 = SendMessageA(tb, TBM_SETLINESIZE, 0, 4);
        LRESULT r2 = SendMessageA(tb, TBM_SETPAGESIZE, 0, 33);
        logf(d, "line was %ld page was %ld", (long)r1, (long)r2);
        SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
        SendMessageA(tb, TBM_SETPOS, TRUE, 0);
    });
    scenario("progress", [](HWND dlg) {
        int d = which(dlg);
        HWND pb = GetDlgItem(dlg, 1009);
        RECT rc; GetClientRect(pb, &rc);
        logf(d, "client %ldx%ld", rc.right, rc.bottom);
        LRESULT r = SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)); logf(d, "setrange %lx", (long)r);
        // With the default step of 10, the first step goes from 995 past the maximum of 1000, so
        // the three steps show how each side handles the end.
        r = SendMessageA(pb, PBM_SETPOS, 995, 0); logf(d, "setpos %ld", (long)r);
        for (int i = 0; i < 3; ++i) { r = SendMessageA(pb, PBM_STEPIT, 0, 0); logf(d, "stepit %ld -> %ld", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0)); }
        r = SendMessageA(pb, PBM_DELTAPOS, 2000, 0); logf(d, "deltapos %ld -> %ld", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        r = SendMessageA(pb, PBM_SETSTEP, (WPARAM)-30, 0); logf(d, "setstep %ld", (long)r);
        // From 10 a step of -30 would reach -20, which tests the lower end of the range.
        SendMessageA(pb, PBM_SETPOS, 10, 0);
        r = SendMessageA(pb, PBM_STEPIT, 0, 0); logf(d, "stepit %ld -> %ld", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        // Puts the step back and parks the bar at a quarter of its range for the pixel check that
        // follows.
        SendMessageA(pb, PBM_SETSTEP, 10, 0);
        SendMessageA(pb, PBM_SETPOS, 250, 0);
    });
    comparePixels(1009, "progress 250");
    for (int pos : {1, 3, 500, 999}) {
        // Sent outside scenario, so only the pixels are compared here. Positions 1 and 3 test a
        // nearly empty bar and 999 a nearly full one.
        for (int d = 0; d < 2; ++d) { SendMessageA(GetDlgItem(g_dlg[d], 1009), PBM_SETPOS, pos, 0); pump(); }
        char buf[32]; snprintf(buf, sizeof buf, "progress %d", pos);
        comparePixels(1009, buf);
    }
    // dlgProc leaves control 1000 with the default custom draw answer, so this compares the
    // controls' own painting.
    comparePixels(1000, "stock look");
    printf("%d failures\n", g_failures);
    for (int d = 0; d < 2; ++d) DestroyWindow(g_dlg[d]);
    return g_failures ? 1 : 0;
}
