#include "BoxBatch.h"

#include <algorithm>
#include <cstring>

namespace win32::gdi {

namespace {

struct HeldBox {
  LONG left, top, right, bottom;  // bitmap pixels, clipped, never empty
  uint32_t pixel;
};

// Enough for the deepest stack of levels a control paints between two other calls; a batch
// that fills up is written and a new one begun.
constexpr int kMostBoxes = 128;

struct Batch {
  Bitmap* bitmap = nullptr;
  int count = 0;
  HeldBox boxes[kMostBoxes];
};

Batch& Held() {
  static Batch batch;
  return batch;
}

struct Span {
  LONG left, right;
};
struct Piece {
  LONG left, right;
  uint32_t pixel;
};

void Short(uint32_t* d, LONG from, LONG to, uint32_t pixel) {
  for (LONG x = from; x < to; ++x) d[x] = pixel;
}

// The pixels [left, right) of `first` (a row of the bitmap) copied into the rows - 1 rows after
// it. Rows as wide as the bitmap lie end to end in memory: the band is then one block, filled
// by doubling what is done already, a few long copies instead of a short one per row. (Held
// bitmaps are all top-down; a bottom-up one would take the row by row copy.)
void Repeat(Bitmap& bitmap, uint32_t* first, ptrdiff_t step, LONG left, LONG right, int rows) {
  const int n = static_cast<int>(right - left);
  if (left != 0 || n != bitmap.width || bitmap.stride != static_cast<size_t>(n) * 4 || step < 0) {
    CopyBox(first + step + left, step, first + left, 0, n, rows - 1);
    return;
  }
  const size_t rowBytes = bitmap.stride;
  auto* seed = reinterpret_cast<uint8_t*>(first);
  for (int done = 1; done < rows;) {
    const int more = std::min(done, rows - done);
    std::memcpy(seed + static_cast<size_t>(done) * rowBytes, seed, static_cast<size_t>(more) * rowBytes);
    done += more;
  }
}

// Boxes each inside the one before, the levels of a shaded control: a row is covered by the
// first k boxes, k = min(boxes begun above it, boxes not yet ended), and it is the innermost of
// them with, on either side, the strip each outer one shows beyond the next one in. The tops
// come in order and the bottoms in reverse, so the bands are found without sorting, and only
// the boxes that show a strip at all (for a shaded control, the rim and its highlight) are
// visited for each band.
void WriteNested(Bitmap& bitmap, ptrdiff_t step, const HeldBox* boxes, int n) {
  int strips[kMostBoxes];
  int ns = 0;
  for (int i = 0; i + 1 < n; ++i)
    if (boxes[i].left < boxes[i + 1].left || boxes[i + 1].right < boxes[i].right) strips[ns++] = i;
  int begun = 0, ended = 0;  // tops at or above y; bottoms at or above y (innermost first)
  LONG y = boxes[0].top;
  while (true) {
    while (begun < n && boxes[begun].top <= y) ++begun;
    while (ended < n && boxes[n - 1 - ended].bottom <= y) ++ended;
    const int k = std::min(begun, n - ended);
    if (k == 0) break;
    LONG next = boxes[n - 1 - ended].bottom;
    if (begun < n) next = std::min(next, boxes[begun].top);
    auto* row = reinterpret_cast<uint32_t*>(bitmap.rowPtr(static_cast<int>(y)));
    const HeldBox& inner = boxes[k - 1];
    FillRow(row + inner.left, static_cast<int>(inner.right - inner.left), inner.pixel);
    for (int s = 0; s < ns && strips[s] < k - 1; ++s) {
      const HeldBox& outer = boxes[strips[s]];
      const HeldBox& in = boxes[strips[s] + 1];
      Short(row, outer.left, in.left, outer.pixel);
      Short(row, in.right, outer.right, outer.pixel);
    }
    if (next - y > 1) Repeat(bitmap, row, step, boxes[0].left, boxes[0].right, static_cast<int>(next - y));
    y = next;
  }
}

void Fill(uint32_t* row, const Piece* pieces, int n) {
  for (int i = 0; i < n; ++i) {
    const Piece& p = pieces[i];
    const int w = static_cast<int>(p.right - p.left);
    uint32_t* d = row + p.left;
    if (w <= 8) {
      for (int x = 0; x < w; ++x) d[x] = p.pixel;
    } else {
      FillRow(d, w, p.pixel);
    }
  }
}

// One band of rows [y0, y1) that the same boxes cover: the pieces of a row, each the part of a
// box no later box covers, found from the last box back; `covered` ends as what they all cover.
int BandPieces(const HeldBox* boxes, int n, LONG y0, LONG y1, Piece* pieces, Span* covered, int& coveredCount) {
  int count = 0, nc = 0;
  for (int k = n - 1; k >= 0; --k) {
    const HeldBox& b = boxes[k];
    if (b.top > y0 || b.bottom < y1) continue;
    int i = 0;
    while (i < nc && covered[i].right < b.left) ++i;
    const int first = i;
    LONG x = b.left;
    for (; i < nc && covered[i].left <= b.right; ++i) {
      if (covered[i].left > x) pieces[count++] = Piece{x, covered[i].left, b.pixel};
      x = std::max(x, covered[i].right);
    }
    if (x < b.right) pieces[count++] = Piece{x, b.right, b.pixel};
    // covered[first, i) and the box become one span.
    const Span merged{first < i ? std::min(b.left, covered[first].left) : b.left,
                      first < i ? std::max(b.right, covered[i - 1].right) : b.right};
    if (first == i) {
      std::copy_backward(covered + first, covered + nc, covered + nc + 1);
      ++nc;
    } else if (i - first > 1) {
      std::copy(covered + i, covered + nc, covered + first + 1);
      nc -= i - first - 1;
    }
    covered[first] = merged;
  }
  coveredCount = nc;
  return count;
}

void Write(Bitmap& bitmap, const HeldBox* boxes, int n) {
  const ptrdiff_t step = bitmap.topDown ? static_cast<ptrdiff_t>(bitmap.stride / 4)
                                        : -static_cast<ptrdiff_t>(bitmap.stride / 4);
  bool nested = true;
  for (int k = 1; k < n && nested; ++k)
    nested = boxes[k].left >= boxes[k - 1].left && boxes[k].top >= boxes[k - 1].top &&
             boxes[k].right <= boxes[k - 1].right && boxes[k].bottom <= boxes[k - 1].bottom;
  if (nested) {
    WriteNested(bitmap, step, boxes, n);
    return;
  }
  LONG ys[2 * kMostBoxes];
  int m = 0;
  for (int k = 0; k < n; ++k) {
    ys[m++] = boxes[k].top;
    ys[m++] = boxes[k].bottom;
  }
  std::sort(ys, ys + m);
  m = static_cast<int>(std::unique(ys, ys + m) - ys);
  Piece pieces[2 * kMostBoxes + 1];
  Span covered[kMostBoxes + 1];
  for (int j = 0; j + 1 < m; ++j) {
    const LONG y0 = ys[j], y1 = ys[j + 1];
    int nc = 0;
    const int np = BandPieces(boxes, n, y0, y1, pieces, covered, nc);
    if (np == 0) continue;
    auto* first = reinterpret_cast<uint32_t*>(bitmap.rowPtr(static_cast<int>(y0)));
    Fill(first, pieces, np);
    if (y1 - y0 == 1) continue;
    if (nc == 1) {
      // One unbroken run: the band's other rows are copies of its first.
      Repeat(bitmap, first, step, covered[0].left, covered[0].right, static_cast<int>(y1 - y0));
    } else {
      uint32_t* row = first;
      for (LONG y = y0 + 1; y < y1; ++y) Fill(row += step, pieces, np);
    }
  }
}

}  // namespace

namespace detail {

const Bitmap* heldBitmap = nullptr;

void ClearPending(Bitmap& bitmap) {
  bitmap.clearPending = false;
  std::memset(bitmap.bits.data(), 0, bitmap.bits.size());
}

void SettleHeldBoxes() {
  Batch& batch = Held();
  Bitmap* bitmap = batch.bitmap;
  const int n = batch.count;
  batch.bitmap = nullptr;
  batch.count = 0;
  heldBitmap = nullptr;
  if (bitmap && n > 0) Write(*bitmap, batch.boxes, n);
}

}  // namespace detail

void DropHeldBoxes(const Bitmap* bitmap) {
  Batch& batch = Held();
  if (!bitmap || batch.bitmap != bitmap) return;
  batch.bitmap = nullptr;
  batch.count = 0;
  detail::heldBitmap = nullptr;
}

bool HoldBox(Canvas& canvas, const RECT& box, const uint32_t* pen, int penWidth, const uint32_t* brush) {
  Bitmap* bitmap = canvas.bitmap();
  if (!canvas.bits32() || !bitmap || bitmap->dibSection || canvas.rop2() != R2_COPYPEN || GenericRaster() || !brush)
    return false;
  if (pen && penWidth > 1) return false;
  const RECT r{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
               std::max(box.top, box.bottom)};
  // A box without width or height paints nothing at all.
  if (r.left == r.right || r.top == r.bottom) return true;
  // What DrawRectangle paints, as boxes one over the other: a one-pixel outline round a fill is
  // the outline's box with the fill's inside it; without a pen the brush stops one pixel short
  // of the right and bottom edges.
  HeldBox parts[2];
  int np = 0;
  if (pen) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return false;
    parts[np++] = HeldBox{r.left, r.top, r.right, r.bottom, *pen & 0x00FFFFFF};
    if ((*pen & 0x00FFFFFF) != (*brush & 0x00FFFFFF) && r.right - r.left > 2 && r.bottom - r.top > 2)
      parts[np++] = HeldBox{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, *brush & 0x00FFFFFF};
  } else {
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return true;
    parts[np++] = HeldBox{r.left, r.top, r.right - 1, r.bottom - 1, *brush & 0x00FFFFFF};
  }
  const auto& clip = canvas.clip().rects();
  constexpr size_t kMostClipRects = 4;
  if (clip.size() > kMostClipRects) return false;
  Batch& batch = Held();
  const int needed = np * static_cast<int>(clip.size()) + (bitmap->clearPending ? 1 : 0);
  if (batch.bitmap != bitmap || batch.count + needed > kMostBoxes) detail::SettleHeldBoxes();
  if (bitmap->clearPending) {
    // The clear is the first box of the batch: what the boxes cover is not written twice.
    bitmap->clearPending = false;
    batch.boxes[batch.count++] = HeldBox{0, 0, bitmap->width, bitmap->height, 0};
  }
  const POINT o = canvas.offset();
  for (int i = 0; i < np; ++i) {
    const HeldBox& p = parts[i];
    for (const RECT& c : clip) {
      const HeldBox piece{std::max(p.left + o.x, c.left), std::max(p.top + o.y, c.top),
                          std::min(p.right + o.x, c.right), std::min(p.bottom + o.y, c.bottom), p.pixel};
      if (piece.left < piece.right && piece.top < piece.bottom) batch.boxes[batch.count++] = piece;
    }
  }
  if (batch.count > 0) {
    batch.bitmap = bitmap;
    detail::heldBitmap = bitmap;
  }
  return true;
}

}  // namespace win32::gdi
