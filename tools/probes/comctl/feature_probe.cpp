// Wine probe: the stock trackbar beside ours for every documented style and message group.
// Each scenario builds one trackbar of each kind in a parent of its own, sends the same
// messages, then compares what the queries answer, what the parent heard and the pixels.
// Run: bash cmake/wine-run.sh build/windows/tools/probes/feature_probe.exe [scenario-substring] [-v]
#include <windows.h>
#include <commctrl.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../../platform/win32/comctl/Trackbar.h"

// Runs a table of scenarios, each on a fresh stock trackbar and a fresh one of ours, and prints
// where they differ. Each side gets its own parent window, whose procedure writes notifications
// into the log that g_log points to. The scenario lambdas and the final state dump write into that
// same log, so a comparison covers events and answers in one ordered list, followed by the pixels.
// Windows are destroyed after each scenario, so entries do not depend on each other and can be run
// alone by name.
static std::vector<std::string>* g_log = nullptr;
// With default drawing for the items, the pixel comparison judges each control's own painting.
static LRESULT g_itemAnswer = CDRF_DODEFAULT;
// Asks for a notification per item. Without it the parent would hear nothing about the single
// ticks, channel and thumb.
static LRESULT g_prepaintAnswer = CDRF_NOTIFYITEMDRAW;
static bool g_verbose = false;
// Counts scenarios that differ, not single differences.
static int g_failures = 0;

// Does nothing while g_log is null, so whatever a window sends while it is grabbed or destroyed is
// not recorded. Lines are cut at 599 characters.
static void logf(const char* fmt, ...) {
    if (!g_log) return;
    char buf[600];
    va_list ap; va_start(ap, fmt); vsnprintf(buf, sizeof buf, fmt, ap); va_end(ap);
    g_log->push_back(buf);
}

static LRESULT CALLBACK parentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_NOTIFY: {
        NMHDR* nh = (NMHDR*)l;
        if (nh->code == (UINT)NM_CUSTOMDRAW) {
            NMCUSTOMDRAW* cd = (NMCUSTOMDRAW*)l;
            // This is an ordinary window procedure, so the custom draw answer is simply the return
            // value, with no message result to store as in a dialog.
            LRESULT ans = cd->dwDrawStage == CDDS_PREPAINT ? g_prepaintAnswer
                        : cd->dwDrawStage == CDDS_ITEMPREPAINT ? g_itemAnswer : CDRF_DODEFAULT;
            // The selected bit is masked out, so a difference in that bit alone does not count.
            logf("CD stage=%lx item=%lu rc=(%ld,%ld,%ld,%ld) state=%x", (unsigned long)cd->dwDrawStage,
                 (unsigned long)cd->dwItemSpec, cd->rc.left, cd->rc.top, cd->rc.right, cd->rc.bottom, cd->uItemState & ~CDIS_SELECTED);
            return ans;
        }
        if (nh->code == (UINT)NM_TOOLTIPSCREATED) {
            NMTOOLTIPSCREATED* tc = (NMTOOLTIPSCREATED*)l;
            char cls[64] = "";
            // Logs the class name because the handle would differ between the two sides.
            GetClassNameA(tc->hwndToolTips, cls, sizeof cls);
            logf("NOTIFY TOOLTIPSCREATED id=%d class=%s", (int)nh->idFrom, cls);
            return 0;
        }
        logf("NOTIFY code=%d id=%d", (int)nh->code, (int)nh->idFrom);
        return 0;
    }
    case WM_HSCROLL: case WM_VSCROLL:
        // Asks the control for its position in the middle of the notification, which reveals
        // whether it updated itself before telling the parent.
        logf("%s code=%d pos=%d now=%ld", m == WM_HSCROLL ? "H" : "V", LOWORD(w), (short)HIWORD(w),
             (long)SendMessageA((HWND)l, TBM_GETPOS, 0, 0));
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// Empties the queue and returns without waiting. Paints come through here too, but a timer fires
// only if it is already due.
static void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) { TranslateMessage(&msg); DispatchMessageA(&msg); }
}

// Reads the window as it stands on screen, so nothing may cover it at that moment.
static std::vector<unsigned> grab(HWND h, int& w, int& ht) {
    RECT rc; GetClientRect(h, &rc); w = rc.right; ht = rc.bottom;
    std::vector<unsigned> out((size_t)w * ht);
    // A DIB section cannot be created with a zero side, and bits would then still be null at the
    // memcpy.
    if (!w || !ht) return out;
    HDC wdc = GetDC(h);
    HDC mdc = CreateCompatibleDC(wdc);
    // The negative height puts the top row first, so index y * w + x matches window coordinates.
    BITMAPINFO bi{}; bi.bmiHeader.biSize = sizeof(bi.bmiHeader); bi.bmiHeader.biWidth = w; bi.bmiHeader.biHeight = -ht;
    bi.bmiHeader.biPlanes = 1; bi.bmiHeader.biBitCount = 32; bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(wdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mdc, bmp);
    BitBlt(mdc, 0, 0, w, ht, wdc, 0, 0, SRCCOPY);
    // Pending GDI drawing has to finish before the bits are read directly.
    GdiFlush();
    memcpy(out.data(), bits, out.size() * 4);
    SelectObject(mdc, old); DeleteObject(bmp); DeleteDC(mdc); ReleaseDC(h, wdc);
    // Drops the unused top byte so that only the colour is compared.
    for (auto& p : out) p &= 0xFFFFFF;
    return out;
}

// One letter per colour, so a picture of a small control reads in the terminal.
static void art(const std::vector<unsigned>& px, int w, int h, std::map<unsigned, char>& keys) {
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            unsigned c = px[(size_t)y * w + x];
            // Letters are given out in order of first appearance. The size is read before the new
            // entry is inserted, so the first colour gets a, and the 27th gets a again.
            if (!keys.count(c)) keys[c] = (char)('a' + keys.size() % 26);
            row += keys[c];
        }
        printf("    %3d %s\n", y, row.c_str());
    }
}

