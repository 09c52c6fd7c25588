// USER32's rectangle helpers. Empty means right <= left or bottom <= top throughout.
#include <algorithm>
#include <cstdint>

#include "wingdi_user.h"

namespace {
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The rectangle helpers do 32-bit arithmetic that wraps around, as the Windows build's do; in
// C++ that must be spelled out, signed overflow being undefined.
LONG Wrapped(LONG v, long long d) { return static_cast<LONG>(static_cast<uint32_t>(static_cast<long long>(v) + d)); }
}  // namespace

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (!lprcDst || !lprcSrc) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

// Negative amounts shrink without a limit: (0, 0, 10, 10) with dx = -6 gets left 6 and right 4,
// which counts as empty.
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  // Widened before negating, because the negative of the smallest int does not fit in an int.
  lprc->left = Wrapped(lprc->left, -static_cast<long long>(dx));
  lprc->right = Wrapped(lprc->right, dx);
  lprc->top = Wrapped(lprc->top, -static_cast<long long>(dy));
  lprc->bottom = Wrapped(lprc->bottom, dy);
  return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  // Moving a right edge of 2147483647 by 1 wraps it to -2147483648.
  lprc->left = Wrapped(lprc->left, dx);
  lprc->right = Wrapped(lprc->right, dx);
  lprc->top = Wrapped(lprc->top, dy);
  lprc->bottom = Wrapped(lprc->bottom, dy);
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return FALSE;
  // Built in a local first, so the destination may be one of the sources. Rectangles that merely
  // touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give left 10 and right 10.
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  if (Empty(*a) || Empty(*b) || Empty(r)) {
    *lprcDst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return FALSE;
  if (Empty(*a) && Empty(*b)) {
    *lprcDst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  // An empty rectangle adds nothing, not even its position: (0, 0, 0, 0) with (50, 50, 60, 60)
  // gives (50, 50, 60, 60), not (0, 0, 60, 60).
  if (Empty(*a)) *lprcDst = *b;
  else if (Empty(*b)) *lprcDst = *a;
  else
    *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
  return TRUE;
}

// A null pointer counts as empty.
BOOL WINAPI IsRectEmpty(const RECT* lprc) { return !lprc || Empty(*lprc); }

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt) {
  // Right and bottom are exclusive: (0, 0, 10, 10) holds (9, 9) but not (10, 10).
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  // Coordinates are compared as they stand, so two empty rectangles at different places differ,
  // and two null pointers are not equal.
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
