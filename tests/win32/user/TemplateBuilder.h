// Builds DIALOGEX templates in memory, laid out as the resource compiler writes them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Appends the template's fields to bytes_ in little-endian order: the constructor writes the
// header and font, then each control call adds one item and updates the count in the header.
// Position can be set at any time, since it overwrites header fields in place. Calls can be
// chained, and bytes() gives a complete template after any of them.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short cx, short cy, const char* title) {
    word(1);
    word(0xFFFF);
    dword(0);  // help id
    dword(0);  // extended style
    // DS_SETFONT is forced on because the font fields are always written below; without it a
    // reader would take them for the first control.
    dword(style | DS_SETFONT);
    // Offset 16, after two words and three dwords. The three zero words that follow are the item
    // count, x at 18 and y at 20.
    countAt_ = bytes_.size();
    word(0);
    word(0);
    word(0);
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(0);  // no menu
    word(0);  // default class
    text(title);
    word(8);
    word(FW_NORMAL);
    bytes_.push_back(0);
    bytes_.push_back(1);
    text("MS Shell Dlg");
  }

  TemplateBuilder& control(WORD classAtom, const char* caption, DWORD id, DWORD style, short x, short y, short cx,
                           short cy) {
    // Each item must start on a DWORD boundary, and the text before it may end halfway through
    // one.
    align();
    dword(0);
    dword(0);
    dword(style | WS_CHILD | WS_VISIBLE);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    dword(id);
    // 0xFFFF says that a class atom follows instead of a class name.
    word(0xFFFF);
    word(classAtom);
    text(caption);
    word(0);
    ++count_;
    bytes_[countAt_] = static_cast<uint8_t>(count_);
    bytes_[countAt_ + 1] = static_cast<uint8_t>(count_ >> 8);
    return *this;
  }

  // The dialog's x, y in dialog units (0, 0 unless set).
  TemplateBuilder& position(short x, short y) {
    for (int i = 0; i < 2; ++i) {
      const WORD w = static_cast<WORD>(i == 0 ? x : y);
      bytes_[countAt_ + 2 + 2 * i] = static_cast<uint8_t>(w);
      bytes_[countAt_ + 3 + 2 * i] = static_cast<uint8_t>(w >> 8);
    }
    return *this;
  }

  // The pointer is into aligned_, so it holds until the next get() or the builder's end, and later
  // changes do not show in it.
  const DLGTEMPLATE* get() {
    // Templates must start on a DWORD boundary; a vector of uint32_t guarantees it.
    aligned_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void word(WORD w) {
    bytes_.push_back(static_cast<uint8_t>(w));
    bytes_.push_back(static_cast<uint8_t>(w >> 8));
  }
  void dword(DWORD d) {
    word(static_cast<WORD>(d));
    word(static_cast<WORD>(d >> 16));
  }
  void text(const char* s) {
    // The unsigned cast stops sign extension: byte 0xFC becomes 0x00FC, not 0xFFFC.
    for (; *s; ++s) word(static_cast<unsigned char>(*s));
    word(0);
  }
  void align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> aligned_;
  size_t countAt_ = 0;
  WORD count_ = 0;
};
