// EDIT: the edit control, on one line or, with ES_MULTILINE, on lines broken at each CR LF and
// wrapped at words unless it scrolls sideways, with the multi-line edit's dialog keys,
// formatting rectangle, vertical scrolling and text handle.
#include "StandardControls.h"

#include "Clipboard.h"
#include "EditBuffer.h"
#include "EditLayout.h"
#include "user/ControlWindow.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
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
  int scroll = 0;               // text pixels hidden at the left
  int top = 0;                  // a multi-line edit's first line shown
  bool caretAtLineEnd = false;  // see caretLine()
  struct LayoutKey {
    uint64_t revision;
    HFONT font;
    DWORD styles;
    int width;
    bool operator==(const LayoutKey&) const = default;
  };
  mutable std::optional<LayoutKey> laidOut_;
  // A multi-line edit's tab stops (EM_SETTABSTOPS) in dialog units of its font: none for one
  // every 32, one for that interval, several for those stops.
  std::vector<int> tabStops;
  mutable std::vector<EditLine> lines_;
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

  int averageCharWidth() const {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return std::max(1, static_cast<int>(tm.tmAveCharWidth));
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

  // Between the client edge and the formatting rectangle: the sunken edge, or the border,
  // leaves a pixel.
  int inset() const {
    return ((GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) || (style() & WS_BORDER)) ? 1 : 0;
  }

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
    scroll = top = 0;
    modified = false;
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  char passwordChar = '*';  // shown for every character while ES_PASSWORD is set
  // What is drawn: the text, or as many password characters (a single-line edit's style only).
  std::string shown() const {
    return ((style() & ES_PASSWORD) && !multiLine()) ? std::string(buffer.text().size(), passwordChar) : buffer.text();
  }

  // A multi-line edit wraps its words unless it scrolls sideways.
  bool wraps() const { return multiLine() && !(style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
  // It takes more lines than it shows only when it scrolls up and down.
  bool growsDown() const { return (style() & (ES_AUTOVSCROLL | WS_VSCROLL)) != 0; }

  // The font's average character width as dialog units count it (four dialog units across).
  static int DialogBaseX(HDC dc) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32A(dc, letters, 52, &size);
    return static_cast<int>((size.cx / 26 + 1) / 2);
  }
  // Where a tab at `x` pixels from its line's start takes the text on: the next stop past it,
  // the grid of 32 dialog units after the last of several; an interval of none or less, nowhere.
  int nextTab(long long x, int baseX) const {
    const auto px = [&](int units) { return static_cast<long long>(units) * baseX / 4; };
    const auto onGrid = [&](long long interval) { return interval <= 0 ? x : (x / interval + 1) * interval; };
    long long to = x;
    if (tabStops.size() == 1) {
      to = onGrid(px(tabStops[0]));
    } else {
      bool found = false;
      for (int stop : tabStops)
        if (px(stop) > x) {
          to = px(stop);
          found = true;
          break;
        }
      if (!found) to = onGrid(px(32));
    }
    return static_cast<int>(std::min<long long>(to, INT_MAX / 2));
  }
  // What a character of a multi-line edit adds at `x` from its line's start: a tab goes to the
  // next stop, a lone CR shows nothing.
  int advance(unsigned char c, long long x, const INT* widths, int baseX) const {
    if (multiLine() && c == '\t') return static_cast<int>(nextTab(x, baseX) - x);
    if (multiLine() && c == '\r') return 0;
    return widths[c];
  }
  static bool Invisible(char c) { return c == '\t' || c == '\r'; }

  // The control's font in a DC of its own, for as long as a measurement takes.
  class Measure {
   public:
    explicit Measure(const Edit& e) : e_(e), hwnd_(e.hwnd), dc_(GetDC(e.hwnd)) {
      old_ = e.font ? SelectObject(dc_, e.font) : nullptr;
      baseX_ = DialogBaseX(dc_);
    }
    ~Measure() {
      if (old_) SelectObject(dc_, old_);
      ReleaseDC(hwnd_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    // From a line's start (where its tabs count from).
    int width(const std::string& s, size_t start, size_t count) const {
      if (count == 0 || start >= s.size()) return 0;
      count = std::min(count, s.size() - start);
      SIZE size{};
      if (!e_.multiLine()) {
        GetTextExtentPoint32A(dc_, s.c_str() + start, static_cast<int>(count), &size);
        return size.cx;
      }
      long long x = 0;
      for (size_t i = start, stop = start + count; i < stop;) {
        size_t j = i;
        while (j < stop && !Invisible(s[j])) ++j;
        if (j > i) {
          GetTextExtentPoint32A(dc_, s.c_str() + i, static_cast<int>(j - i), &size);
          x += size.cx;
        }
        if (j < stop && s[j] == '\t') x = e_.nextTab(x, baseX_);
        i = j < stop ? j + 1 : j;
      }
      return static_cast<int>(std::min<long long>(x, INT_MAX));
    }
    // How many characters from `start`, at most `count`, are no wider than `room`, and how
    // many end nearest to it.
    Fit fit(const std::string& s, size_t start, size_t count, int room) const {
      // Doubling first, so a long paragraph costs what its first line holds, not its length.
      size_t lo = 0, hi = 1;
      while (hi < count && width(s, start, hi) <= room) {
        lo = hi;
        hi = std::min(count, hi * 2);
      }
      hi = std::min(hi, count);
      while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (width(s, start, mid) <= room) lo = mid;
        else hi = mid - 1;
      }
      Fit f{lo, lo};
      if (lo < count && width(s, start, lo + 1) - room <= room - width(s, start, lo)) f.nearest = lo + 1;
      return f;
    }

   private:
    const Edit& e_;
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
    int baseX_ = 0;
  };

  // The lines as `text` would lie in this control now.
  std::vector<EditLine> layOut(const std::string& text) const {
    if (!wraps()) return LayOutLines(text, multiLine(), nullptr);
    const RECT fr = formatRect();
    const int room = std::max(1, static_cast<int>(fr.right - fr.left));
    const Measure m(*this);
    return LayOutLines(text, true, [&](size_t start, size_t count) { return m.fit(text, start, count, room); });
  }

  // The lines of the text, laid out again only when the text, the font, the style or the width
  // changed since the last time.
  const std::vector<EditLine>& lines() const {
    const RECT fr = formatRect();
    const LayoutKey key{buffer.revision(), font,
                        style() & static_cast<DWORD>(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL),
                        static_cast<int>(fr.right - fr.left)};
    if (!laidOut_ || !(key == *laidOut_)) {
      lines_ = layOut(buffer.text());
      laidOut_ = key;
    }
    return lines_;
  }
  size_t lineOf(size_t index) const { return LineOfIndex(lines(), index); }
  // The line the caret is drawn on: after End on a line that wraps, the end of that line rather
  // than the start of the next, which is the same index.
  size_t caretLine() const {
    const size_t line = lineOf(buffer.caret());
    if (caretAtLineEnd && line > 0 && buffer.caret() == lines()[line].start &&
        lines()[line - 1].end() == lines()[line].start)
      return line - 1;
    return line;
  }
  size_t lineLength(size_t line) const {
    const auto& ls = lines();
    return line < ls.size() ? ls[line].length : 0;
  }
  // The line a message names: -1 for the caret's.
  size_t lineArg(WPARAM wParam) const {
    return static_cast<int>(wParam) < 0 ? lineOf(buffer.caret()) : static_cast<size_t>(wParam);
  }
  size_t clampedIndex(WPARAM wParam) const { return std::min(static_cast<size_t>(wParam), buffer.text().size()); }

  int lineCount() const { return static_cast<int>(lines().size()); }
  // Whole lines the formatting rectangle shows.
  int visibleLines() const {
    const RECT fr = formatRect();
    return std::max(1, static_cast<int>(fr.bottom - fr.top) / lineHeight());
  }
  // The highest first line there is any point scrolling to: the last page full.
  int lastTopLine() const { return std::max(0, lineCount() - visibleLines()); }

  // Client x of the boundary before `index` on line `line` (the end of the line for an index
  // past it, such as one on its CR LF).
  int xOf(size_t line, size_t index) const {
    const auto& ls = lines();
    const EditLine& l = ls[std::min(line, ls.size() - 1)];
    const size_t upTo = std::clamp(index, l.start, l.end());
    return formatRect().left - scroll + alignment(l) + Measure(*this).width(shown(), l.start, upTo - l.start);
  }
  // How far ES_CENTER and ES_RIGHT move a line that is narrower than the formatting rectangle.
  int alignment(const EditLine& l) const {
    const DWORD align = style() & (ES_CENTER | ES_RIGHT);
    if (!align) return 0;
    const RECT fr = formatRect();
    const int spare = static_cast<int>(fr.right - fr.left) - Measure(*this).width(shown(), l.start, l.length);
    if (spare <= 0) return 0;
    return (align & ES_RIGHT) ? spare : spare / 2;
  }
  int yOf(size_t line) const { return formatRect().top + (static_cast<int>(line) - top) * lineHeight(); }

  // The x of each boundary of a line from its start, added up from the characters' advances
  // (what the extents are made of), so a long line costs one pass.
  std::vector<int> boundaries(const EditLine& l) const {
    INT widths[256] = {};
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetCharWidth32A(dc, 0, 255, widths);
    const int baseX = DialogBaseX(dc);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    const std::string s = shown();
    std::vector<int> xs(l.length + 1, 0);
    long long at = 0;
    for (size_t i = 0; i < l.length; ++i) {
      at += advance(static_cast<unsigned char>(s[l.start + i]), at, widths, baseX);
      xs[i + 1] = static_cast<int>(std::min<long long>(at, INT_MAX));
    }
    return xs;
  }

  // The character boundary nearest to client x on a line.
  size_t indexOnLine(size_t line, int x) const {
    const EditLine l = lines()[std::min(line, lines().size() - 1)];
    const std::string s = shown();
    const int target = x - formatRect().left + scroll - alignment(l);
    const std::vector<int> xs = boundaries(l);
    size_t best = l.start;
    int bestDistance = std::abs(target);
    for (size_t i = 1; i < xs.size(); ++i) {
      const int d = std::abs(xs[i] - target);
      if (d < bestDistance) {
        best = l.start + i;
        bestDistance = d;
      }
    }
    return best;
  }
  size_t lineAtY(int y) const {
    const int lh = lineHeight();
    const int dy = y - formatRect().top;
    const int line = top + (dy >= 0 ? dy / lh : -((lh - 1 - dy) / lh));
    return static_cast<size_t>(std::clamp(line, 0, lineCount() - 1));
  }
  size_t indexFromPoint(POINT pt) const { return indexOnLine(multiLine() ? lineAtY(pt.y) : 0, pt.x); }

  // Puts the caret at `index`, on the line it is at the end of when `line` ends there without
  // a CR LF (the caret is then drawn at that line's end).
  void placeCaret(size_t line, size_t index, bool extend) {
    buffer.moveTo(index, extend);
    const auto& ls = lines();
    caretAtLineEnd = line + 1 < ls.size() && index == ls[line].end() && ls[line + 1].start == index;
  }

  void keepCaretVisible() {
    const RECT fr = formatRect();
    if (multiLine()) {
      const int line = static_cast<int>(caretLine());
      if (line < top) top = line;
      if (line >= top + visibleLines()) top = line - visibleLines() + 1;
      top = std::clamp(top, 0, std::max(0, lineCount() - 1));
    }
    if (wraps()) {
      scroll = 0;
      return;
    }
    // Scrolled by whole characters: a caret past the right edge comes to two thirds of the
    // width (as far as the text goes), one past the left edge to a third.
    const int visible = std::max(1, static_cast<int>(fr.right - fr.left));
    const size_t line = caretLine();
    const EditLine l = lines()[line];
    const Measure m(*this);
    const std::string s = shown();
    const std::vector<int> xs = boundaries(l);
    // The first boundary at or past `goal` (up), or the last one not past it.
    const auto boundary = [&](int goal, bool up) {
      const auto it = std::lower_bound(xs.begin(), xs.end(), goal);
      if (up) return it == xs.end() ? xs.back() : *it;
      return (it != xs.end() && *it == goal) ? goal : (it == xs.begin() ? 0 : *(it - 1));
    };
    const int caretX = xs[std::min(buffer.caret(), l.end()) - l.start];
    if (caretX - scroll > visible) {
      int widest = 0;
      for (const EditLine& each : lines()) widest = std::max(widest, m.width(s, each.start, each.length));
      scroll = boundary(std::min(caretX - 2 * visible / 3, std::max(0, widest - visible)), true);
    }
    if (caretX < scroll) scroll = boundary(std::max(0, caretX - visible / 3), false);
    if (buffer.text().empty()) scroll = 0;
  }

  // Scrolls by whole lines (a multi-line edit only); answers how many lines it moved.
  int scrollLines(int delta) {
    const int before = top;
    top = delta > 0 ? std::min(top + delta, std::max(top, lastTopLine())) : std::max(0, top + delta);
    if (top != before) InvalidateRect(hwnd, nullptr, TRUE);
    return top - before;
  }

  void changed() {
    modified = true;
    caretAtLineEnd = false;
    keepCaretVisible();
    NotifyParent(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_CHANGE);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  }

  void selectionMoved() {
    // Moving the caret ends a run, so characters typed afterwards become an undo step of their
    // own.
    run = Run::None;
    keepCaretVisible();
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  // Without ES_AUTOHSCROLL a single-line edit's text may not grow past the visible width;
  // without ES_AUTOVSCROLL a multi-line edit's may not take more lines than it shows.
  bool fits(const std::string& candidateInsert) const {
    EditBuffer trial = buffer;
    trial.replaceSelection(candidateInsert);
    if (multiLine()) {
      return growsDown() || static_cast<int>(layOut(trial.text()).size()) <= visibleLines();
    }
    if (style() & ES_AUTOHSCROLL) return true;
    const RECT fr = formatRect();
    return Measure(*this).width(trial.text(), 0, trial.text().size()) <= fr.right - fr.left;
  }

  // Every change the user makes goes through here, so that it can be undone: `change` edits
  // the buffer and says whether anything changed.
  template <typename Change>
  void edit(Run kind, Change change) {
    // Typing "abc" stores an undo state before the "a" only, as "b" and "c" continue the run.
    // Run::None never continues, so each such edit is a step of its own. When nothing changed, the
    // copy puts back the whole buffer, including what rememberForUndo did to it, and no
    // notification is sent.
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

  // With the default kind, a paste is undone separately from the typing around it.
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
    // A single-line edit takes one line only: the paste stops at the first line break.
    insert(multiLine() ? *s : s->substr(0, s->find_first_of("\r\n")));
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
  // False once everything is selected, and also for an empty text, where start, end and size are
  // all 0.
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
    // Enter starts a new line unless a dialog takes it for its default button; Ctrl+Enter
    // (a line feed) always does.
    if (multiLine() && (uc == '\n' || (uc == '\r' && ((style() & ES_WANTRETURN) || !dialog())))) {
      insert("\r\n");
      return;
    }
    if (uc < 0x20 || uc == 0x7F) return;
    if ((style() & ES_NUMBER) && !std::isdigit(uc)) return;  // typed letters are refused
    insert(std::string(1, c), Run::Typing);
  }

  // Up and Down keep the caret's x, as near as the other line allows.
  void moveVertically(int lines, bool extend) {
    const int from = static_cast<int>(caretLine());
    const int to = std::clamp(from + lines, 0, lineCount() - 1);
    if (to != from) {
      const int x = xOf(static_cast<size_t>(from), buffer.caret());
      placeCaret(static_cast<size_t>(to), indexOnLine(static_cast<size_t>(to), x), extend);
    }
    selectionMoved();
  }

  void moveHomeEnd(bool end, bool wholeText, bool extend) {
    if (wholeText || !multiLine()) {
      buffer.moveTo(end ? buffer.text().size() : 0, extend);
      caretAtLineEnd = false;
    } else {
      const size_t line = caretLine();
      const EditLine l = lines()[line];
      placeCaret(line, end ? l.end() : l.start, extend);
    }
    selectionMoved();
  }

  bool keyDown(WPARAM vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto unit = ctrl ? EditBuffer::Unit::Word : EditBuffer::Unit::Char;
    switch (vk) {
      case VK_LEFT:
        buffer.moveLeft(unit, shift);
        caretAtLineEnd = false;
        selectionMoved();
        return true;
      case VK_RIGHT:
        buffer.moveRight(unit, shift);
        caretAtLineEnd = false;
        selectionMoved();
        return true;
      case VK_UP:
      case VK_DOWN:
        if (!multiLine()) return false;
        moveVertically(vk == VK_UP ? -1 : 1, shift);
        return true;
      case VK_PRIOR:
      case VK_NEXT:
        if (!multiLine()) return false;
        moveVertically(vk == VK_PRIOR ? -visibleLines() : visibleLines(), shift);
        return true;
      case VK_HOME:
      case VK_END: moveHomeEnd(vk == VK_END, ctrl, shift); return true;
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
  const int lh = lineHeight();
  const std::string s = shown();
  const RECT fr = formatRect();
  // The text stays inside the formatting rectangle's sides (a glyph that reaches left of its
  // origin is cut there); a multi-line edit shows whole lines of it only.
  HRGN clip = CreateRectRgn(std::max(rc.left, fr.left), multiLine() ? fr.top : rc.top, std::min(rc.right, fr.right),
                            multiLine() ? std::min(fr.bottom, rc.bottom) : rc.bottom);
  SelectClipRgn(dc, clip);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF textColour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  const bool focused = GetFocus() == hwnd;
  const size_t selStart = buffer.selectionStart(), selEnd = buffer.selectionEnd();
  const auto& ls = lines();
  const size_t last = std::min(ls.size(), static_cast<size_t>(top + visibleLines()));
  // Each character where the measuring puts it, its advance as the font's metrics give it,
  // which is what the caret and the mouse go by.
  INT widths[256] = {};
  GetCharWidth32A(dc, 0, 255, widths);
  const int baseX = DialogBaseX(dc);
  std::vector<INT> dx;
  // The characters from `from` at `x`, their line starting at `origin`: runs between the tabs
  // and lone CRs, which move the text on without showing anything.
  const auto draw = [&](int origin, int x, int y, size_t from, size_t count) {
    long long at = x;
    for (size_t k = 0; k < count;) {
      size_t n = 0;
      dx.clear();
      const long long runX = at;
      while (k + n < count && !(multiLine() && Invisible(s[from + k + n]))) {
        dx.push_back(widths[static_cast<unsigned char>(s[from + k + n])]);
        at += dx.back();
        ++n;
      }
      if (n > 0)
        ExtTextOutA(dc, static_cast<int>(runX), y, 0, nullptr, s.c_str() + from + k, static_cast<UINT>(n), dx.data());
      k += n;
      if (k < count) {
        at += advance(static_cast<unsigned char>(s[from + k]), at - origin, widths, baseX);
        ++k;
      }
    }
  };
  const bool showSelection = focused || (style() & ES_NOHIDESEL);
  for (size_t i = static_cast<size_t>(top); i < last; ++i) {
    const EditLine& l = ls[i];
    const int y = yOf(i);
    SetTextColor(dc, textColour);
    const int origin = xOf(i, l.start);
    draw(origin, origin, y, l.start, l.length);
    const size_t a = std::max(selStart, l.start), b = std::min(selEnd, l.end());
    if (showSelection && a < b) {
      const int left = xOf(i, a), right = xOf(i, b);
      RECT sel{left, y, right, y + lh};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      draw(origin, left, y, a, b - a);
    }
  }
  if (focused) {
    const size_t line = caretLine();
    const int cx = xOf(line, buffer.caret()), cy = yOf(line);
    // The caret inverts what lies under it, so it stays visible across a glyph's stroke.
    RECT caret{cx, cy, cx + 1, cy + lh};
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
  // Copied because e must not be touched once the menu has run its loop; from there on only the
  // handle is used, after IsWindow has confirmed it.
  const HWND hwnd = e.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (screen.x == -1 && screen.y == -1) {
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    screen = POINT{(wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2};
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  // Each command is the number of the message that carries it out, so the menu's answer can be
  // sent as it is.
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
  // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed,
  // instead of posting WM_COMMAND.
  const auto command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x,
                     screen.y, 0, hwnd, nullptr));
  DestroyMenu(menu);
  if (!command || !IsWindow(hwnd)) return;
  // Select All needs 0 and -1 as its range; the other commands take no parameters.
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
      e->scroll = e->top = 0;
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
      e->placeCaret(e->multiLine() ? e->lineAtY(pt.y) : 0, e->indexFromPoint(pt), (wParam & MK_SHIFT) != 0);
      e->selectionMoved();
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      e->buffer.selectWordAt(e->indexFromPoint(pt));
      e->caretAtLineEnd = false;
      e->selectionMoved();
      return 0;
    case WM_MOUSEMOVE:
      if (e->selecting) {
        e->placeCaret(e->multiLine() ? e->lineAtY(pt.y) : 0, e->indexFromPoint(pt), true);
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
      e->caretAtLineEnd = false;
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
    case EM_GETLINECOUNT: return e->lineCount();
    case EM_LINEINDEX: {
      const size_t line = e->lineArg(wParam);
      return line < e->lines().size() ? static_cast<LRESULT>(e->lines()[line].start) : -1;
    }
    case EM_LINEFROMCHAR:
      // -1: the line where the selection starts, which is the caret's when nothing is selected.
      return static_cast<LRESULT>(
          e->lineOf(static_cast<int>(wParam) < 0 ? e->buffer.selectionStart() : e->clampedIndex(wParam)));
    case EM_LINELENGTH: {
      if (static_cast<int>(wParam) >= 0) return static_cast<LRESULT>(e->lineLength(e->lineOf(e->clampedIndex(wParam))));
      // -1: what is not selected on the lines the selection touches.
      const size_t start = e->buffer.selectionStart(), end = e->buffer.selectionEnd();
      const EditLine first = e->lines()[e->lineOf(start)], last = e->lines()[e->lineOf(end)];
      const size_t before = start - first.start, after = last.end() > end ? last.end() - end : 0;
      return static_cast<LRESULT>(before + after);
    }
    case EM_GETLINE: {
      // The buffer's first WORD says how many characters it takes; no terminator is written.
      if (!lParam) return 0;
      auto* out = reinterpret_cast<char*>(lParam);
      WORD room = 0;
      std::memcpy(&room, out, sizeof room);
      const size_t line = e->multiLine() ? static_cast<size_t>(wParam) : 0;
      if (line >= e->lines().size()) return 0;
      const EditLine l = e->lines()[line];
      const size_t n = std::min<size_t>(room, l.length);
      e->buffer.text().copy(out, n, l.start);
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
      if (e->multiLine()) return e->top;
      return static_cast<LRESULT>(e->indexOnLine(0, e->formatRect().left));
    case EM_SCROLLCARET:
      e->keepCaretVisible();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_POSFROMCHAR: {
      const size_t at = static_cast<size_t>(wParam);
      if (at >= e->buffer.text().size()) return -1;
      const size_t line = e->lineOf(at);
      return MAKELONG(static_cast<WORD>(e->xOf(line, at)), static_cast<WORD>(e->yOf(line)));
    }
    case EM_CHARFROMPOS: {
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT rc{};
      GetClientRect(hwnd, &rc);
      // A multi-line edit answers nothing for a point outside it.
      if (e->multiLine() && (at.x < rc.left || at.y < rc.top || at.x >= rc.right || at.y >= rc.bottom)) return -1;
      const size_t index = e->indexFromPoint(at);
      return MAKELONG(static_cast<WORD>(index), static_cast<WORD>(e->lineOf(index)));
    }
    case EM_SCROLL: {
      if (!e->multiLine()) return FALSE;
      const int page = e->visibleLines();
      int delta = 0;
      switch (wParam) {
        case SB_LINEUP: delta = -1; break;
        case SB_LINEDOWN: delta = 1; break;
        case SB_PAGEUP: delta = -page; break;
        case SB_PAGEDOWN: delta = page; break;
        default: return FALSE;
      }
      return MAKELRESULT(static_cast<WORD>(e->scrollLines(delta)), TRUE);
    }
    case EM_LINESCROLL: {
      if (!e->multiLine()) return FALSE;
      e->scrollLines(static_cast<int>(lParam));
      if (!e->wraps() && wParam) {
        e->scroll = std::max(0, e->scroll + static_cast<int>(wParam) * e->averageCharWidth());
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      if (!e->multiLine()) break;
      e->scrollLines(-3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case EM_GETTHUMB: return 0;
    case EM_FMTLINES: return wParam != 0;  // as asked: soft breaks are never inserted
    case EM_SETTABSTOPS: {
      // wParam stops at lParam (dialog units); none for the default of every 32.
      if (!e->multiLine() || (wParam != 0 && lParam == 0)) return FALSE;
      const auto* stops = reinterpret_cast<const INT*>(lParam);
      if (wParam) e->tabStops.assign(stops, stops + wParam);
      else e->tabStops.clear();
      e->laidOut_.reset();
      return TRUE;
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
  // Without CS_DBLCLKS the window would never get WM_LBUTTONDBLCLK, and double clicks would not
  // select a word.
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = EditProc;
  // Room in each window for one pointer to its Edit.
  wc.cbWndExtra = sizeof(Edit*);
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::controls
