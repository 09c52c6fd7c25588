// Wine probe: what the stock trackbar and progress bar report and paint, in the program's layout.
// Built by the windows preset; run: bash cmake/wine-run.sh build/windows/tools/probes/trackbar_probe.exe <outdir>
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Recording.h"

// Drives the trackbars and progress bar of one dialog with messages and mouse input, and prints
// what they answer, notify and paint. main creates the dialog, puts spyProc in front of five of
// its controls, shows it and then runs the experiments chosen by name. Log lines come from two
// sides: spyProc reports messages arriving at a control, dlgProc what a control sends to its
// parent, and g_log silences both. dlgProc also picks the custom-draw answers from shared flags,
// some of which the experiments set just before forcing a repaint. The experiments use the same
// controls in turn, so a range, page size or position left by one is where the next begins.
static HWND g_dlg;
static int g_policy = 0;   // custom-draw answer policy for 1002 in the matrix experiment
// One-shot: the next channel ITEMPREPAINT of 1002 or 1003 paints red and clears it. It is looked
// at only while g_policy is 0.
static bool g_fillOnce = false;
static bool g_log = true;
static bool g_skipItems = true;   // answer 1002/1003 like the shaded control does
// Original window procedures, indexed like kIds. main fills the first five entries and spyProc
// forwards through them.
static WNDPROC g_oldProc[8];
// The spied controls: 1000 to 1003 take trackbar messages, 1009 takes progress bar messages. The
// loops in slot and main count to 5, so a new ID needs both changed.
static const int kIds[] = {1000, 1001, 1002, 1003, 1009};
static std::string g_out = ".";

// Names a draw stage for the log. A value outside these eight, such as one with further flag bits
// set, gives "?"; the string is static, so the caller frees nothing.
static const char* stageName(DWORD s) {
    switch (s) {
    case CDDS_PREPAINT: return "PREPAINT";
    case CDDS_POSTPAINT: return "POSTPAINT";
    case CDDS_PREERASE: return "PREERASE";
    case CDDS_POSTERASE: return "POSTERASE";
    case CDDS_ITEMPREPAINT: return "ITEMPREPAINT";
    case CDDS_ITEMPOSTPAINT: return "ITEMPOSTPAINT";
    case CDDS_ITEMPREERASE: return "ITEMPREERASE";
    case CDDS_ITEMPOSTERASE: return "ITEMPOSTERASE";
    }
    return "?";
}

// Turns a window into its index in kIds and g_oldProc by its control ID, or -1 for an ID not
// listed. A spied control must therefore keep its ID for as long as spyProc is installed on it.
static int slot(HWND h) {
    int id = GetDlgCtrlID(h);
    for (int i = 0; i < 5; ++i) if (kIds[i] == id) return i;
    return -1;
}

// Stands in front of a control's own procedure and passes every message on unchanged. Messages
// left without a name here go through silently, apart from WM_GETDLGCODE, whose answer is printed
// on its own.
static LRESULT CALLBACK spyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    int s = slot(h);
    int id = GetDlgCtrlID(h);
    const char* name = nullptr;
    switch (m) {
    case WM_PAINT: name = "WM_PAINT"; break;
    case WM_ERASEBKGND: name = "WM_ERASEBKGND"; break;
    case WM_TIMER: name = "WM_TIMER"; break;
    case WM_SETFOCUS: name = "WM_SETFOCUS"; break;
    case WM_KILLFOCUS: name = "WM_KILLFOCUS"; break;
    case WM_CAPTURECHANGED: name = "WM_CAPTURECHANGED"; break;
    case WM_PRINTCLIENT: name = "WM_PRINTCLIENT"; break;
    case WM_NCPAINT: name = "WM_NCPAINT"; break;
    }
    if (g_log && name) printf("  [%d] > %s w=%lx\n", id, name, (unsigned long)w);
    // The call sits between the ">" and "<" lines, so whatever the control does while handling the
    // message, such as sending NM_CUSTOMDRAW to the dialog during WM_PAINT, is printed nested
    // between them.
    LRESULT r = CallWindowProcA(g_oldProc[s], h, m, w, l);
    if (g_log && name) printf("  [%d] < %s r=%ld\n", id, name, (long)r);
    if (g_log && m == WM_GETDLGCODE) printf("  [%d] WM_GETDLGCODE -> %lx\n", id, (long)r);
    return r;
}

