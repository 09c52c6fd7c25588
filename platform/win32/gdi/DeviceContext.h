// Device contexts: the selected objects and attributes, the saved-state stack, and where the
// output goes (a bitmap for memory DCs, a window surface for window DCs, a recorder for
// enhanced-metafile DCs).
#pragma once
#include <memory>
#include <vector>

#include "Objects.h"
#include "base/Region.h"
#include "base/Surface.h"

namespace win32::gdi {

class MetafileRecorder;

struct DCState {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr;
  HBITMAP bitmap = nullptr;
  // The pen, brush and bitmap behind those handles. An object a state holds cannot be deleted, so these
  // stay valid as long as the handles are selected, and drawing calls need not look them up.
  Pen* penObject = nullptr;
  Brush* brushObject = nullptr;
  Bitmap* bitmapObject = nullptr;
  COLORREF bkColor = RGB(255, 255, 255), textColor = RGB(0, 0, 0);
  COLORREF dcBrushColor = RGB(255, 255, 255), dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, mapMode = MM_TEXT;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT viewportOrg{0, 0}, windowOrg{0, 0}, brushOrg{0, 0}, position{0, 0};
  bool hasClip = false;
  Region clip;  // device coordinates
};

// A window DC lives for one paint (BeginPaint to EndPaint): its memory is kept like a pen's.
struct DeviceContext : Object, Recycled<DeviceContext> {
  using Recycled<DeviceContext>::operator new;
  using Recycled<DeviceContext>::operator delete;
  explicit DeviceContext(Kind k);
  ~DeviceContext() override;
  DCState state;
  std::vector<DCState> saved;
  // Window DCs draw onto a surface: device (0, 0) is `origin` there and output is clipped to
  // `surfaceClip` (surface coordinates).
  Surface* surface = nullptr;
  POINT origin{0, 0};
  Region surfaceClip;
  HWND hwnd = nullptr;
  std::unique_ptr<MetafileRecorder> recorder;

  // Where output may land, in target pixels: the surface clip or the bitmap's bounds, with the
  // application's clip. Worked out again only when one of its inputs changed, not per drawing
  // call (see Canvas).
  struct ClipCache {
    bool valid = false;
    const void* target = nullptr;  // the surface or the bitmap
    int width = 0, height = 0;
    POINT offset{0, 0};
    bool hasClip = false;
    Region surfaceClip, appClip;  // the inputs, as last seen
    Region clip;                  // the answer
    RECT bounds{0, 0, 0, 0};      // and its bounds
  };
  ClipCache clipCache;


  // Device coordinates stay within +-2^20, far beyond any surface: the rasterizers' sums and
  // differences of coordinates cannot overflow and their loops stay short whatever an
  // application passes.
  static int ClampDevice(long long v) {
    constexpr long long kLimit = 1LL << 20;
    return static_cast<int>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
  }
  POINT toDevice(int x, int y) const {
    return POINT{ClampDevice(static_cast<long long>(x) - state.windowOrg.x + state.viewportOrg.x),
                 ClampDevice(static_cast<long long>(y) - state.windowOrg.y + state.viewportOrg.y)};
  }
  RECT toDevice(const RECT& r) const {
    const POINT a = toDevice(r.left, r.top), b = toDevice(r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
  }
};

namespace detail {
// The DC found last: a painter makes a few dozen calls on one DC in a row, and each would
// otherwise walk from the handle to its slot and object. Forgotten when that DC goes (Remove),
// so it always names a live DC under its own handle.
struct LastDC {
  HandleBits handle = 0;
  DeviceContext* dc = nullptr;
};
inline constinit LastDC lastDC{};
}  // namespace detail

// The device context behind a handle, or nullptr. Inline: every drawing call makes one.
inline DeviceContext* FindDC(HDC hdc) {
  const HandleBits value = HandleValue(hdc);
  if (value != 0 && value == detail::lastDC.handle) return detail::lastDC.dc;
  Object* o = Lookup(value);
  if (!o || (o->kind != Kind::DC && o->kind != Kind::MemDC && o->kind != Kind::EnhMetaDC)) return nullptr;
  detail::lastDC = detail::LastDC{value, static_cast<DeviceContext*>(o)};
  return static_cast<DeviceContext*>(o);
}
// The same for a GDI call given `hdc`: a stale or foreign handle fails with ERROR_INVALID_HANDLE.
inline DeviceContext* NeedDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) FailInvalidHandle();
  return dc;
}
// Whether any device context (current or saved state) holds the object.
bool IsSelectedAnywhere(const Object& object);
// Tells every recording DC that an object is going away.
void NotifyDeleted(HandleBits handle);
// The colours the selected pen and brush paint in (DC_PEN/DC_BRUSH and system-colour brushes
// resolved); false when the pen or brush paints nothing.
bool PenColor(const DeviceContext& dc, COLORREF& color, int* width = nullptr);
bool BrushColor(const DeviceContext& dc, HBRUSH brush, COLORREF& color);

}  // namespace win32::gdi
