/*
 * Measures, hit-tests and paints the part of a window outside its client area. FrameInsets is the
 * shared measure behind the default client rectangle, AdjustWindowRectEx, the hit test and the
 * caption's layout, so a change there moves them together. CaptionButtonRects serves both the
 * painting and the hit test, in coordinates relative to the window's top left corner. CalcClient
 * asks the window for its client area through WM_NCCALCSIZE and stores the answer in those same
 * coordinates; the hit test and PaintNonClient then rely on it. PaintNonClient works from the
 * outside in: border, edges, caption shading, buttons and title.
 */
#include "NonClient.h"

#include <algorithm>

#include "WindowTree.h"

namespace win32 {

namespace {
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a test for nonzero
// would take a plain border for a caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }
}  // namespace

// One border width, taken from the horizontal metrics, serves all four sides, and the caption adds
// to the top alone. With a thick frame of 4 and a caption of 19 the insets are 4 on three sides
// and 23 at the top.
RECT FrameInsets(DWORD style, DWORD exStyle, bool isChild) {
  int border = 0;
  // The order matters, since styles overlap: a caption carries the WS_DLGFRAME and WS_BORDER bits,
  // and a thick frame must win over both.
  if (style & WS_THICKFRAME) border = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) border = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER) border = GetSystemMetrics(SM_CXBORDER);
  // The edges lie inside the border, so their widths add to it instead of replacing it.
  if (exStyle & WS_EX_CLIENTEDGE) border += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) border += GetSystemMetrics(SM_CXBORDER);
  RECT r{border, border, border, border};
  if (HasCaption(style)) {
    r.top += (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  }
  (void)isChild;
  return r;
}

