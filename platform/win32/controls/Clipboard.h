// Text on the clipboard, for the edit control's Cut, Copy and Paste.
#pragma once

#include <windows.h>

#include <string>

namespace win32::controls {

// `owner` is the window that opens the clipboard (the edit control).
void ClipboardSetText(HWND owner, const std::string& text);
std::string ClipboardGetText(HWND owner);

}  // namespace win32::controls
