#include "base/Geometry.h"
#include "base/Region.h"

#include <algorithm>

namespace win32 {

namespace {

struct Span {
  LONG x0, x1;
};

// The spans a banded region covers on the row interval starting at y (bands never split one).
std::vector<Span> spansAt(const std::vector<RECT>& rects, LONG y) {
  std::vector<Span> out;
  for (const RECT& r : rects) {
    if (r.top > y) break;
    if (r.bottom > y) out.push_back({r.left, r.right});
  }
  return out;
}

bool inside(const std::vector<Span>& spans, LONG x) {
  for (const Span& s : spans)
    if (x >= s.x0 && x < s.x1) return true;
  return false;
}

}  // namespace

Region::Region(const RECT& r) {
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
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
  std::vector<LONG> ys;
  for (const RECT& r : rects_) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : other.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<RECT> out;
  std::vector<Span> previous;
  size_t previousStart = 0;
  LONG previousBottom = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const LONG y0 = ys[i], y1 = ys[i + 1];
    std::vector<Span> a = spansAt(rects_, y0), b = spansAt(other.rects_, y0);
    std::vector<LONG> xs;
    for (const Span& s : a) xs.insert(xs.end(), {s.x0, s.x1});
    for (const Span& s : b) xs.insert(xs.end(), {s.x0, s.x1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> row;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      const bool ina = inside(a, xs[k]), inb = inside(b, xs[k]);
      bool keep = false;
      switch (op) {
        case Op::Union: keep = ina || inb; break;
        case Op::Intersect: keep = ina && inb; break;
        case Op::Subtract: keep = ina && !inb; break;
        case Op::Xor: keep = ina != inb; break;
      }
      if (!keep) continue;
      if (!row.empty() && row.back().x1 == xs[k]) row.back().x1 = xs[k + 1];
      else row.push_back({xs[k], xs[k + 1]});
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
      for (size_t k = previousStart; k < out.size(); ++k) out[k].bottom = y1;
    } else {
      previousStart = out.size();
      for (const Span& s : row) out.push_back(RECT{s.x0, y0, s.x1, y1});
      previous = row;
    }
    previousBottom = y1;
  }
  rects_ = std::move(out);
}

void Region::unite(const Region& other) { combine(other, Op::Union); }
void Region::intersect(const Region& other) {
  // A rectangle (a window's box, a bitmap's bounds) is the common case: no banding needed when
  // it holds the whole region, or when both are rectangles.
  if (other.rects_.size() == 1) {
    const RECT& o = other.rects_.front();
    if (rects_.empty()) return;
    const RECT b = bounds();
    if (o.left <= b.left && o.top <= b.top && o.right >= b.right && o.bottom >= b.bottom) return;
    if (rects_.size() == 1) {
      RECT& r = rects_.front();
      const RECT i{std::max(r.left, o.left), std::max(r.top, o.top), std::min(r.right, o.right),
                   std::min(r.bottom, o.bottom)};
      if (i.left < i.right && i.top < i.bottom) r = i;
      else rects_.clear();
      return;
    }
  }
  combine(other, Op::Intersect);
}
void Region::subtract(const Region& other) { combine(other, Op::Subtract); }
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
    if (std::max(r.left, q.left) < std::min(r.right, q.right) && std::max(r.top, q.top) < std::min(r.bottom, q.bottom))
      return true;
  return false;
}

bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &a = rects_[i], &b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace win32
