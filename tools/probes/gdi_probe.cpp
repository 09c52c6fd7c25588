// Developer probe: prints what the real GDI/USER do for the calls platform/win32 reimplements.
// Built by the windows preset; run: bash cmake/wine-run.sh build/windows/tools/probes/gdi_probe.exe
#include <windows.h>
#include <cstdio>
#include <cstring>

// Runs groups of GDI and USER calls on fixed inputs and prints return values, error codes, object
// counts and pixels as text, so that two runs can be compared. Drawing goes into a 32-bit memory
// bitmap whose pixels are read straight back and printed as character maps; handle counts, font
// metrics and metafile records are printed as numbers. The probes share no state beyond the
// process-wide GDI object count, which is why the counting probe works with differences from its
// own baseline. Within a probe the order of calls matters, because selecting, deselecting and
// deleting objects is itself part of what is measured.
static DWORD gdiCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// Owns a memory DC with a DIB section selected into it, so GDI draws through dc and the probe
// reads the result through bits. Pass it by reference: a copy would hold the same handles and
// release them a second time.
struct Dib {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr, old = nullptr;
  DWORD* bits = nullptr;
  int w = 0, h = 0;
  Dib(int width, int height) : w(width), h(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top row in memory. The index y
    // * w + x in at() depends on this, and also on 32-bit pixels, whose rows need no padding.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<DWORD*>(p);
    dc = CreateCompatibleDC(nullptr);
    // The DC's original bitmap is kept because the destructor must put it back before it deletes
    // the DC and then bmp, which may not be deleted while selected.
    old = static_cast<HBITMAP>(SelectObject(dc, bmp));
  }
  ~Dib() { SelectObject(dc, old); DeleteDC(dc); DeleteObject(bmp); }
  // Takes DIB order 0xRRGGBB, not COLORREF order 0xBBGGRR. RGB(1, 2, 3) is 030201 as a COLORREF
  // but 010203 in the bitmap.
  void clear(DWORD v) { for (int i = 0; i < w * h; ++i) bits[i] = v; }
  // Does no bounds check: x must lie in 0..w-1 and y in 0..h-1, so the map ranges passed to the
  // dump functions have to fit the bitmap.
  DWORD at(int x, int y) const { return bits[y * w + x]; }
};

// One character per pixel: '.' background, 'P' pen colour, 'B' brush colour, else '?'.
static void dumpMap(Dib& d, int x0, int y0, int x1, int y1) {
  // The upper bounds are exclusive, so a call with 0, 0, 20, 20 prints 20 rows of 20 characters.
  for (int y = y0; y < y1; ++y) {
    printf("    ");
    for (int x = x0; x < x1; ++x) {
      DWORD v = d.at(x, y);
      // The whole 32-bit value is compared, so a pixel with anything in its unused top byte prints
      // as '?'.
      putchar(v == 0xFFFFFF ? '.' : v == 0xFF0000 ? 'P' : v == 0x0000FF ? 'B' : '?');
    }
    putchar('\n');
  }
}

