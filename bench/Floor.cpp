// The floor the native program is measured against: a process with what it cannot do without
// (SDL2 on X11, libstdc++, fontconfig and FreeType with the dialog's face loaded and its
// glyphs rendered) and a window of the same size, that does the least each figure needs:
//   varnel_floor <width> <height> idle       shows the window, painted once
//   varnel_floor <width> <height> animate    the two animations' updates: a 369 x 22 strip
//                                            written and presented every 40 ms and every 20 ms
//   varnel_floor <width> <height> echo       a 11 x 21 box follows the pointer while the left
//                                            button is held, each move written and presented
// Built natively only, run by bench/compare.py.
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The face the dialog's text is drawn in, with the glyphs of its texts rendered once.
struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Font() {
    if (!FcInit() || FT_Init_FreeType(&library) != 0) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face) == 0) {
      FT_Set_Pixel_Sizes(face, 0, 11);
      for (unsigned c = 32; c < 127; ++c) FT_Load_Char(face, c, FT_LOAD_RENDER);
    }
    if (match) FcPatternDestroy(match);
  }
};

void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 pixel) {
  const int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(s->w, x + w), y1 = std::min(s->h, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(row) * s->pitch);
    std::fill(p + x0, p + x1, pixel);
  }
}

void Present(SDL_Window* window, int x, int y, int w, int h) {
  SDL_Rect r{x, y, w, h};
  SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: varnel_floor <width> <height> idle|animate|echo\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const std::string mode = argv[3];
  if (width <= 0 || height <= 0 || (mode != "idle" && mode != "animate" && mode != "echo")) {
    std::fprintf(stderr, "varnel_floor: a size and one of idle, animate, echo\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "varnel_floor: %s\n", SDL_GetError());
    return 1;
  }
  const Font font;
  SDL_Window* window = SDL_CreateWindow("Varnel floor", 0, 0, width, height, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4) {
    std::fprintf(stderr, "varnel_floor: no 32-bit window surface\n");
    return 1;
  }
  const Uint32 face = SDL_MapRGB(surface->format, 240, 240, 240), ink = SDL_MapRGB(surface->format, 0, 102, 204);
  Fill(surface, 0, 0, width, height, face);
  Present(window, 0, 0, width, height);

  const Uint64 start = SDL_GetTicks64();
  Uint64 nextSlow = start + 40, nextFast = start + 20;
  unsigned frame = 0;
  bool pressed = false;
  int lastX = -100;
  for (;;) {
    int timeout = -1;
    if (mode == "animate") {
      const Uint64 now = SDL_GetTicks64(), next = std::min(nextSlow, nextFast);
      timeout = next > now ? static_cast<int>(next - now) : 0;
    }
    SDL_Event e;
    const int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
    if (got) {
      do {
        if (e.type == SDL_QUIT) return 0;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) pressed = true;
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) pressed = false;
        if (e.type == SDL_MOUSEMOTION && pressed && mode == "echo") {
          // The box moves with the pointer: where it was and where it is now, written once.
          const int y = e.motion.y - 10;
          Fill(surface, lastX - 5, y, 11, 21, face);
          Fill(surface, e.motion.x - 5, y, 11, 21, ink);
          const int left = std::min(lastX, e.motion.x) - 5, right = std::max(lastX, e.motion.x) + 6;
          lastX = e.motion.x;
          const int x0 = std::max(0, left), x1 = std::min(width, right);
          if (x1 > x0) Present(window, x0, std::max(0, y), x1 - x0, std::min(21, height - std::max(0, y)));
        }
      } while (SDL_PollEvent(&e));
    }
    if (mode == "animate") {
      const Uint64 now = SDL_GetTicks64();
      for (Uint64* due : {&nextSlow, &nextFast}) {
        if (now < *due) continue;
        const int y = due == &nextSlow ? 20 : 60;
        Fill(surface, 10, y, 369, 22, (++frame & 1) ? ink : face);
        Present(window, 10, y, 369, 22);
        while (*due <= now) *due += due == &nextSlow ? 40 : 20;
      }
    }
  }
}
