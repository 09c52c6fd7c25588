// The desktop backend: every top-level window of USER is one borderless SDL window showing that
// window's surface, frame included (USER draws the frame). The window system moves and sizes
// the windows itself, asking USER through SDL's hit-testing where the caption and the frame are.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "SharedImage.h"
#include "backend/Backend.h"

namespace win32::sdl {

class SdlBackend final : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* name() const override { return "sdl"; }
  SIZE screenSize() const override;

  void topLevelCreated(const TopLevelInfo& info) override;
  void topLevelChanged(const TopLevelInfo& info) override;
  void topLevelDestroyed(HWND hwnd) override;
  void restack(const HWND* topmostFirst, size_t count) override;
  void present(HWND hwnd, const Surface& surface, const Region& damage) override;
  void beforeDrawing(HWND hwnd) override;
  bool wait(int64_t timeoutMs, InputSink& sink) override;
  void setCapture(HWND hwnd) override;
  void warpPointer(POINT screen) override;
  void setClipboardText(const std::string& utf8) override;
  double windowSystemScale() const override { return scale_; }
  std::optional<std::string> clipboardText() override;

 private:
  struct Shown {
    SDL_Window* window = nullptr;
    const Surface* surface = nullptr;
    RECT rect{};  // as USER last told it
    bool shown = false;
    bool minimized = false;
    bool popup = false;          // a menu: never takes the keyboard from the window it belongs to
    bool stale = false;          // the window's own pixels are not all the surface's (new, resized, exposed)
    std::vector<uint32_t> icon;  // as last given to the window system
    bool limitsKept = false;     // the size limits given again once the window surface exists
    uint32_t* image = nullptr;   // the window surface's pixels, lent to USER's surface
    // The window's own image in shared memory (X11 at scale 1), presented without SDL; where
    // there can be none, `noShared` and SDL's window surface instead.
    std::unique_ptr<SharedImage> shared;
    bool noShared = false;
  };

  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* self);
  SDL_HitTestResult hitTest(SDL_Window* window, const SDL_Point& area);

  void apply(Shown& s, const TopLevelInfo& info);
  static void applyIcon(Shown& s, const TopLevelInfo& info);
  void blit(Shown& s, const Surface& surface, const std::vector<SDL_Rect>& rects);
  void presentAll(Shown& s);
  bool presentShared(Shown& s, const Surface& surface, const std::vector<SDL_Rect>& rects);
  void dropShared(Shown& s);
  // Until the server has copied everything presented.
  void finishPresents();
  void blitScaled(Shown& s, const Surface& surface, SDL_Surface* target, const std::vector<SDL_Rect>& rects);
  // USER's pixels back into USER's own memory, before SDL makes the window surface anew (and
  // frees the one they are in) or the window goes.
  void takeBack(Shown& s);
  static int WatchSizeChanges(void* self, SDL_Event* event);
  // Between USER's pixels (96 dpi) and the window system's (scale_ times as many).
  int toWindowSystem(int v) const;
  int pointFromWindowSystem(int v) const;
  int sizeFromWindowSystem(int v) const;
  bool handle(const SDL_Event& event, InputSink& sink);
  bool handleWindowEvent(const SDL_WindowEvent& event, InputSink& sink);
  HWND windowOf(Uint32 windowId) const;
  POINT toScreen(Uint32 windowId, int x, int y) const;
  void releaseKeys(InputSink& sink);
  bool releaseKeysLetGo(InputSink& sink);
  bool hasKeyboard(SDL_Window* window) const;
  void handKeyboardOn();
  void giveKeyboard(SDL_Window* window);

  std::map<HWND, Shown> windows_;
  double scale_ = 1.0;  // the desktop's scale factor: how much larger the window system shows our windows
  HWND capture_ = nullptr;
  bool captureTaken_ = false;  // SDL captures only once the pointer is over one of its windows
  HWND top_ = nullptr;
  std::vector<HWND> order_;  // top-level windows, topmost first, as USER last told
  HWND focusLost_ = nullptr;
  bool keyboardHandedBack_ = false;
  SDL_Window* focusAsked_ =
      nullptr;  // given the keyboard, not yet confirmed by the window system  // the window with the keyboard went; the next top one takes it  // told once the batch of events shows the keyboard left us
  InputSink* sink_ = nullptr;  // set while wait() runs: SDL hit-tests only while pumping events
  struct HeldKey {
    InputEvent event;
    SDL_Scancode scancode;
  };
  std::vector<HeldKey> keysDown_;            // reported down, to be released when the keyboard goes
  std::vector<SDL_Rect> damaged_, updated_;  // kept between presents: no allocation per frame
  bool watchingSizes_ = false;
};

}  // namespace win32::sdl
