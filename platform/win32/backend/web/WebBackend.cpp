// The browser backend: every top-level window of USER is a <canvas> inside the page's screen
// element, placed where USER put the window, frame included (USER draws the frame, and moves
// the window itself when its caption is dragged). Only damaged rectangles are copied into a
// canvas: USER's presents convert their damaged rectangles into the window's own RGBA copy in
// the wasm heap, and when the program next sleeps the page copies what is damaged from there
// to the canvas, all of one wake-up at once (screen.js: by a worker owning the canvases where
// the browser can). The DOM side (screen.js) records pointer, wheel, keyboard and focus events
// in a queue; this side gives them meaning, as the SDL backend does with SDL's events.
//
// wait() is where the program's message loops block. In a browser nothing may block, so the
// wasm stack is unwound there (Asyncify) and rewound when an event or the timeout arrives:
// GetMessage, DoModal and every loop of the program stay as they are.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "backend/Backend.h"
#include "../KeyCodes.h"

namespace {

// One recorded DOM event, as screen.js writes it.
enum JsKind : int { kMove = 0, kDown, kUp, kWheel, kKeyDown, kKeyUp, kFocus, kBlur, kRestore };
struct JsEvent {
  int kind, x, y, button, wheel, usage, letter, numLock, repeat;
  uint32_t window;  // kRestore: the window the page's button stands for
};
static_assert(sizeof(JsEvent) == 10 * sizeof(int));

}  // namespace

// clang-format off
EM_JS(int, web_screen_width, (), { return VarnelScreen.size()[0]; });
EM_JS(int, web_screen_height, (), { return VarnelScreen.size()[1]; });
EM_JS(void, web_window_update, (double id, int x, int y, int w, int h, int shown, int minimized, const char* title), {
  VarnelScreen.update(id, x, y, w, h, !!shown, !!minimized, UTF8ToString(title));
});
EM_JS(void, web_window_remove, (double id), { VarnelScreen.remove(id); });
EM_JS(void, web_page_icon, (const uint32_t* argb, int w, int h), {
  VarnelScreen.icon(HEAPU32.subarray(argb >> 2, (argb >> 2) + w * h), w, h);
});
EM_JS(void, web_restack, (const double* ids, int count), {
  VarnelScreen.restack(Array.from(HEAPF64.subarray(ids >> 3, (ids >> 3) + count)));
});
EM_JS(void, web_damage, (double id, const uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
  VarnelScreen.damage(id, rgba, width, height, x, y, w, h);
});
EM_JS(int, web_next_event, (JsEvent* out), { return VarnelScreen.next(HEAP32, out >> 2); });
EM_ASYNC_JS(void, web_sleep, (double ms), { await VarnelScreen.sleep(ms); });
// clang-format on

