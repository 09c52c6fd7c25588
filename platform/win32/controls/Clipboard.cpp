/*
 * Copies CF_TEXT between a std::string and the clipboard, closing the clipboard again on every
 * path that opened it.
 */
#include "Clipboard.h"

#include <windows.h>

#include <cstring>

namespace win32::controls {

// The system clipboard, as any Win32 program reaches it: shared with other programs.
void ClipboardSetText(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* p = GlobalLock(mem)) {
      std::memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(mem);
      // Once this succeeds the system owns the block, so it is freed here only on failure.
      if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
    } else {
      GlobalFree(mem);
    }
  }
  CloseClipboard();
}

std::optional<std::string> ClipboardGetText(HWND owner) {
  std::optional<std::string> out;
  if (!OpenClipboard(owner)) return out;
  if (HANDLE mem = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
      // Copies up to the first NUL, while the block is still locked.
      out = p;
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return out;
}

}  // namespace win32::controls
