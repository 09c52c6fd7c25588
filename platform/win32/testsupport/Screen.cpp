// The screen as the user would see it: the desktop colour, then the shown top-level windows from
// the bottom of the z-order up. Used for screenshots and pixel checks, whatever the backend.
#include <windows.h>
#include <win32rt.h>

#ifdef WIN32RT_HAVE_PNG
#include <png.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Idle.h"
#include "WindowTree.h"
#include "backend/Backend.h"
#include "testsupport/Screenshot.h"

using namespace win32;

namespace {

// Paints from back to front. `topLevels` lists the topmost window first, so walking it in reverse
// lets a higher window overwrite what lies beneath it. Pixels are copied as they are, without
// blending.
Surface ComposeScreen() {
  const SIZE size = TheBackend().screenSize();
  Surface screen;
  const COLORREF desk = GetSysColor(COLOR_BACKGROUND);
  screen.resize(size.cx, size.cy, ToPixel(desk));
  const auto& tops = Windows().topLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* w = Windows().find(*it);
    // A handle that no longer resolves, a window without a surface and one that is not shown leave
    // the pixels below them untouched.
    if (!w || !w->surface || !Windows().isShown(*w)) continue;
    const Surface& s = *w->surface;
    for (int y = 0; y < s.height; ++y) {
      const int sy = w->rect.top + y;
      // Clips to the screen, since windows may hang over its edges: with `rect.left` at -10,
      // columns 0 to 9 are skipped and column 10 lands at screen x 0.
      if (sy < 0 || sy >= screen.height) continue;
      for (int x = 0; x < s.width; ++x) {
        const int sx = w->rect.left + x;
        if (sx < 0 || sx >= screen.width) continue;
        // Surface pixels are stored row after row without padding: in a surface 100 wide, (5, 2)
        // is element 205.
        screen.row(sy)[sx] = s.data()[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
      }
    }
  }
  return screen;
}

BOOL WritePng(const Surface& s, const char* path) {
  if (!path || s.width <= 0 || s.height <= 0) return FALSE;
#ifndef WIN32RT_HAVE_PNG
  // The browser build has no files to write to and no libpng.
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
#else
  // Three bytes per pixel. The loop below runs over `s.pixels`, so the buffer fits as long as that
  // holds width * height entries.
  std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 3);
  for (size_t i = 0; i < s.pixels.size(); ++i) {
    // A pixel is 0x00RRGGBB: 0x00336699 becomes the bytes 33, 66, 99, and the top byte is dropped.
    rgb[3 * i] = static_cast<uint8_t>(s.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(s.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(s.pixels[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width);
  image.height = static_cast<png_uint_32>(s.height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows are tightly packed, as they are in `rgb`.
  const int ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok ? TRUE : FALSE;
#endif
}

// The first time something is shown and everything is painted, the screen is saved.
bool ScreenshotDue() {
  // Once set, this latch makes later calls return at once. It stays clear while no window is
  // shown, so that the next call looks again.
  static bool done = false;
  if (done) return false;
  static const char* path = std::getenv("WIN32RT_SCREENSHOT");
  if (!path || !*path) {
    done = true;
    return false;
  }
  bool anyShown = false;
  for (HWND t : Windows().topLevels())
    if (Window* w = Windows().find(t); w && Windows().isShown(*w)) anyShown = true;
  if (!anyShown) return false;
  // Set before the save, so a failed write is reported once and not retried.
  done = true;
  if (!Win32rtSaveScreenPNG(path)) std::fprintf(stderr, "win32: cannot write %s\n", path);
  const char* close = std::getenv("WIN32RT_CLOSE_AFTER_SCREENSHOT");
  // Judged by the first character: "1" or "yes" closes the window, while "0" or an empty value
  // does not.
  if (close && *close && *close != '0') {
    // Posted rather than sent, so the close is handled later by the message loop and not inside
    // this hook.
    if (HWND active = GetActiveWindow()) PostMessageA(active, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return true;
}

}  // namespace

void win32::WatchForScreenshot() {
  if (const char* path = std::getenv("WIN32RT_SCREENSHOT"); path && *path) SetPresentedHook(&ScreenshotDue);
}

SIZE Win32rtGetScreenSize(void) { return TheBackend().screenSize(); }

BOOL Win32rtSaveScreenPNG(const char* path) { return WritePng(ComposeScreen(), path); }

// A top-level window's surface is written whole. A child is cut out of its root's surface, where
// its pixels lie.
BOOL Win32rtSaveWindowPNG(HWND hwnd, const char* path) {
  Window* w = Windows().get(hwnd);
  if (!w) return FALSE;
  Window* top = Windows().root(*w);
  if (!top->surface) return FALSE;
  if (top == w) return WritePng(*top->surface, path);
  const POINT o = Windows().windowOriginInSurface(*w);
  Surface part;
  part.resize(Width(w->rect), Height(w->rect), 0);
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) {
      const int sx = o.x + x, sy = o.y + y;
      // Parts of a child that reach beyond the root's surface keep the fill value 0 and come out
      // black.
      if (sx >= 0 && sy >= 0 && sx < top->surface->width && sy < top->surface->height)
        part.row(y)[x] = top->surface->row(sy)[sx];
    }
  return WritePng(part, path);
}

// Gives the pixel ComposeScreen would put there without composing anything: it walks from the
// topmost window down and stops at the first one covering the point.
COLORREF Win32rtGetScreenPixel(int x, int y) {
  const SIZE size = TheBackend().screenSize();
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return CLR_INVALID;
  // The topmost shown window under the point has it; otherwise the desktop.
  for (HWND t : Windows().topLevels()) {
    Window* w = Windows().find(t);
    if (!w || !w->surface || !Windows().isShown(*w)) continue;
    const int sx = x - w->rect.left, sy = y - w->rect.top;
    if (sx >= 0 && sy >= 0 && sx < w->surface->width && sy < w->surface->height)
      return ToColorref(w->surface->row(sy)[sx]);
  }
  return GetSysColor(COLOR_BACKGROUND);
}

// Reads the root window's own surface, so the answer does not depend on other top-level windows
// covering it or on its place on the screen.
COLORREF Win32rtGetClientPixel(HWND hwnd, int x, int y) {
  Window* w = Windows().find(hwnd);
  if (!w || x < 0 || y < 0 || x >= Width(w->client) || y >= Height(w->client)) return CLR_INVALID;
  Window* top = Windows().root(*w);
  if (!top->surface) return CLR_INVALID;
  const POINT o = Windows().clientOriginInSurface(*w);
  const int sx = o.x + x, sy = o.y + y;
  if (sx < 0 || sy < 0 || sx >= top->surface->width || sy >= top->surface->height) return CLR_INVALID;
  return ToColorref(top->surface->row(sy)[sx]);
}
