// STATIC: text labels (with '&' mnemonics unless SS_NOPREFIX) and icons.
#include "StandardControls.h"
#include "user/ControlWindow.h"

#include <string>

namespace win32::controls {

namespace {

// State of one control, which borrows its font and icon: nothing here deletes either handle. The
// style is read from the window at each use, so a later style change shows at the next paint.
struct Static {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  HICON icon = nullptr;

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  DWORD kind() const { return style() & SS_TYPEMASK; }

  void paint(HDC dc);
};

void Static::paint(HDC dc) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // Asked before any drawing, because the parent may set the text colour on this DC while
  // answering.
  HBRUSH brush = ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  if (kind() == SS_ICON) {
    if (icon) DrawIcon(dc, 0, 0, icon);
    return;
  }
  // One extra char makes room for the terminator; the resize to the returned length then drops it.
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
  // Keeps the text from painting its own background over the brush just laid down.
  SetBkMode(dc, TRANSPARENT);
  // Comes after the parent's answer, so grey wins over its colour while the control is disabled.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
  if (oldFont) SelectObject(dc, oldFont);
}

// A dialog template names an icon by resource ordinal: the title is 0xFF followed by the id.
HICON IconFromTitle(HINSTANCE instance, LPCSTR title) {
  if (!title) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(title);
  if (bytes[0] == 0xFF) {
    // The id is stored low byte first: bytes 0xFF, 0x2C, 0x01 give 0x012C, which is 300.
    const WORD id = static_cast<WORD>(bytes[1] | (bytes[2] << 8));
    return LoadIconA(instance, MAKEINTRESOURCEA(id));
  }
  if (!*title) return nullptr;
  return LoadIconA(instance, title);
}

// Resizes to the system icon size and leaves position, z-order and activation alone.
void FitToIcon(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The callback passed to enter loads the icon from the creation data and passes the message on to
// DefWindowProcA. When enter yields no state, `answer` is already the result and the switch is
// skipped.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Static* s = ControlState<Static>::enter(hwnd, msg, wParam, lParam, answer,
                                          [&](Static& created, const CREATESTRUCTA& cs) {
                                            if ((static_cast<DWORD>(cs.style) & SS_TYPEMASK) == SS_ICON) {
                                              // The ordinal is no text: the window keeps an empty title.
                                              created.icon = IconFromTitle(cs.hInstance, cs.lpszName);
                                              // The creation data is const, so the title is
                                              // replaced in a copy that only DefWindowProcA sees.
                                              CREATESTRUCTA copy = cs;
                                              copy.lpszName = "";
                                              return DefWindowProcA(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&copy));
                                            }
                                            return DefWindowProcA(hwnd, msg, wParam, lParam);
                                          });
  if (!s) return answer;
  switch (msg) {
    case WM_CREATE:
      if (s->kind() == SS_ICON && s->icon) FitToIcon(hwnd);
      return 0;
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { s->paint(dc); });
    // Claims the erase as done, since paint fills the whole client area itself; erasing here too
    // would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the mouse falls through to the window beneath, usually the dialog; with
      // it, the default hit test applies and the label gets its own mouse messages.
      if (!(s->style() & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      // An icon control treats the new text as a resource name or ordinal and never stores it, so
      // its window title stays as it was.
      if (s->kind() == SS_ICON) {
        s->icon = IconFromTitle(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)),
                                reinterpret_cast<LPCSTR>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
      }
      // The text must be stored before the repaint, because paint reads it back from the window.
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: {
      // The previous icon goes back to the sender and is not destroyed here; a null wParam clears
      // the icon and keeps the current size.
      HICON old = s->icon;
      s->icon = reinterpret_cast<HICON>(wParam);
      if (s->icon) FitToIcon(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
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
