// A 32-bpp DIB section (top-down unless asked otherwise) selected into a memory DC, and pixel
// maps to compare with. The tests, the internal tests and the probes all draw on this one.
#pragma once
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

// UNDER_ASAN: built with AddressSanitizer (GCC and Clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

struct DibCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr, old = nullptr;
  DWORD* bits = nullptr;
  int width = 0, height = 0;

  // bits[] is in memory order: row 0 is the top row, or the bottom one when `bottomUp`.
  DibCanvas(int w, int h, bool bottomUp = false) : width(w), height(h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = bottomUp ? h : -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<DWORD*>(p);
    dc = CreateCompatibleDC(nullptr);
    old = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  }
  ~DibCanvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  void clear(DWORD pixel) {
    for (int i = 0; i < width * height; ++i) bits[i] = pixel;
  }
  DWORD at(int x, int y) const { return bits[y * width + x]; }

  // One letter per pixel of the top-left w x h: the letter of `legend` whose colour it has
  // (legend pairs a letter with a 0x00RRGGBB pixel), '?' for any other colour.
  std::string map(int w, int h, const std::vector<std::pair<char, DWORD>>& legend) const {
    std::string out;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        char c = '?';
        for (const auto& [letter, pixel] : legend)
          if ((at(x, y) & 0x00FFFFFF) == pixel) c = letter;
        out += c;
      }
      out += '\n';
    }
    return out;
  }
};

// Rows joined with newlines, for readable expectations.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) {
    out += r;
    out += '\n';
  }
  return out;
}
