// Developer probe: pixel tables of Rectangle/RoundRect/Ellipse for small sizes and a text sample.
// Built by the windows preset; run: bash cmake/wine-run.sh build/windows/tools/probes/raster_probe.exe
#include <windows.h>
#include <cstdio>
#include <cstring>

// Points into the DIB section's own memory, so it is valid only while that bitmap exists. Being
// static lets both dump and the captureless clear lambda use it.
static DWORD* g_bits;
static const int W = 64, H = 32;

// Prints the top-left w by h corner of the bitmap. Rows are W pixels apart whatever w is, and
// nothing is clipped, so callers must keep w <= W and h <= H.
static void dump(int w, int h) {
  for (int y = 0; y < h; ++y) {
    printf("    ");
    for (int x = 0; x < w; ++x) {
      DWORD v = g_bits[y * W + x];
      // DIB pixels read as 0x00RRGGBB while COLORREF is 0x00BBGGRR, so the RGB(255, 0, 0) pen
      // shows up here as 0xFF0000.
      putchar(v == 0xFFFFFF ? '.' : v == 0xFF0000 ? 'P' : v == 0x0000FF ? 'B' : '?');
    }
    putchar('\n');
  }
}

int main() {
  setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = W;
  // A negative height makes the DIB top-down, which is why row y starts at g_bits[y * W].
  bi.bmiHeader.biHeight = -H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* p = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  g_bits = static_cast<DWORD*>(p);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bmp);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dc, br);
  auto clear = [] { for (int i = 0; i < W * H; ++i) g_bits[i] = 0xFFFFFF; };
  for (int usePen = 1; usePen >= 0; --usePen) {
    SelectObject(dc, usePen ? (HGDIOBJ)pen : GetStockObject(NULL_PEN));
    int sizes[][2] = {{1, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 6}, {6, 1}, {2, 3}, {3, 2}, {2, 6}, {6, 2}, {3, 3}, {3, 6}};
    for (auto& s : sizes) {
      for (int kind = 0; kind < 2; ++kind) {
        clear();
        // Right and bottom are exclusive: with the pen, a 3x6 shape spans columns 2..4 and rows
        // 2..7, well inside the 10x10 dump.
        if (kind == 0) Rectangle(dc, 2, 2, 2 + s[0], 2 + s[1]);
        else RoundRect(dc, 2, 2, 2 + s[0], 2 + s[1], 2, 2);
        printf("%s %s %dx%d\n", kind ? "RoundRect22" : "Rectangle", usePen ? "pen" : "nullpen", s[0], s[1]);
        dump(10, 10);
      }
    }
    // Each entry is width, height, then the full width and height of the corner ellipse, not its
    // radii.
    int es[][4] = {{10, 8, 3, 3}, {10, 8, 4, 4}, {12, 12, 6, 6}, {12, 12, 8, 8}, {14, 10, 7, 5}, {20, 14, 12, 12}, {6, 6, 4, 4}};
    for (auto& e : es) {
      clear();
      RoundRect(dc, 2, 2, 2 + e[0], 2 + e[1], e[2], e[3]);
      printf("RoundRect %s %dx%d ellipse %dx%d\n", usePen ? "pen" : "nullpen", e[0], e[1], e[2], e[3]);
      dump(e[0] + 4, e[1] + 4);
    }
    int el[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 6}, {6, 8}, {9, 9}, {12, 7}, {16, 16}};
    for (auto& e : el) {
      clear();
      Ellipse(dc, 2, 2, 2 + e[0], 2 + e[1]);
      printf("Ellipse %s %dx%d\n", usePen ? "pen" : "nullpen", e[0], e[1]);
      // The extra 4 leaves a two-pixel margin on every side, so stray pixels show; 16x16 prints as
      // 20x20.
      dump(e[0] + 4, e[1] + 4);
    }
  }
  // Text sample for glyph comparison: TextOut at (1,1), transparent, black.
  HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  SelectObject(dc, f);
  // Keeps TextOut from filling the character cells, so only glyph pixels change.
  SetBkMode(dc, TRANSPARENT);
  const char* samples[] = {"Slider bar", "OK", "Progress"};
  for (const char* s : samples) {
    clear();
    TextOutA(dc, 1, 1, s, (int)strlen(s));
    printf("TextOut '%s'\n", s);
    for (int y = 0; y < 16; ++y) {
      printf("    ");
      // Any shade between black and white, such as antialiasing, prints as '?'.
      for (int x = 0; x < W; ++x) putchar(g_bits[y * W + x] == 0xFFFFFF ? '.' : g_bits[y * W + x] == 0 ? '#' : '?');
      putchar('\n');
    }
  }
  HGDIOBJ fonts[] = {GetStockObject(SYSTEM_FONT)};
  for (HGDIOBJ sf : fonts) {
    SelectObject(dc, sf);
    clear();
    TextOutA(dc, 1, 1, "OK", 2);
    printf("TextOut system 'OK'\n");
    for (int y = 0; y < 18; ++y) {
      printf("    ");
      for (int x = 0; x < 24; ++x) putchar(g_bits[y * W + x] == 0xFFFFFF ? '.' : g_bits[y * W + x] == 0 ? '#' : '?');
      putchar('\n');
    }
    // Both ends of the range are inclusive: 126 - 32 + 1 = 95, and 'A' (65) lands in w[33].
    INT w[95];
    GetCharWidth32A(dc, 32, 126, w);
    printf("system widths:");
    for (int i = 0; i < 95; ++i) printf(" %d", w[i]);
    printf("\n");
  }
  return 0;
}
