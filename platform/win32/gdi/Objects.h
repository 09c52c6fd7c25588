// GDI objects and the one handle table that names them. A handle is a 32-bit value made of a
// type tag, a slot index and the slot's generation, so a handle that outlived its object, or
// one that was never issued, is recognised and fails the call instead of reaching memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/HandleTable.h"
#include "base/Region.h"
#include "gdi/WindowDC.h"
#include "Pixel16.h"
#include "wingdi.h"

namespace win32::gdi {

using win32::HandleBits;
using win32::HandleValue;
using win32::ToHandle;

// Type tags double as GetObjectType's answers.
enum class Kind : uint8_t {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  DC = OBJ_DC,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  Region = OBJ_REGION,
  MemDC = OBJ_MEMDC,
  EnhMetaDC = OBJ_ENHMETADC,
  EnhMetaFile = OBJ_ENHMETAFILE,
};

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  // How many device-context states (current or saved) hold the object: DeleteObject asks this
  // instead of every DC.
  uint32_t holders = 0;
};

// Pens and brushes come and go by the dozen in every repaint (two per level of a shaded
// control), and a DC with each paint: their memory is kept for the next one instead of going
// back to the allocator.
// (Not under AddressSanitizer, which must see every object's end.)
template <class T>
struct Recycled {
  static void* operator new(size_t size) {
#ifndef __SANITIZE_ADDRESS__
    auto& spare = Spare();
    if (size == sizeof(T) && !spare.empty()) {
      void* p = spare.back();
      spare.pop_back();
      return p;
    }
#endif
    return ::operator new(size);
  }
  static void operator delete(void* p, size_t size) {
#ifndef __SANITIZE_ADDRESS__
    auto& spare = Spare();
    if (size == sizeof(T) && spare.size() < 256) {
      spare.push_back(p);
      return;
    }
#endif
    ::operator delete(p, size);
  }

 private:
  static std::vector<void*>& Spare() {
    static std::vector<void*> spare;
    return spare;
  }
};

struct Pen : Object, Recycled<Pen> {
  using Recycled<Pen>::operator new;
  using Recycled<Pen>::operator delete;
  Pen() : Object(Kind::Pen) {}
  LOGPEN log{};
  bool dcPen = false;  // DC_PEN: the colour comes from the device context
};

struct Brush : Object, Recycled<Brush> {
  using Recycled<Brush>::operator new;
  using Recycled<Brush>::operator delete;
  Brush() : Object(Kind::Brush) {}
  LOGBRUSH log{};
  bool dcBrush = false;
  int sysColorIndex = -1;  // a GetSysColorBrush brush: follows the system colour
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONTA log{};
};

// The pixel memory of bitmaps deleted lately, kept for the next ones: the off-screen bitmap a
// control paints through comes and goes with every repaint, and memory fresh from the system
// costs a page fault per page each time. A few buffers of moderate size are kept; a DIB
// section's never are (the program was given a pointer into them). Take gives an empty vector
// or one whose capacity holds `size` bytes without much to spare.
std::vector<uint8_t> TakeSpareBits(size_t size);
void GiveSpareBits(std::vector<uint8_t>&& bits);

struct Bitmap;
// Boxes held back for a bitmap (BoxBatch.h) go unwritten when it goes.
void DropHeldBoxes(const Bitmap* bitmap);

// Pixels of a bitmap in DIB layout: rows of `stride` bytes, bottom-up unless topDown. A
// control's off-screen bitmap comes and goes with each paint: its memory is kept like a pen's.
struct Bitmap : Object, Recycled<Bitmap> {
  using Recycled<Bitmap>::operator new;
  using Recycled<Bitmap>::operator delete;
  Bitmap() : Object(Kind::Bitmap) {}
  ~Bitmap() override {
    DropHeldBoxes(this);
    if (!dibSection) GiveSpareBits(std::move(bits));
  }
  int width = 0, height = 0, bpp = 32;
  bool topDown = true;
  bool dibSection = false;
  // The pixels are still to be cleared to black (see MakeBitmap): whatever reads or writes them
  // settles the bitmap first (BoxBatch.h).
  bool clearPending = false;
  size_t stride = 0;
  std::vector<RGBQUAD> palette;  // 1, 4 and 8 bpp
  PixelMasks masks;              // 16 bpp, and 32 bpp made with BI_BITFIELDS
  // A 32-bit DIB section made with BI_BITFIELDS answers its masks; one whose masks are not the
  // usual 8-8-8 also keeps its pixels in their layout, so it is painted pixel by pixel.
  bool bitfields = false;
  bool ownLayout32 = false;
  std::vector<uint8_t> bits;
  uint8_t* rowPtr(int y) { return bits.data() + stride * static_cast<size_t>(topDown ? y : height - 1 - y); }
};

struct RegionObject : Object {
  RegionObject() : Object(Kind::Region) {}
  Region region;
};

// Inserts an object and returns its handle value; 0 when the table is full.
HandleBits Insert(std::unique_ptr<Object> object);
// Never destroyed: objects may still be looked up while the program's own statics go away. The
// storage is set up before any code runs and its destructor leaves the table alone, so a lookup
// goes straight to the slot with no check of whether the table is made yet.
namespace detail {
union ObjectTable {
  HandleTable<Object> table;
  constexpr ObjectTable() : table() {}
  ~ObjectTable() {}
};
inline constinit ObjectTable objectTable;
}  // namespace detail
inline HandleTable<Object>& Objects() { return detail::objectTable.table; }
// The live object behind a handle value, or nullptr (never throws, never dereferences junk).
// Inline: every GDI call makes one or two.
inline Object* Lookup(HandleBits handle) { return Objects().find(handle); }
// Destroys the object behind a live handle; its handle goes stale.
void Remove(HandleBits handle);
// Calls f(handle, object) for every live object.
template <class F>
void ForEach(F&& f);

template <class T>
T* Get(const void* h, Kind k) {
  Object* o = Lookup(HandleValue(h));
  return o && o->kind == k ? static_cast<T*>(o) : nullptr;
}
inline Pen* GetPen(const void* h) { return Get<Pen>(h, Kind::Pen); }
inline Brush* GetBrush(const void* h) { return Get<Brush>(h, Kind::Brush); }
inline Font* GetFont(const void* h) { return Get<Font>(h, Kind::Font); }
inline Bitmap* GetBitmap(const void* h) { return Get<Bitmap>(h, Kind::Bitmap); }
inline RegionObject* GetRegion(const void* h) { return Get<RegionObject>(h, Kind::Region); }

// Stock objects by GetStockObject index (0 when the index names none).
HGDIOBJ Stock(int index);
// The 1 x 1 monochrome bitmap every new memory DC holds.
HBITMAP DefaultBitmap();

// Last-error reporting of the Windows way, through kernel32's SetLastError.
void FailInvalidHandle();
void FailInvalidParameter();

// ---- the table behind ForEach ----

template <class F>
void ForEach(F&& f) {
  Objects().forEach(f);
}

}  // namespace win32::gdi
