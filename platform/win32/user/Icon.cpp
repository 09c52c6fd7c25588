// Icons from icon groups (RT_GROUP_ICON -> RT_ICON images, BMP or PNG encoded), drawn with
// their alpha channel or AND mask.
#include <windows.h>

#ifdef WIN32RT_HAVE_PNG
#include <png.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/HandleTable.h"
#include "Icon.h"
#include "resources/ResourceImage.h"

namespace {

struct Icon {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // top-down, 0xAARRGGBB, straight alpha
  bool shared = false;
  bool cursor = false;
};

win32::HandleTable<Icon>& Icons() {
  static auto* table = new win32::HandleTable<Icon>;
  return *table;
}

Icon* FindIcon(HICON h) { return Icons().find(win32::HandleValue(h)); }

HICON AddIcon(std::unique_ptr<Icon> icon) {
  return win32::ToHandle<HICON>(Icons().add(std::move(icon), win32::handle_tag::kIcon));
}

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Dword(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

std::unique_ptr<Icon> DecodePng(const uint8_t* data, size_t size) {
#ifndef WIN32RT_HAVE_PNG
  // Built without libpng (the browser build, whose icons are all BMP images): such an image
  // is one this build cannot read, and the icon fails to load as a corrupt one would.
  (void)data;
  (void)size;
  return nullptr;
#else
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
  image.format = PNG_FORMAT_BGRA;
  if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
    png_image_free(&image);
    return nullptr;
  }
  auto icon = std::make_unique<Icon>();
  icon->width = static_cast<int>(image.width);
  icon->height = static_cast<int>(image.height);
  icon->argb.resize(static_cast<size_t>(icon->width) * static_cast<size_t>(icon->height));
  if (!png_image_finish_read(&image, nullptr, icon->argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return icon;
#endif
}

// A BITMAPINFOHEADER image of twice the icon's height: the colour (XOR) bits, then the mask.
std::unique_ptr<Icon> DecodeDib(const uint8_t* data, size_t size) {
  if (size < 40) return nullptr;
  const uint32_t headerSize = Dword(data);
  const int32_t w = static_cast<int32_t>(Dword(data + 4));
  const int32_t h2 = static_cast<int32_t>(Dword(data + 8));
  const uint16_t bpp = Word(data + 14);
  const uint32_t compression = Dword(data + 16);
  uint32_t colors = Dword(data + 32);
  if (headerSize < 40 || headerSize > size || w <= 0 || w > 1024 || h2 <= 0 || h2 > 2048 || compression != 0)
    return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  // The height counts the colour bits and the mask: 1 leaves an icon with no rows at all.
  const int h = h2 / 2;
  if (h == 0) return nullptr;
  if (bpp <= 8 && colors == 0) colors = 1u << bpp;
  if (bpp > 8) colors = 0;
  const size_t paletteBytes = static_cast<size_t>(colors) * 4;
  const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const size_t need = headerSize + paletteBytes + stride * static_cast<size_t>(h) + maskStride * static_cast<size_t>(h);
  if (need > size) return nullptr;
  const uint8_t* palette = data + headerSize;
  const uint8_t* bits = palette + paletteBytes;
  const uint8_t* mask = bits + stride * static_cast<size_t>(h);
  auto icon = std::make_unique<Icon>();
  icon->width = w;
  icon->height = h;
  icon->argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool anyAlpha = false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = bits + stride * static_cast<size_t>(h - 1 - y);
    const uint8_t* mrow = mask + maskStride * static_cast<size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      uint32_t px = 0;
      uint32_t a = 0xFF;
      if (bpp == 32) {
        const uint8_t* p = row + x * 4;
        px = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        a = p[3];
        if (a) anyAlpha = true;
      } else if (bpp == 24) {
        const uint8_t* p = row + x * 3;
        px = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
      } else {
        const size_t bit = static_cast<size_t>(x) * bpp;
        const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index < colors) {
          const uint8_t* c = palette + index * 4;
          px = static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[0];
        }
      }
      const bool transparent = (mrow[x / 8] >> (7 - x % 8)) & 1;
      icon->argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | px;
      if (bpp != 32 && transparent)
        icon->argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = px;  // alpha 0
    }
  }
  // A 32-bit image whose alpha is all zero relies on its mask.
  if (bpp == 32 && !anyAlpha) {
    for (int y = 0; y < h; ++y) {
      const uint8_t* mrow = mask + maskStride * static_cast<size_t>(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        uint32_t& p = icon->argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        const bool transparent = (mrow[x / 8] >> (7 - x % 8)) & 1;
        p = (p & 0xFFFFFF) | (transparent ? 0u : 0xFF000000u);
      }
    }
  }
  return icon;
}

std::unique_ptr<Icon> Decode(const uint8_t* data, size_t size) {
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size);
  return DecodeDib(data, size);
}

