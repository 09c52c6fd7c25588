// DrawText, which USER32 exports: lines, word breaks, mnemonic prefixes and alignment, drawn
// with the DC's font.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Text.h"

using namespace win32::gdi;

namespace {

struct Line {
  std::string text;     // prefixes removed
  int underline = -1;   // index in text of the mnemonic character
  bool broken = false;  // ends in the space a word break kept
};

// Widths of text as DrawText lays it out: with DT_EXPANDTABS a tab runs to the next stop, every
// eight average character widths (DT_TABSTOP: as many as bits 8 to 15 of the format say) from
// the line's start.
struct Measure {
  RealizedFont& f;
  int tab = 0;  // 0: tabs are characters like any other
  Measure(RealizedFont& font, UINT format) : f(font) {
    if (!(format & DT_EXPANDTABS)) return;
    const int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    tab = std::max(1, chars * std::max(1, static_cast<int>(f.metrics().tmAveCharWidth)));
  }
  int nextStop(int x) const { return (x / tab + 1) * tab; }
  int operator()(const char* s, int n) const {
    if (tab == 0) return f.extent(s, n);
    int x = 0, from = 0;
    for (int i = 0; i <= n; ++i)
      if (i == n || s[i] == '\t') {
        x += f.extent(s + from, i - from);
        if (i < n) x = nextStop(x);
        from = i + 1;
      }
    return x;
  }
  int operator()(const std::string& t) const { return (*this)(t.data(), static_cast<int>(t.size())); }
};

// Splits the text into the lines DrawText shows: at line breaks unless DT_SINGLELINE, and at
// spaces with DT_WORDBREAK where a line would run past `width`.
// Working space of DrawText, kept from one call to the next: a repaint draws the text of every
// static and button, and once warm none of it needs the heap. (A call made while it is in use,
// from a nested DrawText, takes space of its own.)
struct TextScratch {
  std::string text;
  std::vector<std::string> paragraphs;  // the first `paragraphCount` hold this call's
  size_t paragraphCount = 0;
  std::vector<Line> lines;
  std::string line, word, trial;  // word wrap
  Line stripped;
  bool busy = false;
};

class ScratchLease {
 public:
  ScratchLease() : k_(Kept().busy ? own_ : Kept()) { k_.busy = true; }
  ~ScratchLease() { k_.busy = false; }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  TextScratch& operator*() { return k_; }

 private:
  static TextScratch& Kept() {
    thread_local TextScratch kept;
    return kept;
  }
  TextScratch own_;
  TextScratch& k_;
};

// Fills k.lines.
void Layout(const Measure& measure, const std::string& s, UINT format, int width, TextScratch& k) {
  auto stripInto = [&](const std::string& raw, Line& l) {
    l.text.clear();
    l.underline = -1;
    l.broken = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (!(format & DT_NOPREFIX) && raw[i] == '&') {
        if (i + 1 < raw.size() && raw[i + 1] == '&') {
          l.text += '&';
          ++i;
          continue;
        }
        if (i + 1 < raw.size()) {
          if (!(format & DT_HIDEPREFIX)) l.underline = static_cast<int>(l.text.size());
          continue;
        }
      }
      l.text += raw[i];
    }
  };
  auto strip = [&](const std::string& raw) {
    Line l;
    stripInto(raw, l);
    return l;
  };
  std::vector<std::string>& paragraphs = k.paragraphs;
  k.paragraphCount = 0;
  auto paragraph = [&]() -> std::string& {
    if (k.paragraphCount == paragraphs.size()) paragraphs.emplace_back();
    std::string& p = paragraphs[k.paragraphCount++];
    p.clear();
    return p;
  };
  if (format & DT_SINGLELINE) {
    paragraph() = s;
  } else {
    std::string* cur = &paragraph();
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r' || s[i] == '\n') {
        cur = &paragraph();
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      } else {
        *cur += s[i];
      }
    }
  }
  std::vector<Line>& lines = k.lines;
  lines.clear();
  for (size_t pi = 0; pi < k.paragraphCount; ++pi) {
    const std::string& p = paragraphs[pi];
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      lines.push_back(strip(p));
      continue;
    }
    // Greedy word wrap on the displayed text; a word longer than the line stands alone. A word
    // with more text after it joins a line only together with the space that follows it, as
    // on Wine; a broken line keeps that space where it fits (DT_CALCRECT counts it in the
    // width of left-aligned text).
    auto fits = [&](const std::string& raw) {
      stripInto(raw, k.stripped);
      return measure(k.stripped.text) <= width;
    };
    std::string& line = k.line;
    std::string& word = k.word;
    std::string& trial = k.trial;
    line.clear();
    bool first = true;
    size_t pos = 0;
    while (pos <= p.size()) {
      size_t next = p.find(' ', pos);
      if (next == std::string::npos) next = p.size();
      word.assign(p, pos, next - pos);
      const char* after = next < p.size() ? " " : "";
      if (first) {
        line = word;
        first = false;
      } else if (trial.assign(line).append(" ").append(word).append(after), fits(trial)) {
        line.append(" ").append(word);
      } else {
        const bool keepsSpace = fits(trial.assign(line).append(" "));
        lines.push_back(strip(keepsSpace ? trial : line));
        lines.back().broken = keepsSpace;
        line = word;
      }
      pos = next + 1;
    }
    lines.push_back(strip(line));
  }
}

