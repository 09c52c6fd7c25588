// Wine probe: the desktop window, system modules, WinEvents, MsgWaitForMultipleObjects and the
// stock progress bar's messages, repaints and pixels. It does not import comctl32, so what
// LoadLibrary does to the classes shows.
// Built by the windows preset. Run: bash cmake/wine-run.sh build/windows/tools/probes/window_probe.exe [section]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

// EventProc prints only while this is set. Hooks stay installed either way, so it silences the
// output without changing what the system delivers.
static bool g_logEvents = true;
// Switches SpyProc's printing on. Callers raise it only around the call under study, so the helper
// messages they send themselves, such as PBM_GETPOS, stay out of the transcript.
static bool g_spy = false;
// The progress class's own window procedure, saved by Progress() when it subclasses a bar, and the
// target SpyProc forwards to. A single variable is enough because the bars share one class.
// Subclassing the same window twice would store SpyProc here and make it call itself without end.
static WNDPROC g_progressProc;

// Declared apart from the definition because GCC does not accept the attribute in this position on
// a function body. The format is argument 1 and the values start at argument 2, so the compiler
// checks each call's specifiers.
static void P(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
static void P(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
    // Flushing on each call keeps everything printed so far if a later probe crashes or hangs the
    // process.
    fflush(stdout);
}

// Gives the window's class name, cut to 63 characters. A null handle or a failed lookup gives an
// empty string, because the buffer starts out zeroed; event lines for a null window therefore show
// nothing after "hwnd=".
static std::string Cls(HWND h) {
    char b[64] = "";
    if (h) GetClassNameA(h, b, sizeof b);
    return b;
}

// For an in-context hook this runs inside the call that raised the event, so its line lands in the
// middle of that step. For an out-of-context hook it runs when the thread pumps messages. Only the
// event, the window's class and the two ids are printed, which keeps handles and times out of the
// output.
static void CALLBACK EventProc(HWINEVENTHOOK, DWORD ev, HWND h, LONG obj, LONG child, DWORD, DWORD) {
    if (g_logEvents) P("    event %04lx hwnd=%s obj=%ld child=%ld\n", ev, Cls(h).c_str(), obj, child);
}

// Subclass procedure for the bars made by Progress(). It prints before forwarding, so messages the
// control sends itself while handling one appear below it. Everything is passed on unchanged,
// which keeps the control's behaviour as it would be without the spy.
static LRESULT CALLBACK SpyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (g_spy) {
        const char* n = nullptr;
        switch (m) {
        case WM_PAINT: n = "WM_PAINT"; break;
        case WM_ERASEBKGND: n = "WM_ERASEBKGND"; break;
        case WM_NCPAINT: n = "WM_NCPAINT"; break;
        case WM_TIMER: n = "WM_TIMER"; break;
        case WM_PRINTCLIENT: n = "WM_PRINTCLIENT"; break;
        }
        // Control messages are printed as a hex offset from WM_USER, so PBM_SETPOS, which is
        // WM_USER+2, shows as "PBM 2". PBM_SETBKCOLOR lies in the common-control range at 0x2001,
        // outside this window, and is not printed. The casts to long turn a WPARAM such as
        // (WPARAM)-5 back into -5.
        if (n) P("    > %s w=%lx\n", n, (unsigned long)w);
        else if (m >= WM_USER && m < WM_USER + 0x40) P("    > PBM %x w=%ld l=%ld\n", m - WM_USER, (long)w, (long)l);
    }
    return CallWindowProcA(g_progressProc, h, m, w, l);
}

// Switches ParentProc's printing on. Order() sets it so that window messages and WinEvents
// interleave in one transcript.
static bool g_order = false;

// Window procedure of the "ProbeParent" class. The name is printed before DefWindowProcA runs, so
// WM_MOVE and WM_SIZE, which the default handling of WM_WINDOWPOSCHANGED sends, appear after it.
// Handing WM_PAINT to DefWindowProcA also validates the window, without which Flush() would keep
// receiving WM_PAINT.
static LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (g_order) {
        const char* n = nullptr;
        switch (m) {
        case WM_NCCREATE: n = "WM_NCCREATE"; break;
        case WM_CREATE: n = "WM_CREATE"; break;
        case WM_SIZE: n = "WM_SIZE"; break;
        case WM_MOVE: n = "WM_MOVE"; break;
        case WM_SHOWWINDOW: n = "WM_SHOWWINDOW"; break;
        case WM_SETFOCUS: n = "WM_SETFOCUS"; break;
        case WM_KILLFOCUS: n = "WM_KILLFOCUS"; break;
        case WM_DESTROY: n = "WM_DESTROY"; break;
        case WM_WINDOWPOSCHANGED: n = "WM_WINDOWPOSCHANGED"; break;
        case WM_ACTIVATE: n = "WM_ACTIVATE"; break;
        }
        if (n) P("    [%s] %s\n", Cls(h).c_str(), n);
    }
    return DefWindowProcA(h, m, w, l);
}

