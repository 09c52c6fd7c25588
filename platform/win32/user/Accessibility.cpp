// The accessibility model, worked out per window from the public state of the window and its
// control: class and style give the role, the window text (or the label before the control)
// the name, the control's own messages the value.
#include "user/Accessibility.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>
#include <utility>

#include "WinEvents.h"
#include "backend/Backend.h"

namespace win32::accessibility {

namespace {

enum class Kind { Other, TopLevel, PushButton, CheckBox, RadioButton, GroupBox, Static, Edit, Slider, ProgressBar };

// Window class names are compared without case, so "BUTTON" and "Button" are the same class.
bool SameName(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

std::string ClassOf(HWND hwnd) {
  char sz[64] = "";
  GetClassNameA(hwnd, sz, sizeof sz);
  return sz;
}

// The style is tested before the class: a window without WS_CHILD counts as TopLevel even if its
// class is one of the controls below.
Kind KindOf(HWND hwnd) {
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  if (!(style & WS_CHILD)) return Kind::TopLevel;
  const std::string cls = ClassOf(hwnd);
  if (SameName(cls, "Button")) {
    // The button types are numbers within the masked bits, not separate flags, so they have to be
    // compared whole.
    switch (style & BS_TYPEMASK) {
      case BS_GROUPBOX: return Kind::GroupBox;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return Kind::CheckBox;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return Kind::RadioButton;
      // Default and owner-drawn buttons end up here too.
      default: return Kind::PushButton;
    }
  }
  if (SameName(cls, "Static")) return Kind::Static;
  if (SameName(cls, "Edit")) return Kind::Edit;
  if (SameName(cls, TRACKBAR_CLASSA)) return Kind::Slider;
  if (SameName(cls, PROGRESS_CLASSA)) return Kind::ProgressBar;
  return Kind::Other;
}

std::string TextOf(HWND hwnd) {
  const int cch = GetWindowTextLengthA(hwnd);
  if (cch <= 0) return "";
  // One character more for the terminator GetWindowTextA writes. The reported length may exceed
  // the real one, so the string is cut afterwards to what was copied.
  std::string str(static_cast<size_t>(cch) + 1, '\0');
  const int got = GetWindowTextA(hwnd, str.data(), cch + 1);
  str.resize(static_cast<size_t>(got > 0 ? got : 0));
  return str;
}

// A name is read without the '&' that marks the access key; "&&" stands for one '&'.
std::string WithoutPrefix(const std::string& str) {
  std::string out;
  for (size_t i = 0; i < str.size(); ++i) {
    // Skips the '&' and takes the next character unseen: "&File" gives "File" and "A&&B" gives
    // "A&B". A lone '&' at the very end is kept.
    if (str[i] == '&' && i + 1 < str.size()) ++i;
    out += str[i];
  }
  return out;
}

bool IsPictureStatic(HWND hwnd) {
  const LONG type = GetWindowLongA(hwnd, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

// Controls without text of their own are named by the label that comes before them in the
// dialog's order: the nearest static text among the windows before them.
std::string LabelBefore(HWND hwnd) {
  // Other controls in between are stepped over, so two edits after the label "Size" are both named
  // "Size". The search ends at the first static found; if that is a picture, the name is empty and
  // no earlier label is tried.
  for (HWND prev = GetWindow(hwnd, GW_HWNDPREV); prev; prev = GetWindow(prev, GW_HWNDPREV))
    if (KindOf(prev) == Kind::Static) return IsPictureStatic(prev) ? "" : WithoutPrefix(TextOf(prev));
  return "";
}

// A client rectangle starts at (0, 0), so moving it by the screen position of its corner gives
// screen coordinates.
RECT ClientOnScreen(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  POINT corner{0, 0};
  ClientToScreen(hwnd, &corner);
  OffsetRect(&rc, corner.x, corner.y);
  return rc;
}

// IsWindowVisible also looks at the parents, so a control in a hidden dialog is invisible.
// Unavailable and focusable exclude each other.
long StatesOf(HWND hwnd) {
  long state = 0;
  if (!IsWindowVisible(hwnd)) state |= kStateInvisible;
  if (!IsWindowEnabled(hwnd)) state |= kStateUnavailable;
  else state |= kStateFocusable;
  if (GetFocus() == hwnd) state |= kStateFocused;
  return state;
}

long ChildCount(HWND hwnd) {
  long n = 0;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++n;
  return n;
}

std::string Decimal(long n) {
  // Room for the longest 64-bit value: 20 characters with the sign, and the terminator.
  char sz[24];
  std::snprintf(sz, sizeof sz, "%ld", n);
  return sz;
}

// Fills in the fields that the window's kind has and leaves the others at their defaults. Control
// state is asked for by message on each call, so nothing here can go stale.
void DescribeClient(HWND hwnd, Accessible& a) {
  a.bounds = ClientOnScreen(hwnd);
  a.state = StatesOf(hwnd);
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  switch (KindOf(hwnd)) {
    case Kind::TopLevel:
      a.role = kRoleDialog;
      a.name = WithoutPrefix(TextOf(hwnd));
      a.childCount = ChildCount(hwnd);
      return;
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton: {
      const Kind kind = KindOf(hwnd);
      a.role = kind == Kind::PushButton ? kRolePushButton
               : kind == Kind::CheckBox ? kRoleCheckButton
                                        : kRoleRadioButton;
      a.name = WithoutPrefix(TextOf(hwnd));
      const LRESULT checked = SendMessageA(hwnd, BM_GETCHECK, 0, 0);
      if (SendMessageA(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) a.state |= kStatePressed;
      // A push button has no check mark to report. The indeterminate state of a three-state box is
      // not BST_CHECKED, so it is reported as unchecked.
      if (kind != Kind::PushButton && checked == BST_CHECKED) a.state |= kStateChecked;
      // A checked radio button still says "Check", because clicking it again does not clear it.
      a.defaultAction = kind == Kind::PushButton                             ? "Press"
                        : (kind == Kind::CheckBox && checked == BST_CHECKED) ? "Uncheck"
                                                                             : "Check";
      return;
    }
    case Kind::GroupBox:
      a.role = kRoleGrouping;
      a.name = WithoutPrefix(TextOf(hwnd));
      return;
    case Kind::Static:
      a.role = kRoleStaticText;
      // With SS_NOPREFIX the control shows '&' literally, so it must stay in the name.
      if (!IsPictureStatic(hwnd)) a.name = (style & SS_NOPREFIX) ? TextOf(hwnd) : WithoutPrefix(TextOf(hwnd));
      return;
    case Kind::Edit:
      a.role = kRoleText;
      a.name = LabelBefore(hwnd);
      // The text of a password field must not leave the control, so its value is left empty.
      a.value = (style & ES_PASSWORD) ? "" : TextOf(hwnd);
      if (style & ES_READONLY) a.state |= kStateReadOnly;
      return;
    case Kind::Slider:
      a.role = kRoleSlider;
      a.name = LabelBefore(hwnd);
      a.hasRange = true;
      a.minimum = static_cast<int>(SendMessageA(hwnd, TBM_GETRANGEMIN, 0, 0));
      a.maximum = static_cast<int>(SendMessageA(hwnd, TBM_GETRANGEMAX, 0, 0));
      a.current = static_cast<int>(SendMessageA(hwnd, TBM_GETPOS, 0, 0));
      a.vertical = (style & TBS_VERT) != 0;
      a.value = Decimal(a.current);
      return;
    case Kind::ProgressBar: {
      a.role = kRoleProgressBar;
      a.name = LabelBefore(hwnd);
      a.hasRange = true;
      // For PBM_GETRANGE, TRUE asks for the low limit and FALSE for the high one.
      a.minimum = static_cast<int>(SendMessageA(hwnd, PBM_GETRANGE, TRUE, 0));
      a.maximum = static_cast<int>(SendMessageA(hwnd, PBM_GETRANGE, FALSE, 0));
      a.current = static_cast<int>(SendMessageA(hwnd, PBM_GETPOS, 0, 0));
      a.vertical = (style & PBS_VERTICAL) != 0;
      // Computed in 64 bits, as the difference of two ints, or that times 100, may not fit an int.
      // For a range of 50 to 250 and position 100 this is 50 * 100 / 200, "25%". An empty range
      // gives 0%.
      const long long span = static_cast<long long>(a.maximum) - a.minimum;
      const long long percent = span > 0 ? (static_cast<long long>(a.current) - a.minimum) * 100 / span : 0;
      a.value = Decimal(static_cast<long>(percent)) + "%";
      return;
    }
    case Kind::Other:
      a.role = kRoleClient;
      a.name = WithoutPrefix(TextOf(hwnd));
      return;
  }
}

// The caption strip: inside the frame, one caption high.
RECT CaptionOnScreen(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  const bool sizing = (style & WS_THICKFRAME) != 0;
  // The frame's thickness depends on whether the window can be resized, so the metrics must follow
  // the style.
  const int cx = GetSystemMetrics(sizing ? SM_CXFRAME : SM_CXDLGFRAME);
  const int cy = GetSystemMetrics(sizing ? SM_CYFRAME : SM_CYDLGFRAME);
  InflateRect(&rc, -cx, -cy);
  rc.bottom = rc.top + GetSystemMetrics(SM_CYCAPTION) - 1;
  return rc;
}

}  // namespace

// A handle that is no window, or a part the window's style does not give it, returns the default
// Accessible with `present` not set, so callers should look at that first.
Accessible Describe(HWND hwnd, Part part) {
  Accessible a;
  if (!IsWindow(hwnd)) return a;
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  switch (part) {
    case Part::Client:
      a.present = true;
      DescribeClient(hwnd, a);
      break;
    case Part::Window:
      a.present = true;
      a.role = kRoleWindow;
      a.name = WithoutPrefix(TextOf(hwnd));
      // Focus is reported by the client part, so the frame around it must not claim it as well.
      a.state = StatesOf(hwnd) & ~kStateFocused;
      GetWindowRect(hwnd, &a.bounds);
      a.childCount = 1 + ((style & WS_CAPTION) == WS_CAPTION ? 1 : 0) + ((style & WS_SYSMENU) ? 1 : 0);
      break;
    case Part::TitleBar:
      // WS_CAPTION is made of two bits, one of which is WS_BORDER. Testing for any of them would
      // give a merely bordered window a title bar.
      if ((style & WS_CAPTION) != WS_CAPTION) return a;
      a.present = true;
      a.role = kRoleTitleBar;
      a.name = WithoutPrefix(TextOf(hwnd));
      a.state = StatesOf(hwnd) & ~(kStateFocused | kStateFocusable);
      a.bounds = CaptionOnScreen(hwnd);
      break;
    case Part::SysMenu:
      if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return a;
      a.present = true;
      a.role = kRoleMenuBar;
      a.name = "System";
      a.defaultAction = "Alt+Space";
      a.state = StatesOf(hwnd) & ~(kStateFocused | kStateFocusable);
      a.bounds = CaptionOnScreen(hwnd);
      // The system menu's box is the left end of the caption strip.
      a.bounds.right = a.bounds.left + GetSystemMetrics(SM_CXSIZE);
      break;
  }
  return a;
}

// Direct children from the top of the z-order down, the same walk as ChildCount, so positions here
// agree with a top-level window's `childCount`.
std::vector<HWND> Children(HWND hwnd) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

bool DoDefaultAction(HWND hwnd) {
  const Kind kind = IsWindow(hwnd) ? KindOf(hwnd) : Kind::Other;
  if (kind != Kind::PushButton && kind != Kind::CheckBox && kind != Kind::RadioButton) return false;
  // SendMessageA reaches disabled windows too, so without this test a greyed button could be
  // clicked.
  if (!IsWindowEnabled(hwnd)) return false;
  // BM_CLICK makes the button notify its parent as a mouse click does. The call returns after the
  // parent has handled it, so a handler that opens a modal dialog holds it up until the dialog
  // ends.
  SendMessageA(hwnd, BM_CLICK, 0, 0);
  return true;
}

namespace {

void PressKey(HWND hwnd, UINT vk) {
  SendMessageA(hwnd, WM_KEYDOWN, vk, 1);
  // The key data of a release: repeat count 1, with bits 30 and 31 saying that the key was down
  // and is now going up.
  SendMessageA(hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace

// Moves the slider by keystrokes instead of TBM_SETPOS, which would not notify the parent, so the
// program reacts as it does to a user.
bool SetValue(HWND hwnd, int nPos) {
  if (!IsWindow(hwnd) || KindOf(hwnd) != Kind::Slider || !IsWindowEnabled(hwnd)) return false;
  const Accessible a = Describe(hwnd);
  // Values outside the range are clamped: 15 on a range of 0 to 10 becomes 10, which the End key
  // then reaches in one step.
  const int target = nPos < a.minimum ? a.minimum : nPos > a.maximum ? a.maximum : nPos;
  if (target == a.current) return true;
  if (target == a.minimum) {
    PressKey(hwnd, VK_HOME);
    return true;
  }
  if (target == a.maximum) {
    PressKey(hwnd, VK_END);
    return true;
  }
  // Page keys while a whole page is left to go, then arrows: the moves a keyboard user makes.
  const int page = static_cast<int>(SendMessageA(hwnd, TBM_GETPAGESIZE, 0, 0));
  // From 0 to 25 with a page of 10 and a line of 1: two page keys reach 20, then five arrows reach
  // 25. The position is read afresh each round because the control decides how far a key moves it.
  for (int keys = 0; keys < 4096; ++keys) {
    const int pos = static_cast<int>(SendMessageA(hwnd, TBM_GETPOS, 0, 0));
    if (pos == target) break;
    const long long left = static_cast<long long>(target) - pos;
    const bool forward = left > 0;
    // Without the test for a positive page size, a page of 0 would choose the page key every time.
    if (page > 0 && std::llabs(left) >= page) PressKey(hwnd, forward ? VK_NEXT : VK_PRIOR);
    else PressKey(hwnd, forward ? VK_RIGHT : VK_LEFT);
    // A key that moved nothing will not do so next time either, so give up.
    if (static_cast<int>(SendMessageA(hwnd, TBM_GETPOS, 0, 0)) == pos) return false;
  }
  return true;
}

namespace {

// `pending` and `any` change together under `lock`, so whenever the lock is free, a filled queue
// has its flag set.
struct ProgramThreadWork {
  std::mutex lock;
  std::vector<std::function<void()>> pending;
  // Whether `pending` may hold anything: the message loop looks before every message, and
  // nearly always finds nothing, without taking the lock.
  std::atomic<bool> any{false};
};

ProgramThreadWork& Work() {
  // Created on first use and never destroyed, so a thread handing in work while the process exits
  // still finds a live lock.
  static auto* work = new ProgramThreadWork;
  return *work;
}

// Set on the program's thread once it has run such work: work it hands itself needs no wake,
// the queue is looked at again before it waits.
thread_local bool t_programThread = false;

}  // namespace

// Queues `fn` and returns without waiting for it, so whatever `fn` refers to must still exist when
// the program's thread runs it.
void RunOnProgramThread(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> hold(Work().lock);
    Work().pending.push_back(std::move(fn));
    Work().any.store(true, std::memory_order_release);
  }
  // Wakes after the lock is released, so that the woken thread does not run straight into it. The
  // work is already queued by then, so the wake cannot come too early.
  if (!t_programThread) WakeProgramThread();
}

}  // namespace win32::accessibility

namespace win32 {

// Must be called on the program's thread, as it marks the calling thread as that one and runs the
// queued functions there.
void RunWorkFromOtherThreads() {
  accessibility::t_programThread = true;
  // Pairs with the release store in RunOnProgramThread. Work that is just being added may be
  // missed here; the wake that follows it brings another look.
  if (!accessibility::Work().any.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> now;
  {
    std::lock_guard<std::mutex> hold(accessibility::Work().lock);
    // Takes the whole queue and runs it after unlocking, in the order it was handed in. A function
    // may therefore call RunOnProgramThread without deadlocking on the lock; what it adds waits
    // for the next call.
    now.swap(accessibility::Work().pending);
    accessibility::Work().any.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : now) fn();
}

}  // namespace win32