// A line too wide for `width` shortened with "..." as the ellipsis flags ask: DT_END_ELLIPSIS
// cuts it at a character, DT_WORD_ELLIPSIS after a word (or inside the first, when even that
// is too wide), DT_PATH_ELLIPSIS keeps what follows the last backslash and cuts what comes
// before it, as on Wine. True when the line changed.
bool Ellipsize(const Measure& extent, Line& l, UINT format, int width) {
  const std::string& t = l.text;
  if (extent(t) <= width) return false;
  static const std::string dots = "...";
  std::string out;
  if (format & DT_PATH_ELLIPSIS) {
    const size_t slash = t.rfind('\\');
    const std::string tail = t.substr(slash == std::string::npos ? 0 : slash);
    const std::string head = t.substr(0, t.size() - tail.size());
    size_t n = head.size();
    while (n > 0 && extent(head.substr(0, n) + dots + tail) > width) --n;
    out = head.substr(0, n) + dots + tail;
  } else {
    size_t n = t.size();
    bool found = false;
    if (format & DT_WORD_ELLIPSIS) {
      // Longest first: after a word's trailing spaces, then at the word's end.
      for (size_t end = t.size(); end > 0 && !found; --end) {
        const bool wordEnd = t[end - 1] != ' ' && (end == t.size() || t[end] == ' ');
        const bool afterSpaces = t[end - 1] == ' ' && end < t.size() && t[end] != ' ';
        if ((wordEnd || afterSpaces) && extent(t.substr(0, end) + dots) <= width) {
          n = end;
          found = true;
        }
      }
    }
    if (!found)
      while (n > 0 && extent(t.substr(0, n) + dots) > width) --n;
    out = t.substr(0, n) + dots;
  }
  if (l.underline >= static_cast<int>(out.size()) - 3) l.underline = -1;
  l.text = out;
  return true;
}

}  // namespace

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !lprc || !lpchText) return 0;
  ScratchLease lease;
  TextScratch& k = *lease;
  if (cchText < 0) k.text.assign(lpchText);
  else k.text.assign(lpchText, static_cast<size_t>(cchText));
  const std::string& s = k.text;
  RealizedFont& f = FontOf(*dc);
  const TEXTMETRICA& tm = f.metrics();
  // Positions are worked out in 64 bits and held to int at the end: a box reaching from INT_MIN
  // to INT_MAX is a box like any other.
  const auto sat = [](long long v) {
    return static_cast<int>(std::clamp(v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
  };
  const long long left = lprc->left, top0 = lprc->top, right = lprc->right, bottom = lprc->bottom;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  // DT_TABSTOP's count takes bits 8 to 15, where the flags it cannot go with would be.
  const Measure measure(f, format);
  if (format & DT_TABSTOP) format &= ~0xFF00u;
  Layout(measure, s, format, sat(right - left), k);
  std::vector<Line>& lines = k.lines;
  // Ellipses shorten lines that are not broken at words.
  const UINT ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  bool shortened = false;
  if (ellipsis && !(format & DT_WORDBREAK))
    for (Line& l : lines) shortened = Ellipsize(measure, l, ellipsis, sat(right - left)) || shortened;
  // DT_MODIFYSTRING hands the shortened text back, in the caller's buffer of the text and four
  // more characters (as documented), when there is one line to hand back.
  if (shortened && (format & DT_MODIFYSTRING) && lines.size() == 1) {
    const size_t room = s.size() + 4;
    const std::string& shown = lines.front().text;
    const size_t n = std::min(shown.size(), room);
    char* buffer = const_cast<char*>(lpchText);
    std::memcpy(buffer, shown.data(), n);
    if (cchText < 0) buffer[n] = '\0';
  }
  // The space a broken line keeps counts in the width of left-aligned lines only: centred and
  // right-aligned lines end at their last word.
  const auto shownLength = [&](const Line& l) {
    return l.text.size() - (l.broken && (format & (DT_CENTER | DT_RIGHT)) ? 1 : 0);
  };
  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, measure(l.text.data(), static_cast<int>(shownLength(l))));
  const long long total = static_cast<long long>(lineHeight) * static_cast<long long>(lines.size());
  if (format & DT_CALCRECT) {
    if (s.empty()) {
      lprc->right = lprc->left;
      lprc->bottom = lprc->top;
      return lineHeight;
    }
    lprc->right = sat(left + widest);
    lprc->bottom = sat(top0 + total);
    return sat(total);
  }
  long long top = top0;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = top0 + (bottom - top0 - total) / 2;
    else if (format & DT_BOTTOM) top = bottom - total;
  }
  const DCState saved = dc->state;
  if (!(format & DT_NOCLIP)) IntersectClipRect(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);
  dc->state.textAlign = TA_LEFT | TA_TOP;
  long long y = top;
  for (const Line& l : lines) {
    // DT_EDITCONTROL shows no partly visible last line, as a multi-line edit does.
    if ((format & DT_EDITCONTROL) && y + lineHeight > bottom && y > top) break;
    const int w = measure(l.text.data(), static_cast<int>(shownLength(l)));
    long long x = left;
    if (format & DT_CENTER) x = left + (right - left - w) / 2;
    else if (format & DT_RIGHT) x = right - w;
    if (measure.tab == 0) {
      ExtTextOutA(hdc, sat(x), sat(y), 0, nullptr, l.text.data(), static_cast<UINT>(l.text.size()), nullptr);
    } else {
      // Each run between tabs at its stop.
      size_t from = 0;
      while (from <= l.text.size()) {
        size_t to = l.text.find('\t', from);
        if (to == std::string::npos) to = l.text.size();
        const int at = measure(l.text.data(), static_cast<int>(from));
        ExtTextOutA(hdc, sat(x + at), sat(y), 0, nullptr, l.text.data() + from, static_cast<UINT>(to - from), nullptr);
        from = to + 1;
      }
    }
    if (l.underline >= 0 && !dc->recorder) {
      const int ux = sat(x + measure(l.text.data(), l.underline));
      const int uw = std::max(1, f.advance(static_cast<unsigned char>(l.text[static_cast<size_t>(l.underline)])) - 1);
      Canvas canvas(*dc);
      const POINT d = dc->toDevice(ux, sat(y + tm.tmAscent + 1));
      canvas.fill(d.y, d.x, d.x + uw, ToPixel(dc->state.textColor));
    }
    y += lineHeight;
  }
  dc->state = saved;
  return sat(y - top0);
}