static void probeCounts() {
  printf("== counts\n");
  DWORD base = gdiCount();
  printf("baseline %lu\n", base);
  // Stock objects are fetched before anything is created, so any change in the count caused by
  // their first use shows up separately from the steps below.
  GetStockObject(WHITE_BRUSH); GetStockObject(DEFAULT_GUI_FONT);
  // The unsigned difference is cast to long so that a drop below the baseline reads as negative: 4
  // - 5 wraps to 0xFFFFFFFF and prints as -1.
  printf("after stock %ld\n", (long)(gdiCount() - base));
  HBRUSH br = CreateSolidBrush(RGB(1, 2, 3));
  printf("after brush %ld\n", (long)(gdiCount() - base));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  printf("after pen %ld\n", (long)(gdiCount() - base));
  HDC dc = CreateCompatibleDC(nullptr);
  printf("after dc %ld\n", (long)(gdiCount() - base));
  // The DC still holds its default monochrome bitmap here, so a bitmap compatible with it is
  // monochrome too.
  HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
  printf("after bitmap %ld\n", (long)(gdiCount() - base));
  // The three previous objects are kept for two purposes: to check what a new DC starts with, and
  // to deselect the probe's own objects one at a time later.
  HGDIOBJ oldBr = SelectObject(dc, br);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBm = SelectObject(dc, bm);
  printf("after select %ld (old brush is stock white %d, old pen stock black %d, old bmp type %lu)\n",
         (long)(gdiCount() - base), oldBr == GetStockObject(WHITE_BRUSH), oldPen == GetStockObject(BLACK_PEN),
         GetObjectType(oldBm));
  // SetLastError(0) comes before the probed call so that an error code left by an earlier call is
  // not reported as its result.
  SetLastError(0);
  // Deletes the brush while the DC still uses it. The handle is then queried, deselected and
  // deleted again, which shows at which of these steps the object really goes away.
  BOOL r = DeleteObject(br);
  printf("DeleteObject(selected brush) -> %d err %lu, count %ld, type after %lu, current brush same %d\n", r,
         GetLastError(), (long)(gdiCount() - base), GetObjectType(br), GetCurrentObject(dc, OBJ_BRUSH) == br);
  HGDIOBJ back = SelectObject(dc, oldBr);
  printf("deselect returned the brush %d, count %ld, type after %lu\n", back == br, (long)(gdiCount() - base),
         GetObjectType(br));
  SetLastError(0);
  r = DeleteObject(br);
  printf("DeleteObject(brush again) -> %d err %lu count %ld\n", r, GetLastError(), (long)(gdiCount() - base));
  SetLastError(0);
  r = DeleteObject(pen);
  printf("DeleteObject(selected pen) -> %d err %lu count %ld type %lu\n", r, GetLastError(), (long)(gdiCount() - base),
         GetObjectType(pen));
  SelectObject(dc, oldPen);
  printf("after deselect pen count %ld type %lu\n", (long)(gdiCount() - base), GetObjectType(pen));
  SetLastError(0);
  // The same experiment for a bitmap, where GDI refuses to delete one that is selected into a DC.
  // The second DeleteObject after the deselect is therefore the one that releases it.
  r = DeleteObject(bm);
  printf("DeleteObject(selected bitmap) -> %d err %lu count %ld\n", r, GetLastError(), (long)(gdiCount() - base));
  SelectObject(dc, oldBm);
  DeleteObject(bm);
  printf("after bitmap deleted count %ld\n", (long)(gdiCount() - base));
  SetLastError(0);
  r = DeleteObject(GetStockObject(WHITE_BRUSH));
  printf("DeleteObject(stock) -> %d err %lu type after %lu\n", r, GetLastError(), GetObjectType(GetStockObject(WHITE_BRUSH)));
  DeleteDC(dc);
  printf("after DeleteDC count %ld\n", (long)(gdiCount() - base));
  SetLastError(0);
  // The handle is used after DeleteDC on purpose, to record how a call on a dead DC reports
  // failure. The two deletes that follow do the same for a stale brush handle and for a made-up
  // value.
  HGDIOBJ s = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  printf("SelectObject on deleted dc -> %p err %lu\n", (void*)s, GetLastError());
  SetLastError(0);
  r = DeleteObject(br);
  printf("DeleteObject(stale) -> %d err %lu\n", r, GetLastError());
  SetLastError(0);
  r = DeleteObject((HGDIOBJ)0x12345);
  printf("DeleteObject(forged) -> %d err %lu\n", r, GetLastError());
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  printf("after region %ld\n", (long)(gdiCount() - base));
  DeleteObject(rgn);
  HFONT f = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
  printf("after font %ld\n", (long)(gdiCount() - base));
  DeleteObject(f);
  // A DC from GetDC is borrowed, so it goes back through ReleaseDC rather than DeleteDC. The count
  // is printed on both sides to show whether borrowing changes it.
  HDC sdc = GetDC(nullptr);
  printf("after GetDC(NULL) %ld\n", (long)(gdiCount() - base));
  ReleaseDC(nullptr, sdc);
  printf("after ReleaseDC %ld\n", (long)(gdiCount() - base));
  printf("stock types: white brush %lu black pen %lu gui font %lu system font %lu null brush==hollow %d\n",
         GetObjectType(GetStockObject(WHITE_BRUSH)), GetObjectType(GetStockObject(BLACK_PEN)),
         GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), GetObjectType(GetStockObject(SYSTEM_FONT)),
         GetStockObject(NULL_BRUSH) == GetStockObject(HOLLOW_BRUSH));
  // A fresh DC is needed to read the defaults, since the earlier one has been changed and deleted.
  HDC md = CreateCompatibleDC(nullptr);
  printf("memdc default: font is SYSTEM_FONT %d, bitmap type %lu, bk %06lx text %06lx mode %d align %u\n",
         GetCurrentObject(md, OBJ_FONT) == GetStockObject(SYSTEM_FONT), GetObjectType(GetCurrentObject(md, OBJ_BITMAP)),
         GetBkColor(md), GetTextColor(md), GetBkMode(md), GetTextAlign(md));
  BITMAP b{};
  GetObjectA(GetCurrentObject(md, OBJ_BITMAP), sizeof b, &b);
  printf("default bitmap %ldx%ld bpp %u planes %u widthbytes %ld\n", b.bmWidth, b.bmHeight, b.bmBitsPixel, b.bmPlanes, b.bmWidthBytes);
  RECT cb;
  // The return value is the region type code, while the rectangle shows the clip limits set by the
  // small default bitmap.
  int ct = GetClipBox(md, &cb);
  printf("memdc clipbox %d: %ld %ld %ld %ld\n", ct, cb.left, cb.top, cb.right, cb.bottom);
  DeleteDC(md);
  LOGBRUSH lb{};
  GetObjectA(GetStockObject(GRAY_BRUSH), sizeof lb, &lb);
  printf("gray brush %06lx ltgray ", lb.lbColor);
  GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb);
  printf("%06lx dkgray ", lb.lbColor);
  GetObjectA(GetStockObject(DKGRAY_BRUSH), sizeof lb, &lb);
  printf("%06lx null style %u\n", lb.lbColor, (GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb), lb.lbStyle));
  LOGPEN lp{};
  printf("GetObject(pen) size %d\n", GetObjectA(GetStockObject(BLACK_PEN), sizeof lp, &lp));
  // With a null buffer GetObject copies nothing and returns the number of bytes the object's
  // description needs.
  printf("GetObject(brush) size %d\n", GetObjectA(GetStockObject(BLACK_BRUSH), 0, nullptr));
  printf("GetObject(font) size %d\n", GetObjectA(GetStockObject(DEFAULT_GUI_FONT), 0, nullptr));
  LOGFONTA lf{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  printf("gui font '%s' h %ld w %ld weight %ld charset %d\n", lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfCharSet);
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  printf("system font '%s' h %ld w %ld weight %ld\n", lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight);
}

