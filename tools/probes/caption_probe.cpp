// Developer probe: what the system's caption font is (SPI_GETNONCLIENTMETRICS lfCaptionFont),
// which face GDI realizes for it, its metrics, the extent of the program's title and that
// title's ink as '#'/'.' rows, beside the same for a plain "Tahoma" bold -11 request.
// Built by the windows preset; run: bash cmake/wine-run.sh build/windows/tools/probes/caption_probe.exe
#include <windows.h>

#include "GdiTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static COLORREF g_text = RGB(0, 0, 0), g_ground = RGB(255, 255, 255);

static void Show(HDC dc, DWORD* bits, int w, int h, const LOGFONTA& lf, const char* label) {
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  char face[64] = {};
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const char* s = "Varnel Demonstration";
  SIZE sz{};
  GetTextExtentPoint32A(dc, s, static_cast<int>(strlen(s)), &sz);
  printf("== %s: request \"%s\" h=%ld w=%ld cs=%d q=%d -> face \"%s\" tmHeight %ld asc %ld desc %ld intlead %ld "
         "avecw %ld weight %ld; extent %ldx%ld\n",
         label, lf.lfFaceName, (long)lf.lfHeight, (long)lf.lfWeight, lf.lfCharSet, lf.lfQuality, face,
         (long)tm.tmHeight, (long)tm.tmAscent, (long)tm.tmDescent, (long)tm.tmInternalLeading,
         (long)tm.tmAveCharWidth, (long)tm.tmWeight, (long)sz.cx, (long)sz.cy);
  const DWORD ground = (GetRValue(g_ground) << 16) | (GetGValue(g_ground) << 8) | GetBValue(g_ground);
  for (int i = 0; i < w * h; ++i) bits[i] = ground;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, g_text);
  TextOutA(dc, 2, 2, s, static_cast<int>(strlen(s)));
  GdiFlush();
  for (int y = 0; y < h; ++y) {
    printf("%2d ", y);
    for (int x = 0; x < w; ++x) {
      const DWORD v = bits[y * w + x];
      // 0..16 darkness: GDI's grey glyphs come in 17 levels.
      const int dark = 255 - static_cast<int>(v & 0xFF);
      putchar(dark == 0 ? '.' : "0123456789ABCDEFG"[(dark * 16 + 127) / 255]);
    }
    putchar('\n');
  }
  if (getenv("RAW"))
    for (int y = 0; y < h; ++y) {
      printf("raw%2d", y);
      for (int x = 0; x < w; ++x) printf(" %06lx", static_cast<unsigned long>(bits[y * w + x]));
      putchar('\n');
    }
  SelectObject(dc, old);
  DeleteObject(font);
}

int main() {
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  BOOL ok = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  if (!ok) {
    ncm.cbSize = sizeof ncm - 4;
    ok = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
  }
  printf("SPI ok %d border %d capW %d capH %d\n", ok, ncm.iBorderWidth, ncm.iCaptionWidth, ncm.iCaptionHeight);
  const int w = 130, h = 18;
  DibCanvas canvas(w, h);
  HDC dc = canvas.dc;
  DWORD* p = canvas.bits;
  Show(dc, p, w, h, ncm.lfCaptionFont, "caption font");
  // Light text on a darker ground, as on an inactive and an active caption.
  g_text = RGB(212, 208, 200);
  g_ground = RGB(156, 156, 156);
  Show(dc, p, w, h, ncm.lfCaptionFont, "caption font, inactive colours");
  g_text = RGB(255, 255, 255);
  g_ground = RGB(10, 36, 106);
  Show(dc, p, w, h, ncm.lfCaptionFont, "caption font, active colours");
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  strcpy(lf.lfFaceName, "Tahoma");
  Show(dc, p, w, h, lf, "Tahoma bold -11");
  return 0;
}
