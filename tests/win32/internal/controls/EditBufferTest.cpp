// Editing a single line: typing over selections, the text limit, deleting, moving and
// extending the selection.
#include "EditBuffer.h"

#include <gtest/gtest.h>

namespace {

using win32::controls::EditBuffer;
using Unit = EditBuffer::Unit;

EditBuffer With(const char* text, long selStart, long selEnd) {
  EditBuffer b;
  b.setText(text);
  b.select(selStart, selEnd);
  return b;
}

TEST(EditBuffer, TypingReplacesTheSelection) {
  struct {
    const char* text;
    long a, b;
    const char* typed;
    const char* result;
    size_t caret;
  } cases[] = {
      {"40", 0, -1, "1", "1", 1},  // the dialog selects all on focus; typing replaces it
      {"40", 2, 2, "5", "405", 3},
      {"12345", 1, 3, "", "145", 1},
      {"abc", 3, 0, "XY", "XY", 2},  // a backwards selection is replaced the same way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EditBuffer b = With(c.text, c.a, c.b);
    b.replaceSelection(c.typed);
    EXPECT_EQ(b.text(), c.result);
    EXPECT_EQ(b.caret(), c.caret);
    EXPECT_FALSE(b.hasSelection());
  }
}

TEST(EditBuffer, LimitStopsTypingButNotSetText) {
  EditBuffer b;
  b.setLimit(4);
  b.setText("12345");
  EXPECT_EQ(b.text(), "12345");
  b.select(5, 5);
  EXPECT_FALSE(b.replaceSelection("6"));
  b.select(0, 2);
  EXPECT_TRUE(b.replaceSelection("abcd"));  // room for one character only
  EXPECT_EQ(b.text(), "a345");
}

TEST(EditBuffer, BackspaceAndDelete) {
  EditBuffer b = With("1234", 2, 2);
  EXPECT_TRUE(b.backspace());
  EXPECT_EQ(b.text(), "134");
  EXPECT_TRUE(b.deleteForward());
  EXPECT_EQ(b.text(), "14");
  b.select(0, 0);
  EXPECT_FALSE(b.backspace());
  b.select(2, 2);
  EXPECT_FALSE(b.deleteForward());
  b.select(0, -1);
  EXPECT_TRUE(b.backspace());
  EXPECT_EQ(b.text(), "");
}

TEST(EditBuffer, SelectFollowsSetSelRules) {
  EditBuffer b = With("hello", 1, 3);
  EXPECT_EQ(b.selectedText(), "el");
  b.select(-1, 0);  // deselect, caret stays at 3
  EXPECT_FALSE(b.hasSelection());
  EXPECT_EQ(b.caret(), 3u);
  b.select(2, 99);  // clamped to the text
  EXPECT_EQ(b.selectionEnd(), 5u);
  b.select(0, -1);
  EXPECT_EQ(b.selectedText(), "hello");
}

TEST(EditBuffer, ShiftArrowsExtendPlainArrowsCollapse) {
  EditBuffer b = With("one two", 3, 3);
  b.moveRight(Unit::Char, true);
  b.moveRight(Unit::Char, true);
  EXPECT_EQ(b.selectedText(), " t");
  b.moveLeft(Unit::Char, false);  // collapses to the near end
  EXPECT_EQ(b.caret(), 3u);
  EXPECT_FALSE(b.hasSelection());
  b.moveRight(Unit::Line, true);  // Shift+End
  EXPECT_EQ(b.selectedText(), " two");
  b.moveLeft(Unit::Line, false);  // Home
  EXPECT_EQ(b.caret(), 0u);
  b.moveRight(Unit::Word, false);
  EXPECT_EQ(b.caret(), 4u);
  b.moveLeft(Unit::Word, true);
  EXPECT_EQ(b.selectedText(), "one ");
  b.selectWordAt(5);
  EXPECT_EQ(b.selectedText(), "two");
}

}  // namespace