static void probeRoundRect() {
  printf("== roundrect (pen red P, brush blue B), origin at (2,2)\n");
  Dib d(48, 48);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));  // 0x0000FF colorref -> DIB 0xFF0000
  HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ op = SelectObject(d.dc, pen), ob = SelectObject(d.dc, br);
  // Each row is a box followed by the corner ellipse's width and height. The cases run from empty
  // and one-pixel boxes through swapped corners to ellipses larger than the box, such as 20 by 20
  // in a box 14 wide and 14 high.
  struct C { int l, t, r, b, ew, eh; } cases[] = {
      {2, 2, 2, 2, 2, 2},  {2, 2, 3, 3, 2, 2},  {2, 2, 4, 4, 2, 2},  {2, 2, 5, 5, 2, 2},  {2, 2, 6, 6, 2, 2},
      {2, 2, 7, 5, 2, 2},  {2, 2, 10, 8, 2, 2}, {2, 2, 3, 8, 2, 2},  {2, 2, 4, 8, 2, 2},  {2, 2, 8, 3, 2, 2},
      {2, 2, 8, 4, 2, 2},  {6, 6, 2, 2, 2, 2},  {8, 2, 2, 6, 2, 2},  {2, 2, 8, 2, 2, 2},  {2, 2, 12, 2, 2, 2},
      {2, 2, 16, 16, 4, 4}, {2, 2, 16, 16, 6, 6}, {2, 2, 16, 12, 10, 10}, {2, 2, 16, 16, 3, 3}, {2, 2, 16, 16, 1, 1},
      {2, 2, 16, 16, 0, 0}, {2, 2, 16, 16, 5, 5},  {2, 2, 16, 16, 20, 20}, {2, 2, 16, 10, 2, 8},
  };
  for (auto& c : cases) {
    // Clearing before each shape keeps pixels of the previous case out of the map.
    d.clear(0xFFFFFF);
    BOOL r = RoundRect(d.dc, c.l, c.t, c.r, c.b, c.ew, c.eh);
    printf("RoundRect(%d,%d,%d,%d, %d,%d) -> %d\n", c.l, c.t, c.r, c.b, c.ew, c.eh, r);
    dumpMap(d, 0, 0, 20, 20);
  }
  printf("== rectangle\n");
  // Right and bottom are exclusive in GDI, so {2, 2, 6, 5} covers columns 2 to 5 and rows 2 to 4.
  // {6, 5, 2, 2} is the same box with its corners swapped.
  struct R { int l, t, r, b; } rc[] = {{2, 2, 6, 5}, {2, 2, 3, 3}, {2, 2, 4, 4}, {6, 5, 2, 2}, {2, 2, 2, 5}};
  for (auto& c : rc) {
    d.clear(0xFFFFFF);
    BOOL r = Rectangle(d.dc, c.l, c.t, c.r, c.b);
    printf("Rectangle(%d,%d,%d,%d) -> %d\n", c.l, c.t, c.r, c.b, r);
    dumpMap(d, 0, 0, 10, 8);
  }
  printf("== ellipse\n");
  R el[] = {{2, 2, 10, 10}, {2, 2, 9, 7}, {2, 2, 5, 5}, {2, 2, 16, 12}};
  for (auto& c : el) {
    d.clear(0xFFFFFF);
    BOOL r = Ellipse(d.dc, c.l, c.t, c.r, c.b);
    printf("Ellipse(%d,%d,%d,%d) -> %d\n", c.l, c.t, c.r, c.b, r);
    dumpMap(d, 0, 0, 18, 14);
  }
  printf("== roundrect null pen\n");
  // Without an outline only the brush marks pixels, which shows how far the fill reaches. The blue
  // brush selected at the top is still in use.
  SelectObject(d.dc, GetStockObject(NULL_PEN));
  R np[] = {{2, 2, 8, 6}, {2, 2, 3, 3}};
  for (auto& c : np) {
    d.clear(0xFFFFFF);
    RoundRect(d.dc, c.l, c.t, c.r, c.b, 2, 2);
    printf("RoundRect nullpen (%d,%d,%d,%d)\n", c.l, c.t, c.r, c.b);
    dumpMap(d, 0, 0, 10, 8);
    d.clear(0xFFFFFF);
    Rectangle(d.dc, c.l, c.t, c.r, c.b);
    printf("Rectangle nullpen (%d,%d,%d,%d)\n", c.l, c.t, c.r, c.b);
    dumpMap(d, 0, 0, 10, 8);
  }
  printf("== lines\n");
  SelectObject(d.dc, pen);
  d.clear(0xFFFFFF);
  // LineTo leaves out its end pixel and moves the current position there. The corner (8, 2) is
  // therefore drawn as the start of the second segment, while the last point (3, 9) stays
  // background.
  MoveToEx(d.dc, 2, 2, nullptr); LineTo(d.dc, 8, 2); LineTo(d.dc, 8, 6); LineTo(d.dc, 3, 9);
  dumpMap(d, 0, 0, 12, 12);
  d.clear(0xFFFFFF);
  // A shallow line, 9 across and 3 down, shows at which columns the rasteriser steps to the next
  // row.
  MoveToEx(d.dc, 1, 1, nullptr); LineTo(d.dc, 10, 4);
  dumpMap(d, 0, 0, 12, 6);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(d.dc, wide);
  d.clear(0xFFFFFF);
  // A wide pen is centred on the outline, so the stroke also lands outside the box. The map is
  // made larger than the box to show it.
  Rectangle(d.dc, 3, 3, 12, 10);
  printf("Rectangle width-3 pen (3,3,12,10)\n");
  dumpMap(d, 0, 0, 15, 13);
  // Both original objects go back first, because d lives until the end of the function and its DC
  // would otherwise still hold the pen and brush being deleted.
  SelectObject(d.dc, op); SelectObject(d.dc, ob);
  DeleteObject(wide); DeleteObject(pen); DeleteObject(br);
}

