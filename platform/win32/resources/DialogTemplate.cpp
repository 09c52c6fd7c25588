/*
 * Decodes raw bytes into a DialogTemplate and its items, in the old or the extended layout, told
 * apart by the first two words. A bounds-checked Reader walks the data; once a read fails it stays
 * failed and yields zeros, so the parser can read a run of fields and test ok() afterwards, before
 * it keeps an item. The order of the reads is the format itself, so moving one shifts every field
 * after it.
 */
#include "resources/DialogTemplate.h"

#include "resources/ResourceImage.h"

namespace win32 {

namespace {

class Reader {
 public:
  Reader(const uint8_t* p, size_t size) : p_(p), size_(size) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  const uint8_t* here() const { return p_ + pos_; }

  WORD word() {
    if (!need(2)) return 0;
    const WORD v = static_cast<WORD>(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  DWORD dword() {
    const DWORD lo = word();
    const DWORD hi = word();
    return lo | (hi << 16);
  }
  short sword() { return static_cast<short>(word()); }
  BYTE byte() {
    if (!need(1)) return 0;
    return p_[pos_++];
  }
  std::string string() {
    // A string that runs off the end sets ok_ to false and returns what was read so far; callers
    // must test ok() before trusting it.
    std::string s;
    while (ok_) {
      const WORD c = word();
      if (!ok_ || c == 0) break;
      s.push_back(NarrowChar(c));
    }
    return s;
  }
  // sz_Or_Ord: 0x0000 (none), 0xFFFF + ordinal, or a string.
  void stringOrOrdinal(std::string& s, WORD& ordinal, bool& isOrdinal) {
    isOrdinal = false;
    if (!need(2)) return;
    // Peeks without advancing, because an ordinary first character must still be there for
    // string(). A first word of 0 also goes that way and gives an empty string.
    const WORD first = static_cast<WORD>(p_[pos_] | (p_[pos_ + 1] << 8));
    if (first == 0xFFFF) {
      pos_ += 2;
      ordinal = word();
      isOrdinal = true;
      return;
    }
    s = string();
  }
  void skip(size_t n) {
    if (need(n)) pos_ += n;
  }
  void alignDword() {
    // Alignment counts from the start of the template, not from its address in memory: position 29
    // moves to 32, and 32 stays.
    const size_t aligned = (pos_ + 3) & ~size_t{3};
    if (aligned > size_) {
      // The last item's padding may run past the end of the data; nothing follows it.
      pos_ = size_;
      return;
    }
    pos_ = aligned;
  }

 private:
  bool need(size_t n) {
    // pos_ never exceeds size_, so the subtraction cannot wrap, while pos_ + n could for a huge n.
    if (!ok_ || n > size_ - pos_) ok_ = false;
    return ok_;
  }
  const uint8_t* p_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

const char* PredefinedClass(WORD atom) {
  switch (atom) {
    case 0x0080: return "BUTTON";
    case 0x0081: return "EDIT";
    case 0x0082: return "STATIC";
    case 0x0083: return "LISTBOX";
    case 0x0084: return "SCROLLBAR";
    case 0x0085: return "COMBOBOX";
    default: return nullptr;
  }
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size) {
  if (!data) return std::nullopt;
  Reader r(static_cast<const uint8_t*>(data), size);
  DialogTemplate t;
  const WORD w0 = r.word(), w1 = r.word();
  WORD count = 0;
  // These two words mark the extended layout. Otherwise they are the halves of the style, low
  // first: 0x0040 and 0x8000 make 0x80000040.
  if (w0 == 1 && w1 == 0xFFFF) {
    t.extended = true;
    t.helpId = r.dword();
    t.exStyle = r.dword();
    t.style = r.dword();
  } else {
    t.style = w0 | (static_cast<DWORD>(w1) << 16);
    t.exStyle = r.dword();
  }
  count = r.word();
  t.x = r.sword();
  t.y = r.sword();
  t.cx = r.sword();
  t.cy = r.sword();
  bool isOrd = false;
  r.stringOrOrdinal(t.menu, t.menuOrdinal, isOrd);
  r.stringOrOrdinal(t.className, t.classOrdinal, isOrd);
  t.title = r.string();
  // The font fields are present only with this style bit; reading them without it would consume
  // the first item's bytes.
  if (t.style & DS_SETFONT) {
    t.pointSize = r.word();
    if (t.extended) {
      t.weight = r.word();
      t.italic = r.byte();
      t.charset = r.byte();
    }
    t.face = r.string();
  }
  if (!r.ok()) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    r.alignDword();
    DialogItemTemplate item;
    if (t.extended) {
      item.helpId = r.dword();
      item.exStyle = r.dword();
      item.style = r.dword();
    } else {
      // The old layout stores style before exStyle, the reverse of the extended one.
      item.style = r.dword();
      item.exStyle = r.dword();
    }
    item.x = r.sword();
    item.y = r.sword();
    item.cx = r.sword();
    item.cy = r.sword();
    // The id takes four bytes in the extended layout and two in the old one.
    item.id = t.extended ? r.dword() : r.word();
    WORD classAtom = 0;
    bool classIsOrd = false;
    r.stringOrOrdinal(item.className, classAtom, classIsOrd);
    if (classIsOrd) {
      if (const char* name = PredefinedClass(classAtom)) item.className = name;
      else item.classOrdinal = classAtom;
    }
    r.stringOrOrdinal(item.text, item.textOrdinal, item.textIsOrdinal);
    item.creationDataSize = r.word();
    if (!r.ok()) return std::nullopt;
    if (item.creationDataSize) {
      // In the old format the size counts its own WORD.
      const size_t bytes = t.extended ? item.creationDataSize
                                      : (item.creationDataSize >= 2 ? item.creationDataSize - 2u : 0u);
      // Points into the caller's buffer, which must outlive the parsed template. creationDataSize
      // stays as stored, so a 6 in the old layout goes with 4 bytes here.
      item.creationData = r.here();
      r.skip(bytes);
      if (!r.ok()) return std::nullopt;
    }
    t.items.push_back(std::move(item));
  }
  return t;
}

}  // namespace win32
