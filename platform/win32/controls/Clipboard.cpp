#include "Clipboard.h"

#include <windows.h>

#include <cstring>

namespace win32::controls {

#if defined(_WIN32)
// Built beside the stock controls for comparisons on Windows: the system clipboard.
void ClipboardSetText(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* p = GlobalLock(mem)) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(mem);
            if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
        } else {
            GlobalFree(mem);
        }
    }
    CloseClipboard();
}

std::string ClipboardGetText() {
    std::string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
            out = p;
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    return out;
}
#else
// Our USER has no clipboard yet: the edit controls of this process share one.
namespace {
std::string& Store() {
    static std::string text;
    return text;
}
}  // namespace

void ClipboardSetText(const std::string& text) { Store() = text; }
std::string ClipboardGetText() { return Store(); }
#endif

}  // namespace win32::controls