// Sends the trackbar's query messages and logs the answers, so a change that neither notifies nor
// paints still shows up. It runs on both sides in the same order, which keeps the lines paired.
static void dumpState(HWND tb) {
    logf("pos %ld range %ld..%ld page %ld line %ld", (long)SendMessageA(tb, TBM_GETPOS, 0, 0), (long)SendMessageA(tb, TBM_GETRANGEMIN, 0, 0),
         (long)SendMessageA(tb, TBM_GETRANGEMAX, 0, 0), (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0), (long)SendMessageA(tb, TBM_GETLINESIZE, 0, 0));
    const int n = (int)SendMessageA(tb, TBM_GETNUMTICS, 0, 0);
    const DWORD* p = (const DWORD*)SendMessageA(tb, TBM_GETPTICS, 0, 0);
    std::string s;
    // The tick count includes the ticks at both ends, while the array behind TBM_GETPTICS holds
    // only those between. A range of 0 to 10 with a tick at every step counts 11 and lists 9
    // values.
    for (int i = 0; p && i < n - 2 && i < 400; ++i) s += " " + std::to_string((long)p[i]);
    logf("numtics %d ptics %s [%s]", n, p ? "set" : "null", s.c_str());
    std::string g, gp;
    // Starts one before the first index and goes up to n, to compare the answers for bad indices
    // as well. The cap of 40 stops a range with 201 ticks at index 39.
    for (int i = -1; i <= n && i < 40; ++i) {
        g += " " + std::to_string((long)SendMessageA(tb, TBM_GETTIC, (WPARAM)i, 0));
        gp += " " + std::to_string((long)SendMessageA(tb, TBM_GETTICPOS, (WPARAM)i, 0));
    }
    logf("gettic%s", g.c_str());
    logf("getticpos%s", gp.c_str());
    // Zeroed first, so a control that leaves a rectangle unfilled logs zeros and not stack
    // contents.
    RECT th{}, ch{};
    SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
    SendMessageA(tb, TBM_GETCHANNELRECT, 0, (LPARAM)&ch);
    logf("thumb (%ld,%ld,%ld,%ld) channel (%ld,%ld,%ld,%ld) len %ld", th.left, th.top, th.right, th.bottom, ch.left, ch.top, ch.right,
         ch.bottom, (long)SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0));
    logf("sel %ld..%ld", (long)SendMessageA(tb, TBM_GETSELSTART, 0, 0), (long)SendMessageA(tb, TBM_GETSELEND, 0, 0));
    // Class and style stand in for the tooltip handle, which could not match across sides.
    HWND tt = (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0);
    char cls[64] = "";
    if (tt) GetClassNameA(tt, cls, sizeof cls);
    logf("tooltips %s style %lx unicode %ld", tt ? cls : "none", tt ? (unsigned long)GetWindowLongA(tt, GWL_STYLE) : 0ul,
         (long)SendMessageA(tb, TBM_GETUNICODEFORMAT, 0, 0));
    // Also catches style bits that a control adds or removes by itself.
    logf("style %lx", (unsigned long)GetWindowLongA(tb, GWL_STYLE));
}

// One table row: the style bits added to a visible child window, its size, and the action to
// perform. The action receives a trackbar that has already been created and painted.
struct Scenario {
    const char* name;
    DWORD style;
    int w, h;
    std::function<void(HWND tb)> act;
    // The table rows leave this out, so each of them ends with a state dump.
    bool dump = true;
};

// Used both to register the class and to create the window, so the two always match.
static const char* g_ourClass = "varnel_trackbar_probe";