// Parent side of the probe: logs the controls' notifications and gives the custom-draw answers. A
// nonzero g_policy rules 1002 alone; otherwise g_skipItems covers 1002 and 1003; any other control
// gets CDRF_DODEFAULT and paints itself in full.
static INT_PTR CALLBACK dlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_INITDIALOG: return TRUE;
    case WM_NOTIFY: {
        NMHDR* nh = (NMHDR*)l;
        if (nh->code == (UINT)NM_CUSTOMDRAW) {
            NMCUSTOMDRAW* cd = (NMCUSTOMDRAW*)l;
            LRESULT ans = CDRF_DODEFAULT;
            int id = (int)nh->idFrom;
            // The four bytes of g_policy are the answers for prepaint, both erase stages, item
            // prepaint and item postpaint, lowest byte first. With 0x040420, PREPAINT gets 0x20,
            // the erase stages 4, ITEMPREPAINT 4 and ITEMPOSTPAINT 0.
            if (g_policy && id == 1002) {
                switch (cd->dwDrawStage) {
                case CDDS_PREPAINT: ans = g_policy & 0xff; break;
                case CDDS_PREERASE: case CDDS_POSTERASE: ans = (g_policy >> 8) & 0xff; break;
                case CDDS_ITEMPREPAINT: ans = (g_policy >> 16) & 0xff; break;
                case CDDS_ITEMPOSTPAINT: ans = (g_policy >> 24) & 0xff; break;
                }
            } else if (g_skipItems && (id == 1002 || id == 1003)) {
                // Fills through the device context the control handed over, before the item is
                // answered with CDRF_SKIPDEFAULT. The control then paints no channel over the red,
                // and a later dump can show whether it lasted. The rectangle is fixed at 369 by 26
                // pixels.
                if (g_fillOnce && cd->dwDrawStage == CDDS_ITEMPREPAINT && cd->dwItemSpec == TBCD_CHANNEL) {
                    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0)); RECT all{0, 0, 369, 26}; FillRect(cd->hdc, &all, b); DeleteObject(b);
                    g_fillOnce = false;
                }
                switch (cd->dwDrawStage) {
                // Asking for item notifications here is what makes the control send the
                // ITEMPREPAINT stages handled below. Without this answer the thumb and channel
                // could not be skipped one by one.
                case CDDS_PREPAINT: ans = CDRF_NOTIFYITEMDRAW; break;
                case CDDS_PREERASE: case CDDS_POSTERASE: ans = CDRF_SKIPDEFAULT; break;
                case CDDS_ITEMPREPAINT:
                    ans = (cd->dwItemSpec == TBCD_THUMB || cd->dwItemSpec == TBCD_CHANNEL) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
                    break;
                }
            }
            if (g_log) {
                // The viewport origin, clip box and object type tell what surface the control
                // paints on. hdcType 3 is an ordinary device context and 10 a memory one, which
                // means the control draws off screen first.
                POINT org{}; GetViewportOrgEx(cd->hdc, &org);
                RECT clip{}; int ct = GetClipBox(cd->hdc, &clip);
                printf("  [%d] NM_CUSTOMDRAW %s item=%lu rc=(%ld,%ld,%ld,%ld) state=%x lparam=%ld hdcType=%lu vp=(%ld,%ld) clip=%d(%ld,%ld,%ld,%ld) -> %lx\n",
                       id, stageName(cd->dwDrawStage), (unsigned long)cd->dwItemSpec, cd->rc.left, cd->rc.top,
                       cd->rc.right, cd->rc.bottom, cd->uItemState, (long)cd->lItemlParam,
                       (unsigned long)GetObjectType(cd->hdc), org.x, org.y, ct, clip.left, clip.top, clip.right, clip.bottom, (long)ans);
            }
            // A dialog procedure's return value just says whether the message was handled. The
            // answer meant for the control has to go into DWLP_MSGRESULT, or the control would not
            // see it.
            SetWindowLongPtrA(h, DWLP_MSGRESULT, ans);
            return TRUE;
        }
        if (g_log) printf("  [%d] WM_NOTIFY code=%d\n", (int)nh->idFrom, (int)nh->code);
        return FALSE;
    }
    case WM_HSCROLL: case WM_VSCROLL:
        // The position in the high word is read as a signed 16-bit number, and it is filled in for
        // the thumb codes alone. TBM_GETPOS is printed beside it so the other scroll codes show a
        // usable position too.
        if (g_log) printf("  [%d] %s code=%d pos=%d  (TBM_GETPOS=%ld)\n", GetDlgCtrlID((HWND)l), m == WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL",
                          LOWORD(w), (short)HIWORD(w), (long)SendMessageA((HWND)l, TBM_GETPOS, 0, 0));
        return TRUE;
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT: case WM_CTLCOLORDLG:
        if (g_log) printf("  [%d] %s\n", GetDlgCtrlID((HWND)l),
                          m == WM_CTLCOLORSTATIC ? "WM_CTLCOLORSTATIC" : m == WM_CTLCOLORBTN ? "WM_CTLCOLORBTN" : m == WM_CTLCOLOREDIT ? "WM_CTLCOLOREDIT" : "WM_CTLCOLORDLG");
        // Returning FALSE leaves the colours and background brush to the dialog's default
        // handling, so logging the request does not alter the picture.
        return FALSE;
    case WM_COMMAND:
        if (g_log) printf("  [%d] WM_COMMAND code=%d\n", LOWORD(w), HIWORD(w));
        return FALSE;
    }
    return FALSE;
}

// Runs the message loop for about ms milliseconds, and with 0 handles what is waiting and returns.
// It does not call IsDialogMessage, so arrow keys reach the focused control instead of being taken
// as dialog navigation.
static void pump(int ms = 0) {
    DWORD end = GetTickCount() + ms;
    MSG msg;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) { TranslateMessage(&msg); DispatchMessageA(&msg); }
        // The signed difference keeps working when GetTickCount wraps. With now at 0xFFFFFFF0 and
        // end at 0x10 it is -32, so the loop goes on; a plain comparison would stop at once.
        if ((int)(GetTickCount() - end) >= 0) break;
        // Sleeps until a message arrives, for 5 ms at most. The queue has just been emptied, so
        // this waits without spinning and still notices the deadline within a few milliseconds.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Writes the client area of a window as a binary PPM (P6).
static void dump(HWND h, const char* name) {
    int w = 0, ht = 0;
    // Returns the pixels row by row as 0x00RRGGBB and sets w and ht, which the header below needs.
    const std::vector<uint32_t> pixels = recording::ClientPixels(h, w, ht);
    std::string path = g_out + "/" + name + ".ppm";
    // Binary mode matters: in text mode each byte 0x0A in the pixel data would be written as two
    // bytes and shift the rest of the picture. When the file cannot be opened the dump is left out
    // and no "dumped" line appears.
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, ht);
    // PPM wants red, green, blue, while the low byte of the value is blue. So 0x0A246A is written
    // as 0A, 24, 6A.
    for (uint32_t c : pixels) { fputc((c >> 16) & 0xFF, f); fputc((c >> 8) & 0xFF, f); fputc(c & 0xFF, f); }
    fclose(f);
    printf("dumped %s %dx%d\n", path.c_str(), w, ht);
}

