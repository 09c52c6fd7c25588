#include "Shapes.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <utility>

namespace win32::gdi {

void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t pixel, int width) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int half = (width - 1) / 2;
  auto dot = [&](int x, int y) {
    if (width <= 1) canvas.penSpan(y, x, x + 1, pixel);
    else
      for (int k = 0; k < width; ++k) canvas.penSpan(y - half + k, x - half, x - half + width, pixel);
  };
  if (width <= 1 && !GenericRaster()) {
    // The same pixels in runs: a row of the line is one span, a vertical line one column.
    if (dy == 0) {
      if (dx > 0) canvas.penSpan(y0, sx > 0 ? x0 : x0 - dx + 1, sx > 0 ? x0 + dx : x0 + 1, pixel);
      return;
    }
    if (dx == 0) {
      canvas.column(x0, sy > 0 ? y0 : y0 - dy + 1, sy > 0 ? y0 + dy : y0 + 1, pixel);
      return;
    }
    if (dx >= dy) {
      int err = dx / 2, y = y0, runStart = x0;
      for (int i = 0, x = x0; i < dx; ++i, x += sx) {
        err -= dy;
        if (err < 0 || i == dx - 1) {
          canvas.penSpan(y, std::min(runStart, x), std::max(runStart, x) + 1, pixel);
          runStart = x + sx;
        }
        if (err < 0) {
          y += sy;
          err += dx;
        }
      }
      return;
    }
  }
  // Bresenham along the major axis, stopping one pixel short of the end point.
  if (dx >= dy) {
    int err = dx / 2, y = y0;
    for (int i = 0, x = x0; i < dx; ++i, x += sx) {
      dot(x, y);
      err -= dy;
      if (err < 0) {
        y += sy;
        err += dx;
      }
    }
  } else {
    int err = dy / 2, x = x0;
    for (int i = 0, y = y0; i < dy; ++i, y += sy) {
      dot(x, y);
      err -= dx;
      if (err < 0) {
        x += sx;
        err += dy;
      }
    }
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