// Tries SetWinEventHook with foreign and own ids, then unhooks a live, a stale and a null handle,
// and ends with range and step edge cases on a bar. The "ProbeParent" class must be registered and
// comctl32 loaded before it runs. The last error is cleared before each hook call because a
// successful call need not reset it.
static void HookArgs() {
    P("== SetWinEventHook arguments\n");
    SetLastError(0);
    // Adding 4 gives an id other than this process's own; whether such a process exists is left to
    // chance. The same trick serves for the thread id below.
    HWINEVENTHOOK h = SetWinEventHook(1, 2, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId() + 4, 0, WINEVENT_INCONTEXT);
    P("  other process %d err %lu\n", h != nullptr, GetLastError());
    SetLastError(0);
    h = SetWinEventHook(1, 2, GetModuleHandleA(nullptr), EventProc, 0, GetCurrentThreadId() + 4, WINEVENT_INCONTEXT);
    P("  other thread %d err %lu\n", h != nullptr, GetLastError());
    SetLastError(0);
    h = SetWinEventHook(1, 2, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
    P("  own thread %d err %lu\n", h != nullptr, GetLastError());
    SetLastError(0);
    BOOL ok = UnhookWinEvent(h);
    P("  unhook %d err %lu\n", ok, GetLastError());
    SetLastError(0);
    // The handle was released just above, so this shows what a stale handle returns, as opposed to
    // the null one that follows.
    ok = UnhookWinEvent(h);
    P("  unhook again %d err %lu\n", ok, GetLastError());
    SetLastError(0);
    ok = UnhookWinEvent(nullptr);
    P("  unhook NULL %d err %lu\n", ok, GetLastError());
    HWND w = CreateWindowExA(0, "ProbeParent", "w", WS_POPUP | WS_BORDER, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_BORDER, 0, 0, 40, 20, w, nullptr, nullptr, nullptr);
    RECT rc;
    GetClientRect(pb, &rc);
    // The styles are read back from the window instead of assumed, so a border style that the
    // control swaps for another during creation shows up here, along with the client size that
    // results.
    P("  progress with WS_BORDER: style %lx ex %lx client %ldx%ld\n", GetWindowLongA(pb, GWL_STYLE), GetWindowLongA(pb, GWL_EXSTYLE), rc.right, rc.bottom);
    SendMessageA(pb, PBM_SETRANGE32, 0, 100);
    SendMessageA(pb, PBM_SETPOS, 0, 0);
    // A negative step travels as an unsigned WPARAM and is read back as a signed int. From
    // position 0 it aims at -100, a full range width below the minimum.
    SendMessageA(pb, PBM_SETSTEP, (WPARAM)-100, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    P("  0 - 100 on (0,100) -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    SendMessageA(pb, PBM_SETSTEP, 100, 0);
    SendMessageA(pb, PBM_SETPOS, 100, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    P("  100 + 100 on (0,100) -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // 50 + 0x7fffffff does not fit in a signed 32-bit int, so the printed position shows how the
    // control copes with a sum past INT_MAX.
    SendMessageA(pb, PBM_SETSTEP, 0x7fffffff, 0);
    SendMessageA(pb, PBM_SETPOS, 50, 0);
    SendMessageA(pb, PBM_STEPIT, 0, 0);
    P("  50 + INT_MAX on (0,100) -> %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    // Both fields start at -1, so a field that the control leaves unwritten can be told from a
    // real limit of 0 or 100.
    PBRANGE r{-1, -1};
    LRESULT res = SendMessageA(pb, PBM_GETRANGE, TRUE, (LPARAM)&r);
    P("  GETRANGE struct -> %ld (%d,%d)\n", (long)res, r.iLow, r.iHigh);
    // Destroying the popup destroys the bar too, since it is a child window.
    DestroyWindow(w);
}

// Records the relative order of window messages and WinEvents for creating, focusing and
// destroying a popup and its child. ParentProc and the in-context EventProc both print
// synchronously, so the output order is the order in which things happened. The "--" lines are
// printed before each step and mark where it begins.
static void Order() {
    P("== order of events and messages\n");
    // Limited to this process but to no particular thread. It is installed before the first window
    // is created so that the creation events are caught.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    g_order = true;
    P("  -- create popup visible\n");
    HWND a = CreateWindowExA(0, "ProbeParent", "a", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    P("  -- create child visible\n");
    HWND c = CreateWindowExA(0, "ProbeParent", "c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, (HMENU)3, nullptr, nullptr);
    P("  -- SetFocus child\n");
    SetFocus(c);
    P("  -- SetFocus parent\n");
    SetFocus(a);
    P("  -- SetFocus same\n");
    // The window already has the focus, so this shows whether a redundant SetFocus produces any
    // message or event.
    SetFocus(a);
    P("  -- SetFocus NULL\n");
    SetFocus(nullptr);
    P("  -- destroy\n");
    DestroyWindow(a);
    // The queue is drained while g_order and the hook are still active, so anything the
    // destruction left behind is logged as well.
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    g_order = false;
    UnhookWinEvent(hook);
}

// Dispatches queued messages until none is left, including paints and timers that are due. Each
// window has to validate itself on WM_PAINT, or this loop would not end. There is no
// TranslateMessage, so key messages do not produce WM_CHAR.
static void Flush() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

static void Rect(const char* what, const RECT& r) { P("  %s (%ld,%ld,%ld,%ld)\n", what, r.left, r.top, r.right, r.bottom); }

// Queries the desktop window, then uses it as parent, owner and SetParent target for ordinary
// windows. It also registers the "ProbeParent" class, which later sections depend on; main()
// registers it itself only when this section is skipped.
static void Desktop() {
    P("== desktop\n");
    HWND d = GetDesktopWindow();
    P("  IsWindow %d visible %d enabled %d class '%s'\n", IsWindow(d), IsWindowVisible(d), IsWindowEnabled(d), Cls(d).c_str());
    RECT r;
    GetWindowRect(d, &r);
    Rect("window", r);
    GetClientRect(d, &r);
    Rect("client", r);
    P("  style %lx ex %lx parent %p owner %p GA_PARENT %p GA_ROOT==d %d\n", GetWindowLongA(d, GWL_STYLE),
      GetWindowLongA(d, GWL_EXSTYLE), (void*)GetParent(d), (void*)GetWindow(d, GW_OWNER), (void*)GetAncestor(d, GA_PARENT),
      GetAncestor(d, GA_ROOT) == d);
    P("  GW_CHILD nonnull %d id %d\n", GetWindow(d, GW_CHILD) != nullptr, GetDlgCtrlID(d));
    POINT pt{5, 7};
    ClientToScreen(d, &pt);
    P("  ClientToScreen (%ld,%ld)\n", pt.x, pt.y);
    SetLastError(0);
    BOOL ok = DestroyWindow(d);
    P("  DestroyWindow %d err %lu still %d\n", ok, GetLastError(), IsWindow(d));

    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ProbeParent";
    // A class brush may be a system colour index plus one; the offset keeps index 0 distinct from
    // a null brush.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    // The window is not WS_CHILD, so the desktop passed here is in the owner position. The next
    // line prints owner, parent and ancestor separately, because GetParent answers with the owner
    // for popups and with the parent for children.
    HWND pop = CreateWindowExA(0, "ProbeParent", "p", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10, 10, 100, 100, d, nullptr, nullptr, nullptr);
    P("  popup-on-desktop %d parent==d %d owner %p GA_PARENT==d %d HWNDPARENT %p style %lx\n", pop != nullptr,
      GetParent(pop) == d, (void*)GetWindow(pop, GW_OWNER), GetAncestor(pop, GA_PARENT) == d,
      (void*)GetWindowLongPtrA(pop, GWLP_HWNDPARENT), GetWindowLongA(pop, GWL_STYLE));
    SetLastError(0);
    // For a WS_CHILD window the menu argument is the control id, so GetDlgCtrlID should read 5
    // back.
    HWND child = CreateWindowExA(0, "ProbeParent", "c", WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, d, (HMENU)5, nullptr, nullptr);
    P("  child-of-desktop %d err %lu\n", child != nullptr, GetLastError());
    if (child) {
        GetWindowRect(child, &r);
        Rect("child window", r);
        P("  GetParent==d %d GA_PARENT==d %d GA_ROOT==self %d IsChild(d,c) %d id %d HWNDPARENT==d %d style %lx\n", GetParent(child) == d,
          GetAncestor(child, GA_PARENT) == d, GetAncestor(child, GA_ROOT) == child, IsChild(d, child), GetDlgCtrlID(child),
          (HWND)GetWindowLongPtrA(child, GWLP_HWNDPARENT) == d, GetWindowLongA(child, GWL_STYLE));
        // The child has no border or caption, so its client origin coincides with its window
        // corner. With the desktop's origin at (0,0), that is the (20,30) it was created at.
        POINT q{0, 0};
        ClientToScreen(child, &q);
        P("  child origin (%ld,%ld) IsChild(pop,child) %d\n", q.x, q.y, IsChild(pop, child));
        // Its parent is the desktop, so destroying the popup later would not take it along.
        DestroyWindow(child);
    }
    HWND owned = CreateWindowExA(0, "ProbeParent", "o", WS_POPUP, 0, 0, 10, 10, pop, nullptr, nullptr, nullptr);
    P("  owned: owner==pop %d GA_PARENT==d %d GetParent==pop %d\n", GetWindow(owned, GW_OWNER) == pop, GetAncestor(owned, GA_PARENT) == d,
      GetParent(owned) == pop);
    // Both comparisons are printed because the previous parent may be neither the popup nor null:
    // for an owned window, owner and parent are different things.
    HWND old = SetParent(owned, d);
    P("  SetParent(owned, desktop) returned pop %d null %d\n", old == pop, old == nullptr);
    HWND c2 = CreateWindowExA(0, "ProbeParent", "c2", WS_CHILD, 0, 0, 10, 10, pop, nullptr, nullptr, nullptr);
    // SetParent does not touch WS_CHILD or WS_POPUP, so the style printed afterwards should still
    // be that of a child.
    old = SetParent(c2, d);
    P("  SetParent(child, desktop) returned pop %d; GetParent==d %d GA_PARENT==d %d style %lx\n", old == pop, GetParent(c2) == d,
      GetAncestor(c2, GA_PARENT) == d, GetWindowLongA(c2, GWL_STYLE));
    // A null new parent means the desktop, which already is the parent here, so the return value
    // should match the desktop handle.
    old = SetParent(c2, nullptr);
    P("  SetParent(child, NULL) returned d %d\n", old == d);
    // It was moved away from the popup above and has to be destroyed on its own.
    DestroyWindow(c2);
    DestroyWindow(owned);
    HDC dc = GetDC(d);
    P("  GetDC(desktop) %d caps %d x %d\n", dc != nullptr, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    ReleaseDC(d, dc);
    P("  SendMessage(desktop, WM_GETTEXTLENGTH) %ld\n", (long)SendMessageA(d, WM_GETTEXTLENGTH, 0, 0));
    DestroyWindow(pop);
}

// Looks at module handles, exports and window classes before, during and after comctl32 is loaded.
// The order of the steps is the experiment: the class queries above the LoadLibraryA call are
// meaningful only if comctl32 was not loaded earlier, which is why main() does not load it when
// this section runs.
static void Modules() {
    P("== modules\n");
    // The spellings vary case, extension and path. A trailing dot tells the loader that the name
    // has no extension, so "user32." is not completed to "user32.dll". The last name is one that
    // should not exist.
    const char* names[] = {"user32.dll", "USER32", "user32", "user32.", "gdi32.dll", "kernel32.dll", "comctl32.dll",
                           "comctl32", "C:\\windows\\system32\\user32.dll", "ntdll.dll", "nosuch.dll"};
    for (const char* n : names) {
        SetLastError(0);
        HMODULE h = GetModuleHandleA(n);
        P("  GetModuleHandle(%s) %d err %lu\n", n, h != nullptr, GetLastError());
    }
    WNDCLASSA wc{};
    // Only the return values matter here; the structure is just a place for the call to write to.
    P("  trackbar class before: %d progress %d tooltips %d\n", GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc),
      GetClassInfoA(nullptr, PROGRESS_CLASSA, &wc), GetClassInfoA(nullptr, TOOLTIPS_CLASSA, &wc));
    HMODULE cc = LoadLibraryA("comctl32.dll");
    P("  LoadLibrary(comctl32) %d == GetModuleHandle %d\n", cc != nullptr, cc == GetModuleHandleA("comctl32.dll"));
    P("  trackbar class after: %d progress %d tooltips %d static %d\n", GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc),
      GetClassInfoA(nullptr, PROGRESS_CLASSA, &wc), GetClassInfoA(nullptr, TOOLTIPS_CLASSA, &wc), GetClassInfoA(nullptr, "Static", &wc));
    P("  trackbar hInstance==cc %d style %x\n", GetClassInfoA(cc, TRACKBAR_CLASSA, &wc) && wc.hInstance == cc, wc.style);
    P("  GetClassInfo(cc, trackbar) %d GetClassInfo(exe, trackbar) %d\n", GetClassInfoA(cc, TRACKBAR_CLASSA, &wc),
      GetClassInfoA(GetModuleHandleA(nullptr), TRACKBAR_CLASSA, &wc));
    SetLastError(0);
    FARPROC p = GetProcAddress(cc, "InitCommonControlsEx");
    P("  GetProcAddress(InitCommonControlsEx) %d err %lu\n", p != nullptr, GetLastError());
    SetLastError(0);
    // Export lookup is case-sensitive, unlike module lookup, so this name differs from the one
    // just found.
    p = GetProcAddress(cc, "initcommoncontrolsex");
    P("  lower-case name %d err %lu\n", p != nullptr, GetLastError());
    SetLastError(0);
    p = GetProcAddress(cc, "NoSuchFunction");
    P("  unknown name %d err %lu\n", p != nullptr, GetLastError());
    SetLastError(0);
    // A pointer value whose high bits are all zero is taken as an ordinal and not as a string
    // address.
    p = GetProcAddress(cc, (LPCSTR)17);
    P("  ordinal 17 %d err %lu\n", p != nullptr, GetLastError());
    SetLastError(0);
    p = GetProcAddress(nullptr, "GetProcAddress");
    P("  GetProcAddress(NULL, GetProcAddress) %d err %lu\n", p != nullptr, GetLastError());
    SetLastError(0);
    // An invented handle that matches no module. The same value is given to FreeLibrary further
    // down.
    p = GetProcAddress((HMODULE)0x12345, "CreateWindowExA");
    P("  bad module %d err %lu\n", p != nullptr, GetLastError());
    HMODULE u = GetModuleHandleA("user32.dll");
    // Compares the address the program was linked to with the one found by name. The cast goes
    // through void (*)(void) because GCC accepts that type as a neutral step and does not warn
    // about mismatched function types.
    P("  user32 CreateWindowExA == &CreateWindowExA %d\n", GetProcAddress(u, "CreateWindowExA") == reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(&CreateWindowExA)));
    P("  user32 GetProcAddress(CreateSolidBrush) %d (a gdi32 function)\n", GetProcAddress(u, "CreateSolidBrush") != nullptr);
    P("  kernel32 GetLastError %d\n", GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetLastError") != nullptr);
    P("  gdi32 CreateSolidBrush %d\n", GetProcAddress(GetModuleHandleA("gdi32.dll"), "CreateSolidBrush") != nullptr);
    SetLastError(0);
    HMODULE none = LoadLibraryA("nosuch.dll");
    P("  LoadLibrary(nosuch) %d err %lu\n", none != nullptr, GetLastError());
    SetLastError(0);
    none = LoadLibraryA(nullptr);
    P("  LoadLibrary(NULL) %d err %lu\n", none != nullptr, GetLastError());
    SetLastError(0);
    none = LoadLibraryA("");
    P("  LoadLibrary('') %d err %lu\n", none != nullptr, GetLastError());
    // The name differs in case and lacks the extension, which the loader supplies. Even when it
    // returns the same handle, this call takes a second reference.
    HMODULE cc2 = LoadLibraryA("COMCTL32");
    P("  LoadLibrary(COMCTL32) same %d\n", cc2 == cc);
    // Two successful loads need two frees. Only after both does the next line show whether the
    // module and its classes are still present.
    P("  FreeLibrary x2 %d %d\n", FreeLibrary(cc2), FreeLibrary(cc));
    P("  after free: GetModuleHandle(comctl32) %d class %d\n", GetModuleHandleA("comctl32.dll") != nullptr,
      GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc));
    SetLastError(0);
    BOOL f = FreeLibrary(nullptr);
    P("  FreeLibrary(NULL) %d err %lu\n", f, GetLastError());
    SetLastError(0);
    f = FreeLibrary((HMODULE)0x12345);
    P("  FreeLibrary(bad) %d err %lu\n", f, GetLastError());
    // The program is linked against user32, so this load and free only raise and lower its count,
    // and the handle must remain valid afterwards.
    HMODULE u2 = LoadLibraryA("user32.dll");
    P("  LoadLibrary(user32)==GetModuleHandle %d free %d still %d\n", u2 == u, FreeLibrary(u2), GetModuleHandleA("user32.dll") == u);
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(u, path, sizeof path);
    P("  GetModuleFileName(user32) %lu '%s'\n", n, path);
    P("  hinstance exe==GetModuleHandle(NULL) %d\n", GetModuleHandleA(nullptr) == (HMODULE)GetWindowLongPtrA(GetDesktopWindow(), GWLP_HINSTANCE));
}

// Checks which queue states end a wait. With no handles, a result of 0 means input arrived, 258 is
// WAIT_TIMEOUT and 4294967295 is WAIT_FAILED.
static void Wait() {
    P("== MsgWaitForMultipleObjects\n");
    // Messages left by earlier sections would end the first wait at once and spoil the timing.
    Flush();
    DWORD t0 = GetTickCount();
    DWORD r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    // Rounds down to a multiple of 50 to hide scheduling noise: 109 ms prints as 100, while 99
    // prints as 50. The unsigned subtraction stays correct when the tick counter wraps.
    P("  empty queue, 100 ms: %lu after ~%lu ms\n", r, (GetTickCount() - t0) / 50 * 50);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    P("  posted: %lu\n", r);
    // The message is still in the queue but the previous wait has already reported it. This
    // separates waking for new input from waking for input that is merely present.
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    P("  posted, not read, again: %lu\n", r);
    // A posted message does not belong to the key category, so this shows whether the mask filters
    // it out. The zero timeout turns the wait into a poll.
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_KEY);
    P("  posted, mask QS_KEY, 0 ms: %lu\n", r);
    Flush();
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    P("  flushed, 0 ms: %lu\n", r);
    HWND w = CreateWindowExA(0, "ProbeParent", "w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    Flush();
    // A pending paint is a state of the window and not a stored message, so it is tested on its
    // own, once with the full mask and once with QS_PAINT alone.
    InvalidateRect(w, nullptr, TRUE);
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    P("  pending paint: %lu; QS_PAINT only %lu\n", r, MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_PAINT));
    // Clears the pending paint, which could otherwise end the timer wait below before the timer
    // fires.
    Flush();
    SetTimer(w, 1, 30, nullptr);
    t0 = GetTickCount();
    r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT);
    // The 200 ms limit lies between the two outcomes: about 30 ms if the timer ends the wait,
    // about 500 if it times out.
    P("  timer 30 ms, wait 500: %lu after <200 ms %d\n", r, GetTickCount() - t0 < 200);
    // KillTimer does not remove a WM_TIMER that is already queued, so the flush follows it.
    KillTimer(w, 1);
    Flush();
    SetLastError(0);
    r = MsgWaitForMultipleObjects(1, nullptr, FALSE, 0, QS_ALLINPUT);
    P("  1 handle NULL array: %lu err %lu\n", r, GetLastError());
    DestroyWindow(w);
}

static HWINEVENTHOOK g_hook;

// First tests hook arguments and delivery modes with a custom event id, then logs every event
// raised while a progress bar and a trackbar are driven through their messages, keys and mouse
// input. Flush() after each step keeps late events from being attributed to the next one.
static void Events() {
    P("== WinEvents\n");
    SetLastError(0);
    HWINEVENTHOOK bad = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, EventProc, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    P("  in-context without module: %d err %lu\n", bad != nullptr, GetLastError());
    // If the hook was accepted after all it has to go, or it would print a second copy of the
    // events logged later.
    if (bad) UnhookWinEvent(bad);
    SetLastError(0);
    bad = SetWinEventHook(EVENT_MIN, EVENT_MAX, GetModuleHandleA(nullptr), nullptr, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    P("  no proc: %d err %lu\n", bad != nullptr, GetLastError());
    SetLastError(0);
    bad = SetWinEventHook(EVENT_MAX, EVENT_MIN, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    P("  min > max: %d err %lu\n", bad != nullptr, GetLastError());
    if (bad) UnhookWinEvent(bad);
    // Out of context: delivered when?
    g_logEvents = true;
    // The lowest and highest event are the same, so only the NotifyWinEvent calls made here match.
    // An out-of-context hook needs no module, and the zero ids cover all processes and threads.
    HWINEVENTHOOK ooc = SetWinEventHook(0x7fff0001, 0x7fff0001, nullptr, EventProc, 0, 0, WINEVENT_OUTOFCONTEXT);
    P("  out-of-context hook %d\n", ooc != nullptr);
    // The numbers 1 and 2 come back as obj and child in the printed line. The calls below use 3, 4
    // and 5, 6, so any line that appears can be traced to the call that caused it.
    NotifyWinEvent(0x7fff0001, GetDesktopWindow(), 1, 2);
    P("  (after NotifyWinEvent, before pumping)\n");
    Flush();
    P("  (after pumping)\n");
    UnhookWinEvent(ooc);
    HWINEVENTHOOK skip = SetWinEventHook(0x7fff0001, 0x7fff0001, GetModuleHandleA(nullptr), EventProc, 0, 0,
                                         WINEVENT_INCONTEXT | WINEVENT_SKIPOWNPROCESS);
    NotifyWinEvent(0x7fff0001, GetDesktopWindow(), 3, 4);
    P("  (skip own process: nothing above?)\n");
    UnhookWinEvent(skip);
    HWINEVENTHOOK other = SetWinEventHook(0x7fff0001, 0x7fff0001, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId() + 4, 0,
                                          WINEVENT_INCONTEXT);
    NotifyWinEvent(0x7fff0001, GetDesktopWindow(), 5, 6);
    P("  (other process: nothing above?)\n");
    UnhookWinEvent(other);

    // The logging hook for the rest of the section. It is installed only after the narrower hooks
    // are gone, so an event prints once.
    g_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, GetModuleHandleA(nullptr), EventProc, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    P("  hook %d\n", g_hook != nullptr);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, nullptr, OBJID_CLIENT, 0);
    P("  (NotifyWinEvent with NULL hwnd above?)\n");
    HWND parent = CreateWindowExA(0, "ProbeParent", "parent", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200, nullptr, nullptr, nullptr, nullptr);
    P("  -- parent created\n");
    Flush();
    P("  -- progress create\n");
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, parent, (HMENU)1, nullptr, nullptr);
    Flush();
    // The rows run in order on one bar and build on each other. From 30, the delta of 5 gives 35
    // and a step of the default 10 gives 45. The range 0..50 still holds 45, but 0..10 does not,
    // so that row has to move the position.
    struct { const char* name; UINT m; WPARAM w; LPARAM l; } pbm[] = {
        {"PBM_SETPOS 30", PBM_SETPOS, 30, 0},      {"PBM_SETPOS 30 again", PBM_SETPOS, 30, 0},
        {"PBM_DELTAPOS 5", PBM_DELTAPOS, 5, 0},     {"PBM_DELTAPOS 0", PBM_DELTAPOS, 0, 0},
        {"PBM_STEPIT", PBM_STEPIT, 0, 0},           {"PBM_SETRANGE32 0..50", PBM_SETRANGE32, 0, 50},
        {"PBM_SETRANGE32 0..10 (clamps)", PBM_SETRANGE32, 0, 10},
        {"PBM_SETSTEP 3", PBM_SETSTEP, 3, 0},       {"PBM_SETBARCOLOR", PBM_SETBARCOLOR, 0, RGB(255, 0, 0)},
        {"PBM_SETSTATE error", PBM_SETSTATE, PBST_ERROR, 0}, {"PBM_SETSTATE error again", PBM_SETSTATE, PBST_ERROR, 0},
        {"PBM_SETSTATE normal", PBM_SETSTATE, PBST_NORMAL, 0},
    };
    for (auto& c : pbm) {
        // The message is sent while P's arguments are being evaluated, so events raised inside it
        // print above this line. Only what Flush() brings out appears below it. The trackbar loop
        // behaves the same way.
        P("  -- %s -> %ld\n", c.name, (long)SendMessageA(pb, c.m, c.w, c.l));
        Flush();
    }
    P("  -- SetWindowText progress\n");
    SetWindowTextA(pb, "x");
    P("  -- progress destroy\n");
    DestroyWindow(pb);
    Flush();
    P("  -- trackbar create\n");
    // TBS_ENABLESELRANGE is needed for the TBM_SETSEL row below to have a selection range to work
    // on.
    HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_ENABLESELRANGE, 10, 50, 200, 30, parent,
                              (HMENU)2, nullptr, nullptr);
    Flush();
    // Run in order on one trackbar. For TBM_SETPOS the first parameter asks for a redraw and the
    // second is the position, so 40 is set first without and then with a redraw. MAKELONG packs
    // the minimum into the low word and the maximum into the high word.
    struct { const char* name; UINT m; WPARAM w; LPARAM l; } tbm[] = {
        {"TBM_SETPOS TRUE 30", TBM_SETPOS, TRUE, 30},     {"TBM_SETPOS FALSE 40", TBM_SETPOS, FALSE, 40},
        {"TBM_SETPOS TRUE 40 same", TBM_SETPOS, TRUE, 40}, {"TBM_SETPOSNOTIFY 50", WM_USER + 34, 0, 50},
        {"TBM_SETRANGE TRUE 0..20 (clamps)", TBM_SETRANGE, TRUE, MAKELONG(0, 20)},
        {"TBM_SETRANGEMAX TRUE 10", TBM_SETRANGEMAX, TRUE, 10}, {"TBM_SETSEL TRUE 2..5", TBM_SETSEL, TRUE, MAKELONG(2, 5)},
        {"TBM_SETTIC 3", TBM_SETTIC, 0, 3},                {"TBM_SETPAGESIZE 4", TBM_SETPAGESIZE, 0, 4},
        {"TBM_SETTHUMBLENGTH 10", TBM_SETTHUMBLENGTH, 10, 0},
    };
    for (auto& c : tbm) {
        P("  -- %s -> %ld\n", c.name, (long)SendMessageA(tb, c.m, c.w, c.l));
        Flush();
    }
    P("  -- SetFocus trackbar\n");
    SetFocus(tb);
    Flush();
    P("  -- WM_KEYDOWN VK_RIGHT\n");
    // Keys are sent straight to the control and bypass the input queue, so the result does not
    // depend on which window is in the foreground.
    SendMessageA(tb, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(tb, WM_KEYUP, VK_RIGHT, 0);
    Flush();
    P("  -- WM_KEYDOWN VK_HOME\n");
    SendMessageA(tb, WM_KEYDOWN, VK_HOME, 0);
    Flush();
    P("  -- WM_KEYDOWN VK_HOME (no change)\n");
    // The previous key already moved the thumb to the minimum, so this shows which events appear
    // when the position stays the same.
    SendMessageA(tb, WM_KEYDOWN, VK_HOME, 0);
    Flush();
    RECT th;
    SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
    P("  -- click in channel right of thumb\n");
    // The position was just set to the minimum, which puts the thumb at the left end; x = 180 in
    // the 200 pixel wide control is well to its right. The thumb's vertical middle is used so that
    // the click meets the channel.
    SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, (th.top + th.bottom) / 2));
    SendMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(180, (th.top + th.bottom) / 2));
    Flush();
    // The click may have moved the thumb, so its rectangle is read again before aiming the drag at
    // its centre.
    SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
    P("  -- drag thumb\n");
    SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((th.left + th.right) / 2, (th.top + th.bottom) / 2));
    // Moves 30 pixels to the right with the button held. The button-up below uses the same point,
    // so releasing adds no further movement.
    SendMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((th.left + th.right) / 2 + 30, (th.top + th.bottom) / 2));
    SendMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM((th.left + th.right) / 2 + 30, (th.top + th.bottom) / 2));
    Flush();
    P("  -- SetWindowLong style TBS_VERT\n");
    // Other style bits are kept by OR-ing the new one in. The control can notice the change only
    // through the style-change messages that SetWindowLong sends.
    SetWindowLongA(tb, GWL_STYLE, GetWindowLongA(tb, GWL_STYLE) | TBS_VERT);
    Flush();
    P("  -- EnableWindow FALSE\n");
    EnableWindow(tb, FALSE);
    Flush();
    P("  -- ShowWindow hide\n");
    ShowWindow(tb, SW_HIDE);
    Flush();
    P("  -- trackbar destroy\n");
    DestroyWindow(tb);
    Flush();
    P("  -- parent destroy\n");
    DestroyWindow(parent);
    Flush();
    P("  unhook %d again %d err %lu\n", UnhookWinEvent(g_hook), UnhookWinEvent(g_hook), GetLastError());
}