// The result is in the coordinates of the rectangle passed in.
RECT DefaultClientRect(const Window& w, const RECT& rect) {
  const RECT in = FrameInsets(w.style, w.exStyle, w.parent != nullptr);
  RECT c{rect.left + in.left, rect.top + in.top, rect.right - in.right, rect.bottom - in.bottom};
  // A window smaller than its frame gets an empty client area, not an inverted one: a width of 6
  // with insets of 4 gives left 4 and right 2, and right becomes 4.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

CaptionButtons CaptionButtonRects(const Window& w) {
  CaptionButtons b;
  if (!HasCaption(w.style)) return b;
  // Without the WS_CAPTION bits the top inset leaves out the caption's height, which gives the row
  // where the caption starts. DefaultHitTest and PaintNonClient mask the style the same way, and
  // the three must agree or clicks miss the painted buttons.
  const RECT in = FrameInsets(w.style & ~WS_CAPTION, w.exStyle, w.parent != nullptr);
  // The caption's last row is a separate line in the button face colour, hence the 1. With
  // SM_CYCAPTION 19 and SM_CXSIZE 18 the buttons come out 16 x 14, the size the glyph tables need.
  const int captionH = GetSystemMetrics(SM_CYCAPTION) - 1;
  const int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = captionH - 4;
  const int top = in.top + 2;
  // The buttons are placed from the right. In a window 200 wide with an inset of 4 and buttons of
  // 16, close spans 178 to 194, maximize 160 to 176 and minimize 144 to 160: a gap of 2 beside
  // close, none between the other two.
  int right = Width(w.rect) - in.right - 2;
  if (w.style & WS_SYSMENU) {
    b.close = RECT{right - bw, top, right, top + bh};
    right -= bw + 2;
    // Either style bit brings both buttons; PaintNonClient draws the one whose bit is missing as
    // disabled.
    if (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
      b.maximize = RECT{right - bw, top, right, top + bh};
      b.minimize = RECT{right - 2 * bw, top, right - bw, top + bh};
    }
    const int icon = GetSystemMetrics(SM_CXSMICON);
    b.sysIcon = RECT{in.left + 2, in.top + 1, in.left + 2 + icon, in.top + 1 + icon};
  }
  return b;
}

LRESULT DefaultHitTest(Window& w, POINT screen) {
  const RECT wr = Windows().windowRectOnScreen(w);
  if (!PtInRect(&wr, screen)) return HTNOWHERE;
  // Relative to the window's corner, as w.client and the caption button rectangles are.
  const POINT p{screen.x - wr.left, screen.y - wr.top};
  if (PtInRect(&w.client, p)) return HTCLIENT;
  const RECT in = FrameInsets(w.style & ~WS_CAPTION, w.exStyle, w.parent != nullptr);
  const int W = Width(w.rect), H = Height(w.rect);
  if (w.style & WS_THICKFRAME) {
    // How far a corner's grip reaches along the edges: a caption of 19 and an inset of 4 make it
    // 23, so on the top edge x = 22 is still HTTOPLEFT and x = 23 is HTTOP.
    const int corner = GetSystemMetrics(SM_CYCAPTION) + in.left;
    const bool left = p.x < in.left, right = p.x >= W - in.right;
    const bool top = p.y < in.top, bottom = p.y >= H - in.bottom;
    if (left || right || top || bottom) {
      if (top) return p.x < corner ? HTTOPLEFT : p.x >= W - corner ? HTTOPRIGHT : HTTOP;
      if (bottom) return p.x < corner ? HTBOTTOMLEFT : p.x >= W - corner ? HTBOTTOMRIGHT : HTBOTTOM;
      // The side edges test the corners as well, so that the diagonal grip runs down the side and
      // not just along the top and bottom.
      if (left) return p.y < corner ? HTTOPLEFT : p.y >= H - corner ? HTBOTTOMLEFT : HTLEFT;
      return p.y < corner ? HTTOPRIGHT : p.y >= H - corner ? HTBOTTOMRIGHT : HTRIGHT;
    }
  }
  // Here in.top excludes the caption, so the strip runs from the border's inner edge to the top of
  // the client area.
  if (HasCaption(w.style) && p.y >= in.top && p.y < w.client.top) {
    const CaptionButtons b = CaptionButtonRects(w);
    if (PtInRect(&b.close, p)) return HTCLOSE;
    if (PtInRect(&b.maximize, p)) return HTMAXBUTTON;
    if (PtInRect(&b.minimize, p)) return HTMINBUTTON;
    if (PtInRect(&b.sysIcon, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  // What is left, such as a border without a thick frame or the edge around the client area, does
  // not resize the window.
  return HTBORDER;
}

namespace {

void Fill(HDC hdc, RECT r, int color) { FillRect(hdc, &r, GetSysColorBrush(color)); }

// The caption shades from the caption colour to its gradient colour between the icon's square
// and the caption buttons, flat on either side, each column the exact fraction truncated, as
// the Windows build shows on Wine.
void FillCaptionGradient(HDC hdc, const RECT& caption, const Window& w, const CaptionButtons& b, bool active) {
  const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  // A caption 18 high leaves 16 pixels flat on the left.
  const int square = Height(caption) - 2;
  // The icon's square is left flat even where a modal frame shows no icon in it.
  const bool icon = (w.style & WS_SYSMENU) != 0;
  int buttons = 0;
  if (w.style & WS_SYSMENU) buttons = (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) ? 3 : 1;
  // A close box alone ends the shading at its own left edge; beside the other two it ends 2 px
  // further left.
  const int x0 = caption.left + (icon ? square : 0);
  // With the caption ending at 196 and buttons 16 wide, a close box alone gives 196 - 18 = 178,
  // and three buttons give 196 - 54 - 2 = 140. The max with x0 + 1 keeps the divisor in mix at
  // least 1 in a very narrow caption.
  const int x1 = std::max(x0 + 1, static_cast<int>(caption.right) - buttons * (b.close.right - b.close.left + 2) -
                                      (buttons > 1 ? 2 : 0));
  // Multiplies before dividing, or the fraction would be 0 until the end. From 10 to 20 at 1 of 3
  // gives 13; from 20 to 10 it gives 17, as the division truncates toward zero.
  auto mix = [](int a, int z, int num, int den) { return a + (z - a) * num / den; };
  const int width = Width(caption), height = Height(caption);
  if (width <= 0 || height <= 0) return;
  // One row of the shading, then stretched down the caption's height in one blit.
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP row = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = row ? CreateCompatibleDC(hdc) : nullptr;
  // If the bitmap or its DC cannot be made, the shading is skipped and the rest of the caption is
  // still painted.
  if (!mem) {
    if (row) DeleteObject(row);
    return;
  }
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int x = caption.left; x < caption.right; ++x) {
    // The clamp makes both flat parts: n is 0 left of x0, the pure first colour, and x1 - x0 from
    // x1 on, the pure second one.
    const int n = std::clamp(x - x0, 0, x1 - x0);
    // A 32-bit DIB pixel has red in bits 16 to 23, while a COLORREF has it in the low byte, so the
    // channels are packed by hand.
    pixels[x - caption.left] = (static_cast<uint32_t>(mix(GetRValue(from), GetRValue(to), n, x1 - x0)) << 16) |
                               (static_cast<uint32_t>(mix(GetGValue(from), GetGValue(to), n, x1 - x0)) << 8) |
                               static_cast<uint32_t>(mix(GetBValue(from), GetBValue(to), n, x1 - x0));
  }
  HGDIOBJ old = SelectObject(mem, row);
  StretchBlt(hdc, caption.left, caption.top, width, height, mem, 0, 0, width, 1, SRCCOPY);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(row);
}

// The caption buttons' glyphs of the standard 16 x 14 button, as the Windows build paints them
// on Wine: grey-edged shapes, each value how much of the ink covers that pixel of the button
// (edges included). The greyed maximise box is embossed: the highlight colour, mostly one pixel
// down and right, then the shadow colour over it.
constexpr int kGlyphW = 16, kGlyphH = 14;
// Rows must stay kGlyphW wide and kGlyphH in number, since DrawCaptionButton walks the tables with
// those constants.
constexpr uint8_t kMinimizeGlyph[14][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 66, 255, 255, 255, 255, 255, 66, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 30, 66, 66, 66, 66, 66, 30, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
constexpr uint8_t kCloseGlyph[14][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 151, 88, 0, 0, 0, 0, 88, 151, 0, 0, 0, 0},
    {0, 0, 0, 0, 88, 255, 88, 0, 0, 88, 255, 88, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 88, 255, 88, 88, 255, 88, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 88, 255, 255, 88, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 88, 255, 255, 88, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 88, 255, 88, 88, 255, 88, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 88, 255, 88, 0, 0, 88, 255, 88, 0, 0, 0, 0},
    {0, 0, 0, 0, 151, 88, 0, 0, 0, 0, 88, 151, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
constexpr uint8_t kMaximizeLight[14][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 65, 177, 177, 177, 177, 177, 177, 177, 177, 202, 0, 0, 0},
    {0, 0, 0, 130, 245, 228, 228, 228, 228, 228, 228, 177, 228, 0, 0, 0},
    {0, 0, 0, 130, 191, 0, 0, 0, 0, 0, 0, 0, 228, 0, 0, 0},
    {0, 0, 0, 130, 191, 0, 0, 0, 0, 0, 0, 0, 228, 0, 0, 0},
    {0, 0, 0, 130, 191, 0, 0, 0, 0, 0, 0, 0, 228, 0, 0, 0},
    {0, 0, 0, 130, 191, 0, 0, 0, 0, 0, 0, 0, 228, 0, 0, 0},
    {0, 0, 0, 130, 163, 0, 0, 0, 0, 0, 0, 0, 228, 0, 0, 0},
    {0, 0, 0, 130, 181, 130, 130, 130, 130, 130, 130, 130, 228, 0, 0, 0},
    {0, 0, 0, 105, 191, 191, 191, 191, 191, 191, 191, 191, 169, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
constexpr uint8_t kMaximizeShade[14][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 22, 116, 116, 116, 116, 116, 116, 116, 116, 78, 0, 0, 0, 0},
    {0, 0, 29, 139, 104, 104, 104, 104, 104, 104, 104, 104, 0, 0, 0, 0},
    {0, 0, 29, 61, 0, 0, 0, 0, 0, 0, 0, 104, 0, 0, 0, 0},
    {0, 0, 29, 61, 0, 0, 0, 0, 0, 0, 0, 116, 0, 0, 0, 0},
    {0, 0, 29, 61, 0, 0, 0, 0, 0, 0, 0, 116, 0, 0, 0, 0},
    {0, 0, 29, 61, 0, 0, 0, 0, 0, 0, 0, 116, 0, 0, 0, 0},
    {0, 0, 29, 61, 0, 0, 0, 0, 0, 0, 0, 116, 0, 0, 0, 0},
    {0, 0, 29, 83, 19, 29, 29, 29, 29, 29, 29, 116, 0, 0, 0, 0},
    {0, 0, 16, 61, 56, 61, 61, 61, 61, 61, 61, 43, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Each channel truncated, as on Wine.
int Mix(int under, int ink, int a) { return (under * (255 - a) + ink * a) / 255; }

// The weight a runs from 0, which keeps the colour below, to 255, which gives the pure ink. A
// channel of 192 under black ink at 66 becomes 192 * 189 / 255 = 142.
COLORREF MixColor(COLORREF under, COLORREF ink, int a) {
  return RGB(Mix(GetRValue(under), GetRValue(ink), a), Mix(GetGValue(under), GetGValue(ink), a),
             Mix(GetBValue(under), GetBValue(ink), a));
}

// The fallback where no table fits: buttons of another size, an enabled maximize box, or a
// disabled close or minimize box. It sets single pixels around the button's centre, moved by one
// down and right while pressed.
void DrawPlainGlyph(HDC hdc, RECT r, int kind, bool enabled, bool pressed) {
  const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  auto dot = [&](int x, int y) { SetPixel(hdc, x, y, ink); };
  if (kind == HTCLOSE) {
    // Two diagonals over seven rows, each doubled one pixel to the left so that the strokes are
    // two wide.
    for (int i = -3; i <= 3; ++i) {
      dot(cx + i, cy + i);
      dot(cx + i - 1, cy + i);
      dot(cx + i, cy - i);
      dot(cx + i - 1, cy - i);
    }
  } else if (kind == HTMINBUTTON) {
    for (int x = cx - 4; x < cx + 2; ++x) {
      dot(x, cy + 3);
      dot(x, cy + 4);
    }
  } else if (kind == HTMAXBUTTON) {
    // The second row under the top line makes it thicker, like a small window's title bar; the box
    // is 9 wide and 8 high.
    for (int x = cx - 4; x <= cx + 4; ++x) {
      dot(x, cy - 4);
      dot(x, cy - 3);
      dot(x, cy + 3);
    }
    for (int y = cy - 4; y <= cy + 3; ++y) {
      dot(cx - 4, y);
      dot(cx + 4, y);
    }
  }
}


// Draws the face and the edge first, then blends the glyph over them, so partly covered pixels mix
// with what is already on the button.
void DrawCaptionButton(HDC hdc, RECT r, int kind, bool enabled, bool pressed) {
  Fill(hdc, r, COLOR_BTNFACE);
  RECT e = r;
  DrawEdge(hdc, &e, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  const uint8_t(*ink)[kGlyphW] = nullptr;
  const uint8_t(*light)[kGlyphW] = nullptr;
  if (enabled && kind == HTCLOSE) ink = kCloseGlyph;
  else if (enabled && kind == HTMINBUTTON) ink = kMinimizeGlyph;
  else if (!enabled && kind == HTMAXBUTTON) ink = kMaximizeShade, light = kMaximizeLight;
  // The tables are not scaled, so they serve only a button of exactly their size.
  if (!ink || r.right - r.left != kGlyphW || r.bottom - r.top != kGlyphH) {
    DrawPlainGlyph(hdc, r, kind, enabled, pressed);
    return;
  }
  const int shift = pressed ? 1 : 0;
  auto at = [&](const uint8_t(*shape)[kGlyphW], int x, int y) {
    // A pressed glyph moves one pixel down and right by reading from one pixel up and left; the
    // bounds test below then covers row and column -1. A missing table reads as 0 throughout.
    x -= shift;
    y -= shift;
    return !shape || x < 0 || y < 0 || x >= kGlyphW || y >= kGlyphH ? 0 : shape[y][x];
  };
  const COLORREF inkColor = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
  const COLORREF lightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The button's pixels come out, take the ink and go back in two blits, not a GetPixel and a
  // SetPixel per pixel.
  BITMAPINFO info{};
  // The negative height puts the top row first in memory, which the index y * kGlyphW + x depends
  // on.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kGlyphW, -kGlyphH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP button = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = button ? CreateCompatibleDC(hdc) : nullptr;
  if (!mem) {
    if (button) DeleteObject(button);
    // Without the bitmap the button keeps its face and edge but shows no glyph.
    return;
  }
  HGDIOBJ old = SelectObject(mem, button);
  BitBlt(mem, 0, 0, kGlyphW, kGlyphH, hdc, r.left, r.top, SRCCOPY);
  auto* pixels = static_cast<uint32_t*>(bits);
  auto toColorref = [](uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
  auto toPixel = [](COLORREF c) {
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | uint32_t{GetBValue(c)};
  };
  for (int y = 0; y < kGlyphH; ++y)
    for (int x = 0; x < kGlyphW; ++x) {
      const int a = at(ink, x, y), lit = at(light, x, y);
      if (!a && !lit) continue;
      uint32_t& p = pixels[y * kGlyphW + x];
      COLORREF c = toColorref(p);
      // Highlight first, ink second, so the shadow ends up on top where the two overlap. Where the
      // ink is 0 the second mix changes nothing.
      if (lit) c = MixColor(c, lightColor, lit);
      p = toPixel(MixColor(c, inkColor, a));
    }
  BitBlt(hdc, r.left, r.top, kGlyphW, kGlyphH, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(button);
}

}  // namespace

void PaintNonClient(Window& w) {
  const HWND hwnd = w.hwnd;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  const RECT all{0, 0, Width(w.rect), Height(w.rect)};
  // Only the frame: the client area belongs to WM_PAINT.
  ExcludeClipRect(hdc, w.client.left, w.client.top, w.client.right, w.client.bottom);
  // Shrinks with each layer drawn, so the next one lands just inside it.
  RECT r = all;
  if (w.style & WS_THICKFRAME) {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The raised edge takes 2 pixels and the rings fill the remainder, so the painted frame is as
    // wide as FrameInsets says: for a metric of 4, two rings.
    const int rest = GetSystemMetrics(SM_CXFRAME) - 2;
    for (int i = 0; i < rest; ++i) {
      FrameRect(hdc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
      InflateRect(&r, -1, -1);
    }
  } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // Edge and ring together paint 3 pixels on each side.
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
  } else if (w.style & WS_BORDER) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (w.exStyle & WS_EX_CLIENTEDGE) DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w.exStyle & WS_EX_STATICEDGE) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);

  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    const RECT in = FrameInsets(w.style & ~WS_CAPTION, w.exStyle, w.parent != nullptr);
    RECT caption{in.left, in.top, Width(w.rect) - in.right, in.top + GetSystemMetrics(SM_CYCAPTION) - 1};
    const bool active = GetActiveWindow() == hwnd;
    const CaptionButtons b = CaptionButtonRects(w);
    FillCaptionGradient(hdc, caption, w, b, active);
    // Fills the one row that the caption rectangle leaves free at its bottom.
    RECT line{caption.left, caption.bottom, caption.right, caption.bottom + 1};
    Fill(hdc, line, COLOR_BTNFACE);
    int textLeft = caption.left + 2;
    if (w.style & WS_SYSMENU) {
      // The window's own icons come before those of its class, and the small one before the big
      // one in both.
      HICON icon = w.iconSmall ? w.iconSmall : w.iconBig ? w.iconBig : (w.cls ? w.cls->iconSmall : nullptr);
      if (!icon && w.cls) icon = w.cls->icon;
      // A modal dialog frame shows no icon even if one is set, and its title then starts at the
      // caption's left.
      if (icon && !(w.exStyle & WS_EX_DLGMODALFRAME)) {
        DrawIconEx(hdc, b.sysIcon.left, b.sysIcon.top, icon, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), 0, nullptr, DI_NORMAL);
        textLeft = b.sysIcon.right + 2;
      }
      // The button sinks while ncPressedHit holds its hit code.
      DrawCaptionButton(hdc, b.close, HTCLOSE, true, w.ncPressedHit == HTCLOSE);
      if (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        DrawCaptionButton(hdc, b.maximize, HTMAXBUTTON, (w.style & WS_MAXIMIZEBOX) != 0, w.ncPressedHit == HTMAXBUTTON);
        DrawCaptionButton(hdc, b.minimize, HTMINBUTTON, (w.style & WS_MINIMIZEBOX) != 0, w.ncPressedHit == HTMINBUTTON);
      }
    }
    // A left edge of 0 stands for a button that is not there. The title thus ends 2 pixels before
    // minimize, else before close, else before the caption's end.
    RECT text{textLeft, caption.top,
              (b.minimize.left ? b.minimize.left
               : b.close.left  ? b.close.left
                               : caption.right) -
                  2,
              caption.bottom};
    LOGFONTA lf{};
    // A negative height asks for the character height, without the internal leading.
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    lstrcpynA(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(hdc, w.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The font must be out of the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
  }
  ReleaseDC(hwnd, hdc);
}

}  // namespace win32

using namespace win32;

// Grows a client rectangle by the same insets that DefaultClientRect takes off. With insets of 4
// and a top of 23, a client of 300 x 100 at 0, 0 becomes -4, -23, 304, 104, so callers need the
// differences, 308 x 127, as the size.
BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) return FALSE;
  const RECT in = FrameInsets(dwStyle, dwExStyle, (dwStyle & WS_CHILD) != 0);
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  // Room for a single menu row; a menu that wraps needs more than this adds.
  if (bMenu) lpRect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

namespace win32 {

void CalcClient(HWND hwnd) {
  Window* w = Windows().find(hwnd);
  if (!w) return;
  NCCALCSIZE_PARAMS p{};
  p.rgrc[0] = w->rect;
  // With wParam FALSE, lParam points to a lone RECT: the window rectangle goes in and the handler
  // overwrites it with the client area, in the same coordinates.
  SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  // The window procedure has run and may have destroyed the window, so the earlier pointer cannot
  // be used any more.
  w = Windows().find(hwnd);
  if (!w) return;
  RECT c = p.rgrc[0];
  // Makes the answer relative to the window's corner: a window at 100, 50 with its client at 104,
  // 73 stores 4, 23.
  OffsetRect(&c, -w->rect.left, -w->rect.top);
  // A handler may return an inverted rectangle; it is stored as an empty one.
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  w->client = c;
}

}  // namespace win32