// Prints a trackbar's channel, thumb length and the thumb rectangle at chosen positions, then puts
// back the range and position it found. It is for trackbars alone, since the TBM_ messages mean
// nothing to another class.
static void geometry(HWND tb, const char* label) {
    RECT cr; GetClientRect(tb, &cr);
    RECT wr; GetWindowRect(tb, &wr);
    LONG style = GetWindowLongA(tb, GWL_STYLE);
    RECT ch{}; SendMessageA(tb, TBM_GETCHANNELRECT, 0, (LPARAM)&ch);
    LRESULT tl = SendMessageA(tb, TBM_GETTHUMBLENGTH, 0, 0);
    printf("%s style=%lx client=%ldx%ld channel=(%ld,%ld,%ld,%ld) thumblen=%ld", label, (unsigned long)style, cr.right, cr.bottom,
           ch.left, ch.top, ch.right, ch.bottom, (long)tl);
    LRESULT oldMin = SendMessageA(tb, TBM_GETRANGEMIN, 0, 0), oldMax = SendMessageA(tb, TBM_GETRANGEMAX, 0, 0), oldPos = SendMessageA(tb, TBM_GETPOS, 0, 0);
    SendMessageA(tb, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
    // With a range of 1000 on a control 369 pixels wide, one step is less than 0.37 pixel. The
    // close values at the start, around 500 and at the end therefore show how the control rounds a
    // position to a pixel.
    for (int pos : {0, 1, 2, 3, 5, 7, 250, 333, 500, 501, 666, 999, 1000}) {
        SendMessageA(tb, TBM_SETPOS, TRUE, pos);
        RECT th{}; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
        printf(" p%d=(%ld,%ld,%ld,%ld)", pos, th.left, th.top, th.right, th.bottom);
    }
    printf("\n");
    // The range goes back before the position, because a position is limited to the range in force
    // when it is set.
    SendMessageA(tb, TBM_SETRANGE, FALSE, MAKELPARAM(oldMin, oldMax));
    SendMessageA(tb, TBM_SETPOS, FALSE, oldPos);
}

static void experimentGeometry() {
    printf("== dialog geometry\n");
    // 4 by 8 dialog units are one base unit each way, so the mapped rectangle is the average
    // character width and height of the dialog's own font. GetDialogBaseUnits gives the same for
    // the system font, for comparison.
    RECT du{0, 0, 4, 8}; MapDialogRect(g_dlg, &du);
    printf("4x8 du = %ldx%ld px; GetDialogBaseUnits=%lx\n", du.right, du.bottom, (unsigned long)GetDialogBaseUnits());
    for (int id : kIds) {
        HWND c = GetDlgItem(g_dlg, id);
        // Converts both corners from screen to dialog coordinates in one call, a RECT being two
        // POINTs in a row.
        RECT wr; GetWindowRect(c, &wr); MapWindowPoints(nullptr, g_dlg, (POINT*)&wr, 2);
        char buf[64]; snprintf(buf, sizeof buf, "id%d at(%ld,%ld)", id, wr.left, wr.top);
        // 1009 is the progress bar, so it gets a plain size line and no TBM_ queries.
        if (id != 1009) geometry(c, buf);
        else printf("%s %ldx%ld\n", buf, wr.right - wr.left, wr.bottom - wr.top);
    }
    printf("== extra sizes\n");
    // Quiet while many short-lived trackbars are made and moved, so that the table of sizes is not
    // broken up by notifications. It is switched on again before returning.
    g_log = false;
    // At width 369 every height from 10 to 26 appears once, in mixed order, so the pixel at which
    // the thumb or channel changes size can be found. The later rows vary the tick and side styles
    // at a few sizes.
    struct { DWORD style; int w, h; } cases[] = {
        {TBS_BOTH | TBS_NOTICKS, 369, 10}, {TBS_BOTH | TBS_NOTICKS, 369, 14}, {TBS_BOTH | TBS_NOTICKS, 369, 18},
        {TBS_BOTH | TBS_NOTICKS, 369, 19}, {TBS_BOTH | TBS_NOTICKS, 369, 20}, {TBS_BOTH | TBS_NOTICKS, 369, 21},
        {TBS_BOTH | TBS_NOTICKS, 369, 22}, {TBS_BOTH | TBS_NOTICKS, 369, 23}, {TBS_BOTH | TBS_NOTICKS, 369, 11},
        {TBS_BOTH | TBS_NOTICKS, 369, 12}, {TBS_BOTH | TBS_NOTICKS, 369, 13}, {TBS_BOTH | TBS_NOTICKS, 369, 15},
        {TBS_BOTH | TBS_NOTICKS, 369, 16}, {TBS_BOTH | TBS_NOTICKS, 369, 17}, {TBS_BOTH | TBS_NOTICKS, 369, 8},
        {TBS_BOTH | TBS_NOTICKS, 369, 5}, {TBS_BOTH | TBS_NOTICKS, 246, 26}, {TBS_BOTH | TBS_NOTICKS, 247, 26},
        {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 17, 281}, {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 23, 281}, {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 22, 173}, {TBS_BOTH | TBS_NOTICKS, 369, 24}, {TBS_BOTH | TBS_NOTICKS, 369, 25},
        {TBS_BOTH | TBS_NOTICKS, 369, 26}, {TBS_BOTH | TBS_NOTICKS, 369, 28}, {TBS_BOTH | TBS_NOTICKS, 369, 30},
        {TBS_BOTH | TBS_NOTICKS, 369, 40}, {TBS_BOTH | TBS_NOTICKS, 100, 28}, {TBS_BOTH | TBS_NOTICKS, 30, 28},
        {TBS_BOTH | TBS_NOTICKS, 10, 28},
        {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 10, 281}, {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 20, 281},
        {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 26, 281}, {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 29, 281},
        {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 40, 281}, {TBS_VERT | TBS_BOTH | TBS_NOTICKS, 28, 100},
        {0, 369, 28}, {0, 369, 40}, {TBS_AUTOTICKS, 369, 28}, {TBS_TOP, 369, 28}, {TBS_BOTH, 369, 28}, {TBS_BOTH, 369, 40},
        {TBS_NOTICKS, 369, 28}, {TBS_VERT, 28, 281}, {TBS_VERT | TBS_LEFT, 28, 281}, {TBS_VERT | TBS_BOTH, 40, 281},
        {TBS_VERT | TBS_NOTICKS, 28, 281}, {TBS_BOTH | TBS_NOTICKS | TBS_FIXEDLENGTH, 369, 28},
    };
    for (auto& c : cases) {
        // The windows are created without WS_VISIBLE, since measuring needs no painting. ID 2000
        // is not in kIds and spyProc is not installed on them, so messages reach the stock
        // procedure directly.
        HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | c.style, 0, 0, c.w, c.h, g_dlg, (HMENU)2000, nullptr, nullptr);
        char buf[64]; snprintf(buf, sizeof buf, "%dx%d", c.w, c.h);
        geometry(tb, buf);
        // These are the horizontal cases with ticks that do not ask for automatic ones. geometry
        // has restored the original range by now, so the tick positions are those of the control's
        // own defaults.
        if (c.style == TBS_BOTH || c.style == 0) {
            // range 0..100 with default tic frequency: where are tic positions?
            printf("   numtics=%ld", (long)SendMessageA(tb, TBM_GETNUMTICS, 0, 0));
            for (int i = 0; i < 3; ++i) printf(" ticpos%d=%ld", i, (long)SendMessageA(tb, TBM_GETTICPOS, i, 0));
            printf("\n");
        }
        DestroyWindow(tb);
    }
    // Range/position rules.
    HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD, 0, 0, 200, 28, g_dlg, (HMENU)2000, nullptr, nullptr);
    printf("defaults: min=%ld max=%ld pos=%ld page=%ld line=%ld\n", (long)SendMessageA(tb, TBM_GETRANGEMIN, 0, 0),
           (long)SendMessageA(tb, TBM_GETRANGEMAX, 0, 0), (long)SendMessageA(tb, TBM_GETPOS, 0, 0),
           (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0), (long)SendMessageA(tb, TBM_GETLINESIZE, 0, 0));
    SendMessageA(tb, TBM_SETPOS, TRUE, 50);
    // Shrinks the range while the position, 50, lies outside the new maximum of 20, to see what
    // the control does with it. The next step does the same with a minimum of 30 above that
    // maximum.
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
    printf("after range 0..20 with pos 50: pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    SendMessageA(tb, TBM_SETRANGEMIN, TRUE, 30);
    printf("after rangemin 30 (max 20): min=%ld max=%ld pos=%ld\n", (long)SendMessageA(tb, TBM_GETRANGEMIN, 0, 0),
           (long)SendMessageA(tb, TBM_GETRANGEMAX, 0, 0), (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    // Positions below and above the range 0..100 show the limits at both ends.
    SendMessageA(tb, TBM_SETPOS, TRUE, -5);
    printf("setpos -5: %ld; ", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    SendMessageA(tb, TBM_SETPOS, TRUE, 500);
    printf("setpos 500: %ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    printf("setpagesize 7 returns %ld; setlinesize 3 returns %ld; setticfreq returns %ld; setthumblength returns %ld\n",
           (long)SendMessageA(tb, TBM_SETPAGESIZE, 0, 7), (long)SendMessageA(tb, TBM_SETLINESIZE, 0, 3),
           (long)SendMessageA(tb, TBM_SETTICFREQ, 10, 0), (long)SendMessageA(tb, TBM_SETTHUMBLENGTH, 10, 0));
    printf("setpos returns %ld, setrange returns %ld, getdlgcode=%lx\n", (long)SendMessageA(tb, TBM_SETPOS, TRUE, 5),
           (long)SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100)), (long)SendMessageA(tb, WM_GETDLGCODE, 0, 0));
    DestroyWindow(tb);
    g_log = true;
}

// Makes a control paint now and not when the queue is next idle. UpdateWindow sends WM_PAINT
// directly, so the log of one repaint is complete before the function returns and shared flags may
// be changed straight afterwards.
static void repaint(int id) {
    HWND c = GetDlgItem(g_dlg, id);
    printf("-- repaint %d (InvalidateRect TRUE + UpdateWindow)\n", id);
    InvalidateRect(c, nullptr, TRUE);
    UpdateWindow(c);
}

// Middle of the thumb in the control's client coordinates, with integer division: a thumb of
// (10,2,21,23) gives (15,12). It holds for the present position, so it has to be asked again after
// a move.
static POINT thumbCentre(HWND tb) {
    RECT th; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
    return POINT{(th.left + th.right) / 2, (th.top + th.bottom) / 2};
}

// Finds out which messages cause a repaint and which do not. Each step is followed by a short
// pump, so that paints left in the queue are logged under the step that caused them and not under
// the next heading.
static void experimentPaint() {
    printf("== paint sequences\n");
    for (int id : {1000, 1002, 1003}) repaint(id);
    printf("-- TBM_SETPOS redraw on 1002\n");
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETPOS, TRUE, 300);
    pump(50);
    printf("-- TBM_SETPOS same value redraw on 1002\n");
    // Position 300 is already set, so any paint logged here comes from a request that changes
    // nothing.
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETPOS, TRUE, 300);
    pump(50);
    printf("-- TBM_SETRANGE redraw FALSE on 1002\n");
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
    pump(50);
    printf("-- TBM_SETRANGE redraw TRUE on 1002\n");
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    pump(50);
    printf("-- TBM_SETTICFREQ 10 on 1002\n");
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETTICFREQ, 10, 0);
    pump(50);
    printf("-- TBM_SETPAGESIZE on 1002\n");
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETPAGESIZE, 0, 10);
    pump(50);
    // Back to 0 before the first pictures, so the dump of 1002 has a known thumb position.
    SendMessageA(GetDlgItem(g_dlg, 1002), TBM_SETPOS, TRUE, 0);
    pump(50);
    dump(GetDlgItem(g_dlg, 1000), "tb1000_default");
    dump(GetDlgItem(g_dlg, 1002), "tb1002_skipped");
    dump(GetDlgItem(g_dlg, 1003), "tb1003_skipped");
    printf("-- focus to 1002\n");
    SetFocus(GetDlgItem(g_dlg, 1002));
    pump(50);
    dump(GetDlgItem(g_dlg, 1002), "tb1002_focus");
    printf("-- focus to 1000\n");
    SetFocus(GetDlgItem(g_dlg, 1000));
    pump(50);
    dump(GetDlgItem(g_dlg, 1000), "tb1000_focus");
    SendMessageA(GetDlgItem(g_dlg, 1000), TBM_SETPOS, TRUE, 500);
    pump(50);
    dump(GetDlgItem(g_dlg, 1000), "tb1000_focus_500");
    SetFocus(GetDlgItem(g_dlg, 1003));
    pump(50);
    dump(GetDlgItem(g_dlg, 1003), "tb1003_focus");
    // 1006 is not a spied control. Moving the focus there takes it off the trackbars, so the
    // disabled picture of 1001 is not mixed up with a focus change.
    SetFocus(GetDlgItem(g_dlg, 1006));
    pump(50);
    printf("-- disabled 1001\n");
    EnableWindow(GetDlgItem(g_dlg, 1001), FALSE);
    pump(50);
    dump(GetDlgItem(g_dlg, 1001), "tb1001_disabled");
    // Enabled again because later experiments use the same dialog.
    EnableWindow(GetDlgItem(g_dlg, 1001), TRUE);
    pump(50);
    HWND pb = GetDlgItem(g_dlg, 1009);
    SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    SendMessageA(pb, PBM_SETPOS, 250, 0);
    pump(50);
    dump(pb, "pb_250");
    SendMessageA(pb, PBM_SETPOS, 1000, 0);
    pump(50);
    dump(pb, "pb_1000");
}


