// PlayEnhMetaFile: the records of an enhanced metafile drawn again on a DC, the picture's frame
// mapped onto the rectangle given, over GDI's own exported calls.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The frame's edges in the recording device's pixels, and the affine map onto the target.
struct Mapping {
  double fromLeft = 0, fromTop = 0, scaleX = 1, scaleY = 1;
  double toLeft = 0, toTop = 0;

  int x(double v) const { return static_cast<int>(std::lround(toLeft + (v - fromLeft) * scaleX)); }
  int y(double v) const { return static_cast<int>(std::lround(toTop + (v - fromTop) * scaleY)); }
  // A box stored with both edges inside it, as EMR records hold them: its mapped edges stay
  // inside the box that is drawn.
  RECT box(LONG l, LONG t, LONG r, LONG b) const {
    RECT out{x(l), y(t), x(r), y(b)};
    if (out.left > out.right) std::swap(out.left, out.right);
    if (out.top > out.bottom) std::swap(out.top, out.bottom);
    ++out.right;
    ++out.bottom;
    return out;
  }
  int width(LONG w) const {
    if (w <= 0) return 0;  // a cosmetic pen stays one pixel wide
    return std::max(1, static_cast<int>(std::lround(w * (std::fabs(scaleX) + std::fabs(scaleY)) / 2)));
  }
};

// The frame (0.01 mm, edges inside it) onto `to`, whose right and bottom edges belong to the
// picture as well. An empty rectangle plays the picture as it was recorded.
Mapping MapFrame(const ENHMETAHEADER& h, const RECT& to) {
  Mapping m;
  if (h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0 || to.left == to.right || to.top == to.bottom) return m;
  const double pxX = h.szlDevice.cx / (h.szlMillimeters.cx * 100.0);
  const double pxY = h.szlDevice.cy / (h.szlMillimeters.cy * 100.0);
  const double left = h.rclFrame.left * pxX, right = h.rclFrame.right * pxX;
  const double top = h.rclFrame.top * pxY, bottom = h.rclFrame.bottom * pxY;
  if (right - left < 1e-9 || bottom - top < 1e-9) return m;
  m.fromLeft = left;
  m.fromTop = top;
  m.toLeft = to.left;
  m.toTop = to.top;
  m.scaleX = (to.right - to.left) / (right - left);
  m.scaleY = (to.bottom - to.top) / (bottom - top);
  return m;
}

class Player {
 public:
  Player(HDC dc, const ENHMETAHEADER& h, const RECT& to)
      : dc_(dc), map_(MapFrame(h, to)), objects_(std::max<size_t>(h.nHandles, 1), nullptr) {}
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  // What the picture created and did not delete goes with it.
  ~Player() {
    for (HGDIOBJ o : objects_)
      if (o) DeleteObject(o);
  }

