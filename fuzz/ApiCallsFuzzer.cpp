// A hostile caller: the fuzzer's bytes are a sequence of calls on the export table, each naming a
// function and, for each of its parameters, where its value comes from: an extreme or a value of
// the input for integers, a live, stale, forged, null or wrong-type handle for handles,
// coordinates for rectangles and points, the input's text for strings. Message functions get
// buffers for their wParam and lParam (what a message points at is the caller's promise).
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ApiCallHarness.h"

namespace {

using namespace api_calls;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ >= end_; }
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  uint32_t word() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Handles that were alive once, made and destroyed before the calls.
struct Stale {
  uint64_t window, brush, menu, bitmap, region, dc;
  Stale() {
    auto word = [](const void* h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); };
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    window = word(w);
    DestroyWindow(w);
    HBRUSH b = CreateSolidBrush(0);
    brush = word(b);
    DeleteObject(b);
    HMENU m = CreatePopupMenu();
    menu = word(m);
    DestroyMenu(m);
    HBITMAP bm = CreateBitmap(2, 2, 1, 32, nullptr);
    bitmap = word(bm);
    DeleteObject(bm);
    HRGN r = CreateRectRgn(0, 0, 1, 1);
    region = word(r);
    DeleteObject(r);
    HDC d = CreateCompatibleDC(nullptr);
    dc = word(d);
    DeleteDC(d);
  }
};

bool TakesMessage(const Function& f) {
  for (size_t i = 0; i < f.paramCount; ++i)
    if (std::string_view(f.params[i].type) == "WPARAM" || std::string_view(f.params[i].type) == "LPARAM") return true;
  return false;
}

// What a window's procedure or its dialog procedure would become: not a call's to make.
bool ReplacesCode(const Function& f, const std::vector<uint64_t>& a) {
  const std::string_view name = f.name;
  if (name != "SetWindowLongA" && name != "SetWindowLongPtrA") return false;
  const int index = static_cast<int>(a[1]);
  return index == GWLP_WNDPROC || index == static_cast<int>(sizeof(LRESULT) + sizeof(LONG_PTR)) ||
         index == static_cast<int>(sizeof(LRESULT));
}

bool TakesIntegerId(const Param& p) {
  static constexpr std::string_view kNames[] = {"lpClassName", "lpszClass",    "lpType",     "lpName",
                                                "name",        "lpTemplateName", "lpIconName", "lpCursorName",
                                                "lpProcName"};
  if (std::string_view(p.type) != "LPCSTR") return false;
  for (std::string_view n : kNames)
    if (n == p.name) return true;
  return false;
}

int64_t Integer(Bytes& in, const Param& p) {
  const uint8_t how = in.byte();
  int64_t v;
  if (how < 128) v = kExtremes[how % 6];
  else if (how < 192) v = how - 160;  // small values around 0
  else v = static_cast<int32_t>(in.word());
  if (p.bufferLength && !FitsBuffer(p, v)) v = static_cast<int64_t>(static_cast<uint32_t>(v) % 65536);
  return v;
}

uint64_t HandleOf(Bytes& in, const Param& p, const Fixture& fx, const Stale& stale) {
  const uint8_t how = in.byte() % 8;
  const std::string_view type = p.type;
  switch (how) {
    case 0:
    case 1:
    case 2: return fx.handle(type);
    case 3: {
      if (type == "HWND") return stale.window;
      if (type == "HMENU") return stale.menu;
      if (type == "HBITMAP") return stale.bitmap;
      if (type == "HRGN") return stale.region;
      if (type == "HDC") return stale.dc;
      return stale.brush;
    }
    case 4: return static_cast<uint64_t>(static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(in.word()))));
    case 5: return 0;
    case 6: {
      // A live handle of some other type.
      static constexpr const char* kTypes[] = {"HWND", "HDC", "HBRUSH", "HPEN", "HFONT", "HBITMAP", "HRGN", "HMENU"};
      return fx.handle(kTypes[in.byte() % 8]);
    }
    default: return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(fx.child));
  }
}

