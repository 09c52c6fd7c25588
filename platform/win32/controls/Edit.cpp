// EDIT: the edit control. Its text is edited as one line; ES_MULTILINE gives it the
// multi-line edit's dialog keys, formatting rectangle and text handle.
#include "StandardControls.h"

#include "Clipboard.h"
#include "EditBuffer.h"
#include "user/ControlWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace win32::controls {

namespace {

// The text handle holds UTF-16, as the version-6 edit's does whichever way the control was
// made; the control's own text is in the ANSI code page, Windows-1252, whose bytes 0x80 to 0x9F
// are not Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t WideOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b;
}

char AnsiOf(char16_t w) {
  if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) return static_cast<char>(w);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == w) return static_cast<char>(0x80 + i);
  return '?';
}

struct Edit {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  // Left and right of the text inside the formatting rectangle's frame: none for the system
  // font, a narrow width from the font's metrics once one is set (EM_SETMARGINS changes them).
  int leftMargin = 0, rightMargin = 0;
  // A multi-line edit's formatting rectangle as EM_SETRECT set it, until the control is resized.
  bool customRect = false;
  RECT custom{};
  // The text handle EM_GETHANDLE hands out (local memory, owned by the control).
  HLOCAL handle = nullptr;

  Edit() = default;
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;
  ~Edit() {
    if (handle) LocalFree(handle);
  }
  EditBuffer buffer;
  int scroll = 0;          // text pixels hidden at the left
  bool selecting = false;  // mouse button held after a press in the text
  bool modified = false;
  // What the last change was: a run of typed characters (or of Backspaces) is undone as one.
  enum class Run { None, Typing, Erasing } run = Run::None;

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  bool readOnly() const { return (style() & ES_READONLY) != 0; }
  bool multiLine() const { return (style() & ES_MULTILINE) != 0; }

  int lineHeight() const {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return std::max(1, static_cast<int>(tm.tmHeight));
  }

  // The margin a font asks for: half its average character, as the stock edit gives it.
  int fontMargin() const {
    if (!font) return 0;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return (static_cast<int>(tm.tmAveCharWidth) + 1) / 2;
  }

  // Between the client edge and the formatting rectangle: the sunken edge leaves a pixel.
  int inset() const { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? 1 : 0; }

  // Whole lines only, from `top` down, never past the client area.
  int bottomFor(int top, int bottom) const {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int lh = lineHeight();
    const int lines = std::max(1, (bottom - top) / lh);
    return multiLine() ? std::min(top + lines * lh, static_cast<int>(rc.bottom)) : top + lh;
  }

  // Where the text is laid out: the client area less the edge and the margins, as many whole
  // lines high as fit (one for a single-line edit), or what EM_SETRECT set.
  RECT formatRect() const {
    if (customRect) return custom;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int in = inset();
    RECT r{rc.left + in + leftMargin, rc.top + in, rc.right - in - rightMargin, 0};
    r.bottom = bottomFor(r.top, rc.bottom - in);
    return r;
  }

  void setRect(const RECT* r, bool redraw) {
    if (!multiLine()) return;  // a single-line edit keeps its own
    if (!r) {
      customRect = false;
    } else {
      // The margins stay inside the rectangle given.
      custom = RECT{r->left + leftMargin, r->top, r->right - rightMargin, bottomFor(r->top, r->bottom)};
      customRect = true;
    }
    keepCaretVisible();
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  }

