// A user who does anything at all to the demonstration dialog: moves and clicks the pointer,
// drags the trackbars, types, presses the buttons, opens the system menu and the About box,
// lets time pass. Everything goes in as injected hardware input, one event each time a message
// loop runs dry, so the program's own loops (the modal dialog, the menu, the About box) deliver
// it. The choices come from a Chooser: a seeded generator for the soak run, the fuzzer's bytes
// for the input-stream fuzz target.
//
// The monkey never ends the program itself: it does not click OK or the caption's buttons and
// presses Enter, Escape and Space only where they cannot close the main dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>

namespace soak {

class Chooser {
 public:
  virtual ~Chooser() = default;
  // A value in [0, n), n > 0.
  virtual uint32_t below(uint32_t n) = 0;
  // True once a finite source has nothing more to give.
  virtual bool exhausted() const { return false; }
};

struct MonkeyCounts {
  uint64_t events = 0;       // injected inputs and clock steps
  uint64_t systemMenus = 0;  // times the system menu was open
  uint64_t aboutBoxes = 0;   // About boxes that opened
  uint64_t freezes = 0;      // clicks on Freeze / Defreeze
  uint64_t animations = 0;   // clicks on either Start
};

class Monkey {
 public:
  Monkey(Chooser& chooser, HWND mainDialog) : chooser_(chooser), main_(mainDialog) {}
  // Injects the next event of the current gesture, planning a new gesture when the last one
  // is done. Returns false when the main dialog is gone.
  bool step();
  // True between gestures: no key or button is held and no menu is open.
  bool idle() const { return pending_.empty(); }
  const MonkeyCounts& counts() const { return counts_; }

 private:
  struct Event {
    enum class Kind { Move, Button, Key, Wheel, Time } kind;
    int x = 0, y = 0;  // screen coordinates, Move
    UINT code = 0;     // button or virtual key
    BOOL down = FALSE;
    int amount = 0;  // wheel delta, milliseconds
  };
  void plan();
  void planMain();
  void planAbout(HWND about);
  void key(UINT vk);
  void chord(UINT modifier, UINT vk);
  void moveTo(POINT screen);
  void clickAt(POINT screen, UINT button = VK_LBUTTON);
  void clickItem(HWND dialog, int id);
  POINT randomPointIn(HWND hwnd);
  void perform(const Event& e);

  Chooser& chooser_;
  HWND main_;
  HWND lastAbout_ = nullptr;
  std::deque<Event> pending_;
  MonkeyCounts counts_;
};

// The process's own resource use, for finding leaks.
struct ResourceSample {
  DWORD gdiObjects = 0;
  int windows = 0;      // every window: top-level ones and all their descendants
  int descriptors = 0;  // open file descriptors
  long rssKb = 0;       // resident set size
};
ResourceSample SampleResources();

}  // namespace soak
