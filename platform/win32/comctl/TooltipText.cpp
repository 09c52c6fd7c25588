/*
 * Converts text between UTF-16 and Windows-1252 one unit at a time, through a single table that
 * widening indexes and narrowing searches, so a byte widened and narrowed again comes back
 * unchanged.
 */
#include "TooltipText.h"

#include <algorithm>

namespace win32::comctl {

namespace {

// Windows-1252's characters 0x80..0x9F; the rest of the code page is Latin-1. The five holes
// map to themselves, as Windows maps them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t WidenChar(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char16_t{c}; }

char NarrowChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // 0x20AC is found at index 0 and becomes byte 0x80.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  // Each half of a surrogate pair ends here, so the pair gives two question marks and the length
  // never changes.
  return '?';
}

}  // namespace

std::u16string WidenAnsi(const char* text) {
  std::u16string out;
  if (!text) return out;
  for (const char* p = text; *p; ++p) out.push_back(WidenChar(static_cast<unsigned char>(*p)));
  return out;
}

std::string NarrowToAnsi(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(NarrowChar(c));
  return out;
}

void CopyOut(char* buffer, size_t capacity, const std::u16string& text) {
  if (!buffer || capacity == 0) return;
  // One place is kept for the NUL: "Hello" with capacity 4 becomes "Hel". The zero check above
  // keeps the subtraction from wrapping.
  const size_t n = std::min(text.size(), capacity - 1);
  for (size_t i = 0; i < n; ++i) buffer[i] = NarrowChar(text[i]);
  buffer[n] = '\0';
}

void CopyOut(WCHAR* buffer, size_t capacity, const std::u16string& text) {
  if (!buffer || capacity == 0) return;
  const size_t n = std::min(text.size(), capacity - 1);
  // Units go out unconverted, so characters outside the code page survive here.
  for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<WCHAR>(text[i]);
  buffer[n] = 0;
}

}  // namespace win32::comctl
