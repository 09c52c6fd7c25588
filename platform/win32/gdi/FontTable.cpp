// Font matching without fontconfig, for the browser: the page carries Liberation Sans in its
// four styles (the very files the native build reads, cut to the program's code page), and
// every face name gets that family, as fontconfig gives the Windows dialog faces and any family
// this machine lacks.
//
// The upright faces come with the program in Varnel.data, which the page hands over as it is:
// "VFNT", then each file as its length (4 bytes, little-endian) and its bytes, Regular before
// Bold. The italic ones, which the dialog does not draw, wait in the site's fonts/ folder and
// are fetched the first time a font asks for one (the program waits for it), so that a first
// visit downloads only what it shows. A face that cannot be had gives way to the upright face
// of the same weight, and a damaged Varnel.data to no face at all: text then draws nothing.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "FontMatch.h"

namespace win32::gdi {

namespace {

constexpr const char* kFiles[2][2] = {
    {"LiberationSans-Regular.ttf", "LiberationSans-Italic.ttf"},
    {"LiberationSans-Bold.ttf", "LiberationSans-BoldItalic.ttf"},
};

EM_JS(int, web_fonts_size, (), { return Module.varnelFonts ? Module.varnelFonts.length : 0; });
EM_JS(void, web_fonts_copy, (unsigned char* out), {
  HEAPU8.set(Module.varnelFonts, out);
  Module.varnelFonts = null;  // the program keeps its own copy
});
// Fetching waits for the network, which only the program's own thread of control may do: a
// call the page makes into the program (its accessibility bridge) must not unwind.
EM_JS(int, web_font_fetch_allowed, (), { return Asyncify.exportCallStack.length <= 1 ? 1 : 0; });
EM_ASYNC_JS(int, web_fetch_font, (const char* name), {
  try {
    const response = await fetch('fonts/' + UTF8ToString(name));
    if (!response.ok) return 0;
    Module.varnelFetched = new Uint8Array(await response.arrayBuffer());
    return Module.varnelFetched.length;
  } catch (e) {
    return 0;
  }
});
EM_JS(void, web_fetched_copy, (unsigned char* out), {
  HEAPU8.set(Module.varnelFetched, out);
  Module.varnelFetched = null;
});

struct Face {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
};

// The upright faces, read out of Varnel.data once.
const Face& Upright(int bold) {
  static std::vector<unsigned char> data;
  static Face faces[2];
  static const bool read = [] {
    const int size = web_fonts_size();
    if (size <= 0) return true;
    data.resize(static_cast<size_t>(size));
    web_fonts_copy(data.data());
    if (data.size() < 4 || std::memcmp(data.data(), "VFNT", 4) != 0) return true;
    size_t at = 4;
    for (Face& face : faces) {
      if (data.size() - at < 4) break;
      const uint32_t length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24;
      at += 4;
      if (length > data.size() - at) break;
      face = {data.data() + at, length};
      at += length;
    }
    return true;
  }();
  (void)read;
  return faces[bold];
}

// An italic face, fetched once when first asked for.
const Face& Italic(int bold) {
  static std::vector<unsigned char> data[2];
  static Face faces[2];
  static bool tried[2] = {};
  if (!tried[bold] && web_font_fetch_allowed()) {
    tried[bold] = true;
    const int size = web_fetch_font(kFiles[bold][1]);
    if (size > 0) {
      data[bold].resize(static_cast<size_t>(size));
      web_fetched_copy(data[bold].data());
      faces[bold] = {data[bold].data(), data[bold].size()};
    }
  }
  return faces[bold];
}

}  // namespace

FaceFile MatchFace(const std::string& requested, bool bold, bool italic) {
  (void)requested;
  const int b = bold ? 1 : 0;
  const Face* face = italic ? &Italic(b) : nullptr;
  if (!face || !face->bytes) {
    italic = false;
    face = &Upright(b);
  }
  FaceFile out;
  out.family = "Liberation Sans";
  if (face->bytes) {
    out.path = kFiles[b][italic ? 1 : 0];
    out.bytes = face->bytes;
    out.size = face->size;
  }
  return out;
}

}  // namespace win32::gdi
