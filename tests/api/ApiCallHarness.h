// What the int-extremes test and the api_calls fuzz target call the exported functions with: a
// fresh set of live objects for every call, a buffer for every pointer, and the arguments a
// hostile caller picks.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ApiCallTable.h"

namespace api_calls {

constexpr int kExtremes[] = {INT_MIN, INT_MAX, -1, 0, 32767, 65535};

// A value the callee may use as a count into one of our buffers (65,535 elements of up to 16 bytes).
inline bool FitsBuffer(const Param& p, int64_t v) {
  const uint64_t as = p.kind == Kind::Unsigned ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
  return p.kind == Kind::Signed ? v <= 65535 : as <= 65535;
}

class Fixture {
 public:
  static constexpr size_t kBufferBytes = size_t{1} << 20;
  static constexpr size_t kCells = 16;  // cells of a Cells buffer that hold coordinates

  Fixture() {
    window = CreateWindowExA(0, "STATIC", "api", WS_POPUP | WS_VISIBLE, 10, 10, 120, 90, nullptr, nullptr, nullptr,
                             nullptr);
    child = CreateWindowExA(0, "BUTTON", "child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, window, nullptr, nullptr,
                            nullptr);
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    selected = CreateCompatibleBitmap(screen, 32, 32);
    bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    oldBitmap = SelectObject(dc, selected);
    brush = CreateSolidBrush(RGB(10, 20, 30));
    pen = CreatePen(PS_SOLID, 3, RGB(40, 50, 60));
    font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    region = CreateRectRgn(1, 2, 20, 30);
    menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "One");
    AppendMenuA(menu, MF_STRING, 2, "Two");
    global = GlobalAlloc(GMEM_MOVEABLE, 64);
  }
  ~Fixture() {
    if (GetObjectType(dc)) {
      SelectObject(dc, oldBitmap);
      DeleteDC(dc);
    }
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(selected), static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(brush),
                      static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(region)})
      if (GetObjectType(o)) DeleteObject(o);
    if (IsMenu(menu)) DestroyMenu(menu);
    if (IsWindow(window)) DestroyWindow(window);
    GlobalFree(global);
    if (GetCapture()) ReleaseCapture();
    // Whatever the calls posted goes with them.
    MSG msg;
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
  }

  uint64_t handle(std::string_view type) const {
    auto word = [](const void* h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); };
    if (type == "HWND") return word(window);
    if (type == "HDC") return word(dc);
    if (type == "HBRUSH" || type == "HGDIOBJ" || type == "HANDLE") return word(brush);
    if (type == "HPEN") return word(pen);
    if (type == "HFONT") return word(font);
    if (type == "HBITMAP") return word(bitmap);
    if (type == "HRGN") return word(region);
    if (type == "HMENU") return word(menu);
    if (type == "HICON" || type == "HCURSOR") return word(LoadIconA(nullptr, IDI_APPLICATION));
    if (type == "HINSTANCE" || type == "HMODULE") return word(GetModuleHandleA(nullptr));
    if (type == "HGLOBAL") return word(global);
    return 0;
  }

  // The buffer of parameter i, set up for its kind.
  uint64_t buffer(size_t i, Kind kind) {
    std::vector<uint8_t>& b = Buffers()[i];
    std::memset(b.data(), 0, std::min(resetBytes, b.size()));
    if (kind == Kind::Cells) {
      // A small box, or points inside the bitmap: (2, 3) - (12, 13), repeated.
      const int32_t pattern[4] = {2, 3, 12, 13};
      for (size_t c = 0; c < kCells; ++c) std::memcpy(b.data() + 4 * c, &pattern[c % 4], 4);
    }
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(b.data()));
  }

  // The words for calling f with every integer at `base`, handles live, buffers fresh.
  std::vector<uint64_t> arguments(const Function& f, int base) {
    std::vector<uint64_t> a(kMaxParams, 0);
    for (size_t i = 0; i < f.paramCount; ++i) {
      const Param& p = f.params[i];
      switch (p.kind) {
        case Kind::Signed:
        case Kind::Unsigned: a[i] = static_cast<uint64_t>(static_cast<int64_t>(base)); break;
        case Kind::Handle: a[i] = handle(p.type); break;
        case Kind::Cells:
        case Kind::Zeros: a[i] = buffer(i, p.kind); break;
        case Kind::Callback:
        case Kind::Null: a[i] = 0; break;
      }
    }
    return a;
  }

  // Sets cell c of a Cells argument.
  static void setCell(uint64_t word, size_t c, int32_t v) {
    std::memcpy(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(word)) + 4 * c, &v, 4);
  }

  // A call that opens a menu returns once the menu has read this Escape.
  void beforeCall(const Function& f) const {
    if (std::string_view(f.name) == "TrackPopupMenu") PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  }

  // How much of a buffer is zeroed again for each call. Beyond that a buffer keeps what earlier
  // calls wrote into it: integers, never read as pointers or unterminated text.
  size_t resetBytes = kBufferBytes;

  HWND window = nullptr, child = nullptr;
  HDC dc = nullptr;
  HBITMAP selected = nullptr, bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  HRGN region = nullptr;
  HMENU menu = nullptr;
  HGLOBAL global = nullptr;

 private:
  static std::vector<std::vector<uint8_t>>& Buffers() {
    static std::vector<std::vector<uint8_t>> buffers(kMaxParams, std::vector<uint8_t>(kBufferBytes));
    return buffers;
  }
};

}  // namespace api_calls
