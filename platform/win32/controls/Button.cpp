// BUTTON: push buttons, default push buttons and group boxes.
#include "StandardControls.h"
#include "user/ControlWindow.h"

#include <string>

namespace win32::controls {

namespace {

struct Button {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  bool pushed = false;    // drawn pressed
  bool tracking = false;  // the mouse button went down on us and we hold the capture
  bool spaceDown = false;

  UINT kind() const { return static_cast<UINT>(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
  bool isGroupBox() const { return kind() == BS_GROUPBOX; }
  bool isDefault() const { return kind() == BS_DEFPUSHBUTTON; }

  void setPushed(bool p) {
    if (p == pushed) return;
    pushed = p;
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  void click() { NotifyParent(hwnd, BN_CLICKED); }

  std::string text() const {
    std::string s(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
  }

  void paint(HDC dc);
  void paintGroupBox(HDC dc, const RECT& rc);
  void paintPushButton(HDC dc, const RECT& rc);
};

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
  // The caption stays where it is while pressed, as Wine's classic buttons keep it.
  RECT textRect = rc;
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (IsWindowEnabled(hwnd)) {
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
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, format);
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
  if (isGroupBox()) paintGroupBox(dc, rc);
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
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KILLFOCUS:
      b->spaceDown = false;
      if (b->tracking) ReleaseCapture();
      b->setPushed(false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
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
    case BM_GETSTATE: return (b->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: b->setPushed(wParam != 0); return 0;
    case BM_GETCHECK: return BST_UNCHECKED;
    case BM_SETCHECK: return 0;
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
