#include "base/Geometry.h"
#include "base/Region.h"

#include <algorithm>

namespace win32 {

namespace {

struct Span {
  LONG x0, x1;
};

// The spans a banded region covers on the row interval starting at y (bands never split one).
void spansAt(const RectList& rects, LONG y, std::vector<Span>& out) {
  out.clear();
  for (const RECT& r : rects) {
    if (r.top > y) break;
    if (r.bottom > y) out.push_back({r.left, r.right});
  }
}

bool inside(const std::vector<Span>& spans, LONG x) {
  for (const Span& s : spans)
    if (x >= s.x0 && x < s.x1) return true;
  return false;
}

bool Overlap(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool Holds(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Working space for combining, kept from one combination to the next: invalidating and clipping
// combine regions several times for every paint, and none of it needs the heap once warm.
struct Scratch {
  std::vector<LONG> ys, xs;
  std::vector<Span> a, b, row, previous;
  std::vector<RECT> out;
};

Scratch& TheScratch() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace

Region::Region(const RECT& r) {
  // An empty or inverted rectangle adds nothing, so an empty region is simply an empty list.
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

Region Region::OfRects(std::vector<RECT> rects) {
  std::erase_if(rects, [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
  Region out;
  if (rects.size() <= 1) {
    out.rects_.assign(rects.data(), rects.data() + rects.size());
    return out;
  }
  // Banding reads each operand's rectangles top to bottom and asks only which of them cover a
  // point, so a list sorted by its tops serves as an operand as it is.
  std::stable_sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
  Region list;
  list.rects_ = std::move(rects);
  out.combine(list, Op::Union);
  return out;
}

RECT Region::bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
    b.top = std::min(b.top, r.top);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

void Region::combine(const Region& other, Op op) {
  Scratch& k = TheScratch();
  std::vector<LONG>& ys = k.ys;
  ys.clear();
  for (const RECT& r : rects_) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : other.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<RECT>& out = k.out;
  out.clear();
  std::vector<Span>& previous = k.previous;
  previous.clear();
  size_t previousStart = 0;
  LONG previousBottom = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const LONG y0 = ys[i], y1 = ys[i + 1];
    std::vector<Span>& a = k.a;
    std::vector<Span>& b = k.b;
    spansAt(rects_, y0, a);
    spansAt(other.rects_, y0, b);
    std::vector<LONG>& xs = k.xs;
    xs.clear();
    for (const Span& s : a) xs.insert(xs.end(), {s.x0, s.x1});
    for (const Span& s : b) xs.insert(xs.end(), {s.x0, s.x1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span>& row = k.row;
    row.clear();
    for (size_t j = 0; j + 1 < xs.size(); ++j) {
      const bool ina = inside(a, xs[j]), inb = inside(b, xs[j]);
      bool keep = false;
      switch (op) {
        case Op::Union: keep = ina || inb; break;
        case Op::Intersect: keep = ina && inb; break;
        case Op::Subtract: keep = ina && !inb; break;
        case Op::Xor: keep = ina != inb; break;
      }
      if (!keep) continue;
      if (!row.empty() && row.back().x1 == xs[j]) row.back().x1 = xs[j + 1];
      else row.push_back({xs[j], xs[j + 1]});
    }
    if (row.empty()) {
      previous.clear();
      continue;
    }
    // A band that continues the one above with the same spans grows it instead of adding one.
    const bool same = !previous.empty() && previousBottom == y0 && previous.size() == row.size() &&
                      std::equal(row.begin(), row.end(), previous.begin(),
                                 [](const Span& p, const Span& q) { return p.x0 == q.x0 && p.x1 == q.x1; });
    if (same) {
      for (size_t j = previousStart; j < out.size(); ++j) out[j].bottom = y1;
    } else {
      previousStart = out.size();
      for (const Span& s : row) out.push_back(RECT{s.x0, y0, s.x1, y1});
      previous.swap(row);
    }
    previousBottom = y1;
  }
  // Copied rather than handed over, so that the working space stays with the scratch and a
  // region holds only what it needs.
  rects_.assign(out.data(), out.data() + out.size());
}

// A rectangle (a window's box, a control's invalidated part, a bitmap's bounds) is the common
// operand: where the answer follows from the bounds alone no banding is needed.
void Region::unite(const Region& other) {
  if (other.rects_.empty()) return;
  if (rects_.empty()) {
    rects_ = other.rects_;
    return;
  }
  if (rects_.size() == 1 && Holds(rects_.front(), other.bounds())) return;
  if (other.rects_.size() == 1 && Holds(other.rects_.front(), bounds())) {
    rects_ = other.rects_;
    return;
  }
  // Two rectangles in line that overlap or touch (a thumb's old and new place) make one.
  if (rects_.size() == 1 && other.rects_.size() == 1) {
    RECT& r = rects_.front();
    const RECT& o = other.rects_.front();
    const bool rowOfTwo = r.top == o.top && r.bottom == o.bottom && r.left <= o.right && o.left <= r.right;
    const bool columnOfTwo = r.left == o.left && r.right == o.right && r.top <= o.bottom && o.top <= r.bottom;
    if (rowOfTwo || columnOfTwo) {
      r = RECT{std::min(r.left, o.left), std::min(r.top, o.top), std::max(r.right, o.right),
               std::max(r.bottom, o.bottom)};
      return;
    }
  }
  combine(other, Op::Union);
}

void Region::intersect(const Region& other) {
  if (rects_.empty()) return;
  if (other.rects_.empty() || !Overlap(bounds(), other.bounds())) {
    rects_.clear();
    return;
  }
  if (other.rects_.size() == 1) {
    const RECT& o = other.rects_.front();
    if (Holds(o, bounds())) return;
    if (rects_.size() == 1) {
      RECT& r = rects_.front();
      r = RECT{std::max(r.left, o.left), std::max(r.top, o.top), std::min(r.right, o.right),
               std::min(r.bottom, o.bottom)};
      return;
    }
  }
  if (rects_.size() == 1 && Holds(rects_.front(), other.bounds())) {
    rects_ = other.rects_;
    return;
  }
  combine(other, Op::Intersect);
}

void Region::subtract(const Region& other) {
  if (rects_.empty() || other.rects_.empty() || !Overlap(bounds(), other.bounds())) return;
  if (other.rects_.size() == 1 && Holds(other.rects_.front(), bounds())) {
    rects_.clear();
    return;
  }
  combine(other, Op::Subtract);
}

void Region::exclusiveOr(const Region& other) { combine(other, Op::Xor); }

void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left = SaturatedSum(r.left, dx);
    r.right = SaturatedSum(r.right, dx);
    r.top = SaturatedSum(r.top, dy);
    r.bottom = SaturatedSum(r.bottom, dy);
  }
}

bool Region::contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool Region::intersects(const RECT& q) const {
  for (const RECT& r : rects_)
    if (Overlap(r, q)) return true;
  return false;
}

// Equal areas compare equal because combine() merges matching neighbours, leaving one possible
// list for each area.
bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &a = rects_[i], &b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace win32
