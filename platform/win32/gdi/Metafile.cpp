/*
 * Records drawing calls as enhanced-metafile records in memory and hands the finished picture out
 * again, whole or record by record. A context from CreateEnhMetaFileA owns a recorder, whose
 * methods append 32-bit words to one growing list, while shapes, pixels and pattern fills also
 * widen a bounding box. CloseEnhMetaFile has the recorder write its end record and header, then
 * trades the context for a metafile handle that owns the bytes. The remaining functions work from
 * those bytes alone.
 */
#include "Metafile.h"

#include <cmath>
#include <cstring>

#include "DeviceContext.h"

namespace win32::gdi {

namespace {

// Holds a complete metafile, header first. CloseEnhMetaFile fills it from finish, so it is never
// shorter than a header, which lets EnumEnhMetaFile copy one out without a length check.
struct EnhMetaFile : Object {
  EnhMetaFile() : Object(Kind::EnhMetaFile) {}
  std::vector<uint8_t> bytes;
};

// Goes through memcpy because reading a float through an integer pointer breaks the aliasing
// rules. 1.0f comes out as 0x3F800000.
uint32_t Bits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

// Boxes are stored inclusive-inclusive, as the format defines them.
RECT Inclusive(const RECT& r) { return RECT{r.left, r.top, r.right - 1, r.bottom - 1}; }

}  // namespace

MetafileRecorder::MetafileRecorder() = default;

// A record's size is in bytes and counts its own type and size words: one parameter gives 8 + 4 =
// 12. The header is not counted in records_; finish adds it.
void MetafileRecorder::add(DWORD type, std::initializer_list<uint32_t> params) {
  words_.push_back(type);
  words_.push_back(static_cast<uint32_t>(8 + 4 * params.size()));
  words_.insert(words_.end(), params.begin(), params.end());
  ++records_;
}

// Expects inclusive corners. The first box replaces the zeroed bounds_ instead of being merged
// with it, or every picture would stretch to the origin.
void MetafileRecorder::addBounds(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (!hasBounds_) {
    bounds_ = r;
    hasBounds_ = true;
    return;
  }
  bounds_.left = std::min(bounds_.left, r.left);
  bounds_.top = std::min(bounds_.top, r.top);
  bounds_.right = std::max(bounds_.right, r.right);
  bounds_.bottom = std::max(bounds_.bottom, r.bottom);
}

// Returns the 1-based slot of an object, or 0 when it has none and create is false. Slots are
// reused: with A in 1 and B in 2, deleting A gives 1 to the next object while B stays at 2.
DWORD MetafileRecorder::indexOf(HGDIOBJ h, bool create) {
  for (size_t i = 0; i < table_.size(); ++i)
    if (table_[i] == h) return static_cast<DWORD>(i + 1);
  if (!create) return 0;
  // The lowest free slot, as our Windows build numbers them; slot 0 is the metafile itself.
  size_t i = 0;
  while (i < table_.size() && table_[i]) ++i;
  if (i == table_.size()) table_.push_back(nullptr);
  table_[i] = h;
  // The table never shrinks, so this is the most slots the recording needed, which the header must
  // announce.
  maxHandles_ = std::max(maxHandles_, table_.size());
  return static_cast<DWORD>(i + 1);
}

// Creation is recorded late, at an object's first selection; later selections find its slot and
// write only the select record.
void MetafileRecorder::selectObject(HGDIOBJ h) {
  Object* o = Lookup(HandleValue(h));
  if (!o) return;
  if (o->stock) {
    for (int i = 0; i <= DC_PEN; ++i)
      if (Stock(i) == h) {
        // Stock objects take no slot and need no create record: the high bit marks the number as a
        // stock index, so BLACK_PEN (7) is written as 0x80000007.
        add(EMR_SELECTOBJECT, {ENHMETA_STOCK_OBJECT | static_cast<uint32_t>(i)});
        return;
      }
    return;
  }
  DWORD index = indexOf(h, false);
  if (!index) {
    if (o->kind == Kind::Brush) {
      const LOGBRUSH& lb = static_cast<Brush*>(o)->log;
      index = indexOf(h, true);
      add(EMR_CREATEBRUSHINDIRECT, {index, lb.lbStyle, lb.lbColor, static_cast<uint32_t>(lb.lbHatch)});
    } else if (o->kind == Kind::Pen) {
      const LOGPEN& lp = static_cast<Pen*>(o)->log;
      index = indexOf(h, true);
      add(EMR_CREATEPEN, {index, lp.lopnStyle, static_cast<uint32_t>(lp.lopnWidth.x),
                          static_cast<uint32_t>(lp.lopnWidth.y), lp.lopnColor});
    } else {
      // Fonts and bitmaps are not recorded: no painter of ours selects them into a recording.
      return;
    }
  }
  add(EMR_SELECTOBJECT, {index});
}

// An object that was never selected has no slot and leaves no trace. The slot is cleared so that a
// later object, even one with the same handle value, gets its own create record.
void MetafileRecorder::objectDeleted(HGDIOBJ h) {
  const DWORD index = indexOf(h, false);
  if (!index) return;
  add(EMR_DELETEOBJECT, {index});
  table_[index - 1] = nullptr;
}

void MetafileRecorder::setBkMode(int mode) { add(EMR_SETBKMODE, {static_cast<uint32_t>(mode)}); }

void MetafileRecorder::rectangle(const RECT& box) {
  const RECT r = Inclusive(box);
  addBounds(r);
  add(EMR_RECTANGLE, {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.right),
                      static_cast<uint32_t>(r.bottom)});
}

