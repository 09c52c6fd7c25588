/*
 * Keeps the attributes that drawing calls paint with, and the counts that stop a selected object
 * from being deleted. A DC starts with stock objects; SelectObject swaps them, SaveDC stacks a
 * copy of the state and RestoreDC brings one back. Each state, current or saved, adds one to the
 * holder count of the objects in it, so code that copies, replaces or drops a state has to adjust
 * the counts too.
 */
#include "DeviceContext.h"

#include <algorithm>

#include "base/SystemColours.h"

#include "BoxBatch.h"
#include "Metafile.h"
#include "gdi/WindowDC.h"

#include "winuser.h"

namespace win32::gdi {

namespace {

// The recording DCs, the only ones that hear of a deleted object; usually none, so a
// DeleteObject costs nothing for them.
std::vector<DeviceContext*>& RecordingDCs() {
  static std::vector<DeviceContext*> dcs;
  return dcs;
}

// A state starts or stops holding its four objects (each a live object: one that is held cannot
// be deleted).
void Hold(HGDIOBJ h, int delta) {
  // A delta of -1 becomes the largest uint32_t and the addition wraps, so a count of 3 goes to 2.
  // A handle that finds no object is skipped.
  if (Object* o = Lookup(HandleValue(h))) o->holders += static_cast<uint32_t>(delta);
}

// Pen and brush pointers must be set by now, as the constructor sees to. The font has no cached
// pointer and goes through its handle; the bitmap is null outside memory DCs.
void HoldState(const DCState& s, int delta) {
  s.penObject->holders += static_cast<uint32_t>(delta);
  s.brushObject->holders += static_cast<uint32_t>(delta);
  Hold(s.font, delta);
  if (s.bitmapObject) s.bitmapObject->holders += static_cast<uint32_t>(delta);
}

}  // namespace

DeviceContext::DeviceContext(Kind k) : Object(k) {
  state.pen = Stock(BLACK_PEN);
  state.brush = Stock(WHITE_BRUSH);
  state.font = Stock(SYSTEM_FONT);
  state.penObject = GetPen(state.pen);
  state.brushObject = GetBrush(state.brush);
  if (k == Kind::MemDC) {
    state.bitmap = DefaultBitmap();
    state.bitmapObject = GetBitmap(state.bitmap);
  }
  HoldState(state, +1);
  if (k == Kind::EnhMetaDC) RecordingDCs().push_back(this);
}

DeviceContext::~DeviceContext() {
  // FindDC answers from this cache without a lookup, so an entry left behind would hand out a
  // destroyed DC.
  if (detail::lastDC.dc == this) detail::lastDC = {};
  HoldState(state, -1);
  for (const DCState& s : saved) HoldState(s, -1);
  if (kind == Kind::EnhMetaDC) {
    auto& dcs = RecordingDCs();
    dcs.erase(std::find(dcs.begin(), dcs.end(), this));
  }
}

bool IsSelectedAnywhere(const Object& object) { return object.holders > 0; }

void NotifyDeleted(HandleBits handle) {
  for (DeviceContext* dc : RecordingDCs())
    if (dc->recorder) dc->recorder->objectDeleted(ToHandle<HGDIOBJ>(handle));
}

// On false, `color` and `width` keep what the caller had in them. A pen of width 0 is reported as
// 1.
bool PenColor(const DeviceContext& dc, COLORREF& color, int* width) {
  const Pen* p = dc.state.penObject;
  if (!p || p->log.lopnStyle == PS_NULL) return false;
  color = p->dcPen ? dc.state.dcPenColor : p->log.lopnColor;
  if (width) *width = p->log.lopnWidth.x < 1 ? 1 : p->log.lopnWidth.x;
  return true;
}

bool BrushColor(const DeviceContext& dc, HBRUSH brush, COLORREF& color) {
  // FillRect and friends accept COLOR_* + 1 in place of a brush.
  const uintptr_t raw = reinterpret_cast<uintptr_t>(brush);
  // COLOR_WINDOW is 5, so a caller passes 6 and gets system colour 5. Null falls through to the
  // brush code below.
  if (raw > 0 && raw <= 31) {
    color = SystemColour(static_cast<int>(raw - 1));
    return true;
  }
  const Brush* b = brush == dc.state.brush ? dc.state.brushObject : GetBrush(brush);
  if (!b || b->log.lbStyle == BS_NULL) return false;
  if (b->sysColorIndex >= 0) color = SystemColour(b->sysColorIndex);
  else color = b->dcBrush ? dc.state.dcBrushColor : b->log.lbColor;
  return true;
}

// The DC keeps the bare surface pointer and its destructor does not delete it, so the surface has
// to outlive the DC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip, HWND hwnd) {
  auto dc = std::make_unique<DeviceContext>(Kind::DC);
  dc->surface = surface;
  dc->origin = origin;
  dc->surfaceClip = clip;
  dc->hwnd = hwnd;
  return ToHandle<HDC>(Insert(std::move(dc)));
}

bool DestroySurfaceDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->kind != Kind::DC) return false;
  Remove(HandleValue(hdc));
  return true;
}

Surface* SurfaceOfDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc && dc->kind == Kind::DC ? dc->surface : nullptr;
}

HWND WindowOfDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->hwnd : nullptr;
}

}  // namespace win32::gdi

using namespace win32::gdi;

// A null handle is accepted. A given DC is only checked: the new one takes the constructor's
// defaults, not its attributes.
HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDC(hdc)) {
    FailInvalidHandle();
    return nullptr;
  }
  return ToHandle<HDC>(Insert(std::make_unique<DeviceContext>(Kind::MemDC)));
}

BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  // Boxes drawn earlier may still be waiting to be written, so this comes while the DC still holds
  // the bitmap.
  SettleBitmap(dc->state.bitmapObject);
  Remove(HandleValue(hdc));
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return nullptr;
  Object* o = Lookup(HandleValue(h));
  if (!o) {
    FailInvalidHandle();
    return nullptr;
  }
  DCState& s = dc->state;
  HGDIOBJ previous = nullptr;
  Object* previousObject = nullptr;
  switch (o->kind) {
    case Kind::Pen:
      previous = s.pen;
      previousObject = s.penObject;
      s.pen = h;
      s.penObject = static_cast<Pen*>(o);
      break;
    case Kind::Brush:
      previous = s.brush;
      previousObject = s.brushObject;
      s.brush = h;
      s.brushObject = static_cast<Brush*>(o);
      break;
    case Kind::Font:
      previous = s.font;
      s.font = h;
      break;
    case Kind::Bitmap: {
      // Only memory DCs hold bitmaps, and one bitmap lives in one DC at a time.
      if (dc->kind != Kind::MemDC) return nullptr;
      // Selecting the bitmap already in this DC passes, and the default bitmap may sit in many DCs
      // at once. Any other bitmap with a holder is refused and the state stays as it was.
      if (s.bitmap != h && h != DefaultBitmap() && IsSelectedAnywhere(*o)) return nullptr;
      if (s.bitmap != h) SettleBitmap(s.bitmapObject);
      previous = s.bitmap;
      previousObject = s.bitmapObject;
      s.bitmap = static_cast<HBITMAP>(h);
      s.bitmapObject = static_cast<Bitmap*>(o);
      break;
    }
    case Kind::Region: {
      // Selecting a region sets the clip; the answer is the region's complexity.
      const int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
      // Returning here skips the counting below, so this function adds no holder to the region.
      // The result is a small integer, not a handle to select back later.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default: FailInvalidParameter(); return nullptr;
  }
  // Counted before the old object is released: selecting the same pen again goes from 1 to 2 and
  // back, never through 0.
  ++o->holders;
  if (previousObject) --previousObject->holders;
  else Hold(previous, -1);
  if (dc->recorder) dc->recorder->selectObject(h);
  return previous;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
  }
}

int WINAPI SaveDC(HDC hdc) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  HoldState(dc->saved.back(), +1);
  return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Positive: that saved instance; negative: relative to the current one.
  const int level = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
  if (nSavedDC == 0 || level < 1 || level > depth) return FALSE;
  SettleBitmap(dc->state.bitmapObject);
  // The current state and the saved ones from `level` on go; the one at `level` becomes current.
  HoldState(dc->state, -1);
  // Levels count from 1 and the vector from 0, so index `level` is the first state above the
  // chosen one: restoring level 2 of 3 releases index 2.
  for (size_t i = static_cast<size_t>(level); i < dc->saved.size(); ++i) HoldState(dc->saved[i], -1);
  // The chosen state's holds move with it, so no count changes here. The resize then drops its
  // slot too, and that level is used up.
  dc->state = std::move(dc->saved[static_cast<size_t>(level - 1)]);
  dc->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    // The display's size for every DC, memory DCs too (not the selected bitmap's): the same
    // screen as HORZSIZE/VERTSIZE and as metafiles record for their reference device.
    case HORZRES: return 1280;
    case VERTRES: return 1024;
    // Millimetres at 96 pixels and 25.4 mm to the inch, both times ten to stay in integers: 325120
    // / 960 gives 338, and the height comes to 270.
    case HORZSIZE: return 1280 * 254 / 960;
    case VERTSIZE: return 1024 * 254 / 960;
    default: return 0;
  }
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->state.bkColor;
  // Without its top byte a stored colour can never equal CLR_INVALID, the failure result:
  // 0xFFFFFFFF is kept as 0x00FFFFFF.
  dc->state.bkColor = color & 0x00FFFFFF;
  return old;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
  DeviceContext* dc = NeedDC(hdc);
  return dc ? dc->state.bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->state.textColor;
  dc->state.textColor = color & 0x00FFFFFF;
  return old;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
  DeviceContext* dc = NeedDC(hdc);
  return dc ? dc->state.textColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return 0;
  if (mode != TRANSPARENT && mode != OPAQUE) {
    FailInvalidParameter();
    return 0;
  }
  const int old = dc->state.bkMode;
  dc->state.bkMode = mode;
  if (dc->recorder) dc->recorder->setBkMode(mode);
  return old;
}
int WINAPI GetBkMode(HDC hdc) {
  DeviceContext* dc = NeedDC(hdc);
  return dc ? dc->state.bkMode : 0;
}

namespace {

// The member pointer picks which origin to set. The change shows at the next toDevice, which
// subtracts the window origin and adds the viewport origin: with 10 and 100, x = 15 lands on 105.
BOOL SetPoint(HDC hdc, POINT DCState::*field, int x, int y, LPPOINT old) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  p = POINT{x, y};
  return TRUE;
}

// A null `out` fails the call, while in SetPoint a null `old` only means the previous value is not
// wanted.
BOOL GetPoint(HDC hdc, POINT DCState::*field, LPPOINT out) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DCState::viewportOrg, x, y, lppt);
}
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt) { return GetPoint(hdc, &DCState::viewportOrg, lppt); }
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetPoint(hdc, &DCState::windowOrg, x, y, lppt);
}