namespace win32 {

namespace {

double IdOf(HWND hwnd) { return static_cast<double>(reinterpret_cast<uintptr_t>(hwnd)); }

bool IsPopup(const TopLevelInfo& info) {
  // Menus and the like: no caption, kept above the other windows; they never take the keyboard.
  return (info.style & WS_CAPTION) != WS_CAPTION && (info.exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
}

UINT ButtonOf(int domButton) {
  switch (domButton) {
    case 0: return VK_LBUTTON;
    case 1: return VK_MBUTTON;
    case 2: return VK_RBUTTON;
    default: return 0;
  }
}

class WebBackend final : public Backend {
 public:
  WebBackend() : size_{std::max(1, web_screen_width()), std::max(1, web_screen_height())} {}

  const char* name() const override { return "web"; }
  SIZE screenSize() const override { return size_; }

  void topLevelCreated(const TopLevelInfo& info) override { update(info); }
  void topLevelChanged(const TopLevelInfo& info) override { update(info); }

  void topLevelDestroyed(HWND hwnd) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    // The page forgets the window (and its pending damage) before its pixels go.
    web_window_remove(IdOf(hwnd));
    windows_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), hwnd), order_.end());
  }

  void restack(const HWND* topmostFirst, size_t count) override {
    order_.assign(topmostFirst, topmostFirst + count);
    std::vector<double> ids;
    ids.reserve(count);
    for (HWND h : order_)
      if (windows_.count(h)) ids.push_back(IdOf(h));
    web_restack(ids.data(), static_cast<int>(ids.size()));
  }

  void present(HWND hwnd, const Surface& surface, const Region& damage) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.shown) return;
    // A few rectangles each, or their bounds when the region is in many small pieces.
    if (damage.rects().size() > 32) upload(hwnd, surface, damage.bounds());
    else
      for (const RECT& r : damage.rects()) upload(hwnd, surface, r);
  }

  bool wait(int64_t timeoutMs, InputSink& sink) override {
    bool delivered = drain(sink);
    if (delivered || timeoutMs == 0) return delivered;
    // Nothing to do until the DOM has an event or the timer falls due: the browser's event loop
    // runs meanwhile, and the page costs nothing while it sleeps.
    web_sleep(timeoutMs < 0 ? -1.0 : static_cast<double>(std::min<int64_t>(timeoutMs, INT_MAX)));
    return drain(sink);
  }

  // A page cannot move the pointer. Where USER put it (a keyboard move or size puts it on the
  // window) is taken to be where the page last saw it, and the events after move on from there,
  // until the button that ends such a loop comes up. Before the page has seen the pointer at
  // all, its next event is taken to be there.
  void warpPointer(POINT screen) override {
    warpTo_ = screen;
    warpPending_ = !pointerSeen_;
    if (pointerSeen_) warp_ = POINT{screen.x - pointer_.x, screen.y - pointer_.y};
  }

 private:
  struct Shown {
    const Surface* surface = nullptr;
    RECT rect{};
    bool shown = false;
    bool popup = false;
    std::vector<uint32_t> rgba;  // what the page copies to the window's canvas: R, G, B, A bytes
  };

  void update(const TopLevelInfo& info) {
    if (!info.hwnd) return;
    Shown& s = windows_[info.hwnd];
    const bool resized = !s.shown || s.rect.right - s.rect.left != info.screenRect.right - info.screenRect.left ||
                         s.rect.bottom - s.rect.top != info.screenRect.bottom - info.screenRect.top;
    s.surface = info.surface;
    s.rect = info.screenRect;
    s.shown = info.shown;
    s.popup = IsPopup(info);
    const RECT& r = info.screenRect;
    web_window_update(IdOf(info.hwnd), r.left, r.top, r.right - r.left, r.bottom - r.top, s.shown, info.minimized,
                      info.title.c_str());
    // The page stands for the program in the browser's tabs as a task bar button does on a
    // desktop: it shows the icon of the program's own (unowned) window.
    const size_t iconPixels = static_cast<size_t>(std::max(0, info.iconWidth)) *
                              static_cast<size_t>(std::max(0, info.iconHeight));
    if (!info.owner && !info.icon.empty() && info.icon.size() == iconPixels && info.icon != pageIcon_) {
      pageIcon_ = info.icon;
      web_page_icon(pageIcon_.data(), info.iconWidth, info.iconHeight);
    }
    // A canvas that has just been shown or sized holds nothing yet: all of it is damaged.
    if (s.shown && resized && s.surface) upload(info.hwnd, *s.surface, RECT{0, 0, s.surface->width, s.surface->height});
  }

  // Converts the area into the window's RGBA copy and tells the page it changed. The copy
  // stays where it is until the window is sized or goes: the page reads it when it paints.
  void upload(HWND hwnd, const Surface& surface, const RECT& area) {
    auto found = windows_.find(hwnd);
    if (found == windows_.end()) return;
    std::vector<uint32_t>& rgba = found->second.rgba;
    const size_t size = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    if (rgba.size() != size) rgba.assign(size, 0xFFFFFFFF);
    const int left = std::max(0, static_cast<int>(area.left)), top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(surface.width, static_cast<int>(area.right));
    const int bottom = std::min(surface.height, static_cast<int>(area.bottom));
    if (right <= left || bottom <= top) return;
    for (int y = top; y < bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(surface.width);
      const uint32_t* in = surface.pixels.data() + row;
      uint32_t* out = rgba.data() + row;
      // 0x00RRGGBB to the bytes R, G, B, 255 in memory (wasm is little-endian): a word at a time.
      for (int x = left; x < right; ++x) {
        const uint32_t px = in[x];
        out[x] = 0xFF000000u | ((px & 0xFFu) << 16) | (px & 0xFF00u) | ((px >> 16) & 0xFFu);
      }
    }
    web_damage(IdOf(hwnd), reinterpret_cast<const uint8_t*>(rgba.data()), surface.width, surface.height, left, top,
               right - left, bottom - top);
  }

  // The topmost shown window that may take the keyboard.
  HWND topWindow() const {
    for (HWND h : order_) {
      auto it = windows_.find(h);
      if (it != windows_.end() && it->second.shown && !it->second.popup) return h;
    }
    return nullptr;
  }

  bool drain(InputSink& sink) {
    bool delivered = false;
    JsEvent js{};
    while (web_next_event(&js)) delivered = handle(js, sink) || delivered;
    return delivered;
  }

  bool handle(const JsEvent& js, InputSink& sink) {
    InputEvent e;
    if (js.kind <= kWheel) {
      if (warpPending_) warp_ = POINT{warpTo_.x - js.x, warpTo_.y - js.y};
      warpPending_ = false;
      pointerSeen_ = true;
      pointer_ = POINT{js.x, js.y};
    }
    e.pos = POINT{js.x + warp_.x, js.y + warp_.y};
    if (js.kind == kUp) warp_ = POINT{};
    switch (js.kind) {
      case kMove: e.kind = InputEvent::Kind::PointerMove; break;
      case kDown:
      case kUp:
        e.kind = js.kind == kDown ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        e.button = ButtonOf(js.button);
        if (!e.button) return false;
        break;
      case kWheel:
        if (js.wheel == 0) return false;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = js.wheel * WHEEL_DELTA;
        break;
      case kKeyDown:
      case kKeyUp: {
        const KeyCode code = KeyCodeOf(static_cast<unsigned>(js.usage), static_cast<char>(js.letter), js.numLock != 0);
        if (!code.vk) return false;
        const bool down = js.kind == kKeyDown;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.vk = code.vk;
        e.scanCode = code.scanCode;
        e.repeat = down && js.repeat != 0;
        e.window = topWindow();
        auto held = std::find_if(keysDown_.begin(), keysDown_.end(),
                                 [&](const InputEvent& k) { return k.scanCode == e.scanCode && k.vk == e.vk; });
        if (down && held == keysDown_.end()) keysDown_.push_back(e);
        if (!down) {
          // Released already when the page lost the keyboard.
          if (held == keysDown_.end()) return false;
          keysDown_.erase(held);
        }
        break;
      }
      case kFocus:
        e.kind = InputEvent::Kind::FocusIn;
        e.window = topWindow();
        if (!e.window) return false;
        break;
      case kRestore: {
        // The page's stand-in for a task bar button: only windows of ours, and only minimised
        // ones, come back this way.
        const HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(js.window));
        auto it = windows_.find(hwnd);
        if (it == windows_.end() || it->second.shown) return false;
        e.kind = InputEvent::Kind::Restored;
        e.window = hwnd;
        break;
      }
      case kBlur: {
        // Keys held when the keyboard went to another page or program would stay down.
        std::vector<InputEvent> held;
        held.swap(keysDown_);
        for (InputEvent& k : held) {
          k.kind = InputEvent::Kind::KeyUp;
          k.repeat = false;
          sink.deliver(k);
        }
        e.kind = InputEvent::Kind::FocusOut;
        // USER knows which of its windows is active; the others ignore this.
        for (const auto& [hwnd, s] : windows_) {
          if (!s.shown || s.popup) continue;
          e.window = hwnd;
          sink.deliver(e);
        }
        return true;
      }
      default: return false;
    }
    sink.deliver(e);
    return true;
  }

  SIZE size_;
  std::map<HWND, Shown> windows_;
  std::vector<HWND> order_;  // top-level windows, topmost first, as USER last told
  std::vector<InputEvent> keysDown_;
  std::vector<uint32_t> pageIcon_;  // as last given to the page
  POINT pointer_{};                 // where the page last saw the pointer
  bool pointerSeen_ = false;
  POINT warpTo_{};  // where USER last put the pointer
  bool warpPending_ = false;
  POINT warp_{};  // added to where the page sees the pointer
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace win32
