// A set of pixels as y-x banded rectangles: bands sorted top to bottom, rectangles within a band
// sorted left to right, no two overlapping, vertically adjacent bands with the same spans merged.
// Backs HRGN objects and every clip a device context applies.
#pragma once
#include <vector>

#include "windef.h"

namespace win32 {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);
  // The union of any rectangles, in any order, overlapping or not, made in one pass (uniting
  // them one by one bands the growing region again for each).
  static Region OfRects(std::vector<RECT> rects);

  bool empty() const { return rects_.empty(); }
  RECT bounds() const;
  const std::vector<RECT>& rects() const { return rects_; }

  void unite(const Region& other);
  void intersect(const Region& other);
  void subtract(const Region& other);
  void exclusiveOr(const Region& other);
  void offset(int dx, int dy);
  bool contains(int x, int y) const;
  bool intersects(const RECT& r) const;
  bool operator==(const Region& other) const;

 private:
  enum class Op { Union, Intersect, Subtract, Xor };
  void combine(const Region& other, Op op);
  std::vector<RECT> rects_;
};

}  // namespace win32