// The built-in icons of a null instance (IDI_APPLICATION...): a plain framed window picture.
HICON SystemIcon() {
  static HICON icon = [] {
    auto i = std::make_unique<Icon>();
    i->width = i->height = 32;
    i->shared = true;
    i->argb.assign(32 * 32, 0);
    for (int y = 4; y < 28; ++y)
      for (int x = 2; x < 30; ++x) {
        const bool border = y == 4 || y == 27 || x == 2 || x == 29;
        const bool title = y > 4 && y < 9;
        i->argb[static_cast<size_t>(y * 32 + x)] = 0xFF000000u | (border ? 0x000000u : title ? 0x0A246Au : 0xFFFFFFu);
      }
    return AddIcon(std::move(i));
  }();
  return icon;
}

struct CacheKey {
  uintptr_t instance;
  std::string name;
  int cx, cy;
  bool operator<(const CacheKey& o) const {
    return std::tie(instance, name, cx, cy) < std::tie(o.instance, o.name, o.cx, o.cy);
  }
};

std::string NameKey(LPCSTR name) {
  return IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name);
}

HICON LoadFromGroup(HINSTANCE inst, LPCSTR name, int cx, int cy, bool shared) {
  static auto& cache = *new std::map<CacheKey, HICON>;  // never destroyed: icons load at exit too
  const CacheKey key{reinterpret_cast<uintptr_t>(inst), NameKey(name), cx, cy};
  if (shared) {
    auto it = cache.find(key);
    if (it != cache.end() && FindIcon(it->second)) return it->second;
  }
  HRSRC group = FindResourceA(inst, name, RT_GROUP_ICON);
  if (!group) return nullptr;
  auto* dir = static_cast<BYTE*>(LockResource(LoadResource(inst, group)));
  const DWORD dirSize = SizeofResource(inst, group);
  if (!dir || dirSize < 6 || dirSize < 6 + 14 * static_cast<DWORD>(Word(dir + 4))) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const int id = LookupIconIdFromDirectoryEx(dir, TRUE, cx, cy, LR_DEFAULTCOLOR);
  if (!id) return nullptr;
  HRSRC image = FindResourceA(inst, MAKEINTRESOURCE(id), RT_ICON);
  if (!image) return nullptr;
  auto* bits = static_cast<BYTE*>(LockResource(LoadResource(inst, image)));
  HICON icon = CreateIconFromResourceEx(bits, SizeofResource(inst, image), TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR);
  if (icon && shared) {
    FindIcon(icon)->shared = true;
    cache[key] = icon;
  }
  return icon;
}

}  // namespace

bool win32::GetIconImage(HICON icon, IconImage* out) {
  const Icon* i = FindIcon(icon);
  if (!i || !out) return false;
  out->width = i->width;
  out->height = i->height;
  out->argb = i->argb;
  return true;
}

int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags) {
  (void)Flags;
  if (!presbits) return 0;
  // GRPICONDIR: reserved, type, count; then 14-byte entries. The call has no size, so, as on
  // Windows, the caller vouches for the directory; one inside our resource image must also
  // end inside it.
  const std::optional<size_t> inImage = win32::Resources().remainingFrom(presbits);
  if (inImage && *inImage < 6) return 0;
  const WORD type = Word(presbits + 2), count = Word(presbits + 4);
  if (type != (fIcon ? 1 : 2) || count == 0 || count > 256) return 0;
  if (inImage && *inImage < 6 + 14 * size_t{count}) return 0;
  if (cxDesired == 0) cxDesired = GetSystemMetrics(fIcon ? SM_CXICON : SM_CXCURSOR);
  if (cyDesired == 0) cyDesired = GetSystemMetrics(fIcon ? SM_CYICON : SM_CYCURSOR);
  int best = -1;
  long bestScore = 0;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = presbits + 6 + 14 * i;
    const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const int bits = Word(e + 6);
    // Prefer the exact size, then the nearest larger, then the nearest smaller; then depth.
    const long sizeScore = (w == cxDesired && h == cyDesired) ? 0
                           : (w >= cxDesired)                 ? 1000 + (w - cxDesired) + (h - cyDesired)
                                                              : 100000 + (cxDesired - w) + (cyDesired - h);
    const long score = sizeScore * 64 + (64 - bits);
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best < 0 ? 0 : Word(presbits + 6 + 14 * best + 12);
}

