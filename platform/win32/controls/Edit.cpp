// EDIT: the single-line edit control.
#include "StandardControls.h"

#include "Clipboard.h"
#include "EditBuffer.h"
#include "user/ControlWindow.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace win32::controls {

namespace {

// Between the client edge and the text, left and right: what the classic edit on Wine leaves
// for the dialog font.
constexpr int kMargin = 4;

struct Edit {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  EditBuffer buffer;
  int scroll = 0;          // text pixels hidden at the left
  bool selecting = false;  // mouse button held after a press in the text
  bool modified = false;
  // What the last change was: a run of typed characters (or of Backspaces) is undone as one.
  enum class Run { None, Typing, Erasing } run = Run::None;

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  bool readOnly() const { return (style() & ES_READONLY) != 0; }

  std::string shown() const { return (style() & ES_PASSWORD) ? std::string(buffer.text().size(), '*') : buffer.text(); }

  // Width of the first `count` characters in the control's font.
  int textWidth(size_t count) const {
    if (count == 0) return 0;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    const std::string s = shown();
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(std::min(count, s.size())), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
  }

  int clientWidth() const {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
  }

  // The character boundary nearest to client x.
  size_t indexFromX(int x) const {
    const int target = x - kMargin + scroll;
    size_t best = 0;
    int bestDistance = std::abs(target);
    for (size_t i = 1; i <= buffer.text().size(); ++i) {
      const int d = std::abs(textWidth(i) - target);
      if (d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  }

  void keepCaretVisible() {
    const int visible = std::max(1, clientWidth() - 2 * kMargin);
    const int caretX = textWidth(buffer.caret());
    if (caretX - scroll > visible) scroll = caretX - visible;
    if (caretX < scroll) scroll = std::max(0, caretX - visible / 3);
    if (buffer.text().empty()) scroll = 0;
  }

  void changed() {
    modified = true;
    keepCaretVisible();
    NotifyParent(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_CHANGE);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  }

  void selectionMoved() {
    run = Run::None;
    keepCaretVisible();
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  // Without ES_AUTOHSCROLL the text may not grow past the visible width.
  bool fits(const std::string& candidateInsert) const {
    if (style() & ES_AUTOHSCROLL) return true;
    EditBuffer trial = buffer;
    trial.replaceSelection(candidateInsert);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32A(dc, trial.text().c_str(), static_cast<int>(trial.text().size()), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx <= clientWidth() - 2 * kMargin;
  }

  // Every change the user makes goes through here, so that it can be undone: `change` edits
  // the buffer and says whether anything changed.
  template <typename Change>
  void edit(Run kind, Change change) {
    EditBuffer before = buffer;
    const bool continues = kind != Run::None && kind == run;
    if (!continues) buffer.rememberForUndo();
    if (!change()) {
      if (!continues) buffer = before;
      return;
    }
    run = kind;
    changed();
  }

  void insert(const std::string& s, Run kind = Run::None) {
    if (readOnly() || !fits(s)) return;
    edit(kind, [&] { return buffer.replaceSelection(s); });
  }

  void copy() const {
    if (buffer.hasSelection() && !(style() & ES_PASSWORD)) ClipboardSetText(hwnd, buffer.selectedText());
  }
  void cut() {
    copy();
    clear();
  }
  void paste() {
    std::string s = ClipboardGetText(hwnd);
    // One line only: the paste stops at the first line break.
    s = s.substr(0, s.find_first_of("\r\n"));
    insert(s);
  }
  void clear() {
    if (!readOnly() && buffer.hasSelection()) edit(Run::None, [&] { return buffer.replaceSelection(""); });
  }
  bool undo() {
    if (readOnly() || !buffer.undo()) return false;
    run = Run::None;
    changed();
    return true;
  }

  // What the context menu offers now, as the edit on Windows decides it.
  bool canCut() const { return buffer.hasSelection() && !readOnly() && !(style() & ES_PASSWORD); }
  bool canCopy() const { return buffer.hasSelection() && !(style() & ES_PASSWORD); }
  bool canDelete() const { return buffer.hasSelection() && !readOnly(); }
  bool canSelectAll() const { return buffer.selectionStart() != 0 || buffer.selectionEnd() != buffer.text().size(); }


  void typed(char c) {
    const auto uc = static_cast<unsigned char>(c);
    switch (uc) {
      case 0x01:
        buffer.selectAll();
        selectionMoved();
        return;                    // Ctrl+A
      case 0x03: copy(); return;   // Ctrl+C
      case 0x16: paste(); return;  // Ctrl+V
      case 0x18: cut(); return;    // Ctrl+X
      case 0x1A: undo(); return;   // Ctrl+Z
      case '\b':
        if (!readOnly()) edit(Run::Erasing, [&] { return buffer.backspace(); });
        return;
    }
    if (uc < 0x20 || uc == 0x7F) return;
    if ((style() & ES_NUMBER) && !std::isdigit(uc)) return;  // typed letters are refused
    insert(std::string(1, c), Run::Typing);
  }

  bool keyDown(WPARAM vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto unit = ctrl ? EditBuffer::Unit::Word : EditBuffer::Unit::Char;
    switch (vk) {
      case VK_LEFT:
        buffer.moveLeft(unit, shift);
        selectionMoved();
        return true;
      case VK_RIGHT:
        buffer.moveRight(unit, shift);
        selectionMoved();
        return true;
      case VK_HOME:
        buffer.moveLeft(EditBuffer::Unit::Line, shift);
        selectionMoved();
        return true;
      case VK_END:
        buffer.moveRight(EditBuffer::Unit::Line, shift);
        selectionMoved();
        return true;
      case VK_DELETE:
        if (shift) {
          cut();
        } else if (!readOnly()) {
          edit(Run::None, [&] { return buffer.deleteForward(); });
        }
        return true;
      case VK_INSERT:
        if (ctrl) copy();
        else if (shift) paste();
        return true;
    }
    return false;
  }

  void paint(HDC dc);
};

void Edit::paint(HDC dc) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  const bool enabled = IsWindowEnabled(hwnd) != 0;
  // A read-only or disabled edit is coloured like a static, as on Windows.
  HBRUSH brush = (enabled && !readOnly()) ? ControlColourBrush(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOW)
                                          : ControlColourBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const std::string s = shown();
  const int x0 = kMargin - scroll;
  const int y0 = 1;
  HRGN clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
  SelectClipRgn(dc, clip);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  TextOutA(dc, x0, y0, s.c_str(), static_cast<int>(s.size()));
  const bool focused = GetFocus() == hwnd;
  if (focused && buffer.hasSelection()) {
    const size_t a = buffer.selectionStart(), b = buffer.selectionEnd();
    const int left = x0 + textWidth(a), right = x0 + textWidth(b);
    RECT sel{left, y0, right, y0 + tm.tmHeight};
    FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, left, y0, s.c_str() + a, static_cast<int>(b - a));
  }
  if (focused) {
    const int cx = x0 + textWidth(buffer.caret());
    // The caret inverts what lies under it, so it stays visible across a glyph's stroke.
    RECT caret{cx, y0, cx + 1, y0 + tm.tmHeight};
    InvertRect(dc, &caret);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  if (oldFont) SelectObject(dc, oldFont);
}

// The edit's own context menu, at the pointer or, asked for from the keyboard (-1, -1), at the
// middle of the control, with the commands that apply now. The choice is carried out through
// the edit's messages, after the menu's loop, when the control may have gone.
void ContextMenu(const Edit& e, POINT screen) {
  const HWND hwnd = e.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (screen.x == -1 && screen.y == -1) {
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    screen = POINT{(wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2};
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const struct {
    UINT command;  // 0: a separator
    const char* text;
    bool enabled;
  } items[] = {
      {WM_UNDO, "&Undo", e.buffer.canUndo() && !e.readOnly()},
      {0, nullptr, false},
      {WM_CUT, "Cu&t", e.canCut()},
      {WM_COPY, "&Copy", e.canCopy()},
      {WM_PASTE, "&Paste", !e.readOnly() && IsClipboardFormatAvailable(CF_TEXT)},
      {WM_CLEAR, "&Delete", e.canDelete()},
      {0, nullptr, false},
      {EM_SETSEL, "Select &All", e.canSelectAll()},
  };
  for (const auto& item : items) {
    if (!item.command) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else AppendMenuA(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), item.command, item.text);
  }
  const auto command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x,
                     screen.y, 0, hwnd, nullptr));
  DestroyMenu(menu);
  if (!command || !IsWindow(hwnd)) return;
  if (command == EM_SETSEL) SendMessageA(hwnd, EM_SETSEL, 0, -1);
  else SendMessageA(hwnd, command, 0, 0);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Edit* e = ControlState<Edit>::enter(hwnd, msg, wParam, lParam, answer, [&](Edit& created, const CREATESTRUCTA& cs) {
    if (cs.lpszName) created.buffer.setText(cs.lpszName);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  });
  if (!e) return answer;
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { e->paint(dc); });
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
      e->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e->font);
    case WM_SETTEXT: {
      DefWindowProcA(hwnd, msg, wParam, lParam);
      const char* text = reinterpret_cast<const char*>(lParam);
      e->buffer.setText(text ? text : "");
      e->scroll = 0;
      e->modified = false;
      NotifyParent(hwnd, EN_UPDATE);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_CHANGE);
      NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lParam || wParam == 0) return 0;
      const std::string& t = e->buffer.text();
      const size_t n = std::min(t.size(), static_cast<size_t>(wParam) - 1);
      char* out = reinterpret_cast<char*>(lParam);
      t.copy(out, n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->buffer.text().size());
    case WM_CHAR: e->typed(static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN:
      if (e->keyDown(wParam)) return 0;
      break;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      SetCapture(hwnd);
      e->selecting = true;
      e->buffer.moveTo(e->indexFromX(pt.x), (wParam & MK_SHIFT) != 0);
      e->selectionMoved();
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      e->buffer.selectWordAt(e->indexFromX(pt.x));
      e->selectionMoved();
      return 0;
    case WM_MOUSEMOVE:
      if (e->selecting) {
        e->buffer.moveTo(e->indexFromX(pt.x), true);
        e->selectionMoved();
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->selecting) {
        e->selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: e->selecting = false; return 0;
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(e->buffer.selectionStart());
      const auto end = static_cast<DWORD>(e->buffer.selectionEnd());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return (start > 0xFFFF || end > 0xFFFF) ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL:
      e->buffer.select(static_cast<long>(static_cast<int>(wParam)), static_cast<long>(static_cast<int>(lParam)));
      e->selectionMoved();
      return 0;
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      if (!text) return 0;
      // wParam says whether the replacement can be undone.
      if (wParam) {
        e->edit(Edit::Run::None, [&] { return e->buffer.replaceSelection(text); });
      } else if (e->buffer.replaceSelection(text)) {
        e->buffer.forgetUndo();
        e->changed();
      }
      return 0;
    }
    case EM_LIMITTEXT: e->buffer.setLimit(wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(e->buffer.limit());
    case EM_GETMODIFY: return e->modified;
    case EM_SETMODIFY: e->modified = wParam != 0; return 0;
    case EM_SETREADONLY: {
      const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~static_cast<LONG>(ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_CANUNDO: return e->buffer.canUndo() && !e->readOnly();
    case EM_UNDO:
    case WM_UNDO: return e->undo();
    case EM_EMPTYUNDOBUFFER: e->buffer.forgetUndo(); return 0;
    case WM_CONTEXTMENU:
      ContextMenu(*e, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_COPY: e->copy(); return 0;
    case WM_CUT: e->cut(); return 0;
    case WM_PASTE: e->paste(); return 0;
    case WM_CLEAR: e->clear(); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterEditClass(const char* className) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = EditProc;
  wc.cbWndExtra = sizeof(Edit*);
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::controls
