// STATIC: text labels (with '&' mnemonics unless SS_NOPREFIX), images (icons, bitmaps and
// enhanced metafiles), rectangles, frames and etched lines, and statics their parent draws.
#include "StandardControls.h"
#include "user/ControlWindow.h"

#include <string>

namespace win32::controls {

namespace {

struct Static {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  HICON icon = nullptr;
  SIZE iconExtent{};  // the icon's own size, told once when it is set
  HBITMAP bitmap = nullptr;
  HENHMETAFILE metafile = nullptr;

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  DWORD kind() const { return style() & SS_TYPEMASK; }

  // The image kind each image style takes (STM_SETIMAGE's wParam), or -1.
  int imageType() const {
    switch (kind()) {
      case SS_ICON: return IMAGE_ICON;
      case SS_BITMAP: return IMAGE_BITMAP;
      case SS_ENHMETAFILE: return IMAGE_ENHMETAFILE;
      default: return -1;
    }
  }

  HANDLE image() const {
    switch (kind()) {
      case SS_ICON: return icon;
      case SS_BITMAP: return bitmap;
      case SS_ENHMETAFILE: return metafile;
      default: return nullptr;
    }
  }

  // Takes `h` as the icon, with the size it shows at and sizes the control to: its own, as
  // documented (the system's icon size when it cannot be told).
  void takeIcon(HICON h) {
    icon = h;
    SIZE size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) {
      iconExtent = size;
      return;
    }
    BITMAP bm{};
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
    else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm)) size = SIZE{bm.bmWidth, bm.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    iconExtent = size;
  }