HICON WINAPI CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired,
                                      int cyDesired, UINT Flags) {
  (void)dwVer;
  (void)cxDesired;
  (void)cyDesired;
  (void)Flags;
  if (!presbits || dwResSize == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  size_t offset = 0;
  if (!fIcon) offset = 4;  // cursors start with the hot spot
  if (dwResSize <= offset) return nullptr;
  auto icon = Decode(presbits + offset, dwResSize - offset);
  if (!icon) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  icon->cursor = !fIcon;
  return AddIcon(std::move(icon));
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (!lpIconName) return nullptr;
  if (!hInstance) return SystemIcon();
  return LoadFromGroup(hInstance, lpIconName, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), true);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  (void)lpCursorName;
  if (hInstance) return nullptr;
  return SystemIcon();
}

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_ICON || (fuLoad & LR_LOADFROMFILE) || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!hInst) return SystemIcon();
  if (cx == 0 && (fuLoad & LR_DEFAULTSIZE)) cx = GetSystemMetrics(SM_CXICON);
  if (cy == 0 && (fuLoad & LR_DEFAULTSIZE)) cy = GetSystemMetrics(SM_CYICON);
  return LoadFromGroup(hInst, name, cx, cy, (fuLoad & LR_SHARED) != 0);
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
  Icon* icon = FindIcon(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // Shared icons belong to the system; destroying one succeeds and leaves it alone.
  if (!icon->shared) Icons().remove(win32::HandleValue(hIcon));
  return TRUE;
}

BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
  Icon* icon = FindIcon(hIcon);
  if (!icon || !piconinfo) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  *piconinfo = ICONINFO{};
  piconinfo->fIcon = !icon->cursor;
  piconinfo->xHotspot = static_cast<DWORD>(icon->width / 2);
  piconinfo->yHotspot = static_cast<DWORD>(icon->height / 2);
  // Copies the caller deletes, as documented: the colour image (32 bits, alpha kept) and the
  // mask, set where the icon is transparent.
  const int w = icon->width, h = icon->height;
  if (w <= 0 || h <= 0 || icon->argb.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return TRUE;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour || !bits) {
    if (colour) DeleteObject(colour);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::memcpy(bits, icon->argb.data(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const size_t stride = (static_cast<size_t>(w) + 15) / 16 * 2;  // rows of whole words
  std::vector<uint8_t> mask(stride * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((icon->argb[static_cast<size_t>(y) * w + x] >> 24) == 0)
        mask[static_cast<size_t>(y) * stride + static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  HBITMAP monochrome = CreateBitmap(w, h, 1, 1, mask.data());
  if (!monochrome) {
    DeleteObject(colour);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  piconinfo->hbmColor = colour;
  piconinfo->hbmMask = monochrome;
  return TRUE;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                       HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  (void)istepIfAniCur;
  Icon* icon = FindIcon(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  if (!hdc) return FALSE;
  if (icon->width <= 0 || icon->height <= 0 ||
      icon->argb.size() < static_cast<size_t>(icon->width) * static_cast<size_t>(icon->height)) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  int w = cxWidth, h = cyWidth;
  if (w == 0) w = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->width;
  if (h == 0) h = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->height;
  if (w <= 0 || h <= 0) return TRUE;
  // Only the part inside the DC's clip is worked on, so a huge size or a far-off corner costs
  // no more than the pixels it can reach, and no coordinate leaves the int range.
  RECT clip{};
  if (GetClipBox(hdc, &clip) == ERROR) return FALSE;
  const auto from = [](long long origin, long long edge, int size) {
    return static_cast<int>(std::clamp(edge - origin, 0LL, static_cast<long long>(size)));
  };
  const int x0 = from(xLeft, clip.left, w), x1 = from(xLeft, clip.right, w);
  const int y0 = from(yTop, clip.top, h), y1 = from(yTop, clip.bottom, h);
  if (x0 >= x1 || y0 >= y1) return TRUE;
  if (hbrFlickerFreeDraw) {
    RECT r{xLeft + x0, yTop + y0, xLeft + x1, yTop + y1};
    FillRect(hdc, &r, hbrFlickerFreeDraw);
  }
  // The image is scaled to the requested size by nearest neighbour and blended pixel by pixel
  // through the DC, so clipping and the DC's origin apply as to any other drawing. Rows come
  // from the top of each source band and columns from its middle: that is how the Windows
  // build's caption shows the 32-pixel program icon at 16 pixels on Wine.
  for (int y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * icon->height / h);
    for (int x = x0; x < x1; ++x) {
      const int sx = static_cast<int>((2LL * x + 1) * icon->width / (2LL * w));
      const uint32_t p =
          icon->argb[static_cast<size_t>(sy) * static_cast<size_t>(icon->width) + static_cast<size_t>(sx)];
      const uint32_t a = (diFlags & DI_IMAGE) == 0 ? 0xFF : p >> 24;
      if (a == 0) continue;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a < 0xFF) {
        const COLORREF under = GetPixel(hdc, xLeft + x, yTop + y);
        if (under == CLR_INVALID) continue;
        r = (r * a + GetRValue(under) * (255 - a) + 127) / 255;
        g = (g * a + GetGValue(under) * (255 - a) + 127) / 255;
        b = (b * a + GetBValue(under) * (255 - a) + 127) / 255;
      }
      SetPixelV(hdc, xLeft + x, yTop + y, RGB(r, g, b));
    }
  }
  return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
