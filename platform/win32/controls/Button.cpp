// BUTTON: push buttons, default push buttons, check boxes (two- and three-state), radio
// buttons, group boxes; the version-6 ideal size and text margin.
#include "StandardControls.h"
#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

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
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, bitmap);
      BitBlt(dc, area.left + (area.right - area.left - bm.bmWidth) / 2,
             area.top + (area.bottom - area.top - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
      return true;
    }
    if (HICON icon = iconShown(); (style() & BS_ICON) && icon) {
      const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
      DrawIcon(dc, area.left + (area.right - area.left - cx) / 2, area.top + (area.bottom - area.top - cy) / 2, icon);
      return true;
    }
    return false;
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

// A check box's square or a radio button's circle at the left, the caption after it.
void Button::paintCheck(HDC dc, const RECT& rc) {
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  const int top = rc.top + (rc.bottom - rc.top - kBoxSize) / 2;
  const bool leftText = (style() & BS_LEFTTEXT) != 0;
  const int left = leftText ? rc.right - kBoxSize : rc.left;
  RECT box{left, top, left + kBoxSize, top + kBoxSize};
  const bool enabled = IsWindowEnabled(hwnd) != 0;
  const COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  if (isRadio()) {
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNSHADOW));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, GetSysColorBrush(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
    Ellipse(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    if (check) {
      HBRUSH dot = CreateSolidBrush(mark);
      SelectObject(dc, dot);
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
      SelectObject(dc, oldBrush);
      DeleteObject(dot);
    } else {
      SelectObject(dc, oldBrush);
    }
    SelectObject(dc, oldPen);
  } else {
    FillRect(dc, &box,
             GetSysColorBrush(pushed || !enabled || check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    if (check) {
      // The tick: three pixels thick, down then up.
      HPEN pen = CreatePen(PS_SOLID, 1, check == BST_INDETERMINATE ? GetSysColor(COLOR_BTNSHADOW) : mark);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      for (int i = 0; i < 3; ++i) {
        MoveToEx(dc, box.left + 3, box.top + 5 + i, nullptr);
        LineTo(dc, box.left + 5, box.top + 7 + i);
        LineTo(dc, box.left + 10, box.top + 2 + i);
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
  }
  const std::string caption = text();
  RECT textRect{leftText ? rc.left : box.right + kBoxGap, rc.top, leftText ? box.left - kBoxGap : rc.right, rc.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT measured = textRect;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, DT_SINGLELINE | DT_VCENTER);
  if (GetFocus() == hwnd && !caption.empty()) {
    const int h = measured.bottom - measured.top;
    RECT focus{textRect.left - 1, rc.top + (rc.bottom - rc.top - h) / 2 - 1,
               textRect.left + (measured.right - measured.left) + 1, rc.top + (rc.bottom - rc.top - h) / 2 + h + 1};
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
  RECT textRect{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
  RECT measured = textRect;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  // The caption interrupts the frame: its cell, one pixel wider than the text each side, is
  // painted with the parent's brush first.
  RECT cell{measured.left - 1, textRect.top, measured.right + 1, textRect.bottom};
  FillRect(dc, &cell, brush);
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, DT_SINGLELINE | DT_LEFT | DT_TOP);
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
  if (pushed && isDefault()) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&face, -1, -1);
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  } else if (pushed) {
    // Pressed, an ordinary button sinks: dark at the top left, light at the bottom right.
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_SOFT);
  } else {
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  const std::string caption = text();
  const bool imaged = drawImage(dc, inside);
  // The caption stays where it is while pressed, as Wine's classic buttons keep it.
  RECT textRect = rc;
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (imaged) {
    // The image stands in for the caption.
  } else if (IsWindowEnabled(hwnd)) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  } else {
    // Disabled captions are embossed: a highlight copy one pixel down and right under the
    // shadow-coloured text, as the classic look on Wine shows.
    RECT emboss = textRect;
    OffsetRect(&emboss, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &emboss, format);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  }
  if (!imaged) DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, format);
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
      if (!b->isGroupBox() && IsWindowEnabled(hwnd)) b->click();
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
