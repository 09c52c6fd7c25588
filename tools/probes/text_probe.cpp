// Developer probe: prints the ink of a few dialog strings as GDI paints them, one line of
// '#'/'.' per pixel row, plus each glyph's outline metrics. Builds for Windows (run on Wine) and
// natively against platform/win32, so the two outputs can be diffed line by line.
// Built by the windows preset (run it on Wine) and the native presets
// (WIN32RT_BACKEND=headless build/linux/tools/probes/text_probe).
#include <windows.h>

#include "GdiTestSupport.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

static const char* const kStrings[] = {"Controls", "Slider bar", "Progress Bar Position", "Start", "OK",
                                       "Random Colors", "Horizantal Slider", "Cancel", "Vertical Slider",
                                       "Step It", "Freeze", "Borders", "0123456789", "abcdefghijklm",
                                       "nopqrstuvwxyz", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ"};

int main() {
  const int w = 200, h = 20;
  DibCanvas canvas(w, h);
  DWORD* bits = canvas.bits;
  HDC dc = canvas.dc;
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  strcpy(lf.lfFaceName, "MS Shell Dlg");
  HFONT font = CreateFontIndirectA(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  for (const char* s : kStrings) {
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
    TextOutA(dc, 2, 2, s, static_cast<int>(strlen(s)));
    GdiFlush();
    SIZE sz{};
    GetTextExtentPoint32A(dc, s, static_cast<int>(strlen(s)), &sz);
    printf("== \"%s\" extent %ld\n", s, static_cast<long>(sz.cx));
    int x1 = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (bits[y * w + x] != 0xFFFFFF && x + 1 > x1) x1 = x + 1;
    for (int y = 0; y < 16; ++y) {
      printf("%2d ", y);
      for (int x = 0; x < x1 + 1; ++x) {
        const DWORD v = bits[y * w + x];
        putchar(v == 0xFFFFFF ? '.' : v == 0 ? '#' : '?');
      }
      putchar('\n');
    }
  }
  // DrawText with mnemonics: where the underline lands under the pen-stepped glyphs.
  for (const char* s : {"&About Varnel...", "Contr&ols", "Cont&rols"}) {
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
    RECT r{2, 2, w, h};
    DrawTextA(dc, s, -1, &r, DT_LEFT | DT_SINGLELINE);
    GdiFlush();
    printf("== DrawText \"%s\"\n", s);
    for (int y = 0; y < 16; ++y) {
      printf("%2d ", y);
      for (int x = 0; x < 80; ++x) putchar(bits[y * w + x] == 0xFFFFFF ? '.' : '#');
      putchar('\n');
    }
  }
  // Per character: the advance GDI reports, its ABC widths, its glyph-outline metrics and where
  // its ink lands when drawn alone at x = 10.
  for (int c = 32; c < 127; ++c) {
    INT adv = 0;
    GetCharWidth32A(dc, c, c, &adv);
    ABC abc{};
    GetCharABCWidthsA(dc, c, c, &abc);
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
    const char ch = static_cast<char>(c);
    TextOutA(dc, 10, 2, &ch, 1);
    GdiFlush();
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (bits[y * w + x] != 0xFFFFFF) {
          if (x0 < 0 || x < x0) x0 = x;
          if (x > x1) x1 = x;
          if (y0 < 0) y0 = y;
          y1 = y;
        }
    printf("char %3d '%c' adv %d abc %d %u %d ink x %d..%d y %d..%d\n", c, c, adv, abc.abcA, abc.abcB, abc.abcC,
           x0 - 10, x1 - 10, y0, y1);
  }
  return 0;
}
