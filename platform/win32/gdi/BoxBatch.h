// Opaque boxes a memory DC holds back and writes later, each pixel once. GDI may batch drawing
// calls (GdiFlush, GdiSetBatchLimit); here a run of solid boxes painted one inside the other (a
// shaded control's levels) is kept as a list and written when anything else could see or
// change the bitmap's pixels: a row then gets each of its pixels from the last box that covers
// it, and a row covered by the same boxes as the row above is a copy of that row.
//
// The boxes are held in the bitmap's own pixel coordinates, already clipped, so nothing of the
// DC (clip, origins, raster operation, selected objects) matters once a box is held. What must
// settle the batch first is every read or write of those pixels: a Canvas made on the bitmap
// (drawing, a blit from it, GetPixel), GetDIBits, the bitmap leaving its DC, DeleteDC and
// GdiFlush. DIB sections are never held: the program reads their bits directly.
#pragma once
#include <cstdint>

#include "Canvas.h"

namespace win32::gdi {

namespace detail {
extern const Bitmap* heldBitmap;
void SettleHeldBoxes();
void ClearPending(Bitmap& bitmap);
}  // namespace detail

// Writes what is held for `bitmap`, if anything (its pending clear included); costs a
// comparison or two when nothing is.
inline void SettleBitmap(Bitmap* bitmap) {
  if (!bitmap) return;
  if (bitmap->clearPending) detail::ClearPending(*bitmap);
  if (bitmap == detail::heldBitmap) detail::SettleHeldBoxes();
}
// Writes everything held (GdiFlush).
inline void SettleAllBoxes() {
  if (detail::heldBitmap) detail::SettleHeldBoxes();
}
// Rectangle()'s box (device coordinates, as DrawRectangle takes it) held back instead of
// drawn; false, with nothing held or written, where it cannot be: the canvas is not a plain
// 32-bit bitmap that is not a DIB section, the pen does not simply copy or is wider than one
// pixel, there is no brush, or the clip has too many pieces. The caller then settles the
// canvas and draws the box itself.
bool HoldBox(Canvas& canvas, const RECT& box, const uint32_t* pen, int penWidth, const uint32_t* brush);

}  // namespace win32::gdi
