// Where a multi-line edit's text breaks into lines: after each LF (CR LF, CR CR LF or a lone
// LF), and, when the edit wraps,
// before the last word that still fits the formatting rectangle's width.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win32::controls {

struct EditLine {
  size_t start = 0;   // index of the line's first character
  size_t length = 0;  // characters shown, without the line break that may end it
  // The index just past the line: where the next line starts.
  size_t end() const { return start + length; }
};

// Of `count` characters of the text from `start`: how many fit in the wrap width, and how many
// end at the boundary nearest to its edge (the farther one when two are as near).
struct Fit {
  size_t fitting = 0;
  size_t nearest = 0;
};
using FitCount = std::function<Fit(size_t start, size_t count)>;

// One line for a single-line edit; otherwise a line per LF, each broken further where `fit`
// says it does not fit when `fit` is given (word wrap). Never empty.
std::vector<EditLine> LayOutLines(const std::string& text, bool multiLine, const FitCount& fit);

// The line holding `index` (an index at a line's start belongs to that line).
size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index);

}  // namespace win32::controls
