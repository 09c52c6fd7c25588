/*
 * Drives a dialog with randomly chosen input and measures what the process holds. Each step plays
 * one event from a queue, and when the queue is empty a new gesture is planned for whichever
 * window is active, the main dialog or another one. A gesture is queued whole, so a press is
 * followed by its release some steps later. Windows may open or close in between, which is why
 * perform looks at the menu and the active window again before it injects Escape. SampleResources
 * works independently of the queue.
 */
#include "Monkey.h"

#include <win32rt.h>

#include <dirent.h>

#include <cstdio>
#include <iterator>

#include "resource.h"

namespace soak {

namespace {

constexpr int kTrackbars[] = {IDC_SLIDER_SOURCE, IDC_PROGRESS_SOURCE, IDC_HORZ_SLIDER, IDC_VERT_SLIDER};
constexpr int kButtons[] = {IDC_SLIDER_START, IDC_SLIDER_STOP, IDC_PROGRESS_START, IDC_PROGRESS_STOP,
                            IDC_BORDERS,      IDC_FREEZE,      IDC_STEPIT,         IDC_RANDOM_COLORS};
// Enter and Escape are absent, as a dialog takes them for OK and Cancel.
constexpr UINT kKeys[] = {VK_TAB,  VK_LEFT,   VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                          VK_BACK, VK_DELETE, '0',      '1',   '5',     '9',     'A',    'X',      VK_SPACE};

// "#32768" is the window class Windows uses for popup menus.
bool MenuOpen() { return FindWindowA("#32768", nullptr) != nullptr; }

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// EnumWindows gives only top-level windows. EnumChildWindows already descends through all levels,
// so CountChild must not recurse, or windows would be counted twice.
BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(hwnd, CountChild, count);
  return TRUE;
}

}  // namespace

ResourceSample SampleResources() {
  ResourceSample s;
  s.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&s.windows));
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++s.descriptors;
    closedir(d);
    s.descriptors -= 3;  // ".", ".." and the directory being read
  }
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    long pages = 0, resident = 0;
    // statm counts in pages and its second field is the resident set. With 4 KB pages, 100 pages
    // give 400 KB.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) s.rssKb = resident * 4;
    std::fclose(f);
  }
  return s;
}

bool Monkey::step() {
  if (!IsWindow(main_)) return false;
  if (pending_.empty()) plan();
  // Planning can queue nothing, for instance when the chosen control does not exist. The step
  // still succeeds, and the next one plans again.
  if (pending_.empty()) return true;
  // Taken as a copy, since pop_front destroys the element.
  const Event e = pending_.front();
  pending_.pop_front();
  perform(e);
  return true;
}

void Monkey::perform(const Event& e) {
  // Counts the event even if the Escape check below drops it.
  ++counts_.events;
  switch (e.kind) {
    case Event::Kind::Move: Win32rtInjectMouseMove(e.x, e.y); break;
    case Event::Kind::Button: Win32rtInjectMouseButton(e.code, e.down); break;
    case Event::Kind::Key:
      // Escape closes the menu; were the menu not open, it would end the dialog instead.
      if (e.down && (e.code == VK_ESCAPE || e.code == 'A') && MenuOpen()) ++counts_.systemMenus;
      // Tested when the event is played, not when it is planned, because the menu may have failed
      // to open or closed since. With another window active, Escape goes through and can close
      // that window.
      if (e.code == VK_ESCAPE && !MenuOpen() && GetActiveWindow() == main_) return;
      Win32rtInjectKey(e.code, e.down);
      break;
    case Event::Kind::Wheel: Win32rtInjectMouseWheel(e.amount); break;
    case Event::Kind::Time: Win32rtAdvanceTime(static_cast<DWORD>(e.amount)); break;
  }
}

void Monkey::key(UINT vk) {
  pending_.push_back({Event::Kind::Key, 0, 0, vk, TRUE, 0});
  pending_.push_back({Event::Kind::Key, 0, 0, vk, FALSE, 0});
}

// The modifier encloses the key: Shift down, Tab down, Tab up, Shift up.
void Monkey::chord(UINT modifier, UINT vk) {
  pending_.push_back({Event::Kind::Key, 0, 0, modifier, TRUE, 0});
  key(vk);
  pending_.push_back({Event::Kind::Key, 0, 0, modifier, FALSE, 0});
}

void Monkey::moveTo(POINT p) { pending_.push_back({Event::Kind::Move, p.x, p.y, 0, FALSE, 0}); }

void Monkey::clickAt(POINT p, UINT button) {
  moveTo(p);
  pending_.push_back({Event::Kind::Button, 0, 0, button, TRUE, 0});
  pending_.push_back({Event::Kind::Button, 0, 0, button, FALSE, 0});
}

// Picks a client point and converts it to screen coordinates. An empty client area gives its top
// left corner, so below is never asked for a number under zero.
POINT Monkey::randomPointIn(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT p{0, 0};
  if (r.right > 0) p.x = static_cast<LONG>(chooser_.below(static_cast<uint32_t>(r.right)));
  if (r.bottom > 0) p.y = static_cast<LONG>(chooser_.below(static_cast<uint32_t>(r.bottom)));
  ClientToScreen(hwnd, &p);
  return p;
}

void Monkey::clickItem(HWND dialog, int id) {
  if (HWND item = GetDlgItem(dialog, id)) clickAt(randomPointIn(item));
}

// Without an active window, the main dialog is planned for.
void Monkey::plan() {
  HWND active = GetActiveWindow();
  if (active && active != main_ && IsWindow(active)) planAbout(active);
  else planMain();
}