// Repaints 1002 under different custom-draw answers, to show which stages the control reports and
// what it still draws itself for each. A picture is dumped per policy.
static void experimentMatrix() {
    printf("== custom draw answer matrix on 1002\n");
    // The values are CDRF_ flags: 4 skips the default drawing, 8 is the erase answer, 0x10 asks
    // for postpaint, 0x20 for items and 0x40 for posterase. Each row must be nonzero as a whole,
    // since a policy of 0 hands the choice back to g_skipItems.
    struct { int prepaint, preerase, item, itempost; const char* n; } pol[] = {
        {0x20, 4, 4, 0, "items, skip erase, skip items"},
        {0x20, 0, 0, 0, "items, default erase, default items"},
        {0x20 | 0x10, 0, 0, 0, "items+postpaint"},
        {0x40, 0, 0, 0, "notifyposterase"},
        {0x10, 0, 0, 0, "postpaint only"},
        {0x20, 0, 0x10, 0, "items answered notifypostpaint"},
        {4, 0, 0, 0, "prepaint skipdefault"},
        {0x20, 8, 0, 0, "erase answered doerase"},
    };
    for (auto& p : pol) {
        printf("-- policy: %s\n", p.n);
        // Packs the row the way dlgProc unpacks it. The first row becomes 0x20 | 4 << 8 | 4 << 16,
        // which is 0x040420.
        g_policy = (p.prepaint) | (p.preerase << 8) | (p.item << 16) | (p.itempost << 24);
        repaint(1002);
        // The name carries the first three answers in hexadecimal, so the first row gives
        // tb1002_pol_20_4_4. itempost is not part of it; rows that differed in that alone would
        // overwrite each other's picture.
        char buf[64]; snprintf(buf, sizeof buf, "tb1002_pol_%x_%x_%x", p.prepaint, p.preerase, p.item);
        dump(GetDlgItem(g_dlg, 1002), buf);
    }
    // Must come before the red fill, because dlgProc tests g_fillOnce only when no policy is set.
    g_policy = 0;
    printf("-- does the off-screen bitmap keep earlier content? fill red once, then skip everything\n");
    g_fillOnce = true;
    // The first repaint paints the red and clears the flag; the second skips the erase, channel
    // and thumb and adds nothing. Red in the dump means the earlier content lasted from one paint
    // to the next.
    repaint(1002);
    repaint(1002);
    dump(GetDlgItem(g_dlg, 1002), "tb1002_after_fill");
    printf("-- sys colours:");
    for (int i = 0; i <= 30; ++i) printf(" %d=%06lx", i, (unsigned long)GetSysColor(i));
    printf("\n");
}


