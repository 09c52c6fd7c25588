// Text on the clipboard, for the edit control's Cut, Copy and Paste.
#pragma once

#include <string>

namespace win32::controls {

void ClipboardSetText(const std::string& text);
std::string ClipboardGetText();

}  // namespace win32::controls
