// BUTTON: push buttons, default push buttons, check boxes (two- and three-state), radio
// buttons, group boxes; the version-6 ideal size and text margin.
#include "StandardControls.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace win32::controls {

namespace {

struct Button {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  bool pushed = false;    // drawn pressed
  bool tracking = false;  // the mouse button went down on us and we hold the capture
  bool spaceDown = false;
  UINT check = BST_UNCHECKED;
  RECT textMargin{};  // BCM_SETTEXTMARGIN: none until set
  // BM_SETIMAGE: one image, an icon or a bitmap; BS_BITMAP or BS_ICON shows it.
  HANDLE imageHandle = nullptr;
  WPARAM imageType = IMAGE_BITMAP;
  HBITMAP bitmapShown() const { return imageType == IMAGE_BITMAP ? static_cast<HBITMAP>(imageHandle) : nullptr; }
  HICON iconShown() const { return imageType != IMAGE_BITMAP ? static_cast<HICON>(imageHandle) : nullptr; }

  // Takes the new image in place of the old, whichever kind either is; answers the old.
  HANDLE setImage(WPARAM type, HANDLE h) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR) return nullptr;
    HANDLE old = imageHandle;
    imageHandle = h;
    imageType = type;
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
  }
  // The image the style shows in place of the caption, if any.
  bool drawImage(HDC dc, const RECT& area) const {
    if (HBITMAP bitmap = bitmapShown(); (style() & BS_BITMAP) && bitmap) {
      BITMAP bm{};
      if (!GetObjectA(bitmap, sizeof bm, &bm)) return false;
      const int x = area.left + (area.right - area.left - bm.bmWidth) / 2;
      const int y = area.top + (area.bottom - area.top - bm.bmHeight) / 2;
      if (!IsWindowEnabled(hwnd)) return drawEmbossed(dc, bitmap, x, y, bm.bmWidth, bm.bmHeight);
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, bitmap);
      BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
      return true;
    }
    if (HICON icon = iconShown(); (style() & BS_ICON) && icon) {
      const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
      const int x = area.left + (area.right - area.left - cx) / 2, y = area.top + (area.bottom - area.top - cy) / 2;
      ICONINFO info{};
      if (!IsWindowEnabled(hwnd) && GetIconInfo(icon, &info)) {
        // Disabled, the icon's opaque part (black in its mask) is embossed.
        BITMAP bm{};
        // (A monochrome icon's mask is twice as tall: its opaque part is the top half.)
        const bool drawn = info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm) && bm.bmWidth == cx &&
                           bm.bmHeight == (info.hbmColor ? cy : 2 * cy) && drawEmbossed(dc, info.hbmMask, x, y, cx, cy);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (drawn) return true;
      }
      DrawIcon(dc, x, y, icon);
      return true;
    }
    return false;
  }

  // A disabled bitmap as a silhouette: every pixel but the white ones in the shadow colour,
  // over a highlight copy one pixel down and right, as disabled captions are drawn.
  static bool drawEmbossed(HDC dc, HBITMAP bitmap, int x, int y, int cx, int cy) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(cy), pixels.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != cy) return false;
    for (const auto& [dx, colour] : {std::pair{1, COLOR_BTNHIGHLIGHT}, std::pair{0, COLOR_BTNSHADOW}}) {
      HBRUSH brush = GetSysColorBrush(colour);
      for (int row = 0; row < cy; ++row)
        for (int col = 0; col < cx;) {
          const auto ink = [&](int c) { return (pixels[static_cast<size_t>(row) * cx + c] & 0xFFFFFFu) != 0xFFFFFFu; };
          if (!ink(col)) {
            ++col;
            continue;
          }
          int n = 1;
          while (col + n < cx && ink(col + n)) ++n;
          RECT run{x + col + dx, y + row + dx, x + col + n + dx, y + row + 1 + dx};
          FillRect(dc, &run, brush);
          col += n;
        }
    }
    return true;
  }

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  UINT kind() const { return style() & BS_TYPEMASK; }
  bool isGroupBox() const { return kind() == BS_GROUPBOX; }
  bool isDefault() const { return kind() == BS_DEFPUSHBUTTON; }
  bool isCheckBox() const {
    const UINT k = kind();
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
  }
  bool isRadio() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
  bool isPush() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON || kind() == BS_PUSHBOX; }
  bool notifies() const { return (style() & BS_NOTIFY) != 0; }

  void setCheck(UINT value) {
    if (!isCheckBox() && !isRadio()) return;
    // Only a three-state box takes the third state; anything else non-zero checks.
    const bool threeState = kind() == BS_3STATE || kind() == BS_AUTO3STATE;
    const UINT next = value == BST_INDETERMINATE && threeState ? BST_INDETERMINATE
                      : value                                  ? BST_CHECKED
                                                               : BST_UNCHECKED;
    // A checked radio button is its group's tab stop; the unchecked ones are passed over.
    if (isRadio()) {
      const LONG st = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, next ? st | WS_TABSTOP : st & ~static_cast<LONG>(WS_TABSTOP));
    }
    if (next == check) return;
    check = next;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Checking an auto radio button, by click or by message, unchecks the rest of its group.
    if (check && kind() == BS_AUTORADIOBUTTON) uncheckGroupSiblings();
  }

  // An auto radio button, checked, unchecks the other auto radio buttons of its group.
  void uncheckGroupSiblings() {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    for (HWND c = GetNextDlgGroupItem(parent, hwnd, FALSE); c && c != hwnd; c = GetNextDlgGroupItem(parent, c, FALSE)) {
      char cls[16] = {};
      GetClassNameA(c, cls, sizeof cls);
      if (lstrcmpiA(cls, "Button") == 0 &&
          (static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

  // What a click does to an automatic button before the parent hears of it.
  void autoToggle() {
    switch (kind()) {
      case BS_AUTOCHECKBOX: setCheck(check ? BST_UNCHECKED : BST_CHECKED); break;
      case BS_AUTO3STATE:
        setCheck(check == BST_UNCHECKED ? BST_CHECKED : check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
        break;
      case BS_AUTORADIOBUTTON: setCheck(BST_CHECKED); break;
      default: break;
    }
  }

  // Room for the caption at the font's height, the text margin and the frame or the box.
  SIZE idealSize() const {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const std::string caption = text();
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, caption.empty() ? " " : caption.c_str(), caption.empty() ? 1 : static_cast<int>(caption.size()), &r,
              DT_SINGLELINE | DT_CALCRECT);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    const int textW = caption.empty() ? 0 : r.right - r.left;
    const int textH = static_cast<int>(tm.tmHeight);
    const int marginsW = textMargin.left + textMargin.right, marginsH = textMargin.top + textMargin.bottom;
    if (isCheckBox() || isRadio())
      return SIZE{kBoxSize + kBoxGap + textW + marginsW, std::max(kBoxSize, textH + marginsH)};
    // A push button: the caption inside its 3-D frame (two pixels a side) and the focus rectangle's
    // pixel a side.
    return SIZE{textW + marginsW + 2 * 3, textH + marginsH + 2 * 3};
  }

  static constexpr int kBoxSize = 13, kBoxGap = 4;

  void setPushed(bool p) {
    if (p == pushed) return;
    pushed = p;
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  void click() {
    autoToggle();
    NotifyParent(hwnd, BN_CLICKED);
  }

  std::string text() const {
    std::string s(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
  }

  RECT layOutCaption(HDC dc, const std::string& caption, const RECT& area, bool push, UINT& format) const;
  void drawCaption(HDC dc, const std::string& caption, const RECT& rect, UINT format) const;
  void paintBox(HDC dc, int left, int top) const;
  void paint(HDC dc);
  void paintGroupBox(HDC dc, const RECT& rc);
  void paintPushButton(HDC dc, const RECT& rc);
  void paintCheck(HDC dc, const RECT& rc);
  void paintOwnerDrawn(HDC dc, const RECT& rc);
};

// An owner-drawn button leaves all its pixels to the parent, told through WM_DRAWITEM.
void Button::paintOwnerDrawn(HDC dc, const RECT& rc) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (pushed ? ODS_SELECTED : 0) | (GetFocus() == hwnd ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = rc;
  SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The caption's place in `area` by the style's alignment bits (push buttons centre it by
// default, boxes put it at the left; both centre it vertically), one line or, with
// BS_MULTILINE, broken at words. Answers the box the lines take, measured and placed: they are
// drawn in it with `format`, each aligned within it, as Wine's buttons show; the focus
// rectangle follows it.
RECT Button::layOutCaption(HDC dc, const std::string& caption, const RECT& area, bool push, UINT& format) const {
  const DWORD st = style();
  DWORD horizontal = st & BS_CENTER;
  if (horizontal == 0) horizontal = push ? BS_CENTER : BS_LEFT;
  DWORD vertical = st & BS_VCENTER;
  if (vertical == 0) vertical = BS_VCENTER;
  format = ((st & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | (horizontal == BS_LEFT    ? DT_LEFT
                                                                   : horizontal == BS_RIGHT ? DT_RIGHT
                                                                                            : DT_CENTER);
  RECT measured = area;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, format | DT_CALCRECT);
  const int cx = measured.right - measured.left, cy = measured.bottom - measured.top;
  const int areaW = area.right - area.left, areaH = area.bottom - area.top;
  RECT text = area;
  if (horizontal == BS_LEFT) {
    text.right = text.left + cx;
  } else if (horizontal == BS_RIGHT) {
    text.left = text.right - cx;
  } else {
    text.left += (areaW - cx) / 2;
    text.right = text.left + cx;
  }
  if (vertical == BS_TOP) text.top = area.top;
  else if (vertical == BS_BOTTOM) text.top = area.bottom - cy;
  else text.top = area.top + (areaH - cy) / 2;
  text.bottom = text.top + cy;
  return text;
}

// The caption in the button text colour, or embossed when disabled: a highlight copy one pixel
// down and right under the shadow-coloured text, as the classic look on Wine shows.
void Button::drawCaption(HDC dc, const std::string& caption, const RECT& rect, UINT format) const {
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) {
    RECT emboss = rect;
    OffsetRect(&emboss, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &emboss, format);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  }
  RECT r = rect;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r, format);
}

namespace {

// The classic check box and radio button, 13 pixels square, as Wine's stock controls draw them.
// The radio button's rings by pixel: outer ring shadow (a) and highlight (c), inner ring dark
// shadow (b) and light (e), the inside (i).
constexpr const char* kRadioRings[13] = {
    "             ", "     aaaa    ", "   aabbbbaa  ", "  aabiiiibec ", "  abiiiiiiec ",
    " abiiiiiiiiec", " abiiiiiiiiec", " abiiiiiiiiec", " abiiiiiiiiec", "  abiiiiiiec ",
    "  cceiiiiecc ", "   cceeeecc  ", "     cccc    ",
};
// The dot of a checked radio button: rows 5 to 8, from and to (exclusive) column.
constexpr int kRadioDot[4][2] = {{6, 8}, {5, 9}, {5, 9}, {6, 8}};
// The tick of a checked box: three pixels tall in columns 3 to 9, from these rows down.
constexpr int kTickTop[7] = {6, 7, 7, 6, 5, 4, 3};

void FillBox(HDC dc, int x, int y, int cx, int cy, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{x, y, x + cx, y + cy};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Every other pixel in the highlight colour over the face, the half-tone of a three-state box
// and of a push-like button held in: the highlight where x + y is odd in the button's client.
// Laid out in memory and copied in one blit.
void FillHalftone(HDC dc, const RECT& r) {
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  if (cx <= 0 || cy <= 0) return;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = cx;
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP halftone = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!halftone || !bits) {
    if (halftone) DeleteObject(halftone);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const auto pixel = [](COLORREF c) {
    return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
  };
  const uint32_t face = pixel(GetSysColor(COLOR_BTNFACE)), light = pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  auto* p = static_cast<uint32_t*>(bits);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) p[static_cast<size_t>(y) * cx + x] = ((r.left + x + r.top + y) & 1) ? light : face;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, halftone);
  BitBlt(dc, r.left, r.top, cx, cy, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(halftone);
}

}  // namespace

void Button::paintBox(HDC dc, int left, int top) const {
  const bool enabled = IsWindowEnabled(hwnd) != 0;
  const COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
  const COLORREF inside = GetSysColor(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
  if (isRadio()) {
    const COLORREF ring[] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW),
                             GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DLIGHT)};
    for (int y = 0; y < kBoxSize; ++y)
      for (int x = 0; x < kBoxSize;) {
        const char c = kRadioRings[y][x];
        int n = 1;
        while (x + n < kBoxSize && kRadioRings[y][x + n] == c) ++n;
        const int k = c == 'a' ? 0 : c == 'b' ? 1 : c == 'c' ? 2 : 3;
        if (c != ' ') FillBox(dc, left + x, top + y, n, 1, c == 'i' ? inside : ring[k]);
        x += n;
      }
    if (check)
      for (int row = 0; row < 4; ++row)
        FillBox(dc, left + kRadioDot[row][0], top + 5 + row, kRadioDot[row][1] - kRadioDot[row][0], 1, mark);
    return;
  }
  RECT box{left, top, left + kBoxSize, top + kBoxSize};
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
  RECT in{left + 2, top + 2, left + kBoxSize - 2, top + kBoxSize - 2};
  const bool mixed = check == BST_INDETERMINATE;
  if (mixed && enabled && !pushed) FillHalftone(dc, in);
  else FillBox(dc, in.left, in.top, in.right - in.left, in.bottom - in.top, inside);
  if (!check) return;
  const COLORREF tick = mixed ? GetSysColor(COLOR_BTNSHADOW) : mark;
  for (int i = 0; i < 7; ++i) FillBox(dc, left + 3 + i, top + kTickTop[i], 1, 3, tick);
}

// A check box's square or a radio button's circle at the left (at the right with
// BS_LEFTTEXT), the caption beside it.
void Button::paintCheck(HDC dc, const RECT& rc) {
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  const bool leftText = (style() & BS_LEFTTEXT) != 0;
  // Caption and box share the client area less a pixel all round; the box is placed in it as
  // a line of 12 pixels would be, its 13th row overhanging the area by one (below it at the
  // bottom, above it otherwise), as Wine draws it.
  RECT area = rc;
  InflateRect(&area, -1, -1);
  const DWORD vertical = (style() & BS_VCENTER) == 0 ? BS_VCENTER : style() & BS_VCENTER;
  const int cell = kBoxSize - 1;
  const int boxTop = vertical == BS_TOP      ? area.top - 1
                     : vertical == BS_BOTTOM ? area.bottom - cell
                                             : area.top - 1 + (area.bottom - area.top - cell) / 2;
  const int boxLeft = leftText ? rc.right - kBoxSize : rc.left;
  paintBox(dc, boxLeft, boxTop);
  if (leftText) area.right -= kBoxSize + kBoxGap - 1;
  else area.left = rc.left + kBoxSize + kBoxGap;
  const std::string caption = text();
  if (caption.empty()) return;
  UINT format = 0;
  const RECT extent = layOutCaption(dc, caption, area, false, format);
  drawCaption(dc, caption, extent, format);
  if (GetFocus() == hwnd) {
    RECT focus{extent.left - 1, extent.top, extent.right + 1, extent.bottom};
    IntersectRect(&focus, &focus, &rc);
    DrawFocusRect(dc, &focus);
  }
}

void Button::paintGroupBox(HDC dc, const RECT& rc) {
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The frame runs one pixel above the middle of the caption's line, as Wine draws it.
  RECT frame = rc;
  frame.top += tm.tmHeight / 2 - 1;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string caption = text();
  if (caption.empty()) return;
  // The caption 8 pixels in from either side, at the left unless BS_RIGHT or BS_CENTER.
  RECT textRect{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
  RECT measured = textRect;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  const int cx = measured.right - measured.left;
  const DWORD horizontal = style() & BS_CENTER;
  if (horizontal == BS_RIGHT) textRect.left = textRect.right - cx;
  else if (horizontal == BS_CENTER) textRect.left += (textRect.right - textRect.left - cx) / 2;
  textRect.right = textRect.left + cx;
  // The caption interrupts the frame: its cell, one pixel wider than the text each side, is
  // painted with the parent's brush first.
  RECT cell{textRect.left - 1, textRect.top, textRect.right + 1, textRect.bottom};
  FillRect(dc, &cell, brush);
  drawCaption(dc, caption, textRect, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

void Button::paintPushButton(HDC dc, const RECT& rc) {
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  RECT face = rc;
  // The default button wears an extra dark frame; focus alone does not give it one (the
  // dialog makes a focused push button the default one where it wants that).
  if (isDefault()) {
    HBRUSH frameBrush = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(dc, &face, frameBrush);
    InflateRect(&face, -1, -1);
  }
  const RECT inside = face;
  // A push-like check box or radio button, checked, stays held in over a half-tone face.
  const bool held = (isCheckBox() || isRadio()) && check != BST_UNCHECKED;
  if (pushed && isDefault()) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&face, -1, -1);
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  } else if ((pushed && !(style() & BS_FLAT)) || held) {
    // Pressed, an ordinary button sinks: dark at the top left, light at the bottom right.
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_SOFT | BF_ADJUST);
    if (held) FillHalftone(dc, edge);
    else FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNFACE));
  } else if (style() & BS_FLAT) {
    // Flat: a window-frame line around a window-coloured one, pressed or not.
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MONO);
  } else {
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  const std::string caption = text();
  // The caption stays where it is while pressed, as Wine's classic buttons keep it; the image
  // stands in for it.
  if (!drawImage(dc, inside)) {
    RECT area = rc;
    InflateRect(&area, -3, -3);
    // A default button's caption is centred a pixel shorter at the bottom (its dark frame's
    // row): on Wine it stands a pixel higher than a plain button's where the heights' parity
    // would otherwise round it down (24-pixel buttons in a message box).
    if (isDefault()) area.bottom -= 1;
    UINT format = 0;
    const RECT extent = layOutCaption(dc, caption, area, true, format);
    drawCaption(dc, caption, extent, format);
  }
  if (GetFocus() == hwnd) {
    RECT focus = inside;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}

void Button::paint(HDC dc) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  if (kind() == BS_OWNERDRAW) paintOwnerDrawn(dc, rc);
  else if (isGroupBox()) paintGroupBox(dc, rc);
  else if ((isCheckBox() || isRadio()) && !(style() & BS_PUSHLIKE)) paintCheck(dc, rc);
  else paintPushButton(dc, rc);
  if (oldFont) SelectObject(dc, oldFont);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Button* b = ControlState<Button>::enter(hwnd, msg, wParam, lParam, answer);
  if (!b) return answer;
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { b->paint(dc); });
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
      if (b->isGroupBox()) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      if (b->isGroupBox()) return DLGC_STATIC;
      if (b->isRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (b->isCheckBox() || b->kind() == BS_OWNERDRAW) return DLGC_BUTTON;
      return DLGC_BUTTON | (b->isDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFONT:
      b->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(b->font);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (b->notifies()) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (b->notifies()) NotifyParent(hwnd, BN_KILLFOCUS);
      b->spaceDown = false;
      if (b->tracking) ReleaseCapture();
      b->setPushed(false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDBLCLK:
      // With BS_NOTIFY (and always for the radio buttons) a double click is told as such.
      if (!b->isGroupBox() && (b->notifies() || b->isRadio() || b->kind() == BS_OWNERDRAW))
        NotifyParent(hwnd, BN_DOUBLECLICKED);
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (b->isGroupBox()) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      SetCapture(hwnd);
      b->tracking = true;
      b->setPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking) {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        b->setPushed(PtInRect(&rc, pt) != 0);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        // Where the button is let go decides, not the last move: a release outside is no
        // click even when no move came between.
        RECT rc{};
        GetClientRect(hwnd, &rc);
        const bool clicked = b->pushed && PtInRect(&rc, pt) != 0;
        b->tracking = false;
        b->setPushed(false);
        ReleaseCapture();
        if (clicked) b->click();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (b->tracking) {
        b->tracking = false;
        b->setPushed(false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !b->isGroupBox()) {
        if (!(lParam & 0x40000000)) {
          b->spaceDown = true;
          b->setPushed(true);
        }
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b->spaceDown) {
        b->spaceDown = false;
        b->setPushed(false);
        b->click();
        return 0;
      }
      break;
    case BM_CLICK:
      // A click of the mouse, as documented: the button takes the focus, then is clicked.
      if (!b->isGroupBox() && IsWindowEnabled(hwnd)) {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        b->click();
      }
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(b->check) | (b->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: b->setPushed(wParam != 0); return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(b->check);
    case BM_SETCHECK: b->setCheck(static_cast<UINT>(wParam)); return 0;
    case BM_SETIMAGE: return reinterpret_cast<LRESULT>(b->setImage(wParam, reinterpret_cast<HANDLE>(lParam)));
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(b->imageHandle);
    case BCM_GETIDEALSIZE: {
      auto* size = reinterpret_cast<SIZE*>(lParam);
      if (!size) return FALSE;
      *size = b->idealSize();
      return TRUE;
    }
    case BCM_SETTEXTMARGIN:
      if (!lParam) return FALSE;
      b->textMargin = *reinterpret_cast<const RECT*>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case BCM_GETTEXTMARGIN:
      if (!lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = b->textMargin;
      return TRUE;
    case BM_SETSTYLE: {
      const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE,
                     (style & ~static_cast<LONG>(BS_TYPEMASK)) | (static_cast<LONG>(wParam) & BS_TYPEMASK));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterButtonClass(const char* className) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ButtonProc;
  wc.cbWndExtra = sizeof(Button*);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::controls