static void run(const Scenario& sc) {
    std::vector<std::string> logs[2];
    std::vector<unsigned> px[2];
    int pw[2], ph[2];
    HWND parents[2], tbs[2];
    for (int side = 0; side < 2; ++side) {
        // The parents are 480 wide and start 500 apart, at x 10 and 510, so side 0 stays uncovered
        // while side 1 runs.
        parents[side] = CreateWindowExA(0, "ProbeParent", "p", WS_POPUP | WS_VISIBLE, 10 + side * 500, 10, 480, 400, nullptr, nullptr, nullptr, nullptr);
        // Set before the trackbar exists, since creating it already sends notifications to the
        // parent.
        g_log = &logs[side];
        tbs[side] = CreateWindowExA(0, side ? g_ourClass : TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | sc.style, 20, 20, sc.w, sc.h,
                                    parents[side], (HMENU)100, nullptr, nullptr);
        pump();
        UpdateWindow(parents[side]);
        // Drops what creation and the first paint reported, so the log holds only what the
        // scenario causes.
        logs[side].clear();
        sc.act(tbs[side]);
        pump();
        UpdateWindow(parents[side]);
        // UpdateWindow on the parent does not reach its children, so this call does. Without
        // RDW_INVALIDATE it paints only areas that are already marked, so a control that forgot to
        // request a repaint still shows its old pixels.
        RedrawWindow(parents[side], nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (sc.dump) dumpState(tbs[side]);
        // Closes the log before the next side is created, so later messages to this parent cannot
        // add lines.
        g_log = nullptr;
        px[side] = grab(tbs[side], pw[side], ph[side]);
    }
    const bool same = logs[0] == logs[1];
    int diff = 0, fx = -1, fy = -1;
    if (pw[0] == pw[1] && ph[0] == ph[1]) {
        for (int y = 0; y < ph[0]; ++y)
            for (int x = 0; x < pw[0]; ++x)
                if (px[0][(size_t)y * pw[0] + x] != px[1][(size_t)y * pw[0] + x] && !diff++) fx = x, fy = y;
    } else {
        // Marks unequal sizes as different without counting pixels. The value is nonzero but not
        // positive, so the detail line below is skipped and fx and fy are not used as indices.
        diff = -1;
    }
    printf("%s %s: log %s, pixels %s", (same && !diff) ? "ok  " : "DIFF", sc.name, same ? "same" : "different", diff ? "differ" : "same");
    if (diff > 0) printf(" (%d, first (%d,%d) stock %06x ours %06x)", diff, fx, fy, px[0][(size_t)fy * pw[0] + fx], px[1][(size_t)fy * pw[0] + fx]);
    printf("\n");
    if (!same || diff || g_verbose) {
        // Tested again because verbose mode enters this block for matching scenarios too.
        if (!same || diff) ++g_failures;
        size_t n = std::max(logs[0].size(), logs[1].size());
        for (size_t i = 0; i < n; ++i) {
            const char* a = i < logs[0].size() ? logs[0][i].c_str() : "-";
            const char* b = i < logs[1].size() ? logs[1][i].c_str() : "-";
            // Lines are paired by index, so a single extra event shifts the rest. The first "!"
            // pair is the one to trust.
            if (strcmp(a, b)) printf("  ! stock: %s\n  ! ours:  %s\n", a, b);
            else if (g_verbose) printf("    %s\n", a);
        }
        if (diff || g_verbose) {
            // One map serves both pictures, so a letter means the same colour in each of them.
            std::map<unsigned, char> keys;
            printf("  stock pixels:\n");
            art(px[0], pw[0], ph[0], keys);
            if (diff) {
                printf("  our pixels:\n");
                art(px[1], pw[1], ph[1], keys);
            }
            for (auto& [c, k] : keys) printf("  %c=%06x", k, c);
            printf("\n");
        }
    }
    // Destroying a parent takes its trackbar with it. The pump then clears leftover messages
    // before the next scenario creates its windows.
    for (int side = 0; side < 2; ++side) DestroyWindow(parents[side]);
    pump();
}

// Sends the message straight to the control, so the real cursor stays where it is and no hit
// testing takes place. The keys argument becomes wParam, MK_LBUTTON while the button is held and 0
// once it is up.
static void mouse(HWND tb, UINT m, int x, int y, WPARAM keys) {
    SendMessageA(tb, m, keys, MAKELPARAM(x, y));
    pump();
    UpdateWindow(GetParent(tb));
}

static RECT thumbOf(HWND tb) { RECT r{}; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&r); return r; }

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    // The last argument other than -v wins and is matched as a substring, so "disabled" also
    // selects "sel-disabled-style".
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-v")) g_verbose = true;
        else only = argv[i];
    }
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // Both window classes have to be registered before run creates the first pair.
    win32::comctl::RegisterTrackbarClass(g_ourClass);
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    // A system colour index plus one is accepted as a class brush, which gives both parents the
    // same dialog-like background.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ProbeParent";
    RegisterClassA(&wc);

    const DWORD H = TBS_HORZ, V = TBS_VERT;
    // Each row gives a name, style bits, width, height and action. Rows that set no range work
    // with the trackbar's default of 0 to 100.
    std::vector<Scenario> scenarios = {
        {"default-horz", H, 200, 30, [](HWND) {}},
        {"default-vert", V, 30, 200, [](HWND) {}},
        {"autoticks-horz-0-10", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"autoticks-freq2", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            // Sets the frequency after the range, while the next row does it the other way round,
            // to show whether the order matters.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); SendMessageA(tb, TBM_SETTICFREQ, 2, 0); }},
        {"autoticks-freq3-then-range", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            // Three does not divide the span of 10, so the last regular step falls on 9, right
            // beside the end at 10.
            SendMessageA(tb, TBM_SETTICFREQ, 3, 0); SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"autoticks-0-200", H | TBS_AUTOTICKS, 300, 30, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 200)); }},
        {"noauto-freq2", H, 200, 30, [](HWND tb) {
            // The same messages as in "autoticks-freq2" but without TBS_AUTOTICKS, the style that
            // TBM_SETTICFREQ is documented to need.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); SendMessageA(tb, TBM_SETTICFREQ, 2, 0); }},
        {"settic-explicit", H, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            // Covers ticks out of order, both ends of the range, values just outside it at 11 and
            // -1, and 3 a second time. The return value is logged for each.
            for (int t : {7, 3, 0, 10, 11, -1, 3, 5}) logf("settic %d -> %ld", t, (long)SendMessageA(tb, TBM_SETTIC, 0, t));
            // Forces a repaint, so the new ticks reach the pixel comparison whether or not
            // TBM_SETTIC repaints by itself.
            InvalidateRect(tb, nullptr, TRUE); }},
        {"settic-then-auto-freq", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            // A tick at 7 is no multiple of the frequency 4 set next, so the dump shows whether a
            // hand-placed tick survives when the automatic ones are rebuilt.
            logf("settic 7 -> %ld", (long)SendMessageA(tb, TBM_SETTIC, 0, 7));
            SendMessageA(tb, TBM_SETTICFREQ, 4, 0); }},
        {"cleartics", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            SendMessageA(tb, TBM_SETTIC, 0, 7);
            SendMessageA(tb, TBM_CLEARTICS, TRUE, 0); }},
        {"cleartics-noredraw", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            // Paints first, so that the update region read below can come only from the clear
            // itself.
            UpdateWindow(tb);
            SendMessageA(tb, TBM_CLEARTICS, FALSE, 0);
            RECT u{}; logf("update after clear(FALSE): %d", GetUpdateRect(tb, &u, FALSE)); }},
        {"noticks-numtics", H | TBS_NOTICKS | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); SendMessageA(tb, TBM_SETTIC, 0, 5); }},
        {"top-ticks", H | TBS_TOP | TBS_AUTOTICKS, 200, 30, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"both-ticks", H | TBS_BOTH | TBS_AUTOTICKS, 200, 40, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"vert-right-ticks", V | TBS_AUTOTICKS, 30, 200, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"vert-left-ticks", V | TBS_LEFT | TBS_AUTOTICKS, 30, 200, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"vert-both-ticks", V | TBS_BOTH | TBS_AUTOTICKS, 40, 200, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"sel-enabled", H | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) {
            // The low word is the start of the selection and the high word its end, here 20 to 60
            // within 0 to 100.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100)); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); }},
        {"sel-enabled-vert", V | TBS_ENABLESELRANGE, 30, 200, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100)); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); }},
        {"sel-disabled-style", H, 200, 30, [](HWND tb) {
            // Sends the same selection as "sel-enabled" to a control without TBS_ENABLESELRANGE,
            // to see what it stores and what it draws.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100)); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); }},
        {"sel-start-end", H | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) {
            // With the default range, 150 lies above the top and -5 below the bottom. The last
            // pair then sets a start of 70 after an end of 30, and the dump records the outcome.
            SendMessageA(tb, TBM_SETSELSTART, TRUE, 150); SendMessageA(tb, TBM_SETSELEND, TRUE, -5);
            logf("after start150 end-5: %ld..%ld", (long)SendMessageA(tb, TBM_GETSELSTART, 0, 0), (long)SendMessageA(tb, TBM_GETSELEND, 0, 0));
            SendMessageA(tb, TBM_SETSELSTART, TRUE, 70); SendMessageA(tb, TBM_SETSELEND, TRUE, 30); }},
        {"sel-clear", H | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); SendMessageA(tb, TBM_CLEARSEL, TRUE, 0); }},
        {"sel-both-ticks", H | TBS_ENABLESELRANGE | TBS_BOTH | TBS_AUTOTICKS, 200, 40, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(2, 6)); }},
        {"sel-top-ticks", H | TBS_ENABLESELRANGE | TBS_TOP | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(2, 6)); }},
        {"sel-change-range", H | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) {
            // The new range of 30 to 50 lies inside the selection of 20 to 60, so both ends of the
            // selection fall outside it.
            SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(30, 50)); }},
        {"page-line", H, 200, 30, [](HWND tb) {
            // The page size is set by hand before the range changes, so the reading after it tells
            // a fixed page from one worked out from the range.
            logf("setpage 7 -> %ld", (long)SendMessageA(tb, TBM_SETPAGESIZE, 0, 7));
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
            logf("page after range %ld", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
            // Repeats the test after setting -1. The ranges of 1000 and 50 differ enough to show
            // whether the page size follows the range.
            logf("setpage -1 -> %ld", (long)SendMessageA(tb, TBM_SETPAGESIZE, 0, -1));
            logf("page %ld", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
            logf("page after range %ld", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
            // Set beside -1, the values -2 and 0 show whether other odd sizes get the same
            // treatment. The return values reveal the previous setting each time.
            logf("setpage -2 -> %ld", (long)SendMessageA(tb, TBM_SETPAGESIZE, 0, -2));
            logf("setpage 0 -> %ld", (long)SendMessageA(tb, TBM_SETPAGESIZE, 0, 0));
            logf("setline 5 -> %ld", (long)SendMessageA(tb, TBM_SETLINESIZE, 0, 5));
            logf("setline -1 -> %ld", (long)SendMessageA(tb, TBM_SETLINESIZE, 0, -1));
            logf("line %ld", (long)SendMessageA(tb, TBM_GETLINESIZE, 0, 0));
            logf("setline 0 -> %ld", (long)SendMessageA(tb, TBM_SETLINESIZE, 0, 0));
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            logf("page after small range %ld", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
            SendMessageA(tb, TBM_SETPAGESIZE, 0, -1);
            // A span of 4 is small enough for a page that is a fraction of the range to round down
            // to nothing, so this tests the lower limit.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 4));
            logf("page after range 4 %ld", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0)); }},
        {"thumb-fixed", H | TBS_FIXEDLENGTH, 200, 40, [](HWND tb) {
            // Logs the length before, the answer to the change and the length after, so a wrong
            // return value can be told from a wrong stored length.
            logf("len before %ld", (long)SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0));
            logf("setlen 30 -> %ld", (long)SendMessageA(tb, TBM_SETTHUMBLENGTH, 30, 0));
            logf("len %ld", (long)SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0)); }},
        {"thumb-fixed-small", H | TBS_FIXEDLENGTH | TBS_BOTH, 200, 40, [](HWND tb) { SendMessageA(tb, TBM_SETTHUMBLENGTH, 12, 0); }},
        {"thumb-fixed-vert", V | TBS_FIXEDLENGTH, 50, 200, [](HWND tb) { SendMessageA(tb, TBM_SETTHUMBLENGTH, 14, 0); }},
        {"thumb-setlen-nofixed", H, 200, 40, [](HWND tb) {
            // Without TBS_FIXEDLENGTH, this shows whether the requested length is kept, ignored or
            // overwritten.
            SendMessageA(tb, TBM_SETTHUMBLENGTH, 30, 0);
            logf("len %ld", (long)SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0)); }},
        {"thumb-fixed-resize", H | TBS_FIXEDLENGTH, 200, 40, [](HWND tb) {
            SendMessageA(tb, TBM_SETTHUMBLENGTH, 16, 0);
            // Shrinks the control to a height of 12, less than the fixed thumb length of 16.
            SetWindowPos(tb, nullptr, 0, 0, 200, 12, SWP_NOMOVE | SWP_NOZORDER); }},
        {"thumb-fixed-big", H | TBS_FIXEDLENGTH | TBS_AUTOTICKS, 200, 40, [](HWND tb) { SendMessageA(tb, TBM_SETTHUMBLENGTH, 33, 0); }},
        {"thumb-size-40", H, 200, 40, [](HWND) {}},
        {"thumb-size-12", H, 200, 12, [](HWND) {}},
        {"rect-noredraw", H, 200, 30, [](HWND tb) {
            // Takes the thumb rectangle after each change, in the order of the letters, to find
            // out which messages move it at once and which only when redrawing is asked for.
            RECT a = thumbOf(tb);
            SendMessageA(tb, TBM_SETPOS, FALSE, 50);
            RECT b = thumbOf(tb);
            // Position 50 is the middle of 0 to 100 but only a quarter of 0 to 200, so the thumb
            // has to move if the rectangle is brought up to date here.
            SendMessageA(tb, TBM_SETRANGE, FALSE, MAKELPARAM(0, 200));
            RECT c = thumbOf(tb);
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            RECT d = thumbOf(tb);
            logf("thumb lefts %ld %ld %ld %ld", a.left, b.left, c.left, d.left);
            SendMessageA(tb, TBM_SETPOS, FALSE, 150);
            RECT e = thumbOf(tb);
            // Widens the control from 200 to 250 pixels without touching the position, to test the
            // effect of a resize alone.
            SetWindowPos(tb, nullptr, 0, 0, 250, 30, SWP_NOMOVE | SWP_NOZORDER);
            RECT f = thumbOf(tb);
            SendMessageA(tb, TBM_SETPOS, FALSE, 0);
            // Changes the style behind the control's back, with no trackbar message involved.
            SetWindowLongA(tb, GWL_STYLE, GetWindowLongA(tb, GWL_STYLE) | TBS_TOP);
            RECT g = thumbOf(tb);
            SendMessageA(tb, TBM_SETRANGEMAX, FALSE, 100);
            RECT hh = thumbOf(tb);
            SendMessageA(tb, TBM_SETRANGEMIN, TRUE, 10);
            RECT i = thumbOf(tb);
            logf("thumb lefts %ld %ld %ld %ld %ld", e.left, f.left, g.left, hh.left, i.left);
            SendMessageA(tb, TBM_SETPOS, FALSE, 90);
            InvalidateRect(tb, nullptr, FALSE);
            // Read between the invalidation and the paint, while k is read after the paint. A
            // difference between the two means that painting itself recomputes the rectangle.
            RECT j = thumbOf(tb);
            UpdateWindow(tb);
            RECT k = thumbOf(tb);
            logf("thumb lefts after invalidate %ld, after paint %ld", j.left, k.left);
            SendMessageA(tb, TBM_SETPOS, FALSE, 20);
            // A marker line that separates the notifications of the key press from the entries
            // before it.
            logf("key move");
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0);
            RECT l = thumbOf(tb);
            logf("thumb left after key %ld", l.left); }},
        {"reversed", H | TBS_REVERSED | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            // Position 2 is not the middle of the range, so a mirrored scale looks different from
            // a normal one.
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
            SendMessageA(tb, TBM_SETPOS, TRUE, 2);
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0); SendMessageA(tb, WM_KEYUP, VK_RIGHT, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_UP, 0); SendMessageA(tb, WM_KEYUP, VK_UP, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_HOME, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_PRIOR, 0); }},
        {"reversed-click", H | TBS_REVERSED, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            RECT r = thumbOf(tb);
            mouse(tb, WM_LBUTTONDOWN, r.right + 30, (r.top + r.bottom) / 2, MK_LBUTTON);
            mouse(tb, WM_LBUTTONUP, r.right + 30, (r.top + r.bottom) / 2, 0);
            // The page click may have moved the thumb, so its rectangle is read again before the
            // drag presses on its centre.
            r = thumbOf(tb);
            mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
            mouse(tb, WM_MOUSEMOVE, (r.left + r.right) / 2 + 40, (r.top + r.bottom) / 2, MK_LBUTTON);
            mouse(tb, WM_LBUTTONUP, (r.left + r.right) / 2 + 40, (r.top + r.bottom) / 2, 0); }},
        {"downisleft", H | TBS_DOWNISLEFT, 200, 30, [](HWND tb) {
            // Starts in the middle, so keys in either direction have room to move. End comes last
            // because it uses that room up.
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0); SendMessageA(tb, WM_KEYDOWN, VK_DOWN, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_UP, 0); SendMessageA(tb, WM_KEYDOWN, VK_LEFT, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_NEXT, 0); SendMessageA(tb, WM_KEYDOWN, VK_END, 0); }},
        {"downisleft-vert", V | TBS_DOWNISLEFT, 30, 200, [](HWND tb) {
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            // Sends the same four arrow keys as the horizontal row, to show how TBS_DOWNISLEFT
            // acts on a vertical control.
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0); SendMessageA(tb, WM_KEYDOWN, VK_DOWN, 0);
            SendMessageA(tb, WM_KEYDOWN, VK_UP, 0); SendMessageA(tb, WM_KEYDOWN, VK_LEFT, 0); }},
        {"reversed-downisleft", H | TBS_DOWNISLEFT | TBS_REVERSED, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0); SendMessageA(tb, WM_KEYDOWN, VK_DOWN, 0); }},
        {"wheel", H, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETPOS, TRUE, 50);
            // The high word of wParam holds the signed wheel distance, here one notch forward, and
            // two notches back in the next message.
            SendMessageA(tb, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
            SendMessageA(tb, WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), 0); }},
        {"tooltips-style", H | TBS_TOOLTIPS, 200, 30, [](HWND) {}},
        {"tooltips-drag", H | TBS_TOOLTIPS, 200, 30, [](HWND tb) {
            SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
            RECT r = thumbOf(tb);
            HWND tt = (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0);
            // A missing tooltip is logged as -1, which keeps it apart from one that exists but is
            // hidden.
            logf("tt visible %d", tt ? (int)IsWindowVisible(tt) : -1);
            mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
            char text[64] = "";
            if (tt) GetWindowTextA(tt, text, sizeof text);
            RECT wr{}; if (tt) GetWindowRect(tt, &wr);
            RECT tbw; GetWindowRect(tb, &tbw);
            logf("tt down visible %d text '%s' at (%ld,%ld,%ld,%ld) rel tb (%ld,%ld)", tt ? (int)IsWindowVisible(tt) : -1, text,
                 wr.left, wr.top, wr.right, wr.bottom, wr.left - tbw.left, wr.top - tbw.top);
            mouse(tb, WM_MOUSEMOVE, (r.left + r.right) / 2 + 50, (r.top + r.bottom) / 2, MK_LBUTTON);
            if (tt) GetWindowTextA(tt, text, sizeof text);
            if (tt) GetWindowRect(tt, &wr);
            // A tool is identified by its window and id, so this asks for the text registered for
            // the trackbar under id 0. lpszText must point to a buffer, and the 80 in the message
            // states its size.
            TTTOOLINFOA ti{}; char buf[80] = ""; ti.cbSize = sizeof ti; ti.hwnd = tb; ti.uId = 0; ti.lpszText = buf;
            LRESULT got = tt ? SendMessageA(tt, TTM_GETTEXTA, 80, (LPARAM)&ti) : 0;
            logf("tt move visible %d text '%s' gettext %ld '%s' at (%ld,%ld,%ld,%ld) rel tb (%ld,%ld) count %ld", tt ? (int)IsWindowVisible(tt) : -1, text,
                 (long)got, buf, wr.left, wr.top, wr.right, wr.bottom, wr.left - tbw.left, wr.top - tbw.top,
                 tt ? (long)SendMessageA(tt, TTM_GETTOOLCOUNT, 0, 0) : -1L);
            mouse(tb, WM_LBUTTONUP, (r.left + r.right) / 2 + 50, (r.top + r.bottom) / 2, 0);
            logf("tt up visible %d", tt ? (int)IsWindowVisible(tt) : -1); }},
        {"tooltips-vert-drag", V | TBS_TOOLTIPS, 30, 200, [](HWND tb) {
            RECT r = thumbOf(tb);
            HWND tt = (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0);
            RECT tbw; GetWindowRect(tb, &tbw);
            mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
            mouse(tb, WM_MOUSEMOVE, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 60, MK_LBUTTON);
            RECT wr{}; if (tt) GetWindowRect(tt, &wr);
            char text[64] = ""; if (tt) GetWindowTextA(tt, text, sizeof text);
            // The tip position is given relative to the trackbar, because the two parents stand at
            // different places on the screen.
            logf("tt vert visible %d '%s' rel tb (%ld,%ld) size %ldx%ld", tt ? (int)IsWindowVisible(tt) : -1, text, wr.left - tbw.left,
                 wr.top - tbw.top, wr.right - wr.left, wr.bottom - wr.top);
            for (int side : {TBTS_LEFT, TBTS_RIGHT}) {
                logf("settipside %d -> %ld", side, (long)SendMessageA(tb, TBM_SETTIPSIDE, side, 0));
                // Adding the side value gives each round its own y, +81 for left and +83 for
                // right, so the thumb is dragged to a new point after each change of side.
                mouse(tb, WM_MOUSEMOVE, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 80 + side, MK_LBUTTON);
                if (tt) GetWindowRect(tt, &wr);
                logf("  rel tb (%ld,%ld)", wr.left - tbw.left, wr.top - tbw.top);
            }
            mouse(tb, WM_LBUTTONUP, 5, 5, 0); }},
        {"tipside", H | TBS_TOOLTIPS, 200, 30, [](HWND tb) {
            // The first four are the defined sides, and 7 is none of them. Each answer should be
            // read against the side set just before it.
            for (int side : {TBTS_BOTTOM, TBTS_LEFT, TBTS_RIGHT, TBTS_TOP, 7})
                logf("settipside %d -> %ld", side, (long)SendMessageA(tb, TBM_SETTIPSIDE, side, 0));
            // Read once for the four rounds below, which press and release at one point without a
            // move in between.
            RECT r = thumbOf(tb);
            RECT tbw; GetWindowRect(tb, &tbw);
            HWND tt = (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0);
            for (int side : {TBTS_TOP, TBTS_BOTTOM, TBTS_LEFT, TBTS_RIGHT}) {
                SendMessageA(tb, TBM_SETTIPSIDE, side, 0);
                mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
                RECT wr{}; if (tt) GetWindowRect(tt, &wr);
                logf("side %d rel tb (%ld,%ld) size %ldx%ld", side, wr.left - tbw.left, wr.top - tbw.top, wr.right - wr.left, wr.bottom - wr.top);
                mouse(tb, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
            } }},
        {"settooltips", H, 200, 30, [](HWND tb) {
            // A plain static window takes the place of a tooltip, so this tests only how the
            // handle is stored and returned.
            HWND mine = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, GetParent(tb), nullptr, nullptr, nullptr);
            logf("set -> %ld", (long)SendMessageA(tb, TBM_SETTOOLTIPS, (WPARAM)mine, 0));
            // Compared here and logged as 0 or 1, since the handle value itself would differ
            // between the sides.
            logf("get == mine %d", (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0) == mine);
            // Detached before the window is destroyed, so the trackbar is not left holding a dead
            // handle.
            SendMessageA(tb, TBM_SETTOOLTIPS, 0, 0);
            logf("get after null %ld", (long)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0));
            DestroyWindow(mine); }},
        {"buddies-horz", H, 200, 30, [](HWND tb) {
            HWND p = GetParent(tb);
            HWND a = CreateWindowExA(0, "STATIC", "L", WS_CHILD | WS_VISIBLE, 300, 100, 40, 16, p, (HMENU)201, nullptr, nullptr);
            // At 50 pixels this buddy is taller than the 30 pixel trackbar and the other, at 16,
            // is shorter, so centring is tested both ways.
            HWND b = CreateWindowExA(0, "STATIC", "R", WS_CHILD | WS_VISIBLE, 300, 150, 40, 50, p, (HMENU)202, nullptr, nullptr);
            HWND ret = (HWND)SendMessageA(tb, TBM_SETBUDDY, TRUE, (LPARAM)a);
            // Control ids 201 and 202 stand for the handles in the log, and 0 means that none was
            // returned.
            logf("setbuddy left -> %d", ret ? GetDlgCtrlID(ret) : 0);
            ret = (HWND)SendMessageA(tb, TBM_SETBUDDY, FALSE, (LPARAM)b);
            logf("setbuddy right -> %d", ret ? GetDlgCtrlID(ret) : 0);
            for (HWND w : {a, b}) {
                // Converted from screen to parent coordinates, since the two parents have
                // different screen positions.
                RECT r; GetWindowRect(w, &r); MapWindowPoints(nullptr, p, (POINT*)&r, 2);
                logf("buddy %d at (%ld,%ld,%ld,%ld)", GetDlgCtrlID(w), r.left, r.top, r.right, r.bottom);
            }
            HWND g1 = (HWND)SendMessageA(tb, TBM_GETBUDDY, TRUE, 0), g2 = (HWND)SendMessageA(tb, TBM_GETBUDDY, FALSE, 0);
            logf("getbuddy %d %d", g1 ? GetDlgCtrlID(g1) : 0, g2 ? GetDlgCtrlID(g2) : 0);
            // Window b is already the right buddy and now becomes the left one as well, so the
            // readings after it show whether one window can hold both places.
            ret = (HWND)SendMessageA(tb, TBM_SETBUDDY, TRUE, (LPARAM)b);
            logf("setbuddy left b -> %d", ret ? GetDlgCtrlID(ret) : 0);
            g1 = (HWND)SendMessageA(tb, TBM_GETBUDDY, TRUE, 0), g2 = (HWND)SendMessageA(tb, TBM_GETBUDDY, FALSE, 0);
            logf("getbuddy %d %d", g1 ? GetDlgCtrlID(g1) : 0, g2 ? GetDlgCtrlID(g2) : 0);
            RECT r; GetWindowRect(b, &r); MapWindowPoints(nullptr, p, (POINT*)&r, 2);
            logf("buddy b at (%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
            // Moves and narrows the trackbar, to find out whether the buddies are carried along.
            SetWindowPos(tb, nullptr, 50, 60, 150, 30, SWP_NOZORDER);
            GetWindowRect(b, &r); MapWindowPoints(nullptr, p, (POINT*)&r, 2);
            logf("after move buddy b at (%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
            SendMessageA(tb, TBM_SETBUDDY, FALSE, (LPARAM)a);
            GetWindowRect(a, &r); MapWindowPoints(nullptr, p, (POINT*)&r, 2);
            logf("buddy a right at (%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
            // Passing null takes the buddy away, and the answer should name the one that was there
            // before.
            ret = (HWND)SendMessageA(tb, TBM_SETBUDDY, FALSE, 0);
            logf("setbuddy null -> %d", ret ? GetDlgCtrlID(ret) : 0);
            g2 = (HWND)SendMessageA(tb, TBM_GETBUDDY, FALSE, 0);
            logf("getbuddy right %d", g2 ? GetDlgCtrlID(g2) : 0); }},
        {"buddies-vert", V, 30, 200, [](HWND tb) {
            HWND p = GetParent(tb);
            HWND a = CreateWindowExA(0, "STATIC", "T", WS_CHILD | WS_VISIBLE, 300, 100, 40, 16, p, (HMENU)201, nullptr, nullptr);
            // Here b is narrower than the 30 pixel wide trackbar and a is wider, at 16 and 40
            // pixels.
            HWND b = CreateWindowExA(0, "STATIC", "B", WS_CHILD | WS_VISIBLE, 300, 150, 16, 40, p, (HMENU)202, nullptr, nullptr);
            SendMessageA(tb, TBM_SETBUDDY, TRUE, (LPARAM)a);
            SendMessageA(tb, TBM_SETBUDDY, FALSE, (LPARAM)b);
            for (HWND w : {a, b}) {
                RECT r; GetWindowRect(w, &r); MapWindowPoints(nullptr, p, (POINT*)&r, 2);
                logf("buddy %d at (%ld,%ld,%ld,%ld)", GetDlgCtrlID(w), r.left, r.top, r.right, r.bottom);
            } }},
        {"unicode", H, 200, 30, [](HWND tb) {
            logf("get %ld", (long)SendMessageA(tb, TBM_GETUNICODEFORMAT, 0, 0));
            logf("set TRUE -> %ld", (long)SendMessageA(tb, TBM_SETUNICODEFORMAT, TRUE, 0));
            logf("get %ld", (long)SendMessageA(tb, TBM_GETUNICODEFORMAT, 0, 0));
            // Nonzero but not TRUE, so the next reading shows whether the control stores the raw
            // value or reduces it to 0 or 1.
            logf("set 5 -> %ld", (long)SendMessageA(tb, TBM_SETUNICODEFORMAT, 5, 0));
            logf("get %ld", (long)SendMessageA(tb, TBM_GETUNICODEFORMAT, 0, 0));
            logf("set FALSE -> %ld", (long)SendMessageA(tb, TBM_SETUNICODEFORMAT, FALSE, 0));
            logf("get %ld", (long)SendMessageA(tb, TBM_GETUNICODEFORMAT, 0, 0)); }},
        {"drag-order", H, 200, 30, [](HWND tb) {
            RECT r = thumbOf(tb);
            const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            mouse(tb, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
            mouse(tb, WM_MOUSEMOVE, x + 30, y, MK_LBUTTON);
            // Repeats the previous point exactly, to see whether a move that changes nothing still
            // notifies the parent.
            mouse(tb, WM_MOUSEMOVE, x + 30, y, MK_LBUTTON);
            mouse(tb, WM_LBUTTONUP, x + 30, y, 0); }},
        {"cd-ticks-items", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) { InvalidateRect(tb, nullptr, TRUE); }},
        {"cd-ticks-vert-both", V | TBS_AUTOTICKS | TBS_BOTH, 40, 200, [](HWND tb) { InvalidateRect(tb, nullptr, TRUE); }},
        {"cd-nothumb", H | TBS_NOTHUMB | TBS_AUTOTICKS, 200, 30, [](HWND tb) { InvalidateRect(tb, nullptr, TRUE); }},
        {"style-change", H, 200, 30, [](HWND tb) {
            // Turns a live control vertical without resizing it, so the dump shows a vertical
            // layout in a 200x30 window.
            SetWindowLongA(tb, GWL_STYLE, GetWindowLongA(tb, GWL_STYLE) | TBS_VERT);
            dumpState(tb);
            SetWindowLongA(tb, GWL_STYLE, (GetWindowLongA(tb, GWL_STYLE) & ~TBS_VERT) | TBS_AUTOTICKS);
            InvalidateRect(tb, nullptr, TRUE); }},
        {"disabled", H | TBS_AUTOTICKS | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) {
            // The selection is set while the control is still enabled, so the comparison covers
            // how existing parts look once disabled.
            SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)); EnableWindow(tb, FALSE); }},
        {"vert-sel-both", V | TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, 50, 200, [](HWND tb) {
            // Every tenth value of the default range gets a tick, so the ends of the selection at
            // 30 and 70 fall on ticks.
            SendMessageA(tb, TBM_SETTICFREQ, 10, 0); SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(30, 70)); }},
        {"disabled-vert-left", V | TBS_LEFT | TBS_AUTOTICKS, 30, 200, [](HWND tb) { EnableWindow(tb, FALSE); }},
        {"disabled-top", H | TBS_TOP | TBS_AUTOTICKS, 200, 30, [](HWND tb) { EnableWindow(tb, FALSE); }},
        {"disabled-both", H | TBS_BOTH, 200, 40, [](HWND tb) { EnableWindow(tb, FALSE); }},
        {"fixed-vert-left", V | TBS_LEFT | TBS_FIXEDLENGTH | TBS_AUTOTICKS, 50, 200, [](HWND tb) {
            SendMessageA(tb, TBM_SETTHUMBLENGTH, 28, 0); SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"fixed-top-odd", H | TBS_TOP | TBS_FIXEDLENGTH | TBS_AUTOTICKS, 200, 50, [](HWND tb) {
            // An odd length makes halving inexact, which exposes differences in rounding when the
            // pointed thumb is drawn.
            SendMessageA(tb, TBM_SETTHUMBLENGTH, 27, 0); SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"inverted-range", H | TBS_AUTOTICKS, 200, 30, [](HWND tb) {
            // The minimum goes up to 50 first and the maximum then down to 10, so the range is
            // upside down by the end.
            SendMessageA(tb, TBM_SETRANGEMIN, TRUE, 50); SendMessageA(tb, TBM_SETRANGEMAX, TRUE, 10); }},
        {"tiny", H | TBS_AUTOTICKS, 200, 10, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"tiny-vert", V | TBS_AUTOTICKS, 12, 100, [](HWND tb) { SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10)); }},
        {"focus-ticks", H | TBS_AUTOTICKS | TBS_BOTH, 200, 40, [](HWND tb) { SetFocus(tb); }},
        {"nothumb-sel", H | TBS_NOTHUMB | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) { SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(10, 90)); }},
        {"sel-equal", H | TBS_ENABLESELRANGE, 200, 30, [](HWND tb) { SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(40, 40)); }},
        {"sel-ends", H | TBS_ENABLESELRANGE | TBS_AUTOTICKS, 200, 30, [](HWND tb) { SendMessageA(tb, TBM_SETSEL, TRUE, MAKELPARAM(0, 100)); }},
        {"tooltips-page", H | TBS_TOOLTIPS, 200, 30, [](HWND tb) {
            HWND tt = (HWND)SendMessageA(tb, TBM_GETTOOLTIPS, 0, 0);
            RECT r = thumbOf(tb);
            // The press lands 60 pixels to the right of the thumb, so it pages and does not drag.
            // The log shows whether the tip appears in that case.
            SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right + 60, 10));
            pump();
            char text[32] = ""; GetWindowTextA(tt, text, sizeof text);
            logf("paging: tip visible %d '%s'", IsWindowVisible(tt), text);
            SendMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(r.right + 60, 10));
            SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0);
            logf("key: tip visible %d", IsWindowVisible(tt));
            // Moves over the thumb's earlier place with no button held, to check whether hovering
            // alone brings up the tip.
            SendMessageA(tb, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, 10));
            pump();
            logf("hover: tip visible %d", IsWindowVisible(tt)); }},
        {"setposnotify", H, 200, 30, [](HWND tb) {
            // The message is given by its number, with the position 60 in lParam. Any scroll
            // notification it causes reaches the log before the returned value does.
            logf("setposnotify -> %ld", (long)SendMessageA(tb, WM_USER + 34, 0, 60));
            logf("pos %ld", (long)SendMessageA(tb, TBM_GETPOS, 0, 0)); }},
        {"drag-vert", V | TBS_AUTOTICKS, 30, 200, [](HWND tb) {
            RECT r = thumbOf(tb);
            mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
            mouse(tb, WM_MOUSEMOVE, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 77, MK_LBUTTON);
            mouse(tb, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 77, 0); }},
        {"page-vert", V | TBS_AUTOTICKS, 30, 200, [](HWND tb) {
            RECT r = thumbOf(tb);
            // Clicks 50 pixels below the thumb, on the channel of the vertical control.
            mouse(tb, WM_LBUTTONDOWN, (r.left + r.right) / 2, r.bottom + 50, MK_LBUTTON);
            mouse(tb, WM_LBUTTONUP, (r.left + r.right) / 2, r.bottom + 50, 0); }},
    };
    for (const Scenario& sc : scenarios)
        if (!only || strstr(sc.name, only)) run(sc);
    printf("%d scenarios differ\n", g_failures);
    // The exit code is 0 even when scenarios differ, so a caller has to read the printed count.
    return 0;
}
