// Text on the clipboard, for the edit control's Cut, Copy and Paste.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win32::controls {

// `owner` is the window that opens the clipboard (the edit control).
void ClipboardSetText(HWND owner, const std::string& text);
// Nothing when the clipboard holds no text (or cannot be opened).
std::optional<std::string> ClipboardGetText(HWND owner);

}  // namespace win32::controls
