// WinEvent hooks: which calls install them, when they are called, and which events USER and
// the controls raise, in order with the messages around them.
#include "ApiTestSupport.h"

#include <string>
#include <vector>

namespace {

using apitest::DesktopWindowTest;
using apitest::Pump;

// Lies between EVENT_MIN and EVENT_MAX, so a hook can filter on it, and using it as both min and
// max makes a range of exactly one event.
constexpr DWORD kOwnEvent = 0x7FFF0001;  // an application-defined event no system part raises
constexpr DWORD kNobody = 0x7FFFFFF0;    // an id no process or thread has

// One log serves both Record and LoggingProc, which is what lets a test compare the order of
// events and window messages. It lives until the process ends, so a test has to clear it before
// the actions it wants to check.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Gives an empty string for a null window, and also when the name cannot be read, because the
// buffer starts out empty. The log uses class names since handle values differ from run to run.
std::string ClassOf(HWND hwnd) {
  char name[64] = "";
  if (hwnd) GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// The event is written in hex and the two ids as signed decimals, so OBJID_CLIENT (0xFFFFFFFC)
// appears as -4. A focus event on a LoggingProc window becomes "event 8005 WinEventLogged -4 0".
void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  char line[128];
  snprintf(line, sizeof line, "event %04lx %s %ld %ld", static_cast<unsigned long>(event), ClassOf(hwnd).c_str(),
           static_cast<long>(object), static_cast<long>(child));
  Log().push_back(line);
}

// Hears every thread of this process but no other process. The module handle is passed because an
// in-context hook is refused without one, as the first test shows. The caller must unhook the
// result, or later tests would log its events too.
HWINEVENTHOOK InContext(DWORD min, DWORD max) {
  return SetWinEventHook(min, max, GetModuleHandleA(nullptr), Record, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
}

TEST(WinEvents, HooksAreRefusedWithoutTheirModuleAnEmptyRangeOrAThreadThatIsNotThere) {
  struct Case {
    const char* what;
    DWORD min, max;
    HMODULE module;
    DWORD process, thread;
    DWORD error;
  };
  const HMODULE self = GetModuleHandleA(nullptr);
  // Each row spoils one argument and keeps the others acceptable, so the error code can only come
  // from that argument. The range is empty because its minimum is above its maximum.
  const Case cases[] = {
      {"in context without the hook's module", EVENT_MIN, EVENT_MAX, nullptr, 0, 0, ERROR_HOOK_NEEDS_HMOD},
      {"an empty range", EVENT_MAX, EVENT_MIN, self, 0, 0, ERROR_INVALID_HOOK_FILTER},
      {"a process that is not there", EVENT_MIN, EVENT_MAX, self, kNobody, 0, ERROR_INVALID_PARAMETER},
      {"a thread that is not there", EVENT_MIN, EVENT_MAX, self, 0, kNobody, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the code left by the row before; two rows expect the same error, and a stale one
    // would otherwise pass.
    SetLastError(0);
    EXPECT_EQ(SetWinEventHook(c.min, c.max, c.module, Record, c.process, c.thread, WINEVENT_INCONTEXT), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  SetLastError(0);
  EXPECT_FALSE(UnhookWinEvent(nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(WinEvents, AHookForThisThreadIsAcceptedAndRemovedOnce) {
  HWINEVENTHOOK h = SetWinEventHook(kOwnEvent, kOwnEvent, GetModuleHandleA(nullptr), Record, GetCurrentProcessId(),
                                    GetCurrentThreadId(), WINEVENT_INCONTEXT);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(UnhookWinEvent(h));
  SetLastError(0);
  // A handle that was once valid gives ERROR_INVALID_HANDLE, unlike the null handle above, which
  // gives ERROR_INVALID_PARAMETER.
  EXPECT_FALSE(UnhookWinEvent(h));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST(WinEvents, InContextHooksHearAtOnceAndOutOfContextOnesWhenTheQueueIsRead) {
  Pump();
  Log().clear();
  HWINEVENTHOOK in = InContext(kOwnEvent, kOwnEvent);
  // An out-of-context callback needs no module, since it runs in the installing thread when that
  // thread reads its messages. Zero for process and thread means no filter on either.
  HWINEVENTHOOK out = SetWinEventHook(kOwnEvent, kOwnEvent, nullptr, Record, 0, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(IsWinEventHookInstalled(kOwnEvent));

  // 1 and 2 are arbitrary object and child ids that come back unchanged in the log line; #32769 is
  // the desktop's window class.
  NotifyWinEvent(kOwnEvent, GetDesktopWindow(), 1, 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"event 7fff0001 #32769 1 2"})) << "only the in-context hook so far";
  Pump();
  EXPECT_EQ(Log(), (std::vector<std::string>{"event 7fff0001 #32769 1 2", "event 7fff0001 #32769 1 2"}))
      << "the out-of-context hook hears it once the queue is read";

  EXPECT_TRUE(UnhookWinEvent(in));
  EXPECT_TRUE(UnhookWinEvent(out));
  if (!apitest::RunningOnWine()) {
    EXPECT_FALSE(IsWinEventHookInstalled(kOwnEvent)) << "Wine answers TRUE for every event";
  }
  Log().clear();
  NotifyWinEvent(kOwnEvent, nullptr, 0, 0);
  // Without reading the queue, an out-of-context hook that was still installed would stay silent
  // and the empty log would prove nothing.
  Pump();
  EXPECT_TRUE(Log().empty());
}

// USER raises EVENT_OBJECT_CREATE once WM_CREATE has been answered, and EVENT_OBJECT_FOCUS
// between the old focus's WM_KILLFOCUS and the new one's WM_SETFOCUS.
LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const char* name = nullptr;
  switch (msg) {
    case WM_CREATE: name = "WM_CREATE"; break;
    case WM_SIZE: name = "WM_SIZE"; break;
    case WM_SETFOCUS: name = "WM_SETFOCUS"; break;
    case WM_KILLFOCUS: name = "WM_KILLFOCUS"; break;
  }
  // The name is logged before DefWindowProcA runs, so events raised while or after the message is
  // handled come later in the log. Other messages pass through unlogged.
  if (name) Log().push_back(name);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopWindowTest, WindowsAnnounceTheirCreationAndTheFocusTheyAreGiven) {
  static const char* cls = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = "WinEventLogged";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  HWND first = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  SetFocus(first);
  Pump();
  // On Wine the tests share one screen: another test's window may have taken the activation,
  // and with it the focus, while the queue was pumped. Then nobody loses the focus below.
  const bool firstHasFocus = GetFocus() == first;
  HWINEVENTHOOK hook = InContext(EVENT_OBJECT_CREATE, EVENT_OBJECT_FOCUS);
  Log().clear();
  HWND second = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  SetFocus(second);
  SetFocus(second);  // no change, no event
  UnhookWinEvent(hook);
  std::vector<std::string> expected = {
      "WM_CREATE", "event 8000 WinEventLogged 0 0", "WM_SIZE", "event 8005 WinEventLogged -4 0", "WM_SETFOCUS",
  };
  if (firstHasFocus) expected.insert(expected.begin() + 3, "WM_KILLFOCUS");
  // Deviation from Wine, as Windows does: a window made visible says it is shown. Wine 8 raises
  // no EVENT_OBJECT_SHOW.
  if (!apitest::RunningOnWine()) expected.insert(expected.begin() + 3, "event 8002 WinEventLogged 0 0");
  EXPECT_EQ(Log(), expected);
}

// The controls announce a new value; Wine 8's controls raise no events of their own.
TEST_F(DesktopWindowTest, TheProgressBarAnnouncesEachNewPositionAndState) {
  if (apitest::RunningOnWine()) GTEST_SKIP() << "Wine's progress bar raises no WinEvents";
  ASSERT_TRUE(apitest::LoadCommonControls());
  HWND pb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, parent_, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(pb, nullptr);
  Pump();
  HWINEVENTHOOK hook = InContext(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE);
  Log().clear();
  // With the default range of 0 to 100 and step of 10, the position goes 30, 30, 35, 45 and is
  // then cut to 20 by the new range. That is four changes, hence four value events, followed by
  // one state event.
  SendMessageA(pb, PBM_SETPOS, 30, 0);
  SendMessageA(pb, PBM_SETPOS, 30, 0);  // no change
  SendMessageA(pb, PBM_DELTAPOS, 5, 0);
  SendMessageA(pb, PBM_STEPIT, 0, 0);
  SendMessageA(pb, PBM_SETRANGE32, 0, 20);  // the position is held inside the new range
  SendMessageA(pb, PBM_SETSTATE, PBST_ERROR, 0);
  SendMessageA(pb, PBM_SETSTATE, PBST_ERROR, 0);  // no change
  UnhookWinEvent(hook);
  const std::string value = "event 800e msctls_progress32 -4 0";
  const std::vector<std::string> expected = {value, value, value, value, "event 800a msctls_progress32 -4 0"};
  EXPECT_EQ(Log(), expected);
  DestroyWindow(pb);
}

TEST_F(DesktopWindowTest, TheTrackbarAnnouncesEachNewPositionWhateverMovedIt) {
  if (apitest::RunningOnWine()) GTEST_SKIP() << "Wine's trackbar raises no WinEvents";
  ASSERT_TRUE(apitest::LoadCommonControls());
  HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 30, parent_, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(tb, nullptr);
  Pump();
  HWINEVENTHOOK hook = InContext(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE);
  struct Step {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool announced;
  };
  // The rows build on each other and must keep their order. The position goes 30, 30, 40, is cut
  // to 20 by the range 0 to 20, stays 20 under 0 to 50, and goes to 0 with Home, where a second
  // Home changes nothing.
  const Step steps[] = {
      {"TBM_SETPOS", TBM_SETPOS, TRUE, 30, true},
      {"TBM_SETPOS to where it is", TBM_SETPOS, TRUE, 30, false},
      {"TBM_SETPOS without redraw", TBM_SETPOS, FALSE, 40, true},
      {"a range that holds the position", TBM_SETRANGE, TRUE, MAKELONG(0, 20), true},
      {"a range that leaves it", TBM_SETRANGE, TRUE, MAKELONG(0, 50), false},
      {"a key", WM_KEYDOWN, VK_HOME, 0, true},
      {"a key that cannot move it", WM_KEYDOWN, VK_HOME, 0, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Emptied for each step, so the count below belongs to this message alone.
    Log().clear();
    SendMessageA(tb, step.msg, step.wParam, step.lParam);
    EXPECT_EQ(Log().size(), step.announced ? 1u : 0u);
    // A failed EXPECT_EQ does not end the test, so front() has to be guarded against an empty log.
    if (!Log().empty()) {
      EXPECT_EQ(Log().front(), "event 800e msctls_trackbar32 -4 0");
    }
  }
  UnhookWinEvent(hook);
  DestroyWindow(tb);
}

}  // namespace

// What a screen reader hears of a window's own changes: its text, its being enabled, shown,
// hidden and destroyed (hidden first, when it was visible), each once, and nothing for a call
// that changes nothing.
TEST_F(DesktopWindowTest, WindowsAnnounceTheirTextStateVisibilityAndEnd) {
  static const char* cls = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "WinEventChanged";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  // Deviation from Wine, as Windows documents these events: Wine 8's USER raises none of them.
  if (apitest::RunningOnWine()) GTEST_SKIP() << "Wine's USER raises no name, state, show, hide or destroy events";
  HWND hwnd = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  HWINEVENTHOOK hook = InContext(EVENT_OBJECT_CREATE, EVENT_OBJECT_NAMECHANGE);
  struct Step {
    const char* what;
    std::vector<std::string> events;
    void (*run)(HWND);
  };
  const Step steps[] = {
      {"new text", {"event 800c WinEventChanged 0 0"}, [](HWND h) { SetWindowTextA(h, "label"); }},
      {"disabled", {"event 800a WinEventChanged 0 0"}, [](HWND h) { EnableWindow(h, FALSE); }},
      {"disabled again", {}, [](HWND h) { EnableWindow(h, FALSE); }},
      {"enabled", {"event 800a WinEventChanged 0 0"}, [](HWND h) { EnableWindow(h, TRUE); }},
      {"hidden", {"event 8003 WinEventChanged 0 0"}, [](HWND h) { ShowWindow(h, SW_HIDE); }},
      {"hidden again", {}, [](HWND h) { ShowWindow(h, SW_HIDE); }},
      {"shown", {"event 8002 WinEventChanged 0 0"}, [](HWND h) { ShowWindow(h, SW_SHOW); }},
      {"destroyed",
       {"event 8003 WinEventChanged 0 0", "event 8001 WinEventChanged 0 0"},
       [](HWND h) { DestroyWindow(h); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Log().clear();
    step.run(hwnd);
    std::vector<std::string> ours;
    for (const std::string& line : Log())
      if (line.find("WinEventChanged") != std::string::npos) ours.push_back(line);
    EXPECT_EQ(ours, step.events);
  }
  UnhookWinEvent(hook);
}