// ---- progress bar -----------------------------------------------------------------------------

static HWND g_parent;

// Creates a visible bar in g_parent and routes its messages through SpyProc. Subclassing happens
// after creation, so creation messages are not seen by the spy. The caller owns the window and
// destroys it.
static HWND Progress(DWORD style, int w = 200, int h = 20) {
    HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, g_parent, (HMENU)1, nullptr, nullptr);
    g_progressProc = (WNDPROC)SetWindowLongPtrA(pb, GWLP_WNDPROC, (LONG_PTR)SpyProc);
    // Paints everything now, so that an update region found later comes from the message being
    // probed and not from creation.
    UpdateWindow(g_parent);
    Flush();
    return pb;
}

// Prints one line of pixels as runs of equal colour, "first-last:colour". With 100 red pixels at
// the left it starts "0-99:0000ff", because a COLORREF holds red in its low byte. When vertical is
// set the column x is read and y is ignored; otherwise x is ignored. It reads the window as it
// stands, so pending paints must be flushed first.
static void Row(HWND h, int y, bool vertical = false, int x = 0) {
    HDC dc = GetDC(h);
    RECT rc;
    GetClientRect(h, &rc);
    std::string out;
    const int n = vertical ? rc.bottom : rc.right;
    COLORREF prev = CLR_INVALID;
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        // One extra pass past the end closes the last run. Its value, CLR_INVALID - 1, equals
        // neither a 24-bit colour nor CLR_INVALID, which GetPixel returns for clipped pixels, so
        // it always counts as a change. A window of zero size yields an empty list.
        COLORREF c = i < n ? (vertical ? GetPixel(dc, x, i) : GetPixel(dc, i, y)) : CLR_INVALID - 1;
        if (c != prev) {
            if (i > 0) {
                char b[48];
                snprintf(b, sizeof b, "%d-%d:%06lx ", start, i - 1, (unsigned long)prev);
                out += b;
            }
            prev = c;
            start = i;
        }
    }
    ReleaseDC(h, dc);
    P("    %s %d: %s\n", vertical ? "col" : "row", vertical ? x : y, out.c_str());
}