// Covers page sizes after range changes, ticks under custom draw, progress bar limits and input
// sent through the system. It runs when named as "more" and is not part of "all".
static void experimentMore() {
    printf("== more\n");
    HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_BOTH, 0, 0, 300, 40, g_dlg, (HMENU)1001, nullptr, nullptr);
    g_log = false;
    // An explicit page size comes first, so the lines below show whether a later range change
    // keeps 7 or works out a new value.
    SendMessageA(tb, TBM_SETPAGESIZE, 0, 7);
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    printf("page after explicit 7 then range 0..1000: %ld\n", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
    SendMessageA(tb, TBM_SETRANGEMAX, TRUE, 500);
    printf("page after rangemax 500: %ld\n", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
    SendMessageA(tb, TBM_SETRANGEMIN, TRUE, 100);
    printf("page after rangemin 100: %ld line=%ld\n", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0), (long)SendMessageA(tb, TBM_GETLINESIZE, 0, 0));
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 3));
    printf("page after range 0..3: %ld\n", (long)SendMessageA(tb, TBM_GETPAGESIZE, 0, 0));
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    g_log = true;
    // The kids' draw order with tics present; answer everything with item notifications.
    printf("-- paint with tics (id 1001 answered default, so no items) -- use 1002 policy instead\n");
    // dlgProc applies g_policy to ID 1002 alone, so the new trackbar borrows that ID for one
    // paint. spyProc is not installed on it, and the log therefore shows just its notifications.
    SetWindowLongPtrA(tb, GWLP_ID, 1002);
    // Packs to 0x100020: item notifications at PREPAINT, then a postpaint notification for each
    // item. The log then gives the order in which the parts are drawn, ticks included.
    g_policy = 0x20 | (0x10 << 16);
    InvalidateRect(tb, nullptr, TRUE); UpdateWindow(tb);
    g_policy = 0;
    // Destroyed before 1002 is looked up again below, so that GetDlgItem finds the dialog's own
    // control and not this borrower of its ID.
    DestroyWindow(tb);
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 100, 20, g_dlg, (HMENU)3000, nullptr, nullptr);
    SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    SendMessageA(pb, PBM_SETPOS, 30, 0);
    // The result is stored first, so the position in the printf is certain to be read after the
    // change; the order in which arguments of one call are evaluated is not fixed.
    LRESULT r = SendMessageA(pb, PBM_DELTAPOS, 5000, 0);
    printf("deltapos 5000 from 30 returns %ld, pos=%ld\n", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    r = SendMessageA(pb, PBM_DELTAPOS, (WPARAM)-5000, 0);
    printf("deltapos -5000 returns %ld, pos=%ld\n", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    r = SendMessageA(pb, PBM_SETPOS, 5000, 0);
    printf("setpos 5000 returns %ld, pos=%ld\n", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    r = SendMessageA(pb, PBM_SETSTEP, 10, 0);
    SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(100, 200));
    // Three ways past the top of 100..200: 195 + 10 overshoots by 5, 200 + 10 starts on the limit,
    // and 190 + 250 = 440 goes further than the whole range is wide. Together they tell wrapping
    // from clamping.
    SendMessageA(pb, PBM_SETPOS, 195, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("range 100..200: 195 + 10 -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    SendMessageA(pb, PBM_SETPOS, 200, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("range 100..200: 200 + 10 -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    SendMessageA(pb, PBM_SETSTEP, 250, 0);
    SendMessageA(pb, PBM_SETPOS, 190, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("range 100..200: 190 + 250 -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // A range of zero width leaves nothing to step through, the edge case for any wrapping by the
    // size of the range.
    SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(5, 5));
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("range 5..5 stepit -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    DestroyWindow(pb);

    printf("-- real input: press in channel right of thumb and hold (1002, page default)\n");
    HWND t2 = GetDlgItem(g_dlg, 1002);
    SendMessageA(t2, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    printf("1002 page=%ld\n", (long)SendMessageA(t2, TBM_GETPAGESIZE, 0, 0));
    SendMessageA(t2, TBM_SETPAGESIZE, 0, 10);
    SendMessageA(t2, TBM_SETPOS, TRUE, 0);
    pump(100);
    // SendInput presses wherever the system cursor is, so the client point is turned into screen
    // coordinates and the cursor moved there first. Posted messages carry their own point and need
    // no such step.
    POINT pt{200, 12}; ClientToScreen(t2, &pt);
    SetCursorPos(pt.x, pt.y);
    pump(100);
    INPUT in{}; in.type = INPUT_MOUSE; in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    DWORD t0 = GetTickCount();
    SendInput(1, &in, sizeof in);
    // Samples the position every 50 ms for about 1.5 seconds, which shows the delay before paging
    // starts to repeat and the rate after that.
    for (int i = 0; i < 30; ++i) { pump(50); printf("t=%lu pos=%ld\n", GetTickCount() - t0, (long)SendMessageA(t2, TBM_GETPOS, 0, 0)); }
    // The button has to be released through SendInput as well, or the system would go on treating
    // it as held during the next test.
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    pump(100);
    printf("-- real input: hold until the thumb reaches the pointer (x=100)\n");
    SendMessageA(t2, TBM_SETPOS, TRUE, 0);
    pump(50);
    pt = POINT{100, 12}; ClientToScreen(t2, &pt);
    SetCursorPos(pt.x, pt.y);
    pump(50);
    g_log = false;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof in);
    // Holds for about two seconds with the log off. The one position printed afterwards shows
    // where paging stops when the thumb reaches the pointer.
    for (int i = 0; i < 40; ++i) { pump(50); }
    printf("pos=%ld\n", (long)SendMessageA(t2, TBM_GETPOS, 0, 0));
    g_log = true;
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    pump(100);
}

// Plays mouse gestures by posting messages straight to the control, so neither the real cursor nor
// the window under it matters. The range is not set here, so the printed positions follow from the
// range 1002 has on entry.
static void experimentMouse() {
    printf("== mouse\n");
    HWND tb = GetDlgItem(g_dlg, 1002);
    SendMessageA(tb, TBM_SETPOS, TRUE, 0);
    // Takes the focus away first, so the focus flag printed after the press shows whether the
    // click itself brought it to the trackbar.
    SetFocus(GetDlgItem(g_dlg, 1006));
    pump(50);
    POINT c = thumbCentre(tb);
    printf("-- press on thumb at (%ld,%ld)\n", c.x, c.y);
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    pump(100);
    printf("capture=%d focus=%d\n", GetCapture() == tb, GetFocus() == tb);
    dump(tb, "tb1002_pressed");
    // Offsets from the point of the press, not from the last move. 400 is more than the 369-pixel
    // width used elsewhere and -50 goes left of the start, so both ends of the track are tried in
    // one drag.
    for (int dx : {1, 5, 50, 120, 400, -50}) {
        printf("-- move to x=%ld\n", c.x + dx);
        // The extra 30 pixels in y take the pointer off the thumb, to test that a drag follows x
        // alone. An x below zero survives the packing as a signed 16-bit value: -40 becomes
        // 0xFFD8.
        PostMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x + dx, c.y + 30));
        pump(60);
        RECT th; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
        printf("pos=%ld thumb=(%ld,%ld,%ld,%ld)\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0), th.left, th.top, th.right, th.bottom);
    }
    printf("-- release\n");
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(c.x + 30, c.y));
    pump(100);
    printf("pos=%ld capture=%d\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0), GetCapture() == tb);

    printf("-- press on thumb off-centre, move 0\n");
    SendMessageA(tb, TBM_SETPOS, TRUE, 500);
    pump(50);
    RECT th; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
    // Presses one pixel inside the thumb's left edge and first moves to the same point. If the
    // control centred the thumb on the pointer it would jump here; the later move is exactly 10
    // pixels.
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(th.left + 1, c.y));
    pump(60);
    PostMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(th.left + 1, c.y));
    pump(60);
    PostMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(th.left + 11, c.y));
    pump(60);
    printf("pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(th.left + 11, c.y));
    pump(60);

    printf("-- page click right of thumb, held 1200ms\n");
    SendMessageA(tb, TBM_SETPOS, TRUE, 0);
    SendMessageA(tb, TBM_SETPAGESIZE, 0, 10);
    pump(50);
    DWORD t0 = GetTickCount();
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, c.y));
    g_log = false;
    // Log only scroll codes and timers with time stamps.
    for (int i = 0; i < 24; ++i) {
        pump(50);
        printf("t=%lu pos=%ld\n", GetTickCount() - t0, (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    }
    g_log = true;
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(200, c.y));
    pump(100);
    printf("-- page click left of thumb (pos now %ld)\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    RECT th2; SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th2);
    // Five pixels left of the thumb as it stands after the paging above, so this press should page
    // the other way. The rectangle is read afresh because the thumb has moved.
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(th2.left - 5, c.y));
    pump(20);
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(th2.left - 5, c.y));
    pump(100);
    printf("pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    printf("-- page click until it reaches the pointer (pos 0, click at x=30, hold)\n");
    SendMessageA(tb, TBM_SETPOS, TRUE, 0);
    pump(20);
    g_log = false;
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, c.y));
    for (int i = 0; i < 20; ++i) { pump(50); }
    g_log = true;
    printf("pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(30, c.y));
    pump(100);
    printf("-- press above the channel, outside the thumb (y=1)\n");
    SendMessageA(tb, TBM_SETPOS, TRUE, 0);
    PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 1));
    pump(20);
    PostMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(150, 1));
    pump(50);
    printf("pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    printf("-- hover (no button) over thumb\n");
    c = thumbCentre(tb);
    PostMessageA(tb, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
    pump(60);
    PostMessageA(tb, WM_MOUSEMOVE, 0, MAKELPARAM(c.x + 100, c.y));
    pump(60);
    printf("-- vertical drag on 1003\n");
    HWND vt = GetDlgItem(g_dlg, 1003);
    c = thumbCentre(vt);
    PostMessageA(vt, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    pump(60);
    // Moves along y, the axis that counts on a vertical trackbar, with x unchanged.
    PostMessageA(vt, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, c.y + 100));
    pump(60);
    PostMessageA(vt, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y + 100));
    pump(60);
    printf("pos=%ld\n", (long)SendMessageA(vt, TBM_GETPOS, 0, 0));
}