void ForgetWhatWasMade(uint64_t value, const Fixture& fx) {
  void* h = reinterpret_cast<void*>(static_cast<uintptr_t>(value));
  if (!h || value == kNotExported) return;
  for (const void* kept : {static_cast<const void*>(fx.window), static_cast<const void*>(fx.child),
                           static_cast<const void*>(fx.dc), static_cast<const void*>(fx.selected),
                           static_cast<const void*>(fx.bitmap), static_cast<const void*>(fx.brush),
                           static_cast<const void*>(fx.pen), static_cast<const void*>(fx.font),
                           static_cast<const void*>(fx.region), static_cast<const void*>(fx.menu)})
    if (h == kept) return;
  if (IsWindow(static_cast<HWND>(h))) {
    DestroyWindow(static_cast<HWND>(h));
  } else if (const DWORD type = GetObjectType(h)) {
    if (type == OBJ_DC || type == OBJ_MEMDC) {
      if (!ReleaseDC(nullptr, static_cast<HDC>(h))) DeleteDC(static_cast<HDC>(h));
    } else if (type == OBJ_ENHMETADC) {
      DeleteEnhMetaFile(CloseEnhMetaFile(static_cast<HDC>(h)));
    } else if (type == OBJ_ENHMETAFILE) {
      DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h));
    } else {
      DeleteObject(h);
    }
  } else if (IsMenu(static_cast<HMENU>(h))) {
    DestroyMenu(static_cast<HMENU>(h));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  Stale stale;
  Fixture fx;
  fx.resetBytes = 64 * 1024;
  std::vector<uint64_t> made;
  for (int calls = 0; calls < 48 && !in.empty(); ++calls) {
    const uint32_t pick = (uint32_t{in.byte()} << 8) | in.byte();
    const Function& f = kFunctions[pick % kFunctionCount];
    std::vector<uint64_t> a = fx.arguments(f, 0);
    const bool message = TakesMessage(f);
    for (size_t i = 0; i < f.paramCount; ++i) {
      const Param& p = f.params[i];
      const std::string_view type = p.type;
      if (message && (type == "WPARAM" || type == "LPARAM")) continue;  // buffers, from arguments()
      switch (p.kind) {
        case Kind::Signed:
        case Kind::Unsigned: a[i] = static_cast<uint64_t>(Integer(in, p)); break;
        case Kind::Handle: a[i] = HandleOf(in, p, fx, stale); break;
        case Kind::Cells: {
          const uint8_t cells = in.byte() % 9;
          for (uint8_t c = 0; c < cells; ++c)
            Fixture::setCell(a[i], c, static_cast<int32_t>(Integer(in, Param{"int", "", Kind::Signed, false})));
          break;
        }
        case Kind::Zeros:
          if (type == "LPCSTR" || type == "LPSTR") {
            // Text of the input (the buffer is zero after it), or, where the call takes one, a
            // small integer id in its place (MAKEINTRESOURCE, MAKEINTATOM, an ordinal).
            const uint8_t n = in.byte();
            if (n >= 240 && TakesIntegerId(p)) {
              a[i] = n - 239u;
            } else {
              char* text = reinterpret_cast<char*>(static_cast<uintptr_t>(a[i]));
              for (uint8_t k = 0; k < n % 24; ++k) text[k] = static_cast<char>(in.byte() | 1);
            }
          }
          break;
        case Kind::Callback:
        case Kind::Null: break;
      }
    }
    if (message) {
      // The message's own buffers: wParam and lParam both point at zeroed memory.
      for (size_t i = 0; i < f.paramCount; ++i) {
        const std::string_view type = f.params[i].type;
        if (type == "WPARAM" || type == "LPARAM") a[i] = fx.buffer(i, Kind::Zeros);
      }
    }
    if (ReplacesCode(f, a)) continue;
    fx.beforeCall(f);
    made.push_back(f.call(a.data()));
  }
  // What the calls made goes with the input, as far as it can be told from the values they
  // returned; the rest (refused handles, integers) is turned down harmlessly.
  for (auto it = made.rbegin(); it != made.rend(); ++it) ForgetWhatWasMade(*it, fx);
  return 0;
}
