// How a static lays out its text: the ellipsis styles shorten one line as DrawText's ellipses
// do, compared pixel for pixel with a plain static showing what DrawText shortened it to.
#include "StaticFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using StaticTextTest = StaticFixture;

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The client area as painted, read back through a DIB section.
std::vector<uint32_t> Pixels(HWND w) {
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT rc{};
  GetClientRect(w, &rc);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = rc.right;
  bmi.bmiHeader.biHeight = -rc.bottom;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(w);
  HDC mem = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> out(p, p + static_cast<size_t>(rc.right) * static_cast<size_t>(rc.bottom));
  for (uint32_t& c : out) c &= 0xFFFFFFu;
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return out;
}

// The text DrawText shows in `width` pixels with `format`'s ellipsis.
std::string Shortened(HFONT font, const char* text, int width, UINT format) {
  char buffer[80] = {};
  lstrcpynA(buffer, text, 70);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 15};
  DrawTextA(dc, buffer, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX | DT_MODIFYSTRING | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  return buffer;
}

TEST_F(StaticTextTest, EllipsisStylesShortenOneLineAsDrawTextDoes) {
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  const struct {
    DWORD style;
    const char* text;
    UINT format;
  } cases[] = {
      {SS_ENDELLIPSIS, "Text cut at its end with dots", DT_END_ELLIPSIS},
      {SS_PATHELLIPSIS, "C:\\Program Files\\Varnel\\Varnel.exe", DT_PATH_ELLIPSIS},
      // Deviation: Wine's static draws SS_WORDELLIPSIS, the sum of the other two, as both at once.
      {SS_WORDELLIPSIS, "Text cut after a word with dots",
       static_cast<UINT>(RunningOnWine() ? DT_END_ELLIPSIS | DT_PATH_ELLIPSIS : DT_WORD_ELLIPSIS)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string shown = Shortened(font, c.text, 90, c.format);
    EXPECT_NE(shown, c.text);
    HWND shortened = Create(SS_LEFT | c.style, c.text, 90, 15);
    HWND plain = Create(SS_LEFT | SS_NOPREFIX, shown.c_str(), 90, 15);
    SetWindowPos(plain, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (HWND w : {shortened, plain}) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    UpdateWindow(parent_);
    EXPECT_EQ(Pixels(shortened), Pixels(plain));
    DestroyWindow(shortened);
    DestroyWindow(plain);
  }
  DeleteObject(font);
}

}  // namespace
