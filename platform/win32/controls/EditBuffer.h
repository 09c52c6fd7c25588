// The text and selection of an edit control, without any window: what keys, the
// mouse and EM_* messages do to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32::controls {

class EditBuffer {
 public:
  const std::string& text() const { return text_; }
  // Different for every text the buffer has held (across all buffers): what a layout of the
  // text is kept under.
  uint64_t revision() const { return revision_; }
  size_t caret() const { return caret_; }
  size_t anchor() const { return anchor_; }
  size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool hasSelection() const { return anchor_ != caret_; }
  std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }

  size_t limit() const { return limit_; }
  void setLimit(size_t limit) { limit_ = limit; }

  // Replaces everything; the caret goes to the start. Text beyond the limit is kept, as
  // WM_SETTEXT does: the limit only stops typing.
  void setText(std::string text);

  // EM_SETSEL: -1 as start removes the selection (caret stays), -1 as end means the end of text.
  void select(long start, long end);
  void selectAll() { select(0, -1); }

  // Typing and EM_REPLACESEL: replaces the selection with as much of `s` as the limit allows.
  // Returns false when nothing changed.
  bool replaceSelection(const std::string& s);
  bool backspace();
  bool deleteForward();

  enum class Unit { Char, Word, Line };
  // Moves the caret; `extend` keeps the anchor where it is (Shift).
  void moveLeft(Unit unit, bool extend);
  void moveRight(Unit unit, bool extend);
  void moveTo(size_t index, bool extend);

  // The word around index, for a double click.
  void selectWordAt(size_t index);

  // One level of undo, as the edit control keeps it: the text and selection before the last
  // change. Undoing swaps them with the present ones, so a second undo takes the change back.
  void rememberForUndo();
  bool canUndo() const { return canUndo_; }
  bool undo();
  void forgetUndo() { canUndo_ = false; }

 private:
  size_t wordLeft(size_t from) const;
  size_t wordRight(size_t from) const;

  void textChanged();
  bool breakBefore(size_t index) const;
  bool breakAfter(size_t index) const;

  std::string text_;
  uint64_t revision_ = 0;
  size_t anchor_ = 0, caret_ = 0;
  // What a new edit control lets the user type, until EM_LIMITTEXT says otherwise.
  size_t limit_ = 32767;
  bool canUndo_ = false;
  std::string undoText_;
  size_t undoAnchor_ = 0, undoCaret_ = 0;
};

}  // namespace win32::controls
