// DIALOG and DIALOGEX templates as the dialog manager reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace win32 {

struct DialogItemTemplate {
  DWORD helpId = 0, exStyle = 0, style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::string className;  // predefined classes by name ("BUTTON", "EDIT"...)
  WORD classOrdinal = 0;  // non-zero for a class atom other than the predefined ones
  std::string text;
  bool textIsOrdinal = false;  // an icon or bitmap resource id for static controls
  WORD textOrdinal = 0;
  const uint8_t* creationData = nullptr;
  WORD creationDataSize = 0;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0, exStyle = 0, style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string menu;
  WORD menuOrdinal = 0;
  std::string className;
  WORD classOrdinal = 0;
  std::string title;
  WORD pointSize = 0, weight = 0;
  BYTE italic = 0, charset = 0;
  std::string face;
  std::vector<DialogItemTemplate> items;
};

// Parses at most `size` bytes; nullopt when the template is cut short or malformed.
std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);

}  // namespace win32