  // One record; `p` holds its `n` parameters.
  void play(DWORD type, const DWORD* p, size_t n) {
    const auto s = [p](size_t i) { return static_cast<LONG>(p[i]); };
    switch (type) {
      case EMR_CREATEBRUSHINDIRECT:
        if (n >= 4) {
          const LOGBRUSH lb{static_cast<UINT>(p[1]), static_cast<COLORREF>(p[2]), static_cast<ULONG_PTR>(p[3])};
          keep(p[0], CreateBrushIndirect(&lb));
        }
        break;
      case EMR_CREATEPEN:
        if (n >= 5) {
          LOGPEN lp{static_cast<UINT>(p[1]), POINT{map_.width(s(2)), 0}, static_cast<COLORREF>(p[4])};
          keep(p[0], CreatePenIndirect(&lp));
        }
        break;
      case EMR_SELECTOBJECT:
        if (n >= 1) {
          const HGDIOBJ o = (p[0] & ENHMETA_STOCK_OBJECT)
                                ? GetStockObject(static_cast<int>(p[0] & ~ENHMETA_STOCK_OBJECT))
                                : object(p[0]);
          if (o) SelectObject(dc_, o);
        }
        break;
      case EMR_DELETEOBJECT:
        if (n >= 1 && object(p[0])) {
          // Still selected, it would not go: the DC takes the stock object of its kind back.
          const HGDIOBJ o = object(p[0]);
          if (GetCurrentObject(dc_, OBJ_BRUSH) == o) SelectObject(dc_, GetStockObject(WHITE_BRUSH));
          if (GetCurrentObject(dc_, OBJ_PEN) == o) SelectObject(dc_, GetStockObject(BLACK_PEN));
          DeleteObject(o);
          objects_[p[0]] = nullptr;
        }
        break;
      case EMR_SETBKMODE:
        if (n >= 1) SetBkMode(dc_, static_cast<int>(p[0]));
        break;
      case EMR_SETTEXTCOLOR:
        if (n >= 1) SetTextColor(dc_, p[0]);
        break;
      case EMR_SETBKCOLOR:
        if (n >= 1) SetBkColor(dc_, p[0]);
        break;
      case EMR_SAVEDC: SaveDC(dc_); break;
      case EMR_RESTOREDC:
        if (n >= 1) RestoreDC(dc_, s(0));
        break;
      case EMR_RECTANGLE:
      case EMR_ELLIPSE:
      case EMR_ROUNDRECT:
        if (n >= 4) {
          const RECT r = map_.box(s(0), s(1), s(2), s(3));
          if (type == EMR_RECTANGLE) Rectangle(dc_, r.left, r.top, r.right, r.bottom);
          else if (type == EMR_ELLIPSE) Ellipse(dc_, r.left, r.top, r.right, r.bottom);
          else if (n >= 6)
            RoundRect(dc_, r.left, r.top, r.right, r.bottom, std::abs(map_.x(s(4)) - map_.x(0)),
                      std::abs(map_.y(s(5)) - map_.y(0)));
        }
        break;
      case EMR_MOVETOEX:
        if (n >= 2) MoveToEx(dc_, map_.x(s(0)), map_.y(s(1)), nullptr);
        break;
      case EMR_LINETO:
        if (n >= 2) LineTo(dc_, map_.x(s(0)), map_.y(s(1)));
        break;
      case EMR_SETPIXELV:
        if (n >= 3) SetPixelV(dc_, map_.x(s(0)), map_.y(s(1)), p[2]);
        break;
      case EMR_BITBLT:
        // Only a fill without a source (PatBlt): bounds, destination, size, raster operation.
        if (n >= 9 && s(6) > 0 && s(7) > 0) {
          const RECT r = map_.box(s(4), s(5), s(4) + s(6) - 1, s(5) + s(7) - 1);
          PatBlt(dc_, r.left, r.top, r.right - r.left, r.bottom - r.top, p[8]);
        }
        break;
      default: break;  // what we do not draw is passed over, as the records of a newer format
    }
  }

 private:
  HGDIOBJ object(DWORD index) const { return index > 0 && index < objects_.size() ? objects_[index] : nullptr; }
  // Slot 0 is the metafile's own; a number the header did not count is refused.
  void keep(DWORD index, HGDIOBJ o) {
    if (!o) return;
    if (index == 0 || index >= objects_.size()) {
      DeleteObject(o);
      return;
    }
    if (objects_[index]) DeleteObject(objects_[index]);
    objects_[index] = o;
  }

  HDC dc_;
  Mapping map_;
  std::vector<HGDIOBJ> objects_;
};

}  // namespace

BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect) {
  if (!hdc || !hmf || !lprect) return FALSE;
  const UINT size = GetEnhMetaFileBits(hmf, 0, nullptr);
  if (size < sizeof(ENHMETAHEADER)) return FALSE;
  // Records are 4-byte aligned within the metafile: read them from an aligned copy.
  std::vector<DWORD> words((size + 3) / 4);
  if (GetEnhMetaFileBits(hmf, size, reinterpret_cast<BYTE*>(words.data())) != size) return FALSE;
  ENHMETAHEADER h;
  std::memcpy(&h, words.data(), sizeof h);
  if (h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE) return FALSE;
  const int saved = SaveDC(hdc);
  if (!saved) return FALSE;
  {
    Player player(hdc, h, *lprect);
    size_t offset = h.nSize;
    while (offset % 4 == 0 && offset + 8 <= size) {
      const DWORD type = words[offset / 4], length = words[offset / 4 + 1];
      if (length < 8 || length % 4 || length > size - offset) break;
      if (type == EMR_EOF) break;
      player.play(type, words.data() + offset / 4 + 2, (length - 8) / 4);
      offset += length;
    }
    // The DC is given back as it was before the objects go.
    RestoreDC(hdc, saved);
  }
  return TRUE;
}
