// The clipboard. Text in any of its three formats lives on the desktop's clipboard (the
// backend's), so other programs see what we copy and we paste what they copied; the other
// formats stay with this process. A text format asked for is made from whatever text is there,
// as Windows synthesises CF_TEXT from CF_UNICODETEXT and back.
#include <windows.h>

#include <map>
#include <optional>
#include <string>

#include "backend/Backend.h"
#include "kernel/GlobalMemory.h"
#include "WindowTree.h"

namespace win32 {

namespace {

struct Clipboard {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> data;  // the system's own blocks, freed when replaced or emptied
  std::string textPut;           // UTF-8, as last given to the desktop by us
};

Clipboard& Board() {
  static auto* board = new Clipboard;
  return *board;
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

// Windows-1252, the ANSI code page of the Windows build, for 0x80 to 0x9F; the rest of the
// byte range is Latin-1. Undefined bytes stand for themselves.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromAnsi(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c; }

char ToAnsi(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

void PutUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The code points of UTF-8 text; a malformed sequence counts as U+FFFD, byte by byte.
template <typename Each>
void ForEachCodePoint(const std::string& s, Each each) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t u = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = more >= 0 && i + static_cast<size_t>(more) < s.size();
    for (int k = 1; ok && k <= more; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n >> 6) != 2) ok = false;
      u = (u << 6) | (n & 0x3F);
    }
    // An overlong form (C0 80 for U+0000) is malformed too: it would smuggle in a terminator.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) || u < kLeast[more < 0 ? 0 : more]) {
      each(U'\uFFFD');
      ++i;
      continue;
    }
    each(u);
    i += static_cast<size_t>(more) + 1;
  }
}

// The text of a block in `format`, as UTF-8 with the desktop's line ends; only the block's own
// bytes are read, up to the first terminator.
std::optional<std::string> Utf8Of(UINT format, HGLOBAL mem) {
  size_t size = 0;
  const unsigned char* bytes = GlobalBytes(mem, &size);
  if (!bytes) return std::nullopt;
  std::string out;
  auto put = [&](char32_t u) {
    if (u == '\r') return;  // "\r\n" is one line end; the desktop's is "\n"
    PutUtf8(out, u);
  };
  if (format == CF_UNICODETEXT) {
    for (size_t i = 0; i + 1 < size; i += 2) {
      char32_t u = static_cast<char32_t>(bytes[i] | (bytes[i + 1] << 8));
      if (u == 0) break;
      if (u >= 0xD800 && u < 0xDC00 && i + 3 < size) {
        const char32_t low = static_cast<char32_t>(bytes[i + 2] | (bytes[i + 3] << 8));
        if (low >= 0xDC00 && low < 0xE000) {
          u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      put(u >= 0xD800 && u < 0xE000 ? U'\uFFFD' : u);
    }
  } else {
    for (size_t i = 0; i < size && bytes[i]; ++i) put(FromAnsi(bytes[i]));
  }
  return out;
}

// A new block holding `utf8` in `format`, with Windows' line ends and a terminator.
HGLOBAL BlockOf(UINT format, const std::string& utf8) {
  std::u16string wide;
  std::string narrow;
  char32_t previous = 0;
  ForEachCodePoint(utf8, [&](char32_t u) {
    if (u == '\n' && previous != '\r') {
      wide += u'\r';
      narrow += '\r';
    }
    previous = u;
    if (u >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(u);
    }
    narrow += ToAnsi(u);
  });
  const size_t bytes = format == CF_UNICODETEXT ? (wide.size() + 1) * 2 : narrow.size() + 1;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  unsigned char* out = GlobalBytes(mem, nullptr);
  if (!out) return nullptr;
  if (format == CF_UNICODETEXT) {
    for (size_t i = 0; i < wide.size(); ++i) {
      out[2 * i] = static_cast<unsigned char>(wide[i] & 0xFF);
      out[2 * i + 1] = static_cast<unsigned char>(wide[i] >> 8);
    }
  } else {
    narrow.copy(reinterpret_cast<char*>(out), narrow.size());
  }
  return mem;
}

void Drop(Clipboard& b, UINT format) {
  auto it = b.data.find(format);
  if (it == b.data.end()) return;
  GlobalFree(it->second);
  b.data.erase(it);
}

void DropText(Clipboard& b) {
  Drop(b, CF_TEXT);
  Drop(b, CF_OEMTEXT);
  Drop(b, CF_UNICODETEXT);
}

bool NeedOpen() {
  if (Board().open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

}  // namespace

}  // namespace win32

using namespace win32;

BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
  Clipboard& b = Board();
  if (hWndNewOwner && !Windows().find(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (b.open && b.openedBy != hWndNewOwner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  b.open = true;
  b.openedBy = hWndNewOwner;
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  if (!NeedOpen()) return FALSE;
  Board().open = false;
  Board().openedBy = nullptr;
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  if (!NeedOpen()) return FALSE;
  Clipboard& b = Board();
  while (!b.data.empty()) Drop(b, b.data.begin()->first);
  b.owner = b.openedBy;
  // What other programs had put there goes as well.
  b.textPut.clear();
  TheBackend().setClipboardText("");
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
  if (!NeedOpen()) return nullptr;
  // No delayed rendering: the data must come with the call.
  if (uFormat == 0 || !hMem) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!GlobalBytes(hMem, nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Clipboard& b = Board();
  if (IsText(uFormat)) {
    const std::optional<std::string> text = Utf8Of(uFormat, hMem);
    DropText(b);
    b.textPut = text.value_or("");
    TheBackend().setClipboardText(b.textPut);
  } else {
    Drop(b, uFormat);
  }
  b.data[uFormat] = hMem;  // the system's from now on
  return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat) {
  if (!NeedOpen()) return nullptr;
  Clipboard& b = Board();
  if (!IsText(uFormat)) {
    auto it = b.data.find(uFormat);
    return it == b.data.end() ? nullptr : it->second;
  }
  const std::optional<std::string> text = TheBackend().clipboardText();
  if (!text || text->empty()) return nullptr;
  if (*text != b.textPut) {
    // Another program's text: ours, in whatever format, is gone.
    DropText(b);
    b.textPut = *text;
    b.owner = nullptr;
  }
  auto it = b.data.find(uFormat);
  if (it != b.data.end()) return it->second;
  HGLOBAL made = BlockOf(uFormat, *text);
  if (made) b.data[uFormat] = made;
  return made;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  if (IsText(format)) {
    const std::optional<std::string> text = TheBackend().clipboardText();
    return text && !text->empty();
  }
  return Board().data.count(format) != 0;
}

HWND WINAPI GetClipboardOwner(void) {
  Clipboard& b = Board();
  if (b.owner && !Windows().find(b.owner)) b.owner = nullptr;
  return b.owner;
}
