#include "Objects.h"
#include "base/Trace.h"

#include <climits>
#include <cstring>

#include "DeviceContext.h"
#include "base/SystemColours.h"

#include "winbase.h"

namespace win32::gdi {

struct StockTable;
// Declared early because Insert calls it, while the table's constructor further down calls Insert.
StockTable& Stocks();

namespace {

// Number of objects in the table that are not stock. Insert and Remove must apply the same test,
// or the count drifts.
size_t& LiveCount() {
  static size_t count = 0;
  return count;
}

}  // namespace

HandleBits Insert(std::unique_ptr<Object> object) {
  // Stock objects take the first slots, before anything the program creates.
  const bool counted = !object->stock;
  if (counted) Stocks();
  const unsigned tag = static_cast<unsigned>(object->kind);
  const HandleBits handle = Objects().add(std::move(object), tag);
  if (handle && counted) ++LiveCount();
  WIN32RT_TRACEF(kGdi, "new object %#lx of type %u (%zu live)", static_cast<unsigned long>(handle), tag, LiveCount());
  return handle;
}

void Remove(HandleBits handle) {
  if (handle == detail::lastDC.handle) detail::lastDC = {};  // (and ~DeviceContext, for either form of it)
  // The object may own handles of its own (a DC's saved states); it leaves the table before it
  // is destroyed, so a nested Remove sees a consistent table.
  std::unique_ptr<Object> dying = Objects().remove(handle);
  if (dying && !dying->stock) --LiveCount();
}

size_t ObjectCount() { return LiveCount(); }

// The pointer leads into the object itself and is good only until the region is removed.
Region* RegionOf(HRGN hrgn) {
  RegionObject* r = GetRegion(hrgn);
  return r ? &r->region : nullptr;
}

// Makes a new brush on each call. Being marked stock, it is not counted and DeleteObject keeps it.
// The colour is the one in force at this moment.
HBRUSH CreateSystemColourBrush(int index) {
  auto brush = std::make_unique<Brush>();
  brush->stock = true;
  brush->sysColorIndex = index;
  brush->log.lbStyle = BS_SOLID;
  brush->log.lbColor = SystemColour(index);
  return ToHandle<HBRUSH>(Insert(std::move(brush)));
}

void FailInvalidHandle() {
  WIN32RT_TRACEF(kWarn, "a GDI call was given a handle that names no object of its kind");
  SetLastError(6);  // ERROR_INVALID_HANDLE
}
void FailInvalidParameter() { SetLastError(87); }  // ERROR_INVALID_PARAMETER

// Indexed directly by the stock constants. An index that is not filled below, such as
// DEFAULT_PALETTE, stays 0.
struct StockTable {
  HandleBits handles[DC_PEN + 1] = {};
  HandleBits defaultBitmap = 0;
  StockTable() {
    auto brush = [](COLORREF c, UINT style, bool dc = false) {
      auto b = std::make_unique<Brush>();
      b->stock = true;
      b->log.lbStyle = style;
      b->log.lbColor = c;
      b->dcBrush = dc;
      return Insert(std::move(b));
    };
    auto pen = [](COLORREF c, UINT style, bool dc = false) {
      auto p = std::make_unique<Pen>();
      p->stock = true;
      p->log.lopnStyle = style;
      // The null pen has width 0, the others 1.
      p->log.lopnWidth = POINT{style == PS_NULL ? 0 : 1, 0};
      p->log.lopnColor = c;
      p->dcPen = dc;
      return Insert(std::move(p));
    };
    auto font = [](const char* face, LONG height, LONG weight, BYTE pitch) {
      auto f = std::make_unique<Font>();
      f->stock = true;
      f->log.lfHeight = height;
      f->log.lfWeight = weight;
      f->log.lfPitchAndFamily = pitch;
      std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
      return Insert(std::move(f));
    };
    handles[WHITE_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID);
    handles[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), BS_SOLID);
    handles[GRAY_BRUSH] = brush(RGB(128, 128, 128), BS_SOLID);
    handles[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), BS_SOLID);
    handles[BLACK_BRUSH] = brush(RGB(0, 0, 0), BS_SOLID);
    handles[NULL_BRUSH] = brush(0, BS_NULL);
    handles[WHITE_PEN] = pen(RGB(255, 255, 255), PS_SOLID);
    handles[BLACK_PEN] = pen(RGB(0, 0, 0), PS_SOLID);
    handles[NULL_PEN] = pen(0, PS_NULL);
    handles[SYSTEM_FONT] = font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    // Two indices, one object: both give the same handle.
    handles[DEVICE_DEFAULT_FONT] = handles[SYSTEM_FONT];
    handles[ANSI_VAR_FONT] = font("MS Sans Serif", 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    handles[ANSI_FIXED_FONT] = font("Courier", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    handles[OEM_FIXED_FONT] = handles[ANSI_FIXED_FONT];
    handles[SYSTEM_FIXED_FONT] = font("Fixedsys", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    // A negative height measures the characters, a positive one the whole cell. 8 points at 96 dpi
    // are 8 * 96 / 72 = 10.67, hence 11.
    handles[DEFAULT_GUI_FONT] = font("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    handles[DC_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID, true);
    handles[DC_PEN] = pen(RGB(0, 0, 0), PS_SOLID, true);
    auto bm = std::make_unique<Bitmap>();
    bm->stock = true;
    bm->width = bm->height = 1;
    bm->bpp = 1;
    // A single 1-bit pixel still takes a full 4-byte row. Its zero bits select palette entry 0,
    // black.
    bm->stride = 4;
    bm->bits.assign(4, 0);
    bm->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    defaultBitmap = Insert(std::move(bm));
  }
};

StockTable& Stocks() {
  static auto* table = new StockTable;  // never destroyed: stock objects are used at exit too
  return *table;
}

HGDIOBJ Stock(int index) {
  // The index comes straight from GetStockObject's caller, so it is checked before it reaches the
  // array.
  if (index < 0 || index > DC_PEN) return nullptr;
  return ToHandle<HGDIOBJ>(Stocks().handles[index]);
}

HBITMAP DefaultBitmap() { return ToHandle<HBITMAP>(Stocks().defaultBitmap); }

}  // namespace win32::gdi

using namespace win32::gdi;

HGDIOBJ WINAPI GetStockObject(int i) { return Stock(i); }

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) {
    FailInvalidParameter();
    return nullptr;
  }
  // Every hollow brush is the stock one.
  if (plbrush->lbStyle == BS_NULL) return static_cast<HBRUSH>(Stock(NULL_BRUSH));
  auto b = std::make_unique<Brush>();
  b->log = *plbrush;
  // Only solid and hollow brushes are painted; a hatch or pattern paints in its colour.
  if (b->log.lbStyle != BS_NULL) b->log.lbStyle = plbrush->lbStyle == BS_HATCHED ? BS_HATCHED : BS_SOLID;
  if (b->log.lbStyle != BS_HATCHED) b->log.lbHatch = 0;
  b->log.lbColor &= 0x00FFFFFF;
  return ToHandle<HBRUSH>(Insert(std::move(b)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) {
    FailInvalidParameter();
    return nullptr;
  }
  // Every style is accepted: what a cosmetic pen made this way cannot have (PS_USERSTYLE,
  // PS_ALTERNATE, the values past them, the type and end flags of ExtCreatePen) draws solid.
  // Every null pen is the stock one.
  UINT style = plpen->lopnStyle;
  if (style > PS_INSIDEFRAME) style = PS_SOLID;
  if (style == PS_NULL) return static_cast<HPEN>(Stock(NULL_PEN));
  auto p = std::make_unique<Pen>();
  p->log.lopnStyle = style;
  // A negative width counts as its size; INT_MIN, which has none in an int, as the widest.
  const LONG width = plpen->lopnWidth.x;
  p->log.lopnWidth = POINT{width == INT_MIN ? INT_MAX : width < 0 ? -width : width, 0};
  p->log.lopnColor = plpen->lopnColor & 0x00FFFFFF;
  return ToHandle<HPEN>(Insert(std::move(p)));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  LOGPEN lp{static_cast<UINT>(iStyle), POINT{cWidth, 0}, color};
  return CreatePenIndirect(&lp);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) {
    FailInvalidParameter();
    return nullptr;
  }
  auto f = std::make_unique<Font>();
  f->log = *lplf;
  // The caller's array may be full with no terminator; this cuts the name to 31 characters so that
  // it can be read as a string.
  f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  return ToHandle<HFONT>(Insert(std::move(f)));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                         DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic);
  lf.lfUnderline = static_cast<BYTE>(bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // Copies at most 31 characters into a zeroed array, so the name always ends. A null name leaves
  // it empty.
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  Object* o = Lookup(HandleValue(h));
  if (!o) {
    FailInvalidHandle();
    return 0;
  }
  // The kind's number is returned as it is, so the values of Kind must stay those of the OBJ_
  // constants.
  return static_cast<DWORD>(o->kind);
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  const HandleBits v = HandleValue(ho);
  Object* o = Lookup(v);
  // A handle that names nothing fails without an error code, as on Wine.
  if (!o) return FALSE;
  if (o->kind == Kind::DC || o->kind == Kind::MemDC || o->kind == Kind::EnhMetaDC || o->kind == Kind::EnhMetaFile) {
    FailInvalidHandle();
    return FALSE;
  }
  // Stock objects cannot be deleted; Windows says yes and keeps them.
  if (o->stock) return TRUE;
  // As documented, an object still selected into a device context is not deleted. (Wine says
  // yes and deletes it once deselected; the documented rule keeps a leak visible in the count.)
  if (IsSelectedAnywhere(*o)) {
    WIN32RT_TRACEF(kWarn, "DeleteObject(%p): still selected into a DC, not deleted", ho);
    return FALSE;
  }
  WIN32RT_TRACEF(kGdi, "DeleteObject(%p)", ho);
  NotifyDeleted(v);
  Remove(v);
  return TRUE;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  Object* o = Lookup(HandleValue(h));
  if (!o) {
    FailInvalidHandle();
    return 0;
  }
  auto copyOut = [&](const void* src, int size) -> int {
    if (!pv) return size;
    const int n = c < size ? c : size;
    if (n <= 0) return 0;
    std::memcpy(pv, src, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: {
      // Unlike the other objects, a pen is never copied in part.
      auto* p = static_cast<Pen*>(o);
      if (pv && c < static_cast<int>(sizeof(LOGPEN))) return 0;
      return copyOut(&p->log, sizeof(LOGPEN));
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o);
      return copyOut(&b->log, sizeof(LOGBRUSH));
    }
    case Kind::Font: {
      auto* f = static_cast<Font*>(o);
      return copyOut(&f->log, sizeof(LOGFONTA));
    }
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      DIBSECTION ds{};
      ds.dsBm.bmType = 0;
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      ds.dsBm.bmWidthBytes = b->dibSection ? static_cast<LONG>(b->stride) : ((b->width * b->bpp + 15) / 16) * 2;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bpp);
      ds.dsBm.bmBits = b->dibSection ? b->bits.data() : nullptr;
      if (b->dibSection && c >= static_cast<int>(sizeof(DIBSECTION))) {
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        ds.dsBmih.biHeight = b->topDown ? -b->height : b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(b->bpp);
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->stride * static_cast<size_t>(b->height));
        if (b->bpp == 16 || b->bitfields) {
          // Whether made with BI_RGB or not, a 16-bit section answers with the masks it uses;
          // a 32-bit one with those it was made with.
          ds.dsBmih.biCompression = BI_BITFIELDS;
          ds.dsBitfields[0] = b->masks.redMask;
          ds.dsBitfields[1] = b->masks.greenMask;
          ds.dsBitfields[2] = b->masks.blueMask;
        }
        return copyOut(&ds, sizeof(DIBSECTION));
      }
      return copyOut(&ds.dsBm, sizeof(BITMAP));
    }
    default: return 0;
  }
}
