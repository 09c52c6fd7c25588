/*
 * Holds text as bytes with an anchor and a caret, the selection being the span between them.
 * Backspace and forward delete first stretch an empty selection over the neighbouring character,
 * then go through replaceSelection, which cuts, inserts and collapses the selection. Changes to
 * the text take a new revision number, while caret moves leave it alone. The edits don't save undo
 * state themselves, so a caller must call rememberForUndo before the edit.
 */
#include "EditBuffer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

namespace win32::controls {

namespace {

// The cast matters: isspace is undefined for negative values, which a plain char above 127 can be.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Shared by all buffers and atomic, so two threads can't draw the same number. The first one drawn
// is 1.
std::atomic<uint64_t> lastRevision{0};

}  // namespace

void EditBuffer::textChanged() { revision_ = ++lastRevision; }

// A line break is one step for the caret and for Backspace and Delete.
bool EditBuffer::breakBefore(size_t index) const { return index >= 2 && text_.compare(index - 2, 2, "\r\n") == 0; }
bool EditBuffer::breakAfter(size_t index) const {
  return index + 2 <= text_.size() && text_.compare(index, 2, "\r\n") == 0;
}

void EditBuffer::setText(std::string text) {
  text_ = std::move(text);
  textChanged();
  anchor_ = caret_ = 0;
  canUndo_ = false;
}

void EditBuffer::rememberForUndo() {
  undoText_ = text_;
  undoAnchor_ = anchor_;
  undoCaret_ = caret_;
  canUndo_ = true;
}

bool EditBuffer::undo() {
  if (!canUndo_) return false;
  std::swap(text_, undoText_);
  // The restored text gets a fresh revision, not the one it had before.
  textChanged();
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  return true;
}

void EditBuffer::select(long start, long end) {
  if (start == -1) {
    anchor_ = caret_;
    return;
  }
  const size_t n = text_.size();
  // Any negative value that gets here means the end of the text.
  auto clampIndex = [n](long v) { return v < 0 ? n : std::min(static_cast<size_t>(v), n); };
  anchor_ = clampIndex(start);
  caret_ = clampIndex(end);
}

bool EditBuffer::replaceSelection(const std::string& s) {
  const size_t start = selectionStart(), end = selectionEnd();
  const size_t kept = text_.size() - (end - start);
  // Text may already exceed the limit, and the check keeps the unsigned subtraction from wrapping.
  // With limit 10, 12 characters and 4 selected, kept is 8 and room is 2.
  const size_t room = kept >= limit_ ? 0 : limit_ - kept;
  const std::string inserted = s.substr(0, std::min(room, s.size()));
  // With no room left, a selection is still deleted.
  if (inserted.empty() && start == end) return false;
  text_.replace(start, end - start, inserted);
  textChanged();
  anchor_ = caret_ = start + inserted.size();
  return true;
}

bool EditBuffer::backspace() {
  if (!hasSelection()) {
    if (caret_ == 0) return false;
    anchor_ = caret_ - (breakBefore(caret_) ? 2 : 1);
  }
  return replaceSelection("");
}

bool EditBuffer::deleteForward() {
  if (!hasSelection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = caret_ + (breakAfter(caret_) ? 2 : 1);
  }
  return replaceSelection("");
}

// Skips spaces, then the word: in "ab  cd", 4 gives 0.
size_t EditBuffer::wordLeft(size_t from) const {
  size_t i = from;
  while (i > 0 && IsSpace(text_[i - 1])) --i;
  while (i > 0 && !IsSpace(text_[i - 1])) --i;
  return i;
}

// Skips the word first, then spaces, so it stops at the next word's start: in "ab  cd", 0 gives 4.
size_t EditBuffer::wordRight(size_t from) const {
  size_t i = from;
  const size_t n = text_.size();
  while (i < n && !IsSpace(text_[i])) ++i;
  while (i < n && IsSpace(text_[i])) ++i;
  return i;
}

void EditBuffer::moveLeft(Unit unit, bool extend) {
  if (!extend && hasSelection() && unit == Unit::Char) {
    moveTo(selectionStart(), false);  // an arrow collapses the selection to its near end
    return;
  }
  switch (unit) {
    case Unit::Char: moveTo(caret_ - std::min(caret_, size_t{breakBefore(caret_) ? 2u : 1u}), extend); break;
    case Unit::Word: moveTo(wordLeft(caret_), extend); break;
    case Unit::Line: moveTo(0, extend); break;
  }
}

void EditBuffer::moveRight(Unit unit, bool extend) {
  if (!extend && hasSelection() && unit == Unit::Char) {
    moveTo(selectionEnd(), false);
    return;
  }
  switch (unit) {
    case Unit::Char: moveTo(std::min(caret_ + (breakAfter(caret_) ? 2 : 1), text_.size()), extend); break;
    case Unit::Word: moveTo(wordRight(caret_), extend); break;
    case Unit::Line: moveTo(text_.size(), extend); break;
  }
}

void EditBuffer::moveTo(size_t index, bool extend) {
  caret_ = std::min(index, text_.size());
  if (!extend) anchor_ = caret_;
}

// Between two spaces neither loop moves, leaving an empty selection at index.
void EditBuffer::selectWordAt(size_t index) {
  index = std::min(index, text_.size());
  size_t start = index, end = index;
  while (start > 0 && !IsSpace(text_[start - 1])) --start;
  while (end < text_.size() && !IsSpace(text_[end])) ++end;
  anchor_ = start;
  caret_ = end;
}

}  // namespace win32::controls
