#include "Shapes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <utility>

namespace win32::gdi {

// A line is the union of the pen's squares, one at each point Bresenham's walk visits along the
// major axis, stopping one pixel short of the end point. It is drawn row by row over the rows
// the target can show, each row one span: the squares a row crosses sit at consecutive steps of
// the walk, found by inverting it, so neither the pen's width nor the line's length costs more
// than the target's own pixels, and no pixel is written twice (XOR pens stay right).
void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t pixel, int width) {
  width = std::max(width, 1);
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = std::llabs(int64_t{y1} - y0);
  const int64_t steps = std::max(dx, dy);
  if (steps == 0 || !canvas.drawable()) return;
  const RECT box = canvas.clipBox();
  if (box.left >= box.right || box.top >= box.bottom) return;
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  if (dx == 0 && width == 1 && !GenericRaster()) {
    // A thin vertical line is one column.
    const int64_t a = sy > 0 ? y0 : y0 - dy + 1, b = sy > 0 ? y0 + dy : int64_t{y0} + 1;
    if (x0 >= box.left && x0 < box.right && std::max<int64_t>(a, box.top) < std::min<int64_t>(b, box.bottom))
      canvas.column(x0, static_cast<int>(std::max<int64_t>(a, box.top)),
                    static_cast<int>(std::min<int64_t>(b, box.bottom)), pixel);
    return;
  }
  const int64_t half = (width - 1) / 2;
  const bool xMajor = dx >= dy;
  const uint64_t major = static_cast<uint64_t>(xMajor ? dx : dy), minor = static_cast<uint64_t>(xMajor ? dy : dx);
  // How far the walk has moved along the minor axis at step i: the error term starts at half the
  // major length and each move along the minor axis gives the major length back.
  auto minorAt = [&](int64_t i) -> int64_t {
    const uint64_t owed = static_cast<uint64_t>(i) * minor, start = major / 2;
    return owed <= start ? 0 : static_cast<int64_t>((owed - start + major - 1) / major);
  };
  auto cx = [&](int64_t i) { return x0 + sx * (xMajor ? i : minorAt(i)); };
  auto cy = [&](int64_t i) { return y0 + sy * (xMajor ? minorAt(i) : i); };
  // The first step at which the walk has moved at least k along the minor axis.
  auto firstStepWithMinor = [&](int64_t k) {
    int64_t lo = 0, hi = steps;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (minorAt(mid) >= k) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  const int64_t lastY = cy(steps - 1);
  const int64_t top = std::max<int64_t>(box.top, std::min<int64_t>(y0, lastY) - half);
  const int64_t bottom = std::min<int64_t>(box.bottom, std::max<int64_t>(y0, lastY) - half + width);
  for (int64_t row = top; row < bottom; ++row) {
    // The squares over this row are those whose centre row lies in [low, high].
    const int64_t low = row + half - width + 1, high = row + half;
    const int64_t from = sy > 0 ? low - y0 : y0 - high, to = sy > 0 ? high - y0 : y0 - low;
    int64_t first, last;
    if (xMajor) {
      first = firstStepWithMinor(std::max<int64_t>(from, 0));
      last = firstStepWithMinor(to + 1) - 1;
    } else {
      first = std::max<int64_t>(from, 0);
      last = std::min(to, steps - 1);
    }
    first = std::max<int64_t>(first, 0);
    last = std::min(last, steps - 1);
    if (first > last) continue;
    const int64_t a = cx(first), b = cx(last);
    const int64_t left = std::max<int64_t>(box.left, std::min(a, b) - half);
    const int64_t right = std::min<int64_t>(box.right, std::max(a, b) - half + width);
    if (left < right) canvas.penSpan(static_cast<int>(row), static_cast<int>(left), static_cast<int>(right), pixel);
  }
}

namespace {

RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

void DrawRectangle(Canvas& canvas, RECT box, const uint32_t* pen, int penWidth, const uint32_t* brush) {
  const RECT r = Normalized(box);
  // A box without width or height paints nothing at all, not even its outline.
  if (r.left == r.right || r.top == r.bottom) return;
  // The common box, a one-pixel outline round a fill, goes over its rows once.
  if (pen && brush && penWidth <= 1 && canvas.framedBox(r, *pen, *brush)) return;
  if (brush) {
    // Without a pen the brush stops one pixel short of the right and bottom edges.
    const RECT in = pen ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                        : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    const int grow = pen && penWidth > 1 ? penWidth / 2 : 0;
    canvas.fillRect(RECT{in.left + grow, in.top + grow, in.right - grow, in.bottom - grow}, *brush);
  }
  if (pen) {
    // The outline is a closed figure through the four corner pixels, each side ending one short
    // of the next corner; a 1 x 1 box therefore draws nothing and a 1-wide box draws a line.
    const POINT p[5] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    for (int i = 0; i < 4; ++i) DrawLine(canvas, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, *pen, penWidth);
  }
}

int EllipseInset(int w, int h, int r) {
  // Pixel centres inside an ellipse through the outermost pixel centres, widened by 0.4 pixel:
  // this reproduces the insets our Windows build draws for the small ellipses it was measured on.
  const double a = (w - 1) / 2.0, b = (h - 1) / 2.0;
  const double dy = b - r, ra = a + 0.4, rb = b + 0.4;
  const double t = 1.0 - (dy * dy) / (rb * rb);
  if (t <= 0) return (w + 1) / 2;
  const double dx = ra * std::sqrt(t);
  int inset = static_cast<int>(std::ceil(a - dx - 1e-9));
  return inset < 0 ? 0 : inset;
}

void DrawRoundBox(Canvas& canvas, RECT box, int cornerW, int cornerH, const uint32_t* pen, int penWidth,
                  const uint32_t* brush) {
  const RECT r = Normalized(box);
  const int w = r.right - r.left, h = r.bottom - r.top;
  cornerW = std::min(std::abs(cornerW), w);
  cornerH = std::min(std::abs(cornerH), h);
  // Corners of two pixels or less are no corners at all: the box is a rectangle, to the pixel.
  if (cornerW <= 2 || cornerH <= 2 || w <= 2 || h <= 2) {
    DrawRectangle(canvas, r, pen, penWidth, brush);
    return;
  }
  const int cornerRows = (cornerH + 1) / 2;
  auto inset = [&](int y) {
    const int fromEdge = std::min(y, h - 1 - y);
    return fromEdge < cornerRows ? EllipseInset(cornerW, cornerH, fromEdge) : 0;
  };
  for (int y = 0; y < h; ++y) {
    const int in = inset(y);
    const int x0 = r.left + in, x1 = r.right - in;
    if (!pen) {
      canvas.fill(r.top + y, x0, x1, *brush);
      continue;
    }
    if (y == 0 || y == h - 1) {
      canvas.penSpan(r.top + y, x0, x1, *pen);
      continue;
    }
    // The outline reaches sideways as far as the row nearer the edge starts, so it stays closed.
    const int outer = inset(y < h / 2 ? y - 1 : y + 1);
    const int thick = std::max(1, outer - in);
    if (brush) canvas.fill(r.top + y, x0 + thick, x1 - thick, *brush);
    canvas.penSpan(r.top + y, x0, std::min(x0 + thick, x1), *pen);
    canvas.penSpan(r.top + y, std::max(x1 - thick, x0), x1, *pen);
  }
}

}  // namespace win32::gdi
