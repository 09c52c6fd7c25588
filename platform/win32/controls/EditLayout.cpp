#include "EditLayout.h"

#include <algorithm>

namespace win32::controls {

namespace {

// Where a line that is too wide breaks, as the stock edit breaks it: at the start of the word
// before the character that ends nearest the edge, the spaces after a word staying on its
// line; failing that (one word, or spaces, fill the line), one character short of what fits.
size_t WrapPoint(const std::string& text, size_t start, const Fit& fit) {
  size_t at = start + std::max<size_t>(1, fit.nearest > 1 ? fit.nearest - 1 : 1);
  while (at > start && text[at - 1] == ' ') --at;
  while (at > start && text[at - 1] != ' ') --at;
  return at > start ? at : start + std::max<size_t>(1, fit.fitting > 1 ? fit.fitting - 1 : 1);
}

}  // namespace

std::vector<EditLine> LayOutLines(const std::string& text, bool multiLine, const FitCount& fit) {
  if (!multiLine) return {EditLine{0, text.size()}};
  std::vector<EditLine> lines;
  size_t start = 0;
  for (;;) {
    // A hard break is an LF, with the CR or the two CRs before it (a soft break kept in the
    // text) taken into it; a lone CR breaks nothing.
    const size_t lf = text.find('\n', start);
    size_t stop = lf == std::string::npos ? text.size() : lf;
    for (int crs = 0; lf != std::string::npos && crs < 2 && stop > start && text[stop - 1] == '\r'; ++crs) --stop;
    // Soft breaks until the rest of this hard line fits.
    while (fit && stop > start) {
      const size_t count = stop - start;
      const Fit f = fit(start, count);
      if (f.fitting >= count) break;
      const size_t at = std::min(WrapPoint(text, start, f), stop);
      lines.push_back(EditLine{start, at - start});
      start = at;
    }
    lines.push_back(EditLine{start, stop - start});
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index) {
  const auto after = std::upper_bound(lines.begin(), lines.end(), index,
                                      [](size_t i, const EditLine& line) { return i < line.start; });
  return after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin()) - 1;
}

}  // namespace win32::controls