static void experimentKeys() {
    printf("== keys\n");
    HWND tb = GetDlgItem(g_dlg, 1000);
    SendMessageA(tb, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
    SendMessageA(tb, TBM_SETPAGESIZE, 0, 10);
    SendMessageA(tb, TBM_SETPOS, TRUE, 500);
    SetFocus(tb);
    pump(50);
    g_log = false;
    // The last three keys begin with HOME, so LEFT and PRIOR are pressed with the thumb already at
    // the minimum and show what happens at the limit.
    struct { int vk; const char* n; } keys[] = {{VK_RIGHT, "RIGHT"}, {VK_LEFT, "LEFT"}, {VK_UP, "UP"}, {VK_DOWN, "DOWN"},
        {VK_PRIOR, "PRIOR"}, {VK_NEXT, "NEXT"}, {VK_HOME, "HOME"}, {VK_END, "END"}, {VK_HOME, "HOME"}, {VK_LEFT, "LEFT"}, {VK_PRIOR, "PRIOR"}};
    for (auto& k : keys) {
        g_log = true;
        printf("-- key %s\n", k.n);
        PostMessageA(tb, WM_KEYDOWN, k.vk, 1);
        pump(30);
        // The low bits are a repeat count of 1; the two top bits mark the key as previously down
        // and now released, as in a real WM_KEYUP.
        PostMessageA(tb, WM_KEYUP, k.vk, 0xC0000001);
        pump(30);
        printf("pos=%ld\n", (long)SendMessageA(tb, TBM_GETPOS, 0, 0));
    }
    HWND vt = GetDlgItem(g_dlg, 1003);
    SendMessageA(vt, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
    SendMessageA(vt, TBM_SETPOS, TRUE, 500);
    SetFocus(vt);
    // The same keys in the same order on the vertical trackbar, for comparing which way each one
    // moves it. Its page size is not set here, so PRIOR and NEXT use the one it already has.
    for (auto& k : keys) {
        printf("-- vert key %s\n", k.n);
        PostMessageA(vt, WM_KEYDOWN, k.vk, 1);
        pump(30);
        PostMessageA(vt, WM_KEYUP, k.vk, 0xC0000001);
        pump(30);
        printf("pos=%ld\n", (long)SendMessageA(vt, TBM_GETPOS, 0, 0));
    }
}

static void experimentProgress() {
    printf("== progress\n");
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | PBS_SMOOTH, 0, 0, 100, 20, g_dlg, (HMENU)3000, nullptr, nullptr);
    printf("defaults: range=%ld..%ld pos=%ld\n", (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0), (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0),
           (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // Setting a range returns the previous one with the minimum in the low word and the maximum in
    // the high word, hence the hexadecimal output. When 5..50 replaces 0..1000 below, that is
    // 3e80000.
    printf("setrange 0..1000 returns %lx\n", (long)SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)));
    printf("setrange 5..50 returns %lx\n", (long)SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(5, 50)));
    printf("pos after range 5..50: %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    printf("setpos 990 returns %ld\n", (long)SendMessageA(pb, PBM_SETPOS, 990, 0));
    // With the default step of 10, the first step from 990 lands exactly on the maximum of 1000
    // and the next two show what follows from there.
    for (int i = 0; i < 3; ++i) {
        LRESULT r = SendMessageA(pb, PBM_STEPIT, 0, 0);
        printf("stepit returns %ld pos=%ld\n", (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    }
    // 995 + 10 overshoots the maximum by 5, while the next case starts on 1000 itself, so landing
    // on the limit and passing it can be told apart.
    SendMessageA(pb, PBM_SETPOS, 995, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("995 + step -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    SendMessageA(pb, PBM_SETPOS, 1000, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("1000 + step -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("setpos 5000 returns %ld pos=%ld\n", (long)SendMessageA(pb, PBM_SETPOS, 5000, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("setpos -5 returns %ld pos=%ld\n", (long)SendMessageA(pb, PBM_SETPOS, (WPARAM)-5, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("deltapos 30 returns %ld pos=%ld\n", (long)SendMessageA(pb, PBM_DELTAPOS, 30, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("deltapos 5000 returns %ld pos=%ld\n", (long)SendMessageA(pb, PBM_DELTAPOS, 5000, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("setstep 300 returns %ld\n", (long)SendMessageA(pb, PBM_SETSTEP, 300, 0));
    SendMessageA(pb, PBM_SETPOS, 800, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("800 + 300 -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // A negative step goes through the unsigned WPARAM by a cast. 100 - 300 is -200, below the
    // minimum of 0, the mirror image of 800 + 300 above.
    SendMessageA(pb, PBM_SETSTEP, (WPARAM)-300, 0);
    SendMessageA(pb, PBM_SETPOS, 100, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    printf("100 - 300 -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("setrange32 -10..10 returns %lx\n", (long)SendMessageA(pb, PBM_SETRANGE32, (WPARAM)-10, 10));
    // With a structure given, PBM_GETRANGE fills in both limits as full integers. The same message
    // is then used with TRUE for the low limit and FALSE for the high one, so the two forms can be
    // compared.
    PBRANGE r{}; SendMessageA(pb, PBM_GETRANGE, 0, (LPARAM)&r);
    printf("getrange: %d..%d low=%ld high=%ld pos=%ld\n", r.iLow, r.iHigh, (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0),
           (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // 100000 is 0x186A0 and does not fit in 16 bits. The value returned by the next call, which
    // packs the old range into two words, shows how such a limit is reported.
    printf("setrange32 100..100000 returns %lx\n", (long)SendMessageA(pb, PBM_SETRANGE32, 100, 100000));
    printf("setrange 0..1000 (16-bit) returns %lx\n", (long)SendMessageA(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)));
    // Low limit above the high one; the range is read back afterwards to see whether it was stored
    // as given.
    printf("setrange32 20..10 returns %lx; ", (long)SendMessageA(pb, PBM_SETRANGE32, 20, 10));
    SendMessageA(pb, PBM_GETRANGE, 0, (LPARAM)&r);
    printf("now %d..%d pos=%ld\n", r.iLow, r.iHigh, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    printf("getdlgcode=%lx\n", (long)SendMessageA(pb, WM_GETDLGCODE, 0, 0));
    DestroyWindow(pb);
}

int main(int argc, char** argv) {
    // The directory has to exist already: dump opens files in it but does not create it.
    if (argc > 1) g_out = argv[1];
    // Without buffering, each line is out before the next message is handled, so the log is
    // complete up to the last step even if the program stops halfway.
    setvbuf(stdout, nullptr, _IONBF, 0);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    // Registers the trackbar and progress bar classes. It has to come before the dialog is
    // created, because a dialog with a control of an unknown class is not created.
    InitCommonControlsEx(&icc);
    g_dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), nullptr, dlgProc, 0);
    if (!g_dlg) { printf("no dialog %lu\n", GetLastError()); return 1; }
    // Installed after creation but before the first show, so the log leaves out the controls'
    // setup and holds their first paint. The index i is the same one slot returns for the ID.
    for (int i = 0; i < 5; ++i)
        g_oldProc[i] = (WNDPROC)SetWindowLongPtrA(GetDlgItem(g_dlg, kIds[i]), GWLP_WNDPROC, (LONG_PTR)spyProc);
    printf("== first show\n");
    ShowWindow(g_dlg, SW_SHOW);
    // Lets the first paint and focus messages run to their end, so they are not logged under the
    // first experiment.
    pump(200);
    // A second argument runs one experiment by name. A word that matches none runs nothing beyond
    // the first show.
    const char* what = argc > 2 ? argv[2] : "all";
    if (!strcmp(what, "all") || !strcmp(what, "geom")) experimentGeometry();
    if (!strcmp(what, "all") || !strcmp(what, "paint")) experimentPaint();
    if (!strcmp(what, "all") || !strcmp(what, "matrix")) experimentMatrix();
    if (!strcmp(what, "more")) experimentMore();
    if (!strcmp(what, "all") || !strcmp(what, "mouse")) experimentMouse();
    if (!strcmp(what, "all") || !strcmp(what, "keys")) experimentKeys();
    if (!strcmp(what, "all") || !strcmp(what, "progress")) experimentProgress();
    DestroyWindow(g_dlg);
    return 0;
}