void MetafileRecorder::roundRect(const RECT& box, SIZE corner) {
  const RECT r = Inclusive(box);
  addBounds(r);
  add(EMR_ROUNDRECT,
      {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.right),
       static_cast<uint32_t>(r.bottom), static_cast<uint32_t>(corner.cx), static_cast<uint32_t>(corner.cy)});
}

void MetafileRecorder::ellipse(const RECT& box) {
  const RECT r = Inclusive(box);
  addBounds(r);
  add(EMR_ELLIPSE, {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.right),
                    static_cast<uint32_t>(r.bottom)});
}

void MetafileRecorder::moveTo(POINT p) { add(EMR_MOVETOEX, {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)}); }
void MetafileRecorder::lineTo(POINT p) { add(EMR_LINETO, {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)}); }

// A single pixel is already an inclusive box, so it skips Inclusive.
void MetafileRecorder::setPixel(POINT p, COLORREF c) {
  addBounds(RECT{p.x, p.y, p.x, p.y});
  add(EMR_SETPIXELV, {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y), c});
}

// Two conventions meet here: the bounds are inclusive, the destination is a corner with width and
// height. A box 10,20,30,50 gives bounds 10,20,29,49 and size 20 by 30.
void MetafileRecorder::patBlt(const RECT& box, DWORD rop) {
  const RECT r = Inclusive(box);
  addBounds(r);
  const uint32_t w = static_cast<uint32_t>(box.right - box.left), h = static_cast<uint32_t>(box.bottom - box.top);
  // EMR_BITBLT without a source: bounds, destination, ROP, then an identity source transform.
  add(EMR_BITBLT, {static_cast<uint32_t>(r.left),
                   static_cast<uint32_t>(r.top),
                   static_cast<uint32_t>(r.right),
                   static_cast<uint32_t>(r.bottom),
                   static_cast<uint32_t>(box.left),
                   static_cast<uint32_t>(box.top),
                   w,
                   h,
                   rop,
                   0,
                   0,
                   Bits(1.0f),
                   0,
                   0,
                   Bits(1.0f),
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0});
}


// Call it once, after all drawing: the end record goes in first so that the header's byte and
// record counts include it, and a second call would append another.
std::vector<uint8_t> MetafileRecorder::finish() {
  // The last word repeats the record's own size, 8 + 4 * 3 = 20.
  add(EMR_EOF, {0, 16, 20});
  ENHMETAHEADER h{};
  h.iType = EMR_HEADER;
  h.nSize = sizeof(ENHMETAHEADER);
  // With nothing drawn the box is inclusive and empty, its right and bottom one less than its left
  // and top.
  if (hasBounds_) h.rclBounds = bounds_;
  else h.rclBounds = RECT{0, 0, -1, -1};
  // The frame in 0.01 mm at 96 dpi.
  auto mm100 = [](LONG px) { return static_cast<LONG>(std::lround(px * 2540.0 / 96.0)); };
  // The caller's frame wins. Otherwise each bound is converted: pixel 95 becomes 95 * 2540 / 96,
  // rounded to 2514.
  h.rclFrame = hasFrame_ ? frame_
                         : RECT{mm100(h.rclBounds.left), mm100(h.rclBounds.top), mm100(h.rclBounds.right),
                                mm100(h.rclBounds.bottom)};
  h.dSignature = ENHMETA_SIGNATURE;
  h.nVersion = 0x10000;
  h.nBytes = static_cast<DWORD>(sizeof(ENHMETAHEADER) + 4 * words_.size());
  h.nRecords = records_ + 1;
  // One more than the objects' slots, for slot 0.
  h.nHandles = static_cast<WORD>(maxHandles_ + 1);
  // A fixed device at 96 dpi, matching the frame's scale: 1280 * 25400 / 96 gives 338666
  // micrometres.
  h.szlDevice = SIZEL{1280, 1024};
  h.szlMillimeters = SIZEL{338, 270};
  h.szlMicrometers = SIZEL{338666, 270933};
  std::vector<uint8_t> out(h.nBytes);
  std::memcpy(out.data(), &h, sizeof h);
  std::memcpy(out.data() + sizeof h, words_.data(), 4 * words_.size());
  return out;
}

}  // namespace win32::gdi