  // Resized to its image: from the top left corner, or with SS_RIGHTJUST keeping the bottom
  // right one where it is.
  void resizeTo(int cx, int cy) const {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    if (HWND parent = GetParent(hwnd); (style() & SS_RIGHTJUST) && parent) {
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
      SetWindowPos(hwnd, nullptr, rc.right - cx, rc.bottom - cy, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // A new icon resizes the control to it, unless the control centres its image.
  void fitToIcon() const {
    if (!icon || (style() & SS_CENTERIMAGE)) return;
    resizeTo(iconExtent.cx, iconExtent.cy);
  }

  // Takes `h` as the image, answers the one it replaces (the caller's to delete).
  HANDLE setImage(int type, HANDLE h) {
    if (type != imageType() && !(kind() == SS_ICON && type == IMAGE_CURSOR)) return nullptr;
    HANDLE old = image();
    if (kind() == SS_ICON) takeIcon(static_cast<HICON>(h));
    else if (kind() == SS_BITMAP) bitmap = static_cast<HBITMAP>(h);
    else metafile = static_cast<HENHMETAFILE>(h);
    if (kind() == SS_ICON) fitToIcon();
    if (kind() == SS_BITMAP && bitmap && !(style() & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
      BITMAP bm{};
      if (GetObjectA(bitmap, sizeof bm, &bm)) resizeTo(bm.bmWidth, bm.bmHeight);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
  }

  void paintBitmap(HDC dc, const RECT& rc) const;
  void paintIcon(HDC dc, const RECT& rc) const;

  void paint(HDC dc);
};

// The bitmap at the top left, centred with SS_CENTERIMAGE, or stretched over a control that
// keeps its size (SS_REALSIZECONTROL).
void Static::paintBitmap(HDC dc, const RECT& rc) const {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  int x = 0, y = 0;
  if (style() & SS_CENTERIMAGE) {
    x = (rc.right - bm.bmWidth) / 2;
    y = (rc.bottom - bm.bmHeight) / 2;
  }
  if ((style() & (SS_REALSIZECONTROL | SS_CENTERIMAGE)) == SS_REALSIZECONTROL)
    StretchBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  else BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void Static::paintIcon(HDC dc, const RECT& rc) const {
  if (!icon) return;
  const SIZE size = iconExtent;
  int x = 0, y = 0;
  if (style() & SS_CENTERIMAGE) {
    x = (rc.right - size.cx) / 2;
    y = (rc.bottom - size.cy) / 2;
  }
  DrawIconEx(dc, x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void Static::paint(HDC dc) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // SS_OWNERDRAW leaves every pixel to the parent, told through WM_DRAWITEM.
  if (kind() == SS_OWNERDRAW) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = rc;
    SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  // The etched lines are their sunken edge alone, outside an empty client area; they ask
  // the parent nothing.
  if (kind() == SS_ETCHEDHORZ || kind() == SS_ETCHEDVERT) return;
  // Every other style asks; rectangles and frames then draw in the 3-D colours all the same, and
  // a frame leaves what is inside it alone.
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  const auto solid = [&](int colour) { FillRect(dc, &rc, GetSysColorBrush(colour)); };
  const auto frame = [&](int colour) { FrameRect(dc, &rc, GetSysColorBrush(colour)); };
  switch (kind()) {
    case SS_BLACKRECT: solid(COLOR_3DDKSHADOW); return;
    case SS_GRAYRECT: solid(COLOR_3DSHADOW); return;
    case SS_WHITERECT: solid(COLOR_3DHIGHLIGHT); return;
    case SS_BLACKFRAME: frame(COLOR_3DDKSHADOW); return;
    case SS_GRAYFRAME: frame(COLOR_3DSHADOW); return;
    case SS_WHITEFRAME: frame(COLOR_3DHIGHLIGHT); return;
    default: break;
  }
  // SS_SIMPLE's text and the etched frame leave the background to the parent.
  if (kind() != SS_SIMPLE && kind() != SS_ETCHEDFRAME) FillRect(dc, &rc, brush);
  switch (kind()) {
    case SS_ICON: paintIcon(dc, rc); return;
    case SS_BITMAP: paintBitmap(dc, rc); return;
    case SS_ENHMETAFILE:
      if (metafile) PlayEnhMetaFile(dc, metafile, &rc);
      return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); return;
    default: break;
  }
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  if (text.empty()) return;
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  UINT format = DT_EXPANDTABS;
  switch (kind()) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style() & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style() & SS_EDITCONTROL) format |= DT_EDITCONTROL;
  // The ellipsis styles keep the text on one line, shortened to fit.
  static constexpr UINT kEllipses[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS};
  if (const UINT ellipsis = kEllipses[(style() & SS_ELLIPSISMASK) >> 14]; ellipsis)
    format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | ellipsis;
  // SS_CENTERIMAGE centres one line of text vertically.
  if ((style() & SS_CENTERIMAGE) && kind() != SS_SIMPLE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  SetBkMode(dc, TRANSPARENT);
  // SS_SIMPLE draws its text as it is, disabled or not, as the stock static on Wine shows.
  if (!IsWindowEnabled(hwnd) && kind() != SS_SIMPLE) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
  if (oldFont) SelectObject(dc, oldFont);
}

// A dialog template names an icon by resource ordinal: the title is 0xFF followed by the id.
// SS_REALSIZEIMAGE loads it at the resource's own size instead of the system's icon size.
HICON IconFromTitle(HINSTANCE instance, LPCSTR title, bool realSize) {
  if (!title) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(title);
  LPCSTR name = title;
  if (bytes[0] == 0xFF) name = MAKEINTRESOURCEA(static_cast<WORD>(bytes[1] | (bytes[2] << 8)));
  else if (!*title) return nullptr;
  if (realSize) return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_SHARED));
  return LoadIconA(instance, name);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Static* s =
      ControlState<Static>::enter(hwnd, msg, wParam, lParam, answer, [&](Static& created, const CREATESTRUCTA& cs) {
        // Sunken statics and etched lines wear a static edge.
        const DWORD type = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
        if ((cs.style & SS_SUNKEN) || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT)
          SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        if (type == SS_ICON) {
          // The ordinal is no text: the window keeps an empty title.
          created.takeIcon(IconFromTitle(cs.hInstance, cs.lpszName, (cs.style & SS_REALSIZEIMAGE) != 0));
          CREATESTRUCTA copy = cs;
          copy.lpszName = "";
          return DefWindowProcA(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&copy));
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
      });
  if (!s) return answer;
  switch (msg) {
    case WM_CREATE:
      if (s->kind() == SS_ICON) s->fitToIcon();
      if (s->kind() == SS_ETCHEDHORZ || s->kind() == SS_ETCHEDVERT) {
        // An etched line is its edge, two pixels thick whatever it was made with, along the
        // length it was made with: the client area between the edges is empty.
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const bool horizontal = s->kind() == SS_ETCHEDHORZ;
        SetWindowPos(hwnd, nullptr, 0, 0, horizontal ? cs->cx + 2 : 2, horizontal ? 2 : cs->cy + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { s->paint(dc); });
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
      if (!(s->style() & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      if (s->kind() == SS_ICON) {
        s->takeIcon(IconFromTitle(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)),
                                  reinterpret_cast<LPCSTR>(lParam), (s->style() & SS_REALSIZEIMAGE) != 0));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
      }
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: {
      HICON old = s->icon;
      s->takeIcon(reinterpret_cast<HICON>(wParam));
      s->fitToIcon();
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    case STM_SETIMAGE:
      return reinterpret_cast<LRESULT>(s->setImage(static_cast<int>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
      if (static_cast<int>(wParam) != s->imageType() && !(s->kind() == SS_ICON && wParam == IMAGE_CURSOR)) return 0;
      return reinterpret_cast<LRESULT>(s->image());
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterStaticClass(const char* className) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = StaticProc;
  // Reserves room in each window for one pointer to its Static.
  wc.cbWndExtra = sizeof(Static*);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::controls
