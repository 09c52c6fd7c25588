// Bitmaps and DIBs. Every bitmap keeps DIB-layout pixels, so a DIB section's bits pointer is
// the very memory its memory DC draws into, and conversions happen only at the DIB calls.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "BoxBatch.h"
#include "Canvas.h"
#include "gdi/WindowDC.h"

namespace {

constexpr size_t kSpareBuffers = 4;
constexpr size_t kLargestSpare = size_t{64} << 10;

std::vector<std::vector<uint8_t>>& Spares() {
  // Never destroyed: bitmaps still go from static destructors.
  static auto* spares = [] {
    auto* made = new std::vector<std::vector<uint8_t>>;
    made->reserve(kSpareBuffers);  // giving one back never allocates
    return made;
  }();
  return *spares;
}

}  // namespace

namespace win32::gdi {

std::vector<uint8_t> TakeSpareBits(size_t size) {
  auto& spares = Spares();
  for (size_t i = spares.size(); i-- > 0;) {
    const size_t capacity = spares[i].capacity();
    if (capacity >= size && capacity <= 2 * size + 4096) {
      std::vector<uint8_t> bits = std::move(spares[i]);
      spares.erase(spares.begin() + static_cast<ptrdiff_t>(i));
      return bits;
    }
  }
  return {};
}

void GiveSpareBits(std::vector<uint8_t>&& bits) {
#ifndef __SANITIZE_ADDRESS__  // which must see every buffer's end
  const size_t capacity = bits.capacity();
  if (capacity < 1024 || capacity > kLargestSpare) return;
  auto& spares = Spares();
  if (spares.size() >= kSpareBuffers) spares.erase(spares.begin());  // the oldest goes
  // Kept at its size: a bitmap that takes it and clears it later (MakeBitmap's deferClear)
  // need not have it zeroed first as well.
  spares.push_back(std::move(bits));
#else
  (void)bits;
#endif
}

void ReleaseSpareBitmapMemory() { Spares().clear(); }

}  // namespace win32::gdi

using namespace win32::gdi;