void Monkey::planMain() {
  // Stays empty if there is no OK button; PtInRect then fails for any point and the first one
  // drawn is taken.
  RECT ok{};
  if (HWND button = GetDlgItem(main_, IDOK)) GetWindowRect(button, &ok);
  // A point of the client area off the OK button, which would end the program.
  auto anywhere = [&] {
    for (;;) {
      const POINT p = randomPointIn(main_);
      if (!PtInRect(&ok, p)) return p;
    }
  };
  // The number of case labels sets the odds: 5 in 20 for moves, 3 for clicks, 2 for a drag, and so
  // on.
  switch (chooser_.below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
      const uint32_t n = 1 + chooser_.below(4);
      for (uint32_t i = 0; i < n; ++i) moveTo(anywhere());
      break;
    }
    case 5:
    case 6:
    case 7: clickAt(anywhere()); break;
    case 8:
    case 9: {
      // A drag along one of the trackbars, running off its ends now and then.
      HWND bar = GetDlgItem(main_, kTrackbars[chooser_.below(std::size(kTrackbars))]);
      if (!bar) break;
      moveTo(randomPointIn(bar));
      pending_.push_back({Event::Kind::Button, 0, 0, VK_LBUTTON, TRUE, 0});
      RECT r{};
      GetWindowRect(bar, &r);
      const uint32_t n = 1 + chooser_.below(6);
      for (uint32_t i = 0; i < n; ++i) {
        // Reaches 20 pixels beyond either end: a bar from 100 to 300 gives x from 80 to 319.
        const int x = r.left - 20 + static_cast<int>(chooser_.below(static_cast<uint32_t>(r.right - r.left + 40)));
        const int y = r.top - 20 + static_cast<int>(chooser_.below(static_cast<uint32_t>(r.bottom - r.top + 40)));
        pending_.push_back({Event::Kind::Move, x, y, 0, FALSE, 0});
      }
      pending_.push_back({Event::Kind::Button, 0, 0, VK_LBUTTON, FALSE, 0});
      break;
    }
    case 10:
    case 11: {
      // The queue was empty when planning began, so this key is the next event played and the
      // focus test below still describes the dialog it meets.
      UINT vk = kKeys[chooser_.below(std::size(kKeys))];
      // Space would press a focused OK button.
      if (vk == VK_SPACE && GetDlgCtrlID(GetFocus()) == IDOK) vk = VK_TAB;
      if (vk == VK_TAB && chooser_.below(2)) chord(VK_SHIFT, VK_TAB);
      else key(vk);
      break;
    }
    case 12:
      moveTo(anywhere());
      pending_.push_back({Event::Kind::Wheel, 0, 0, 0, FALSE, chooser_.below(2) ? WHEEL_DELTA : -WHEEL_DELTA});
      break;
    case 13:
    case 14: pending_.push_back({Event::Kind::Time, 0, 0, 0, FALSE, 1 + static_cast<int>(chooser_.below(1500))}); break;
    case 15: {
      const int id = kButtons[chooser_.below(std::size(kButtons))];
      // Counted when the click is planned, before it is known whether the button exists.
      if (id == IDC_FREEZE) ++counts_.freezes;
      if (id == IDC_SLIDER_START || id == IDC_PROGRESS_START) ++counts_.animations;
      clickItem(main_, id);
      break;
    }
    case 16: {
      // Typing into an interval: digits mostly, and what an impatient user adds.
      clickItem(main_, chooser_.below(2) ? IDC_SLIDER_INTERVAL : IDC_PROGRESS_INTERVAL);
      // The click queued above comes before the keys, so the field can take the focus first.
      static constexpr UINT kTyped[] = {'0',     '1',       '2',     '4',    '7', '9',
                                        VK_BACK, VK_DELETE, VK_HOME, VK_END, 'Q', VK_SPACE};
      const uint32_t n = 1 + chooser_.below(5);
      for (uint32_t i = 0; i < n; ++i) key(kTyped[chooser_.below(std::size(kTyped))]);
      break;
    }
    case 17:
      // Alt+Space opens the system menu and the closing Escape leaves it again. If the menu did
      // not open, perform drops that Escape while the main dialog is active.
      chord(VK_MENU, VK_SPACE);
      if (chooser_.below(2)) key(VK_DOWN);
      key(VK_ESCAPE);
      break;
    case 18:
      chord(VK_MENU, VK_SPACE);
      key('A');
      break;
    default: clickAt(anywhere(), VK_RBUTTON); break;
  }
}

void Monkey::planAbout(HWND about) {
  // A box stays active over many plans; comparing handles counts it once.
  if (about != lastAbout_) {
    lastAbout_ = about;
    ++counts_.aboutBoxes;
  }
  // OK, Enter and Escape are allowed here because they act on this box and not on the main dialog.
  // Together they take 3 of the 8 outcomes.
  switch (chooser_.below(8)) {
    case 0:
    case 1: moveTo(randomPointIn(about)); break;
    case 2: clickAt(randomPointIn(about)); break;
    case 3: key(chooser_.below(2) ? VK_TAB : VK_LEFT); break;
    case 4: pending_.push_back({Event::Kind::Time, 0, 0, 0, FALSE, 1 + static_cast<int>(chooser_.below(1500))}); break;
    case 5: clickItem(about, IDOK); break;
    case 6: key(VK_RETURN); break;
    default: key(VK_ESCAPE); break;
  }
}

}  // namespace soak