// Reports the area still waiting to be painted. GetUpdateRect with FALSE neither erases nor
// validates, so looking does not alter what is observed.
static void Upd(HWND h) {
    RECT r;
    BOOL any = GetUpdateRect(h, &r, FALSE);
    P("    update %d", any);
    if (any) P(" (%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    P("\n");
}

// Sends one message with the spy on, then prints the result, the new position and the pending
// update area. A control that repaints at once shows WM_PAINT in the spy lines, while one that
// only invalidates shows an update rectangle. Nothing is flushed here, so invalid areas add up
// over successive calls until the caller flushes.
static void Send(HWND pb, const char* name, UINT m, WPARAM w, LPARAM l) {
    g_spy = true;
    LRESULT r = SendMessageA(pb, m, w, l);
    g_spy = false;
    P("  %s -> %ld pos %ld\n", name, (long)r, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    Upd(pb);
}

// Drives a single bar through the message set. State carries over from line to line, so inserting,
// removing or moving a call changes the positions printed after it.
static void ProgressMessages() {
    P("== progress messages\n");
    HWND pb = Progress(0);
    RECT rc;
    GetClientRect(pb, &rc);
    Rect("client", rc);
    P("  style %lx ex %lx\n", GetWindowLongA(pb, GWL_STYLE), GetWindowLongA(pb, GWL_EXSTYLE));
    // With a null structure PBM_GETRANGE returns one limit only: the minimum for TRUE and the
    // maximum for FALSE.
    P("  initial pos %ld step %ld state %ld bar %lx bk %lx min %ld max %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0),
      (long)SendMessageA(pb, PBM_GETSTEP, 0, 0), (long)SendMessageA(pb, PBM_GETSTATE, 0, 0),
      (long)SendMessageA(pb, PBM_GETBARCOLOR, 0, 0), (long)SendMessageA(pb, PBM_GETBKCOLOR, 0, 0),
      (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0), (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0));
    PBRANGE pr{-1, -1};
    P("  GETRANGE with struct -> %ld (%d,%d)\n", (long)SendMessageA(pb, PBM_GETRANGE, TRUE, (LPARAM)&pr), pr.iLow, pr.iHigh);
    Row(pb, 10);
    Send(pb, "SETPOS 50", PBM_SETPOS, 50, 0);
    Row(pb, 10);
    Send(pb, "SETPOS 50 same", PBM_SETPOS, 50, 0);
    Send(pb, "SETPOS 20 backwards", PBM_SETPOS, 20, 0);
    Row(pb, 10);
    // Starting from 20, the deltas lead to 35, then 30, then 30 again, and STEPIT with the default
    // step of 10 to 40.
    Send(pb, "DELTAPOS 15", PBM_DELTAPOS, 15, 0);
    Send(pb, "DELTAPOS -5", PBM_DELTAPOS, (WPARAM)-5, 0);
    Send(pb, "DELTAPOS 0", PBM_DELTAPOS, 0, 0);
    Send(pb, "STEPIT", PBM_STEPIT, 0, 0);
    // The next calls aim past both ends of 0..100, by absolute position, by delta and by stepping
    // from wherever that leaves the bar.
    Send(pb, "SETPOS 200", PBM_SETPOS, 200, 0);
    Send(pb, "SETPOS -5", PBM_SETPOS, (WPARAM)-5, 0);
    Send(pb, "DELTAPOS 500", PBM_DELTAPOS, 500, 0);
    Send(pb, "STEPIT at max", PBM_STEPIT, 0, 0);
    Send(pb, "SETSTEP 7", PBM_SETSTEP, 7, 0);
    P("  GETSTEP %ld\n", (long)SendMessageA(pb, PBM_GETSTEP, 0, 0));
    Send(pb, "SETRANGE 0..50", PBM_SETRANGE, 0, MAKELPARAM(0, 50));
    Send(pb, "SETRANGE 0..50 same", PBM_SETRANGE, 0, MAKELPARAM(0, 50));
    // Negative limits need the 32-bit message, since PBM_SETRANGE packs each limit into 16 bits.
    Send(pb, "SETRANGE32 -10..-5", PBM_SETRANGE32, (WPARAM)-10, -5);
    P("  GETRANGE TRUE %ld FALSE %ld\n", (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0), (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0));
    // The word 0xFFF0 is 65520 when read as unsigned and -16 when read as signed. The PBM_GETRANGE
    // line below shows which reading the control uses.
    Send(pb, "SETRANGE 0xFFF0..0x10 (as words)", PBM_SETRANGE, 0, MAKELPARAM(0xFFF0, 0x10));
    P("  GETRANGE TRUE %ld FALSE %ld\n", (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0), (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0));
    // A range of zero width leaves nothing to divide by when the filled share is worked out, so
    // positions, steps and painting are all tried on it.
    Send(pb, "SETRANGE32 5..5", PBM_SETRANGE32, 5, 5);
    Send(pb, "SETPOS 9 on 5..5", PBM_SETPOS, 9, 0);
    Send(pb, "STEPIT on 5..5", PBM_STEPIT, 0, 0);
    Row(pb, 10);

    P("  -- inverted range (10,5) step 2\n");
    Send(pb, "SETRANGE32 10..5", PBM_SETRANGE32, 10, 5);
    P("  GETRANGE TRUE %ld FALSE %ld\n", (long)SendMessageA(pb, PBM_GETRANGE, TRUE, 0), (long)SendMessageA(pb, PBM_GETRANGE, FALSE, 0));
    Row(pb, 10);
    Send(pb, "SETSTEP 2", PBM_SETSTEP, 2, 0);
    // Six steps of 2 cover 12 units on a range only 5 wide, enough to show what happens at the end
    // of the range and after it.
    for (int i = 0; i < 6; ++i) Send(pb, "STEPIT", PBM_STEPIT, 0, 0);
    Send(pb, "SETPOS 7", PBM_SETPOS, 7, 0);
    Send(pb, "SETPOS 20", PBM_SETPOS, 20, 0);
    Send(pb, "SETPOS 0", PBM_SETPOS, 0, 0);
    Send(pb, "SETPOS 8", PBM_SETPOS, 8, 0);
    Row(pb, 10);
    Send(pb, "DELTAPOS 1", PBM_DELTAPOS, 1, 0);
    Send(pb, "DELTAPOS -10", PBM_DELTAPOS, (WPARAM)-10, 0);
    Send(pb, "SETSTEP -3", PBM_SETSTEP, (WPARAM)-3, 0);
    for (int i = 0; i < 4; ++i) Send(pb, "STEPIT", PBM_STEPIT, 0, 0);
    Send(pb, "SETRANGE32 0..100", PBM_SETRANGE32, 0, 100);
    Send(pb, "SETSTEP -30", PBM_SETSTEP, (WPARAM)-30, 0);
    // From 10, a step of -30 aims at -20, below the minimum. The mirrored case below starts at 90
    // and aims at 120, above the maximum.
    Send(pb, "SETPOS 10", PBM_SETPOS, 10, 0);
    for (int i = 0; i < 3; ++i) Send(pb, "STEPIT", PBM_STEPIT, 0, 0);
    Send(pb, "SETSTEP 30", PBM_SETSTEP, 30, 0);
    Send(pb, "SETPOS 90", PBM_SETPOS, 90, 0);
    for (int i = 0; i < 3; ++i) Send(pb, "STEPIT", PBM_STEPIT, 0, 0);
    // A step of 250 is two and a half times the range width, so subtracting the width once would
    // not bring the position back inside.
    Send(pb, "SETSTEP 250", PBM_SETSTEP, 250, 0);
    Send(pb, "STEPIT", PBM_STEPIT, 0, 0);

    P("  -- colours and states\n");
    // Half full, so a single pixel row shows both the bar colour and the background colour.
    Send(pb, "SETPOS 50", PBM_SETPOS, 50, 0);
    Send(pb, "SETBARCOLOR red", PBM_SETBARCOLOR, 0, RGB(255, 0, 0));
    Send(pb, "SETBARCOLOR green", PBM_SETBARCOLOR, 0, RGB(0, 255, 0));
    P("  GETBARCOLOR %lx\n", (long)SendMessageA(pb, PBM_GETBARCOLOR, 0, 0));
    // Send() leaves the repaint pending; without this flush Row() could read the old pixels.
    Flush();
    Row(pb, 10);
    Send(pb, "SETBKCOLOR blue", PBM_SETBKCOLOR, 0, RGB(0, 0, 255));
    Send(pb, "SETBKCOLOR blue again", PBM_SETBKCOLOR, 0, RGB(0, 0, 255));
    P("  GETBKCOLOR %lx\n", (long)SendMessageA(pb, PBM_GETBKCOLOR, 0, 0));
    Flush();
    Row(pb, 10);
    Send(pb, "SETBARCOLOR default", PBM_SETBARCOLOR, 0, CLR_DEFAULT);
    Send(pb, "SETBKCOLOR default", PBM_SETBKCOLOR, 0, CLR_DEFAULT);
    Flush();
    Row(pb, 10);
    Send(pb, "SETSTATE error", PBM_SETSTATE, PBST_ERROR, 0);
    Flush();
    Row(pb, 10);
    P("  GETSTATE %ld\n", (long)SendMessageA(pb, PBM_GETSTATE, 0, 0));
    Send(pb, "SETSTATE paused", PBM_SETSTATE, PBST_PAUSED, 0);
    Flush();
    Row(pb, 10);
    // The defined states are 1 to 3, so 0 and 4 lie just outside at either end. PBM_GETSTATE after
    // each shows whether the value was taken or refused.
    Send(pb, "SETSTATE 0", PBM_SETSTATE, 0, 0);
    P("  GETSTATE %ld\n", (long)SendMessageA(pb, PBM_GETSTATE, 0, 0));
    Send(pb, "SETSTATE 4", PBM_SETSTATE, 4, 0);
    P("  GETSTATE %ld\n", (long)SendMessageA(pb, PBM_GETSTATE, 0, 0));
    Send(pb, "SETSTATE normal", PBM_SETSTATE, PBST_NORMAL, 0);
    P("  GETSTATE %ld\n", (long)SendMessageA(pb, PBM_GETSTATE, 0, 0));
    Send(pb, "SETPOS 40 while paused?", PBM_SETPOS, 40, 0);
    P("  PBM_SETMARQUEE on non-marquee -> %ld\n", (long)SendMessageA(pb, PBM_SETMARQUEE, TRUE, 0));
    Flush();
    P("  WM_GETDLGCODE %ld WM_GETTEXTLENGTH %ld\n", (long)SendMessageA(pb, WM_GETDLGCODE, 0, 0), (long)SendMessageA(pb, WM_GETTEXTLENGTH, 0, 0));
    P("  -- invalidate + UpdateWindow\n");
    g_spy = true;
    // Invalidates once with and once without the erase flag, so the two spy listings can be
    // compared for WM_ERASEBKGND.
    InvalidateRect(pb, nullptr, TRUE);
    UpdateWindow(pb);
    InvalidateRect(pb, nullptr, FALSE);
    UpdateWindow(pb);
    g_spy = false;
    P("  -- WM_SETFONT %ld WM_GETFONT %ld\n", (long)SendMessageA(pb, WM_SETFONT, 0, 0), (long)SendMessageA(pb, WM_GETFONT, 0, 0));
    P("  -- resize\n");
    g_spy = true;
    // Only the width changes, from 200 to 150; SWP_NOMOVE makes the zero coordinates irrelevant.
    SetWindowPos(pb, nullptr, 0, 0, 150, 20, SWP_NOMOVE | SWP_NOZORDER);
    Flush();
    g_spy = false;
    DestroyWindow(pb);
}

// Prints pixel rows of freshly created bars across styles, sizes and positions, then columns for
// vertical ones. A new bar for each entry means that no earlier drawing can influence the pixels
// read.
static void ProgressLooks() {
    P("== progress looks\n");
    // The range is left at the default 0..100, so pos is also the percentage filled.
    struct Look { const char* name; DWORD style; int w, h; int pos; };
    const Look looks[] = {
        {"plain 0", 0, 200, 20, 0},        {"plain 1", 0, 200, 20, 1},     {"plain 5", 0, 200, 20, 5},
        {"plain 37", 0, 200, 20, 37},      {"plain 50", 0, 200, 20, 50},   {"plain 100", 0, 200, 20, 100},
        {"plain 50 h=10", 0, 200, 10, 50}, {"plain 50 h=40", 0, 200, 40, 50},
        {"border 50", WS_BORDER, 200, 20, 50},
        {"smooth 0", PBS_SMOOTH, 200, 20, 0}, {"smooth 1", PBS_SMOOTH, 200, 20, 1}, {"smooth 37", PBS_SMOOTH, 200, 20, 37},
        {"smooth 100", PBS_SMOOTH, 200, 20, 100},
        {"smooth border 37", PBS_SMOOTH | WS_BORDER, 200, 20, 37},
    };
    for (const Look& l : looks) {
        HWND pb = Progress(l.style, l.w, l.h);
        SendMessageA(pb, PBM_SETPOS, l.pos, 0);
        Flush();
        RECT rc;
        GetClientRect(pb, &rc);
        P("  %s: client %ldx%ld ex %lx\n", l.name, rc.right, rc.bottom, GetWindowLongA(pb, GWL_EXSTYLE));
        // Samples the two outermost rows on each side and the middle one, to catch both frame and
        // fill. With a client height of 20 these are rows 0, 1, 10, 18 and 19.
        Row(pb, 0);
        Row(pb, 1);
        Row(pb, rc.bottom / 2);
        Row(pb, rc.bottom - 2);
        Row(pb, rc.bottom - 1);
        DestroyWindow(pb);
    }
    const Look vert[] = {
        {"vertical 0", PBS_VERTICAL, 20, 200, 0},    {"vertical 37", PBS_VERTICAL, 20, 200, 37},
        {"vertical 100", PBS_VERTICAL, 20, 200, 100}, {"vertical smooth 37", PBS_VERTICAL | PBS_SMOOTH, 20, 200, 37},
        {"vertical 50 w=40", PBS_VERTICAL, 40, 200, 50},
    };
    for (const Look& l : vert) {
        HWND pb = Progress(l.style, l.w, l.h);
        SendMessageA(pb, PBM_SETPOS, l.pos, 0);
        Flush();
        RECT rc;
        GetClientRect(pb, &rc);
        P("  %s: client %ldx%ld\n", l.name, rc.right, rc.bottom);
        // The 0 fills the unused row argument; the column to read is the last one.
        Row(pb, 0, true, 0);
        Row(pb, 0, true, 1);
        Row(pb, 0, true, rc.right / 2);
        Row(pb, 0, true, rc.right - 2);
        Row(pb, 0, true, rc.right - 1);
        DestroyWindow(pb);
    }
    // Inverted range painting.
    {
        HWND pb = Progress(0);
        // Counted from 10 down to 5, position 8 is 2 of 5 units along, or 40 percent, and position
        // 6 is 4 of 5, or 80 percent. The rows show whether the painting follows that direction.
        SendMessageA(pb, PBM_SETRANGE32, 10, 5);
        SendMessageA(pb, PBM_SETPOS, 8, 0);
        Flush();
        P("  inverted (10,5) pos %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        Row(pb, 10);
        SendMessageA(pb, PBM_SETPOS, 6, 0);
        Flush();
        P("  inverted (10,5) pos %ld\n", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        Row(pb, 10);
        DestroyWindow(pb);
    }
}

// Finds out, message by message, whether a change repaints the bar and whether the background is
// erased as well. Each case gets its own freshly painted bar, so the update area belongs to that
// message alone.
static void Erases() {
    P("== which invalidations erase\n");
    struct Case { const char* name; UINT m; WPARAM w; LPARAM l; };
    const Case cases[] = {
        {"SETBARCOLOR", PBM_SETBARCOLOR, 0, RGB(1, 2, 3)}, {"SETBKCOLOR", PBM_SETBKCOLOR, 0, RGB(1, 2, 3)},
        {"SETRANGE", PBM_SETRANGE, 0, MAKELPARAM(0, 50)},  {"SETRANGE32", PBM_SETRANGE32, 0, 60},
        {"SETSTATE", PBM_SETSTATE, PBST_ERROR, 0},          {"SETSTEP", PBM_SETSTEP, 3, 0},
        {"SETMARQUEE", PBM_SETMARQUEE, TRUE, 0},
    };
    for (const Case& c : cases) {
        HWND pb = Progress(0);
        SendMessageA(pb, c.m, c.w, c.l);
        P("  %s:", c.name);
        Upd(pb);
        // GetUpdateRect does not tell whether an erase is due, so the paint is forced with the spy
        // on and WM_ERASEBKGND looked for. With an empty update area UpdateWindow sends nothing
        // and no lines appear.
        g_spy = true;
        UpdateWindow(pb);
        g_spy = false;
        DestroyWindow(pb);
    }
}

// Records eight steps for each combination of range, step and start. Each line is shaped as a C++
// initializer of the inputs followed by nine positions, the first taken before any step. For {0,
// 100, 10, 0} the positions run from 0 to 80 in tens.
static void StepIt() {
    P("== PBM_STEPIT over ranges and steps (min max step start: positions)\n");
    struct Case { int min, max, step, start; };
    // Covers steps that cross either end, steps wider than the range, inverted and empty ranges,
    // and a step of zero. Several starts lie outside their range, so the first printed position
    // shows what PBM_SETPOS made of them.
    const Case cases[] = {
        {0, 100, 10, 0},    {0, 100, 30, 95},   {0, 100, -30, 5},   {0, 100, 100, 0},  {0, 100, -100, 0},
        {0, 100, 250, 0},   {0, 100, -250, 50}, {10, 5, 2, 0},      {10, 5, -2, 0},    {10, 5, 7, 0},
        {-10, 5, 2, 0},     {5, -10, 2, 0},     {5, -10, -3, 0},    {-50, -10, 15, 0}, {-10, -50, 15, 0},
        {0, 1, 1, 0},       {1, 0, 1, 0},       {0, 0, 5, 0},       {7, 7, -5, 0},     {0, 3, 2, 0},
        {100, 0, 30, 50},   {100, 0, -30, 50},  {-5, 5, 4, -5},     {20, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Made directly and not through Progress(): the bar is neither visible nor subclassed,
        // since only positions matter here.
        HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 100, 20, g_parent, nullptr, nullptr, nullptr);
        // The range goes first because the start position is judged against the range in force
        // when it is set.
        SendMessageA(pb, PBM_SETRANGE32, (WPARAM)c.min, c.max);
        SendMessageA(pb, PBM_SETSTEP, (WPARAM)c.step, 0);
        SendMessageA(pb, PBM_SETPOS, (WPARAM)c.start, 0);
        P("  {%d, %d, %d, %d, {%ld", c.min, c.max, c.step, c.start, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        for (int i = 0; i < 8; ++i) {
            SendMessageA(pb, PBM_STEPIT, 0, 0);
            P(", %ld", (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        }
        P("}},\n");
        DestroyWindow(pb);
    }
}

// Samples the moving block of marquee bars over time, then checks stopping, the interval 0,
// removal of the style, and the smooth and vertical variants. The control animates on timer
// messages, so the loops have to keep pumping for anything to move.
static void Marquee() {
    P("== marquee\n");
    HWND pb = Progress(PBS_MARQUEE);
    P("  style %lx pos %ld\n", GetWindowLongA(pb, GWL_STYLE), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    Row(pb, 10);
    g_spy = true;
    P("  SETMARQUEE TRUE 50 -> %ld\n", (long)SendMessageA(pb, PBM_SETMARQUEE, TRUE, 50));
    g_spy = false;
    for (int i = 0; i < 6; ++i) {
        // Each pass lasts slightly longer than the 50 ms interval, so it normally covers one tick.
        DWORD until = GetTickCount() + 55;
        // The signed difference keeps working when the tick counter wraps: at 4294967280, adding
        // 55 gives 39, and the difference is still 55.
        while ((int)(until - GetTickCount()) > 0) {
            // Waits for input but for 10 ms at most, so the deadline is checked regularly without
            // spinning.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            // Spies on the first pass only; one tick is enough to show the messages behind a
            // frame.
            g_spy = i == 0;
            Flush();
            g_spy = false;
        }
        P("  tick %d pos %ld\n", i, (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
        Row(pb, 10);
    }
    P("  SETPOS 30 while marquee -> %ld, pos %ld\n", (long)SendMessageA(pb, PBM_SETPOS, 30, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    P("  STEPIT while marquee -> %ld, pos %ld\n", (long)SendMessageA(pb, PBM_STEPIT, 0, 0), (long)SendMessageA(pb, PBM_GETPOS, 0, 0));
    P("  SETMARQUEE FALSE -> %ld\n", (long)SendMessageA(pb, PBM_SETMARQUEE, FALSE, 0));
    Flush();
    Row(pb, 10);
    // Sleeps for more than two 50 ms intervals without pumping. If the timer were still running,
    // the flush would deliver a tick and this row would differ from the one printed before the
    // pause.
    Sleep(120);
    Flush();
    Row(pb, 10);
    // An interval of 0 leaves the choice of speed to the control, so the passes below reveal
    // whether it moves at all.
    P("  SETMARQUEE TRUE 0 -> %ld\n", (long)SendMessageA(pb, PBM_SETMARQUEE, TRUE, 0));
    for (int i = 0; i < 3; ++i) {
        DWORD until = GetTickCount() + 35;
        while ((int)(until - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Flush();
        }
        Row(pb, 10);
    }
    SendMessageA(pb, PBM_SETMARQUEE, FALSE, 0);
    P("  remove PBS_MARQUEE by SetWindowLong\n");
    SetWindowLongA(pb, GWL_STYLE, GetWindowLongA(pb, GWL_STYLE) & ~PBS_MARQUEE);
    SendMessageA(pb, PBM_SETPOS, 40, 0);
    // Invalidates the whole bar with erase, so the next row shows a complete repaint under the new
    // style and not remains of the marquee block.
    InvalidateRect(pb, nullptr, TRUE);
    Flush();
    Row(pb, 10);
    DestroyWindow(pb);
    pb = Progress(PBS_MARQUEE | PBS_SMOOTH);
    SendMessageA(pb, PBM_SETMARQUEE, TRUE, 300);
    Flush();
    P("  smooth marquee\n");
    Row(pb, 10);
    for (int i = 0; i < 3; ++i) {
        // Slightly longer than the 300 ms interval, so each row normally shows the bar one tick
        // further on.
        DWORD until = GetTickCount() + 320;
        while ((int)(until - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Flush();
        }
        Row(pb, 10);
    }
    DestroyWindow(pb);
    pb = Progress(PBS_MARQUEE | PBS_VERTICAL, 20, 200);
    // The interval is long enough for the column to be read before the first tick.
    SendMessageA(pb, PBM_SETMARQUEE, TRUE, 1000);
    Flush();
    P("  vertical marquee\n");
    Row(pb, 0, true, 10);
    DestroyWindow(pb);
}

// Runs all sections, or only the one whose name is given as the first argument. The name must
// match exactly; an unknown one performs the setup, prints no section and still returns 0.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    auto want = [&](const char* s) { return only.empty() || only == s; };
    if (want("desktop")) Desktop();
    else {
        // Same class as the one Desktop() registers, for runs that skip that section. Without it
        // the CreateWindowExA calls of the other sections would fail.
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "ProbeParent";
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        RegisterClassA(&wc);
    }
    if (want("modules")) Modules();
    else {
        // The progress and trackbar classes come from comctl32, which the program does not import.
        // The reference taken here is held until the process exits, so the classes stay available.
        // When Modules() runs it does its own loading, because it needs to see the state before.
        HMODULE cc = LoadLibraryA("comctl32.dll");
        (void)cc;
    }
    if (want("order")) Order();
    if (want("hookargs")) HookArgs();
    if (want("wait")) Wait();
    if (want("events")) Events();
    // Created after the hook and event sections, so its own messages and events stay out of their
    // transcripts. It is visible because its child bars would not paint otherwise.
    g_parent = CreateWindowExA(0, "ProbeParent", "parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    Flush();
    if (want("progress")) ProgressMessages();
    if (want("looks")) ProgressLooks();
    if (want("marquee")) Marquee();
    if (want("stepit")) StepIt();
    if (want("erases")) Erases();
    DestroyWindow(g_parent);
    return 0;
}
