// The compiled .res image of the main module: a sequence of RESOURCEHEADER records, each with
// its type, name (ordinal or UTF-16 string) and language, followed by the data, all DWORD
// aligned. Parsing checks every length against the image; a malformed record ends the parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace win32 {

// A resource type or name: an ordinal, or a string compared without case.
struct ResourceId {
  bool isOrdinal = true;
  WORD ordinal = 0;
  std::string name;  // upper-cased, ASCII

  // From the API's LPCSTR (MAKEINTRESOURCE, "#123" or a name).
  static ResourceId fromApi(LPCSTR id);
  bool operator==(const ResourceId& other) const;
};

struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  const uint8_t* data = nullptr;
  DWORD size = 0;
};

class ResourceImage {
 public:
  // Replaces what was there. Returns the number of resources found.
  size_t load(const void* image, size_t size);
  const std::vector<ResourceEntry>& entries() const { return entries_; }
  // FindResource's choice of language: neutral, then English (United States), then any.
  std::optional<size_t> find(const ResourceId& type, const ResourceId& name) const;
  std::optional<size_t> find(const ResourceId& type, const ResourceId& name, WORD language) const;
  const ResourceEntry* at(size_t index) const { return index < entries_.size() ? &entries_[index] : nullptr; }
  // The bytes from `p` to the end of the image, when `p` lies inside it.
  size_t remainingFrom(const void* p) const;

 private:
  std::vector<ResourceEntry> entries_;
  const uint8_t* base_ = nullptr;
  size_t size_ = 0;
};

ResourceImage& Resources();

// UTF-16 to the ANSI code page (Windows-1252); unmappable characters become '?'.
std::string NarrowFromUtf16(const uint8_t* p, size_t chars);
char NarrowChar(uint16_t c);

}  // namespace win32