namespace {

size_t StrideOf(int width, int bpp) { return ((static_cast<size_t>(width) * bpp + 31) / 32) * 4; }

bool SupportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// Largest bitmap we agree to allocate: keeps forged sizes from exhausting memory.
constexpr long long kMaxPixels = 1LL << 26;

// A DIB section's pixels come in whole pages, as the memory Windows maps for them: a program
// that writes its last row a little long stays inside them.
constexpr size_t kPageSize = 4096;

size_t WholePages(size_t bytes) { return (bytes + kPageSize - 1) / kPageSize * kPageSize; }

// A bitmap of that size and depth, or null with the error set: ERROR_INVALID_PARAMETER for a
// size or depth we do not make, ERROR_NOT_ENOUGH_MEMORY when its pixels cannot be had. A
// device-dependent 16-bit bitmap is kept as 32-bit; a DIB section (`dib`) keeps its depth.
std::unique_ptr<Bitmap> MakeBitmap(int w, int h, int bpp, bool topDown, bool dib = false, bool deferClear = false) {
  if (w <= 0 || h <= 0 || !SupportedDepth(bpp) || static_cast<long long>(w) * h > kMaxPixels) {
    FailInvalidParameter();
    return nullptr;
  }
  try {
    auto b = std::make_unique<Bitmap>();
    b->width = w;
    b->height = h;
    b->bpp = bpp == 16 && !dib ? 32 : bpp;
    b->topDown = topDown;
    b->dibSection = dib;
    b->stride = StrideOf(w, b->bpp);
    const size_t size = b->stride * static_cast<size_t>(h);
    if (!dib) b->bits = TakeSpareBits(size);
    // A 32-bit bitmap on recycled memory is cleared when its pixels are first used, as part
    // of the first boxes held for it if those come first (BoxBatch.h): a control's off-screen
    // bitmap, covered whole by its background, is then never cleared at all.
    if (deferClear && b->bpp == 32 && b->bits.size() >= size) {
      b->bits.resize(size);
      b->clearPending = true;
    } else {
      b->bits.assign(dib ? WholePages(size) : size, 0);
    }
    if (b->bpp <= 8) {
      b->palette.resize(size_t{1} << b->bpp);
      if (b->bpp == 1) b->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    }
    return b;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// A DIB described by a BITMAPINFO, read pixel by pixel as 0x00RRGGBB.
struct DibReader {
  const BITMAPINFOHEADER* h = nullptr;
  const RGBQUAD* colors = nullptr;
  unsigned colorCount = 0;
  const uint8_t* bits = nullptr;
  int width = 0, height = 0, bpp = 0;
  bool topDown = false;
  size_t stride = 0;
  uint32_t masks[3] = {0, 0, 0};
  PixelMasks fields;

  bool init(const BITMAPINFO* bmi, const void* data) {
    if (!bmi || !data || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return false;
    h = &bmi->bmiHeader;
    bpp = h->biBitCount;
    width = h->biWidth;
    // INT_MIN rows cannot be negated, nor held.
    if (h->biHeight == INT_MIN) return false;
    height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    topDown = h->biHeight < 0;
    if (width <= 0 || height <= 0 || !SupportedDepth(bpp)) return false;
    if (static_cast<long long>(width) * height > kMaxPixels) return false;
    if (h->biCompression != BI_RGB && !(h->biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
    stride = StrideOf(width, bpp);
    const uint8_t* after = reinterpret_cast<const uint8_t*>(h) + h->biSize;
    if (h->biCompression == BI_BITFIELDS) {
      std::memcpy(masks, after, sizeof masks);
      after += sizeof masks;
    } else if (bpp == 16) {
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
    }
    fields = PixelMasks(masks[0], masks[1], masks[2]);
    if (bpp <= 8) {
      colorCount = h->biClrUsed ? std::min<unsigned>(h->biClrUsed, 1u << bpp) : (1u << bpp);
      colors = reinterpret_cast<const RGBQUAD*>(after);
    }
    bits = static_cast<const uint8_t*>(data);
    return true;
  }

  // Row y counted from the top of the image.
  uint32_t at(int x, int y) const {
    const uint8_t* row = bits + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    switch (bpp) {
      case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        if (h->biCompression == BI_BITFIELDS) return fields.toRgb(v);
        return v & 0x00FFFFFF;
      }
      case 24: return (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
      case 16: {
        return fields.toRgb(row[2 * x] | (uint32_t{row[2 * x + 1]} << 8));
      }
      default: {
        const int bit = x * bpp;
        const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index >= colorCount) return 0;
        const RGBQUAD& q = colors[index];
        return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
      }
    }
  }
};

// Reads pixel (x, y) of a bitmap, y from the top, as 0x00RRGGBB.
uint32_t BitmapPixel(Bitmap& b, int x, int y) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                    b.width,
                                    b.topDown ? -b.height : b.height,
                                    1,
                                    static_cast<WORD>(b.bpp),
                                    BI_RGB,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0};
  if (b.bpp == 16) {
    const uint8_t* p = b.rowPtr(y) + 2 * x;
    return b.masks.toRgb(p[0] | (uint32_t{p[1]} << 8));
  }
  if (b.ownLayout32) {
    uint32_t v;
    std::memcpy(&v, b.rowPtr(y) + 4 * x, 4);
    return b.masks.toRgb(v);
  }
  // Palette bitmaps go through their table directly.
  if (b.bpp <= 8) {
    const uint8_t* row = b.rowPtr(y);
    const int bit = x * b.bpp;
    const unsigned index = (row[bit / 8] >> (8 - b.bpp - bit % 8)) & ((1u << b.bpp) - 1);
    if (index >= b.palette.size()) return 0;
    const RGBQUAD& q = b.palette[index];
    return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
  }
  DibReader r;
  r.init(&info, b.bits.data());
  return r.at(x, y);
}

}  // namespace

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (nPlanes != 1 && nPlanes != 0) {
    FailInvalidParameter();
    return nullptr;
  }
  // No pixels at all: the 1x1 monochrome default bitmap, as on Windows.
  if (nWidth == 0 || nHeight == 0) return DefaultBitmap();
  // Negative sizes count as their magnitude, as on Windows.
  if (nWidth == INT_MIN || nHeight == INT_MIN) {
    FailInvalidParameter();
    return nullptr;
  }
  nWidth = std::abs(nWidth);
  nHeight = std::abs(nHeight);
  auto b = MakeBitmap(nWidth, nHeight, static_cast<int>(nBitCount), true);
  if (!b) return nullptr;
  if (lpBits) {
    // Device-dependent bits come in WORD-aligned rows, top row first.
    const size_t srcStride = ((static_cast<size_t>(nWidth) * nBitCount + 15) / 16) * 2;
    const auto* src = static_cast<const uint8_t*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
      if (nBitCount == 16) {
        for (int x = 0; x < nWidth; ++x) {
          const uint32_t v = src[srcStride * y + 2 * x] | (uint32_t{src[srcStride * y + 2 * x + 1]} << 8);
          const uint32_t px = PixelMasks(0x7C00, 0x03E0, 0x001F).toRgb(v);
          std::memcpy(b->rowPtr(y) + 4 * x, &px, 4);
        }
      } else {
        std::memcpy(b->rowPtr(y), src + srcStride * y, std::min(srcStride, b->stride));
      }
    }
  }
  return ToHandle<HBITMAP>(Insert(std::move(b)));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!FindDC(hdc)) {
    FailInvalidHandle();
    return nullptr;
  }
  // The screen's format, but a memory DC that still holds its 1x1 monochrome default bitmap
  // makes monochrome ones, as Windows documents (the trap of drawing into the wrong DC).
  DeviceContext* dc = FindDC(hdc);
  const int bpp = dc->state.bitmap == DefaultBitmap() ? 1 : 32;
  auto b = MakeBitmap(cx, cy, bpp, true, false, true);
  if (!b) return nullptr;
  return ToHandle<HBITMAP>(Insert(std::move(b)));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD offset) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || hSection || usage != DIB_RGB_COLORS) {
    FailInvalidParameter();
    return nullptr;
  }
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  const bool bitfields = h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32);
  if ((h.biCompression != BI_RGB && !bitfields) || h.biPlanes != 1 || h.biHeight == INT_MIN) {
    FailInvalidParameter();
    return nullptr;
  }
  // 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8 unless the three masks that follow the header
  // say otherwise (in a version 4 or 5 header they are its own fields, at the same place).
  PixelMasks masks = h.biBitCount == 16 ? PixelMasks(0x7C00, 0x03E0, 0x001F) : PixelMasks(0xFF0000, 0xFF00, 0xFF);
  if (bitfields) {
    uint32_t m[3];
    std::memcpy(m, reinterpret_cast<const uint8_t*>(&h) + sizeof(BITMAPINFOHEADER), sizeof m);
    if (!m[0] || !m[1] || !m[2]) {
      FailInvalidParameter();
      return nullptr;
    }
    masks = PixelMasks(m[0], m[1], m[2]);
  }
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto b = MakeBitmap(h.biWidth, height, h.biBitCount, h.biHeight < 0, true);
  if (!b) return nullptr;
  if (b->bpp == 16 || b->bpp == 32) b->masks = masks;
  b->bitfields = bitfields;
  b->ownLayout32 = b->bpp == 32 && (masks.redMask != 0xFF0000 || masks.greenMask != 0xFF00 || masks.blueMask != 0xFF);
  if (b->bpp <= 8) {
    const unsigned n = h.biClrUsed ? std::min<unsigned>(h.biClrUsed, 1u << b->bpp) : (1u << b->bpp);
    const auto* colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(&h) + h.biSize);
    b->palette.assign(colors, colors + n);
  }
  Bitmap* raw = b.get();
  const HandleBits handle = Insert(std::move(b));
  if (!handle) return nullptr;
  if (ppvBits) *ppvBits = raw->bits.data();
  return ToHandle<HBITMAP>(handle);
}

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
  Bitmap* b = GetBitmap(hbm);
  if (!FindDC(hdc) || !b || !lpbmi) {
    FailInvalidHandle();
    return 0;
  }
  SettleBitmap(b);
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (h.biBitCount == 0) {
    // Asked for the format only.
    h.biWidth = b->width;
    h.biHeight = b->height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(b->bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(StrideOf(b->width, b->bpp) * static_cast<size_t>(b->height));
    return b->height;
  }
  const int bpp = h.biBitCount;
  if (bpp != 24 && bpp != 32) return 0;  // what our callers read
  if (h.biWidth != b->width || h.biHeight == INT_MIN) return 0;
  const bool topDown = h.biHeight < 0;
  const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!lpvBits) {
    h.biSizeImage = static_cast<DWORD>(StrideOf(b->width, bpp) * static_cast<size_t>(rows));
    return b->height;
  }
  const size_t stride = StrideOf(b->width, bpp);
  auto* out = static_cast<uint8_t*>(lpvBits);
  int copied = 0;
  for (UINT i = 0; i < cLines; ++i) {
    // Scan line numbers count from the bottom of the image, as in a bottom-up DIB.
    const long long scan = static_cast<long long>(start) + i;
    if (scan >= b->height || scan >= rows) break;
    const int srcY = static_cast<int>(b->height - 1 - scan);
    const size_t dstRow = topDown ? static_cast<size_t>(rows - 1 - scan) : static_cast<size_t>(i);
    uint8_t* dst = out + stride * dstRow;
    for (int x = 0; x < b->width; ++x) {
      const uint32_t v = BitmapPixel(*b, x, srcY);
      if (bpp == 32) std::memcpy(dst + 4 * x, &v, 4);
      else {
        dst[3 * x] = v & 0xFF;
        dst[3 * x + 1] = (v >> 8) & 0xFF;
        dst[3 * x + 2] = (v >> 16) & 0xFF;
      }
    }
    ++copied;
  }
  return copied;
}

