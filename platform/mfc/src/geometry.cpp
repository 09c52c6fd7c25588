/*
 * Does the arithmetic for sizes, points and rectangles, which carry no state beyond their
 * coordinates. Sums and differences go through Add and Sub, except in CenterPoint, which widens to
 * 64 bits. The in-place subtractions on points and rectangles negate the amount and reuse the
 * offset functions. A rectangle may be inverted, with right less than left, until NormalizeRect is
 * called. IntersectRect and UnionRect answer FALSE and leave an empty rectangle when there is no
 * area to report.
 */
#include <afxwin.h>

#include <algorithm>

namespace {

// Rectangle arithmetic wraps around like the 32-bit registers Win32 computes in, instead of
// being undefined at the extremes.
LONG Add(LONG a, LONG b) { return static_cast<LONG>(static_cast<unsigned long>(a) + static_cast<unsigned long>(b)); }
// Negating through Sub(0, v) has one fixed point besides zero: the smallest LONG wraps back to
// itself.
LONG Sub(LONG a, LONG b) { return static_cast<LONG>(static_cast<unsigned long>(a) - static_cast<unsigned long>(b)); }

}  // namespace

// CSize

CSize::CSize(DWORD dwSize) {
  // Each half is read as a signed 16-bit number before widening: 0xFFFE0003 gives cx 3 and cy -2,
  // not 65534.
  cx = static_cast<short>(LOWORD(dwSize));
  cy = static_cast<short>(HIWORD(dwSize));
}
void CSize::operator+=(SIZE size) {
  cx = Add(cx, size.cx);
  cy = Add(cy, size.cy);
}
void CSize::operator-=(SIZE size) {
  cx = Sub(cx, size.cx);
  cy = Sub(cy, size.cy);
}
CSize CSize::operator+(SIZE size) const { return CSize(Add(cx, size.cx), Add(cy, size.cy)); }
CSize CSize::operator-(SIZE size) const { return CSize(Sub(cx, size.cx), Sub(cy, size.cy)); }
CSize CSize::operator-() const { return CSize(Sub(0, cx), Sub(0, cy)); }

// CPoint

CPoint::CPoint(DWORD dwPoint) {
  // The signed reading matters for packed mouse positions, which can be negative: 0x0005FFFF gives
  // x -1 and y 5.
  x = static_cast<short>(LOWORD(dwPoint));
  y = static_cast<short>(HIWORD(dwPoint));
}
void CPoint::Offset(int xOffset, int yOffset) {
  x = Add(x, xOffset);
  y = Add(y, yOffset);
}
void CPoint::Offset(POINT point) { Offset(point.x, point.y); }
void CPoint::Offset(SIZE size) { Offset(size.cx, size.cy); }
void CPoint::operator+=(SIZE size) { Offset(size); }
// Adding the wrapped negative gives the same 32-bit result as subtracting directly, even for the
// smallest LONG.
void CPoint::operator-=(SIZE size) { Offset(Sub(0, size.cx), Sub(0, size.cy)); }
void CPoint::operator+=(POINT point) { Offset(point); }
void CPoint::operator-=(POINT point) { Offset(Sub(0, point.x), Sub(0, point.y)); }
CPoint CPoint::operator+(SIZE size) const { return CPoint(Add(x, size.cx), Add(y, size.cy)); }
CPoint CPoint::operator-(SIZE size) const { return CPoint(Sub(x, size.cx), Sub(y, size.cy)); }
CPoint CPoint::operator-() const { return CPoint(Sub(0, x), Sub(0, y)); }
CPoint CPoint::operator+(POINT point) const { return CPoint(Add(x, point.x), Add(y, point.y)); }
CSize CPoint::operator-(POINT point) const { return CSize(Sub(x, point.x), Sub(y, point.y)); }

// CRect

CRect::CRect(POINT point, SIZE size) {
  left = point.x;
  top = point.y;
  // Point (10, 20) with size (30, 40) ends at right 40, bottom 60. A negative size produces an
  // inverted rectangle.
  right = Add(point.x, size.cx);
  bottom = Add(point.y, size.cy);
}

CRect::CRect(POINT topLeft, POINT bottomRight) {
  left = topLeft.x;
  top = topLeft.y;
  right = bottomRight.x;
  bottom = bottomRight.y;
}

// Negative for an inverted rectangle; callers that need a magnitude normalize first.
int CRect::Width() const { return Sub(right, left); }
int CRect::Height() const { return Sub(bottom, top); }

CPoint CRect::CenterPoint() const {
  // The 64-bit sum cannot overflow for edges near the LONG limits. Division truncates toward zero,
  // so edges 0 and 3 give 1, while -3 and 0 give -1.
  return CPoint(static_cast<int>((static_cast<long long>(left) + right) / 2),
                static_cast<int>((static_cast<long long>(top) + bottom) / 2));
}