  void setMargins(WPARAM which, LPARAM values) {
    const auto pick = [&](WORD value) { return value == EC_USEFONTINFO ? fontMargin() : static_cast<int>(value); };
    if (which & EC_LEFTMARGIN) leftMargin = pick(LOWORD(values));
    if (which & EC_RIGHTMARGIN) rightMargin = pick(HIWORD(values));
    keepCaretVisible();
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  // A multi-line edit's text as a local memory handle: the same handle every time, holding the
  // text as it is now.
  HLOCAL textHandle() {
    if (!multiLine()) return nullptr;
    const std::string& t = buffer.text();
    const size_t bytes = (t.size() + 1) * sizeof(char16_t);
    if (!handle || LocalSize(handle) < bytes) {
      HLOCAL bigger = LocalAlloc(LMEM_MOVEABLE, bytes);
      if (!bigger) return nullptr;
      if (handle) LocalFree(handle);
      handle = bigger;
    }
    if (auto* p = static_cast<unsigned char*>(LocalLock(handle))) {
      // Written byte by byte: a local block promises no alignment for char16_t.
      for (size_t i = 0; i <= t.size(); ++i) {
        const char16_t w = i < t.size() ? WideOf(t[i]) : u'\0';
        p[2 * i] = static_cast<unsigned char>(w & 0xFF);
        p[2 * i + 1] = static_cast<unsigned char>(w >> 8);
      }
      LocalUnlock(handle);
    }
    return handle;
  }

  // EM_SETHANDLE: the control takes the block over and shows what it holds.
  void takeHandle(HLOCAL h) {
    if (!multiLine() || !h) return;
    const SIZE_T size = LocalSize(h);
    const auto* p = static_cast<const unsigned char*>(LocalLock(h));
    if (!p) return;
    std::string text;
    for (SIZE_T i = 0; i + 1 < size; i += 2) {
      const auto w = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
      if (!w) break;
      text += AnsiOf(w);
    }
    LocalUnlock(h);
    // The old block is the program's to free (it asked for it with EM_GETHANDLE first).
    handle = h;
    buffer.setText(text);
    buffer.forgetUndo();
    scroll = 0;
    modified = false;
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  char passwordChar = '*';  // shown for every character while ES_PASSWORD is set
  std::string shown() const {
    return (style() & ES_PASSWORD) ? std::string(buffer.text().size(), passwordChar) : buffer.text();
  }

  // Where each line starts: a multi-line edit breaks its text after each "\r\n".
  std::vector<size_t> lineStarts() const {
    std::vector<size_t> starts{0};
    if (!multiLine()) return starts;
    const std::string& t = buffer.text();
    for (size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at + 2)) starts.push_back(at + 2);
    return starts;
  }
  size_t lineOf(size_t index) const {
    const auto starts = lineStarts();
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
  }
  size_t lineLength(size_t line) const {
    const auto starts = lineStarts();
    const std::string& t = buffer.text();
    if (line >= starts.size()) return 0;
    const size_t end = line + 1 < starts.size() ? starts[line + 1] - 2 : t.size();
    return end - starts[line];
  }
  // The line a message names: -1 for the caret's.
  size_t lineArg(WPARAM wParam) const {
    return static_cast<int>(wParam) < 0 ? lineOf(buffer.caret()) : static_cast<size_t>(wParam);
  }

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

  // The character boundary nearest to client x.
  size_t indexFromX(int x) const {
    const int target = x - formatRect().left + scroll;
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
    const RECT fr = formatRect();
    const int visible = std::max(1, static_cast<int>(fr.right - fr.left));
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
    const RECT fr = formatRect();
    return size.cx <= fr.right - fr.left;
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
    // No text on the clipboard: nothing happens, and the selection stays.
    std::optional<std::string> s = ClipboardGetText(hwnd);
    if (!s) return;
    // One line only: the paste stops at the first line break.
    insert(s->substr(0, s->find_first_of("\r\n")));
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
    if (uc == '\r' && multiLine() && ((style() & ES_WANTRETURN) || !dialog())) {
      insert("\r\n");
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

  // The dialog this edit is a control of, or null.
  HWND dialog() const {
    HWND parent = GetParent(hwnd);
    char cls[16] = {};
    if (!parent || !GetClassNameA(parent, cls, sizeof cls)) return nullptr;
    return lstrcmpiA(cls, "#32770") == 0 ? parent : nullptr;
  }

  // A multi-line edit wants every key, so it does for the dialog what the dialog would have done
  // with Enter (unless ES_WANTRETURN), Escape and Tab.
  bool dialogKey(WPARAM vk) {
    HWND dlg = multiLine() ? dialog() : nullptr;
    if (!dlg) return false;
    switch (vk) {
      case VK_RETURN: {
        if (style() & ES_WANTRETURN) return false;
        const LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
        const WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
        HWND button = GetDlgItem(dlg, id);
        if (button && !IsWindowEnabled(button)) return true;
        // The default button takes the focus first, as if it had been pressed.
        if (button) SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return true;
      }
      case VK_ESCAPE: PostMessageA(dlg, WM_CLOSE, 0, 0); return true;
      case VK_TAB: SendMessageA(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0); return true;
      default: return false;
    }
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
  const RECT fr = formatRect();
  const int x0 = fr.left - scroll;
  const int y0 = fr.top;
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
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (e->multiLine() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
      e->font = reinterpret_cast<HFONT>(wParam);
      e->leftMargin = e->rightMargin = e->fontMargin();
      e->customRect = false;
      e->keepCaretVisible();
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      e->customRect = false;
      e->keepCaretVisible();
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
      if (e->keyDown(wParam) || e->dialogKey(wParam)) return 0;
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
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = e->formatRect();
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP: e->setRect(reinterpret_cast<const RECT*>(lParam), msg == EM_SETRECT); return 0;
    case EM_SETMARGINS: e->setMargins(wParam, lParam); return 0;
    case EM_GETMARGINS: return MAKELONG(e->leftMargin, e->rightMargin);
    case EM_GETHANDLE: return reinterpret_cast<LRESULT>(e->textHandle());
    case EM_SETHANDLE: e->takeHandle(reinterpret_cast<HLOCAL>(wParam)); return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(e->lineStarts().size());
    case EM_LINEINDEX: {
      const auto starts = e->lineStarts();
      const size_t line = e->lineArg(wParam);
      return line < starts.size() ? static_cast<LRESULT>(starts[line]) : -1;
    }
    case EM_LINEFROMCHAR:
      return static_cast<LRESULT>(e->lineOf(static_cast<int>(wParam) < 0
                                                ? e->buffer.caret()
                                                : std::min(static_cast<size_t>(wParam), e->buffer.text().size())));
    case EM_LINELENGTH:
      return static_cast<LRESULT>(e->lineLength(
          e->lineOf(static_cast<int>(wParam) < 0 ? e->buffer.caret()
                                                 : std::min(static_cast<size_t>(wParam), e->buffer.text().size()))));
    case EM_GETLINE: {
      // The buffer's first WORD says how many characters it takes; no terminator is written.
      if (!lParam) return 0;
      auto* out = reinterpret_cast<char*>(lParam);
      WORD room = 0;
      std::memcpy(&room, out, sizeof room);
      const auto starts = e->lineStarts();
      const size_t line = e->multiLine() ? static_cast<size_t>(wParam) : 0;
      if (line >= starts.size()) return 0;
      const size_t n = std::min<size_t>(room, e->lineLength(line));
      e->buffer.text().copy(out, n, starts[line]);
      return static_cast<LRESULT>(n);
    }
    case EM_SETPASSWORDCHAR: {
      const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      if (wParam) e->passwordChar = static_cast<char>(wParam);
      SetWindowLongA(hwnd, GWL_STYLE, wParam ? (style | ES_PASSWORD) : (style & ~static_cast<LONG>(ES_PASSWORD)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case EM_GETPASSWORDCHAR:
      return (e->style() & ES_PASSWORD) ? static_cast<LRESULT>(static_cast<unsigned char>(e->passwordChar)) : 0;
    case EM_GETFIRSTVISIBLELINE:
      // A single-line edit answers the first character it shows.
      if (e->multiLine()) return 0;
      return static_cast<LRESULT>(e->indexFromX(e->formatRect().left));
    case EM_SCROLLCARET:
      e->keepCaretVisible();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_POSFROMCHAR: {
      const size_t at = static_cast<size_t>(wParam);
      if (at >= e->buffer.text().size()) return -1;
      const RECT fr = e->formatRect();
      const int x = fr.left - e->scroll + e->textWidth(at);
      return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(fr.top));
    }
    case EM_CHARFROMPOS: {
      const size_t at = e->indexFromX(static_cast<short>(LOWORD(lParam)));
      return MAKELONG(static_cast<WORD>(at), static_cast<WORD>(e->lineOf(at)));
    }
    // The text is laid out on one line, so there is never anything to scroll vertically: a
    // multi-line edit answers that it scrolled no lines.
    case EM_SCROLL:
      if (!e->multiLine() || wParam > SB_PAGEDOWN) return FALSE;
      return MAKELRESULT(0, TRUE);
    case EM_LINESCROLL: return e->multiLine();
    case EM_GETTHUMB: return 0;
    case EM_FMTLINES: return wParam != 0;  // as asked: soft breaks are never inserted
    case EM_SETTABSTOPS: return e->multiLine();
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
    case EM_CANUNDO: return e->buffer.canUndo();  // read-only keeps the step, only refuses it
    case EM_UNDO: {
      // A single-line edit answers TRUE whether or not there was anything to undo.
      const bool undone = e->undo();
      return e->multiLine() ? undone : TRUE;
    }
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
