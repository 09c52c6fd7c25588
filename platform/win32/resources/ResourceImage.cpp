/*
 * Indexes a compiled resource image in place and looks entries up by type, name and language.
 * load() walks the records once, checking sizes before it reads, and keeps entries whose data
 * pointers lead into the caller's bytes, so those must outlive the entries. Names are upper-cased
 * both when read from the image and when taken from the API, which lets lookups compare them
 * exactly. Text is narrowed to one byte per UTF-16 unit, and the resource API and the dialog
 * parser share that conversion.
 */
#include "resources/ResourceImage.h"

#include <cstring>

namespace win32 {

namespace {

constexpr WORD kEnglishUS = 0x0409;

// Built from single bytes, so the address needs no alignment and the host's byte order does not
// matter.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Dword(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Changes ASCII letters only, whatever the locale; accented letters still differ by case.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a type or name field at `pos` within [pos, end); advances pos. False when malformed.
bool ReadId(const uint8_t* base, size_t end, size_t& pos, ResourceId& out) {
  if (pos + 2 > end) return false;
  if (Word(base + pos) == 0xFFFF) {
    if (pos + 4 > end) return false;
    out.isOrdinal = true;
    out.ordinal = Word(base + pos + 2);
    pos += 4;
    return true;
  }
  out.isOrdinal = false;
  out.name.clear();
  while (true) {
    if (pos + 2 > end) return false;
    const uint16_t c = Word(base + pos);
    pos += 2;
    if (c == 0) break;
    out.name.push_back(Upper(NarrowChar(c)));
  }
  return true;
}

}  // namespace

char NarrowChar(uint16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
  // Index i stands for byte 0x80 + i, so 0x20AC at index 0 becomes 0x80. A 0 marks a byte with no
  // character, which the search must skip.
  static const uint16_t cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (cp1252[i] && cp1252[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

std::string NarrowFromUtf16(const uint8_t* p, size_t chars) {
  std::string s;
  s.reserve(chars);
  for (size_t i = 0; i < chars; ++i) s.push_back(NarrowChar(Word(p + 2 * i)));
  return s;
}

// "#123" becomes ordinal 123, while "#", "#12a" and "#70000" stay names. A null pointer counts as
// ordinal 0.
ResourceId ResourceId::fromApi(LPCSTR id) {
  ResourceId r;
  if (IS_INTRESOURCE(id)) {
    r.ordinal = LOWORD(id);
    return r;
  }
  if (id[0] == '#') {
    unsigned long v = 0;
    bool digits = id[1] != '\0';
    for (const char* p = id + 1; *p; ++p) {
      // Stopping once v passes 0xFFFF keeps a long run of digits from overflowing it.
      if (*p < '0' || *p > '9' || v > 0xFFFF) {
        digits = false;
        break;
      }
      v = v * 10 + static_cast<unsigned long>(*p - '0');
    }
    if (digits && v <= 0xFFFF) {
      r.ordinal = static_cast<WORD>(v);
      return r;
    }
  }
  r.isOrdinal = false;
  for (const char* p = id; *p; ++p) r.name.push_back(Upper(*p));
  return r;
}

bool ResourceId::operator==(const ResourceId& other) const {
  if (isOrdinal != other.isOrdinal) return false;
  return isOrdinal ? ordinal == other.ordinal : name == other.name;
}

ResourceImage& Resources() {
  static auto* image = new ResourceImage;
  return *image;
}

size_t ResourceImage::load(const void* image, size_t size) {
  // Indexes and entry pointers obtained before this call no longer fit the new list.
  entries_.clear();
  base_ = static_cast<const uint8_t*>(image);
  size_ = image ? size : 0;
  size_t pos = 0;
  // Rounding up after the last record can carry pos past size_. This test then ends the loop, so
  // the subtractions below cannot wrap.
  while (base_ && pos + 8 <= size_) {
    const uint32_t dataSize = Dword(base_ + pos);
    const uint32_t headerSize = Dword(base_ + pos + 4);
    // The fixed part alone (sizes, two ordinals, the trailing fields) takes 32 bytes.
    if (headerSize < 32 || headerSize > size_ - pos || dataSize > size_ - pos - headerSize) break;
    const size_t headerEnd = pos + headerSize;
    size_t p = pos + 8;
    ResourceEntry e;
    if (!ReadId(base_, headerEnd, p, e.type) || !ReadId(base_, headerEnd, p, e.name)) break;
    // Strings can end off a four-byte boundary; the fixed fields start at the next one, counted
    // from the start of the image.
    p = (p + 3) & ~size_t{3};
    // DataVersion, MemoryFlags, LanguageId, Version, Characteristics.
    if (p + 16 > headerEnd) break;
    // The language follows four bytes of DataVersion and two of MemoryFlags.
    e.language = Word(base_ + p + 6);
    e.data = base_ + headerEnd;
    e.size = dataSize;
    // The first record of every .res file is an empty marker of type 0.
    if (!(e.type.isOrdinal && e.type.ordinal == 0 && dataSize == 0)) entries_.push_back(e);
    // The padding is not part of dataSize: a 32-byte header at 0 with 5 bytes of data ends at 37,
    // and the next record starts at 40.
    pos = (headerEnd + dataSize + 3) & ~size_t{3};
  }
  return entries_.size();
}

// When entries share all three keys, the first in the image wins.
std::optional<size_t> ResourceImage::find(const ResourceId& type, const ResourceId& name, WORD language) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].type == type && entries_[i].name == name && entries_[i].language == language) return i;
  return std::nullopt;
}

std::optional<size_t> ResourceImage::find(const ResourceId& type, const ResourceId& name) const {
  if (auto i = find(type, name, 0)) return i;
  if (auto i = find(type, name, kEnglishUS)) return i;
  // The last resort takes the first match in image order, so the order of the records decides
  // which language is used.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].type == type && entries_[i].name == name) return i;
  return std::nullopt;
}

std::optional<size_t> ResourceImage::remainingFrom(const void* p) const {
  const auto* b = static_cast<const uint8_t*>(p);
  if (!base_ || b < base_ || b > base_ + size_) return std::nullopt;
  for (const ResourceEntry& e : entries_)
    if (b >= e.data && b <= e.data + e.size) return static_cast<size_t>(e.data + e.size - b);
  return std::nullopt;
}

}  // namespace win32