// Letters are given out in the order colours are first met, scanning row by row, so 'a' is the
// colour of the top left pixel. The same letter can mean different colours in two maps; compare
// them through the legend, which is in DIB order 0xRRGGBB.
static void dumpColours(Dib& d, int x0, int y0, int x1, int y1) {
  // Legend of the colours seen, then the map with one letter per colour.
  DWORD seen[16]; int n = 0;
  for (int y = y0; y < y1; ++y) {
    printf("    ");
    for (int x = x0; x < x1; ++x) {
      DWORD v = d.at(x, y); int k = 0;
      while (k < n && seen[k] != v) ++k;
      // The table holds 16 colours, 'a' to 'p'. Further ones all print as 'q' and do not appear in
      // the legend.
      if (k == n && n < 16) seen[n++] = v;
      putchar('a' + k);
    }
    putchar('\n');
  }
  printf("    legend:");
  for (int k = 0; k < n; ++k) printf(" %c=%06lx", 'a' + k, seen[k]);
  printf("\n");
}

static void probeEdges() {
  printf("== syscolors\n");
  int idx[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_WINDOW,
               COLOR_WINDOWTEXT, COLOR_WINDOWFRAME, COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
  // GetSysColor returns 0xBBGGRR, so red and blue must be swapped before comparing these values
  // with the map legends.
  for (int i : idx) printf("  sys %d = %06lx\n", i, GetSysColor(i));
  Dib d(20, 16);
  struct E { UINT edge, flags; const char* name; } es[] = {
      {EDGE_SUNKEN, BF_RECT | BF_ADJUST, "SUNKEN RECT|ADJUST"},
      {EDGE_RAISED, BF_RECT, "RAISED RECT"},
      {EDGE_ETCHED, BF_RECT, "ETCHED RECT"},
      {EDGE_BUMP, BF_RECT, "BUMP RECT"},
      {EDGE_SUNKEN, BF_RECT | BF_MIDDLE, "SUNKEN RECT|MIDDLE"},
      {EDGE_RAISED, BF_RECT | BF_SOFT, "RAISED RECT|SOFT"},
      {EDGE_SUNKEN, BF_RECT | BF_FLAT, "SUNKEN RECT|FLAT"},
      {EDGE_SUNKEN, BF_RECT | BF_MONO, "SUNKEN RECT|MONO"},
      {EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_ADJUST, "SUNKEN FLAT|ADJUST"},
      {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, "SUNKENOUTER RECT|ADJUST"},
      {BDR_RAISEDINNER, BF_RECT, "RAISEDINNER RECT"},
      {EDGE_SUNKEN, BF_LEFT | BF_TOP | BF_ADJUST, "SUNKEN LEFT|TOP|ADJUST"},
      {EDGE_SUNKEN, BF_BOTTOM | BF_RIGHT | BF_ADJUST, "SUNKEN BOTTOM|RIGHT|ADJUST"},
  };
  for (auto& e : es) {
    // Pure green stands out from the usual grey edge colours, so pixels DrawEdge left alone are
    // easy to tell apart.
    d.clear(0x00FF00);
    // The rectangle is rebuilt for each case because BF_ADJUST makes DrawEdge shrink it. A full
    // sunken edge takes two pixels per side, turning 2 2 14 10 into 4 4 12 8.
    RECT r{2, 2, 14, 10};
    BOOL ok = DrawEdge(d.dc, &r, e.edge, e.flags);
    printf("DrawEdge %s -> %d rect %ld %ld %ld %ld\n", e.name, ok, r.left, r.top, r.right, r.bottom);
    dumpColours(d, 0, 0, 16, 12);
  }
  // A two-pixel edge on both sides needs at least 4 pixels, and these boxes are 3, 2, 1 and 0
  // wide, with the last one inverted. They show how overlapping edges are drawn and how the
  // adjusted rectangle comes out.
  struct S { RECT r; } small[] = {{{2, 2, 5, 5}}, {{2, 2, 4, 4}}, {{2, 2, 3, 8}}, {{2, 2, 2, 8}}, {{6, 6, 2, 2}}};
  for (auto& s : small) {
    d.clear(0x00FF00);
    RECT r = s.r;
    BOOL ok = DrawEdge(d.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    printf("DrawEdge SUNKEN small (%ld,%ld,%ld,%ld) -> %d rect %ld %ld %ld %ld\n", s.r.left, s.r.top, s.r.right,
           s.r.bottom, ok, r.left, r.top, r.right, r.bottom);
    dumpColours(d, 0, 0, 10, 10);
  }
  printf("== focus rect / invert / frame / fillrect\n");
  d.clear(0xFFFFFF);
  RECT fr{2, 2, 12, 9};
  // The focus rectangle is combined with the background by XOR, so its colours depend on the white
  // fill before it.
  DrawFocusRect(d.dc, &fr);
  dumpColours(d, 0, 0, 14, 11);
  // An uneven background value makes the inversion checkable per channel: the colour bits 123456
  // become EDCBA9.
  d.clear(0x123456);
  InvertRect(d.dc, &fr);
  dumpColours(d, 0, 0, 14, 11);
  d.clear(0xFFFFFF);
  HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
  FrameRect(d.dc, &fr, b);
  dumpColours(d, 0, 0, 14, 11);
  d.clear(0xFFFFFF);
  RECT inv{8, 8, 2, 2};
  printf("FillRect inverted -> %d\n", FillRect(d.dc, &inv, b));
  dumpColours(d, 0, 0, 10, 10);
  // A system colour index plus one can stand in for a brush handle; the added one keeps index 0
  // from looking like a null handle. Nothing is created, so nothing is deleted. The bitmap is not
  // cleared first, so this draws over whatever the inverted fill left.
  printf("FillRect sys colour index brush -> %d\n", FillRect(d.dc, &fr, (HBRUSH)(COLOR_BTNFACE + 1)));
  dumpColours(d, 0, 0, 14, 11);
  DeleteObject(b);
  d.clear(0xFFFFFF);
  printf("SetPixel -> %06lx GetPixel -> %06lx outside %08lx\n", SetPixel(d.dc, 1, 1, RGB(1, 2, 3)), GetPixel(d.dc, 1, 1),
         GetPixel(d.dc, 100, 100));
}

static void probeText() {
  printf("== text\n");
  HDC dc = CreateCompatibleDC(nullptr);
  const char* faces[] = {"MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "MS Sans Serif"};
  for (const char* face : faces) {
    // A negative height asks for a character height of 11 pixels without internal leading; a
    // positive one would set the height of the whole cell.
    HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    char name[64] = {};
    // Reads back the face name of the selected font, which can differ from the requested name when
    // the font mapper substitutes another.
    GetTextFaceA(dc, sizeof name, name);
    printf("face '%s' -> '%s': height %ld ascent %ld descent %ld intlead %ld extlead %ld ave %ld max %ld weight %ld "
           "overhang %ld first %d last %d default %d break %d italic %d pitch %02x charset %d\n",
           face, name, tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
           tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight, tm.tmOverhang, tm.tmFirstChar, tm.tmLastChar,
           tm.tmDefaultChar, tm.tmBreakChar, tm.tmItalic, tm.tmPitchAndFamily, tm.tmCharSet);
    const char* strs[] = {"Slider bar", "Progress Bar Position", "OK", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                          "Slider Position", "&Random Colors", "W", "i", " "};
    for (const char* s : strs) {
      SIZE sz{};
      GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz);
      printf("  extent '%s' = %ld x %ld\n", s, sz.cx, sz.cy);
    }
    // Comparing pointers is enough here, since face is copied from this same array. Only the first
    // and last faces get the long width tables.
    if (face == faces[0] || face == faces[3]) {
      printf("  widths 32..126:");
      for (int c = 32; c <= 126; ++c) {
        INT w = 0;
        GetCharWidth32A(dc, c, c, &w);
        printf(" %d", w);
      }
      printf("\n  abc 32..126:");
      for (int c = 32; c <= 126; ++c) {
        ABC abc{};
        // The call fails for fonts that are not TrueType, which prints as x. The advance width is
        // A + B + C, and A and C can be negative where a glyph overhangs its cell.
        if (GetCharABCWidthsA(dc, c, c, &abc)) printf(" %d/%u/%d", abc.abcA, abc.abcB, abc.abcC);
        else printf(" x");
      }
      printf("\n");
    }
    SelectObject(dc, old);
    DeleteObject(f);
  }
  // Stock fonts need no deletion, so they are selected without restoring the previous one.
  HGDIOBJ stocks[] = {GetStockObject(SYSTEM_FONT), GetStockObject(DEFAULT_GUI_FONT)};
  for (HGDIOBJ f : stocks) {
    SelectObject(dc, f);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    char name[64] = {};
    GetTextFaceA(dc, sizeof name, name);
    SIZE sz{};
    // 52 is the length of the alphabet string. Its width divided by 52 gives an average character
    // width to set beside the horizontal dialog base unit printed below.
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
    printf("stock '%s': height %ld ascent %ld descent %ld intlead %ld extlead %ld ave %ld max %ld; alphabet %ld\n", name,
           tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading, tm.tmAveCharWidth,
           tm.tmMaxCharWidth, sz.cx);
  }
  LONG dbu = GetDialogBaseUnits();
  // The low word holds the horizontal unit and the high word the vertical one.
  printf("GetDialogBaseUnits %d x %d\n", LOWORD(dbu), HIWORD(dbu));
  printf("LOGPIXELSY %d\n", GetDeviceCaps(dc, LOGPIXELSY));
  DeleteDC(dc);

  // DrawText layout facts.
  Dib d(120, 40);
  HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  SelectObject(d.dc, f);
  // DT_CALCRECT measures without drawing and writes the size into the rectangle. The cases cover
  // an '&' prefix, wrapping at a width of 50, an explicit line break, a single line in a larger
  // box, and empty text in a box away from the origin.
  struct T { const char* s; UINT fmt; RECT r; } ts[] = {
      {"Slider bar", DT_CALCRECT, {0, 0, 0, 0}},
      {"&Random Colors", DT_CALCRECT, {0, 0, 0, 0}},
      {"Progress Bar Position", DT_CALCRECT | DT_WORDBREAK, {0, 0, 50, 0}},
      {"two\nlines", DT_CALCRECT, {0, 0, 0, 0}},
      {"OK", DT_CALCRECT | DT_SINGLELINE, {0, 0, 100, 20}},
      {"", DT_CALCRECT, {5, 5, 7, 7}},
  };
  for (auto& t : ts) {
    // DrawText gets a copy, so the table keeps its input rectangle.
    RECT r = t.r;
    int h = DrawTextA(d.dc, t.s, -1, &r, t.fmt);
    printf("DrawText calc '%s' fmt %x -> %d rect %ld %ld %ld %ld\n", t.s, t.fmt, h, r.left, r.top, r.right, r.bottom);
  }
  d.clear(0xFFFFFF);
  RECT r{0, 0, 120, 40};
  // DT_VCENTER takes effect only together with DT_SINGLELINE. The '&' is not drawn but underlines
  // the K, and that underline counts towards the ink box.
  int h = DrawTextA(d.dc, "O&K", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  printf("DrawText O&K centred -> %d; ink bbox:", h);
  // The start values lie outside the 120 by 40 bitmap, so the first ink pixel replaces all four.
  // With no ink at all y1 stays below y0 and the glyph map prints no rows.
  int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (d.at(x, y) != 0xFFFFFF) { if (x < x0) x0 = x; if (y < y0) y0 = y; if (x > x1) x1 = x; if (y > y1) y1 = y; }
  printf(" %d %d %d %d\n", x0, y0, x1, y1);
  bool grey = false;
  // Text is black on white by default, so a pixel that is neither shows that glyph edges were
  // smoothed.
  for (int i = 0; i < 120 * 40; ++i) if (d.bits[i] != 0xFFFFFF && d.bits[i] != 0) grey = true;
  printf("antialiased %d\n", grey);
  for (int y = y0; y <= y1; ++y) {
    printf("    ");
    // Only the low byte, blue, is used as the brightness. A value of 128 prints '+', 200 prints
    // '-' and 0 prints '#'.
    for (int x = x0; x <= x1; ++x) { DWORD v = d.at(x, y) & 0xFF; putchar(v == 255 ? '.' : v < 64 ? '#' : v < 160 ? '+' : '-'); }
    putchar('\n');
  }
  // Selecting a stock font frees f for deletion while d's DC still exists.
  SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

static int CALLBACK enumProc(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM) {
  printf("  rec type %lu size %lu:", rec->iType, rec->nSize);
  // nSize counts bytes and includes the 8 bytes of type and size, so a 32-byte rounded rectangle
  // record has (32 - 8) / 4 = 6 values. Longer records are cut off after 12.
  for (DWORD i = 0; i < (rec->nSize - 8) / 4 && i < 12; ++i) printf(" %08lx", rec->dParm[i]);
  printf("\n");
  // A nonzero return keeps the enumeration going; zero would stop it at this record.
  return 1;
}

static void probeMetafile() {
  printf("== metafile\n");
  // With no file name the metafile is kept in memory.
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  printf("record dc type %lu\n", GetObjectType(mdc));
  HBRUSH br = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HGDIOBJ ob = SelectObject(mdc, br);
  HGDIOBJ op = SelectObject(mdc, pen);
  printf("old brush stock white %d old pen stock black %d\n", ob == GetStockObject(WHITE_BRUSH), op == GetStockObject(BLACK_PEN));
  RoundRect(mdc, 1, 2, 30, 40, 2, 2);
  HBRUSH br2 = CreateSolidBrush(RGB(7, 8, 9));
  SelectObject(mdc, br2);
  Rectangle(mdc, 3, 4, 5, 6);
  // Selects br a second time after br2, so the listing shows whether an object already recorded is
  // created again or only selected again.
  SelectObject(mdc, br);
  SelectObject(mdc, ob);
  SelectObject(mdc, op);
  DeleteObject(br2);
  DeleteObject(br);
  DeleteObject(pen);
  HBRUSH br3 = CreateSolidBrush(RGB(10, 11, 12));
  // br3 is selected but nothing is drawn with it, followed by stock objects, so the records show
  // how selections without drawing and stock handles are stored.
  SelectObject(mdc, br3);
  SelectObject(mdc, GetStockObject(NULL_BRUSH));
  SelectObject(mdc, GetStockObject(NULL_PEN));
  SelectObject(mdc, GetStockObject(BLACK_BRUSH));
  DeleteObject(br3);
  RECT fr{1, 1, 4, 4};
  HBRUSH br4 = CreateSolidBrush(RGB(13, 14, 15));
  // The brush is passed to FillRect and never selected by the probe, so any create, select or
  // delete records around this fill come from the call itself or from the delete below.
  FillRect(mdc, &fr, br4);
  DeleteObject(br4);
  // Closing ends the recording and uses up the DC, so later calls work on the returned metafile
  // handle.
  HENHMETAFILE emf = CloseEnhMetaFile(mdc);
  // A null buffer makes the call return the metafile's size in bytes.
  printf("emf type %lu bits %u\n", GetObjectType(emf), GetEnhMetaFileBits(emf, 0, nullptr));
  // No target DC is needed because the callback only prints the records and does not play them.
  EnumEnhMetaFile(nullptr, emf, enumProc, nullptr, nullptr);
  DeleteEnhMetaFile(emf);
}

int main() {
  // Full buffering with 64 KB suits the maps, which are written one character at a time; returning
  // from main flushes the rest.
  setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  // Runs first, so its baseline is taken before the other probes create objects of their own.
  probeCounts();
  probeRoundRect();
  probeEdges();
  probeText();
  probeMetafile();
  return 0;
}