using namespace win32::gdi;

namespace {

EnhMetaFile* GetEmf(HENHMETAFILE h) { return Get<EnhMetaFile>(h, Kind::EnhMetaFile); }

}  // namespace

HDC WINAPI CreateEnhMetaFileA(HDC hdc, LPCSTR lpFilename, const RECT* lprc, LPCSTR lpDesc) {
  // Memory metafiles only: nothing of ours writes files.
  if (lpFilename) {
    FailInvalidParameter();
    return nullptr;
  }
  auto dc = std::make_unique<DeviceContext>(Kind::EnhMetaDC);
  dc->recorder = std::make_unique<MetafileRecorder>();
  if (lprc) dc->recorder->setFrame(*lprc);
  return ToHandle<HDC>(Insert(std::move(dc)));
}

// Ends the recording and consumes the context: hdc is invalid afterwards. The bytes are taken
// before Remove, since the recorder belongs to the context.
HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !dc->recorder) {
    FailInvalidHandle();
    return nullptr;
  }
  auto emf = std::make_unique<EnhMetaFile>();
  emf->bytes = dc->recorder->finish();
  Remove(HandleValue(hdc));
  return ToHandle<HENHMETAFILE>(Insert(std::move(emf)));
}

BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf) {
  if (!GetEmf(hmf)) {
    FailInvalidHandle();
    return FALSE;
  }
  Remove(HandleValue(hmf));
  return TRUE;
}

// Meant to be called twice: a null buffer asks for the size, then the copy is made. A buffer that
// is too small gets 0 and no partial data.
UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, LPBYTE lpData) {
  EnhMetaFile* emf = GetEmf(hEMF);
  if (!emf) {
    FailInvalidHandle();
    return 0;
  }
  const UINT total = static_cast<UINT>(emf->bytes.size());
  if (!lpData) return total;
  if (nSize < total) return 0;
  std::memcpy(lpData, emf->bytes.data(), total);
  return total;
}

// Draws nothing itself; hdc is only passed on to the callback. The header is handed out as the
// first record. FALSE means a bad handle, a malformed record or a callback that stopped the walk.
BOOL WINAPI EnumEnhMetaFile(HDC hdc, HENHMETAFILE hmf, ENHMFENUMPROC proc, LPVOID param, const RECT* lpRect) {
  EnhMetaFile* emf = GetEmf(hmf);
  if (!emf || !proc) {
    FailInvalidHandle();
    return FALSE;
  }
  // Work on a copy: the callback may delete the metafile.
  const std::vector<uint8_t> bytes = emf->bytes;
  ENHMETAHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  // The same table goes to every call, so the callback can keep the objects it creates under their
  // recorded indices.
  std::vector<HGDIOBJ> table(h.nHandles ? h.nHandles : 1, nullptr);
  table[0] = hmf;
  // Records are 4-byte aligned in the buffer; hand them out from an aligned copy.
  std::vector<uint32_t> words((bytes.size() + 3) / 4);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  size_t offset = 0;
  while (offset + 8 <= bytes.size()) {
    const uint32_t size = words[offset / 4 + 1];
    // A size of 0 would loop forever, one not divisible by 4 would break the offset / 4 indexing,
    // and one past the end would expose memory beyond the copy.
    if (size < 8 || size % 4 || offset + size > bytes.size()) return FALSE;
    const auto* rec = reinterpret_cast<const ENHMETARECORD*>(words.data() + offset / 4);
    if (!proc(hdc, reinterpret_cast<HANDLETABLE*>(table.data()), rec, static_cast<int>(table.size()),
              reinterpret_cast<LPARAM>(param)))
      return FALSE;
    offset += size;
  }
  return TRUE;
}