BOOL CRect::PtInRect(POINT point) const {
  // Right and bottom are exclusive: with edges 0 and 10, x = 9 is inside and x = 10 is not. An
  // inverted rectangle therefore contains no point.
  return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

void CRect::SetRect(int x1, int y1, int x2, int y2) {
  left = x1;
  top = y1;
  right = x2;
  bottom = y2;
}

void CRect::CopyRect(LPCRECT lpSrcRect) {
  // A null source leaves the current coordinates as they were.
  if (lpSrcRect == NULL) return;
  left = lpSrcRect->left;
  top = lpSrcRect->top;
  right = lpSrcRect->right;
  bottom = lpSrcRect->bottom;
}

BOOL CRect::EqualRect(LPCRECT lpRect) const {
  return lpRect != NULL && left == lpRect->left && top == lpRect->top && right == lpRect->right &&
         bottom == lpRect->bottom;
}

void CRect::InflateRect(int l, int t, int r, int b) {
  // Each amount pushes its own edge outward, so edges 10 and 20 inflated by 2 on both sides become
  // 8 and 22, and the width grows by 4. Negative amounts shrink.
  left = Sub(left, l);
  top = Sub(top, t);
  right = Add(right, r);
  bottom = Add(bottom, b);
}
void CRect::InflateRect(int x, int y) { InflateRect(x, y, x, y); }
void CRect::InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
void CRect::InflateRect(LPCRECT lpRect) {
  // The RECT is used as four separate edge amounts, not as an area to merge with.
  if (lpRect != NULL) InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b) {
  // Nothing stops the edges from crossing: 0 and 10 deflated by 6 per side become 6 and 4, a width
  // of -2.
  left = Add(left, l);
  top = Add(top, t);
  right = Sub(right, r);
  bottom = Sub(bottom, b);
}
void CRect::DeflateRect(int x, int y) { DeflateRect(x, y, x, y); }
void CRect::DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
void CRect::DeflateRect(LPCRECT lpRect) {
  if (lpRect != NULL) DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::OffsetRect(int x, int y) {
  // Opposite edges move by the same amount, so width and height are kept even if a coordinate
  // wraps.
  left = Add(left, x);
  right = Add(right, x);
  top = Add(top, y);
  bottom = Add(bottom, y);
}
void CRect::OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
void CRect::OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
void CRect::operator-=(POINT point) { OffsetRect(Sub(0, point.x), Sub(0, point.y)); }
void CRect::operator-=(SIZE size) { OffsetRect(Sub(0, size.cx), Sub(0, size.cy)); }

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  if (lpRect1 == NULL || lpRect2 == NULL) {
    SetRectEmpty();
    return FALSE;
  }
  // Working on copies lets the destination also be one of the two inputs.
  const CRect a(lpRect1), b(lpRect2);
  // The inner edges win: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Rectangles that
  // lie apart give crossed edges, which the next step turns into an empty result.
  CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
  if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) r.SetRectEmpty();
  *this = r;
  return !IsRectEmpty();
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  if (lpRect1 == NULL || lpRect2 == NULL) {
    SetRectEmpty();
    return FALSE;
  }
  const CRect a(lpRect1), b(lpRect2);
  // An empty input must not stretch the result toward its position, so the other rectangle is
  // taken unchanged.
  if (a.IsRectEmpty()) {
    *this = b;
  } else if (b.IsRectEmpty()) {
    *this = a;
  } else {
    // This is the bounding box, gaps included: (0, 0, 10, 10) and (20, 20, 30, 30) give (0, 0, 30,
    // 30).
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
  }
  // Reached with an empty rectangle when both inputs were empty; its leftover coordinates are
  // cleared.
  if (IsRectEmpty()) SetRectEmpty();
  return !IsRectEmpty();
}

CRect CRect::operator+(POINT point) const {
  CRect r(*this);
  r.OffsetRect(point);
  return r;
}
CRect CRect::operator-(POINT point) const {
  CRect r(*this);
  r -= point;
  return r;
}
CRect CRect::operator+(SIZE size) const {
  CRect r(*this);
  r.OffsetRect(size);
  return r;
}
CRect CRect::operator-(SIZE size) const {
  CRect r(*this);
  r -= size;
  return r;
}
CRect CRect::operator&(const RECT& rect2) const {
  CRect r;
  r.IntersectRect(this, &rect2);
  return r;
}
CRect CRect::operator|(const RECT& rect2) const {
  CRect r;
  r.UnionRect(this, &rect2);
  return r;
}
