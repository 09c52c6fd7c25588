// A set of pixels as y-x banded rectangles: bands sorted top to bottom, rectangles within a band
// sorted left to right, no two overlapping, vertically adjacent bands with the same spans merged.
// Backs HRGN objects and every clip a device context applies.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "windef.h"

namespace win32 {

// The rectangles of a region. Most regions (a window's box, a control's invalidated part, the
// clip of a paint) are one rectangle: that one is held in place, and the heap serves only
// longer lists. Storage once taken from the heap is kept for the list's later contents.
class RectList {
 public:
  RectList() = default;
  RectList(const RectList& o) { assign(o.begin(), o.end()); }
  RectList(RectList&& o) noexcept : one_(o.one_), n_(o.n_), heap_(std::move(o.heap_)) {
    o.n_ = 0;
    o.heap_.clear();
  }
  RectList& operator=(const RectList& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  RectList& operator=(RectList&& o) noexcept {
    if (this != &o) {
      one_ = o.one_;
      n_ = o.n_;
      heap_ = std::move(o.heap_);
      o.n_ = 0;
      o.heap_.clear();
    }
    return *this;
  }
  // Takes the list's storage over.
  RectList& operator=(std::vector<RECT>&& v) noexcept {
    heap_ = std::move(v);
    n_ = 0;
    return *this;
  }

  bool onHeap() const { return heap_.capacity() != 0; }
  size_t size() const { return onHeap() ? heap_.size() : n_; }
  bool empty() const { return size() == 0; }
  RECT* begin() { return onHeap() ? heap_.data() : &one_; }
  RECT* end() { return begin() + size(); }
  const RECT* begin() const { return onHeap() ? heap_.data() : &one_; }
  const RECT* end() const { return begin() + size(); }
  RECT& front() { return *begin(); }
  const RECT& front() const { return *begin(); }
  RECT& operator[](size_t i) { return begin()[i]; }
  const RECT& operator[](size_t i) const { return begin()[i]; }

  void clear() {
    heap_.clear();
    n_ = 0;
  }
  void push_back(const RECT& r) {
    if (onHeap()) {
      heap_.push_back(r);
    } else if (n_ == 0) {
      one_ = r;
      n_ = 1;
    } else {
      heap_.reserve(4);
      heap_.push_back(one_);
      heap_.push_back(r);
      n_ = 0;
    }
  }
  // [first, last) must not lie in this list.
  void assign(const RECT* first, const RECT* last) {
    const size_t count = static_cast<size_t>(last - first);
    if (onHeap() || count > 1) {
      heap_.assign(first, last);
      n_ = 0;
    } else {
      n_ = static_cast<uint32_t>(count);
      if (count == 1) one_ = *first;
    }
  }

 private:
  RECT one_{};
  uint32_t n_ = 0;  // 0 or 1: the count while nothing is on the heap
  std::vector<RECT> heap_;
};

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);
  // The union of any rectangles, in any order, overlapping or not, made in one pass (uniting
  // them one by one bands the growing region again for each).
  static Region OfRects(std::vector<RECT> rects);

  bool empty() const { return rects_.empty(); }
  RECT bounds() const;
  std::span<const RECT> rects() const { return {rects_.begin(), rects_.size()}; }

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
  RectList rects_;
};

}  // namespace win32
