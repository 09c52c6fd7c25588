// The tooltip keeps its texts in UTF-16, as the W messages give them; the A messages and the
// painting go through the ANSI code page (Windows-1252).
#pragma once

#include <windows.h>

#include <string>

namespace win32::comctl {

std::u16string WidenAnsi(const char* text);
std::string NarrowToAnsi(const std::u16string& text);

// Copies `text` into `buffer` of `capacity` characters, always ended by a NUL (nothing when
// the capacity is 0).
void CopyOut(char* buffer, size_t capacity, const std::u16string& text);
void CopyOut(WCHAR* buffer, size_t capacity, const std::u16string& text);

}  // namespace win32::comctl
