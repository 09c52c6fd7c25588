// Scan conversion of the shapes GDI draws, in device coordinates, with the pixel rules that our
// Windows build shows on Wine (right and bottom edges exclusive, a 1-pixel pen inside the box).
#pragma once
#include "Canvas.h"

namespace win32::gdi {

// A line from (x0, y0) towards (x1, y1), the end point excluded.
void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t pixel, int width = 1);
// Rectangle(): outline in the pen, inside in the brush; either may be absent.
void DrawRectangle(Canvas& canvas, RECT box, const uint32_t* pen, int penWidth, const uint32_t* brush);
// RoundRect() and Ellipse(): a box whose corners are quarters of a cornerW x cornerH ellipse.
void DrawRoundBox(Canvas& canvas, RECT box, int cornerW, int cornerH, const uint32_t* pen, int penWidth,
                  const uint32_t* brush);
// How many pixels row r of a w x h ellipse leaves out on each side, r counted from the nearer edge.
int EllipseInset(int w, int h, int r);

}  // namespace win32::gdi