int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
                     UINT ColorUse) {
  Bitmap* b = GetBitmap(hbm);
  DibReader r;
  if (!b || !r.init(lpbmi, lpBits) || ColorUse != DIB_RGB_COLORS) return 0;
  // Write through a temporary memory DC's canvas so every depth is handled in one place.
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, hbm);
  int done = 0;
  if (old) {
    Canvas canvas(*FindDC(mem));
    for (UINT i = 0; i < cLines; ++i) {
      const long long scan = static_cast<long long>(start) + i;  // from the bottom
      if (scan >= r.height || scan >= b->height) break;
      const int srcRow = static_cast<int>(r.height - 1 - scan), dstRow = static_cast<int>(b->height - 1 - scan);
      for (int x = 0; x < std::min(r.width, b->width); ++x) canvas.plot(x, dstRow, r.at(x, srcRow));
      ++done;
    }
    SelectObject(mem, old);
  }
  DeleteDC(mem);
  return done;
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                         int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop) {
  DeviceContext* dc = NeedDC(hdc);
  DibReader r;
  if (!dc || !r.init(lpbmi, lpBits) || iUsage != DIB_RGB_COLORS) return 0;
  if (dc->recorder) return SrcHeight;
  if (DestWidth == 0 || DestHeight == 0 || SrcWidth == 0 || SrcHeight == 0) return 0;
  Canvas canvas(*dc);
  if (!canvas.drawable()) return SrcHeight;
  const uint8_t code = static_cast<uint8_t>(rop >> 16);
  COLORREF bc = 0;
  BrushColor(*dc, static_cast<HBRUSH>(dc->state.brush), bc);
  const uint32_t pattern = ToPixel(bc);
  const POINT d0 = dc->toDevice(xDest, yDest);
  // Only the destination pixels inside the clip are computed: the work is bounded by the
  // target's size whatever extents are asked for.
  const RECT clip = canvas.clipBox();
  const BlitAxis ax(d0.x, DestWidth, clip.left, clip.right), ay(d0.y, DestHeight, clip.top, clip.bottom);
  // ySrc counts from the bottom of a bottom-up DIB: the source rectangle's lowest row.
  for (long long j = ay.from; j < ay.to; ++j) {
    const long long dj = DestHeight < 0 ? ay.size - 1 - j : j;
    const long long sjOff = dj * SrcHeight / ay.size;
    const long long fromTop = r.topDown ? ySrc + sjOff : static_cast<long long>(r.height) - ySrc - SrcHeight + sjOff;
    if (fromTop < 0 || fromTop >= r.height) continue;
    const int y = static_cast<int>(ay.first + j);
    for (long long i = ax.from; i < ax.to; ++i) {
      const long long di = DestWidth < 0 ? ax.size - 1 - i : i;
      const long long sx = xSrc + di * SrcWidth / ax.size;
      if (sx < 0 || sx >= r.width) continue;
      const uint32_t s = r.at(static_cast<int>(sx), static_cast<int>(fromTop));
      const int x = static_cast<int>(ax.first + i);
      canvas.span(y, x, x + 1, [&](uint32_t d) { return Rop3(code, pattern, s, d); });
    }
  }
  return SrcHeight;
}
