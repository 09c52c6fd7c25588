// Regions as every clip, update region and damage holds them: each operation covers exactly the
// pixels it should, and leaves the one banded form (so that equal pixel sets compare equal),
// whether it took a shortcut for rectangles or banded both operands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Region.h"

namespace {

using win32::Region;

constexpr int kGrid = 24;

Region Of(const std::vector<RECT>& rects) {
  Region r;
  for (const RECT& each : rects) r.unite(Region(each));
  return r;
}

bool InRects(const std::vector<RECT>& rects, int x, int y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// The banded form: bands top to bottom that never overlap, spans in a band left to right with
// a gap between them, and no two touching bands with the same spans.
std::string BandingFault(const Region& region) {
  const auto rs = region.rects();
  std::vector<std::vector<RECT>> bands;
  for (const RECT& r : rs) {
    if (r.left >= r.right || r.top >= r.bottom) return "an empty rectangle";
    if (!bands.empty() && bands.back().front().top == r.top) {
      const RECT& prev = bands.back().back();
      if (prev.bottom != r.bottom) return "a band of two heights";
      if (prev.right >= r.left) return "spans that touch or are out of order";
      bands.back().push_back(r);
    } else {
      if (!bands.empty() && bands.back().front().bottom > r.top) return "overlapping bands";
      bands.push_back({r});
    }
  }
  for (size_t i = 1; i < bands.size(); ++i) {
    const auto &a = bands[i - 1], &b = bands[i];
    if (a.front().bottom != b.front().top || a.size() != b.size()) continue;
    bool same = true;
    for (size_t k = 0; k < a.size(); ++k) same = same && a[k].left == b[k].left && a[k].right == b[k].right;
    if (same) return "touching bands with the same spans";
  }
  return {};
}

struct Operand {
  const char* name;
  std::vector<RECT> rects;
};

// Rectangles that hold, lie inside, touch, overlap and miss one another, and regions of several.
const std::vector<Operand>& Operands() {
  static const std::vector<Operand> all = {
      {"empty", {}},
      {"box", {{4, 4, 12, 12}}},
      {"inside box", {{6, 6, 9, 10}}},
      {"around box", {{2, 1, 20, 18}}},
      {"box again", {{4, 4, 12, 12}}},
      {"right of box, touching", {{12, 4, 16, 12}}},
      {"below box, touching", {{4, 12, 12, 15}}},
      {"in line with box, overlapping", {{9, 4, 15, 12}}},
      {"in line with box, apart", {{14, 4, 18, 12}}},
      {"over box, overlapping", {{4, 0, 12, 6}}},
      {"overlapping box", {{8, 2, 18, 7}}},
      {"far away", {{18, 18, 23, 23}}},
      {"two apart", {{1, 1, 5, 3}, {14, 1, 19, 3}}},
      {"L shape", {{2, 2, 6, 14}, {6, 10, 14, 14}}},
      {"ring", {{2, 2, 16, 4}, {2, 4, 4, 12}, {14, 4, 16, 12}, {2, 12, 16, 14}}},
      {"staircase", {{0, 0, 6, 6}, {5, 5, 11, 11}, {10, 10, 16, 16}}},
  };
  return all;
}

struct Operation {
  const char* name;
  std::function<void(Region&, const Region&)> apply;
  std::function<bool(bool, bool)> keeps;
};

TEST(Region, EveryOperationCoversTheRightPixelsInTheBandedForm) {
  const std::vector<Operation> ops = {
      {"unite", [](Region& a, const Region& b) { a.unite(b); }, [](bool a, bool b) { return a || b; }},
      {"intersect", [](Region& a, const Region& b) { a.intersect(b); }, [](bool a, bool b) { return a && b; }},
      {"subtract", [](Region& a, const Region& b) { a.subtract(b); }, [](bool a, bool b) { return a && !b; }},
      {"xor", [](Region& a, const Region& b) { a.exclusiveOr(b); }, [](bool a, bool b) { return a != b; }},
  };
  for (const Operation& op : ops)
    for (const Operand& a : Operands())
      for (const Operand& b : Operands()) {
        SCOPED_TRACE(std::string(a.name) + " " + op.name + " " + b.name);
        Region r = Of(a.rects);
        op.apply(r, Of(b.rects));
        EXPECT_EQ(BandingFault(r), "");
        for (int y = 0; y < kGrid; ++y)
          for (int x = 0; x < kGrid; ++x)
            ASSERT_EQ(r.contains(x, y), op.keeps(InRects(a.rects, x, y), InRects(b.rects, x, y)))
                << "pixel " << x << "," << y;
        // The same pixels built a row's run at a time: one form, so the regions are equal.
        std::vector<RECT> runs;
        for (int y = 0; y < kGrid; ++y)
          for (int x = 0; x < kGrid; ++x)
            if (r.contains(x, y)) {
              if (!runs.empty() && runs.back().top == y && runs.back().right == x) ++runs.back().right;
              else runs.push_back(RECT{x, y, x + 1, y + 1});
            }
        EXPECT_TRUE(r == Of(runs));
      }
}

TEST(Region, RectanglesUnitedInOnePassMakeTheRegionUnitedOneByOne) {
  // In any order, overlapping, repeated, empty: the lists a window's damage collects.
  std::vector<std::vector<RECT>> lists;
  for (const Operand& a : Operands()) lists.push_back(a.rects);
  lists.push_back({{10, 10, 20, 20}, {0, 0, 5, 5}, {3, 3, 12, 12}, {0, 0, 0, 9}, {10, 10, 20, 20}});
  lists.push_back({{0, 8, 24, 9}, {8, 0, 9, 24}, {2, 2, 22, 3}, {5, 20, 6, 21}, {4, 4, 4, 4}});
  for (size_t i = 0; i < lists.size(); ++i) {
    SCOPED_TRACE(i);
    const Region once = Region::OfRects(lists[i]);
    EXPECT_EQ(BandingFault(once), "");
    EXPECT_TRUE(once == Of(lists[i]));
  }
}

// One region carried through every operation in turn grows past one rectangle and shrinks back to
// one or none many times; at each step it, a copy and a moved copy hold the right pixels.
TEST(Region, ARegionGrowingAndShrinkingKeepsItsPixelsThroughCopiesAndMoves) {
  bool model[kGrid][kGrid] = {};
  Region r;
  int step = 0;
  for (const Operand& b : Operands())
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(std::string(b.name) + " op " + std::to_string(op) + " step " + std::to_string(step++));
      const Region other = Of(b.rects);
      switch (op) {
        case 0: r.unite(other); break;
        case 1: r.exclusiveOr(other); break;
        case 2: r.subtract(other); break;
        default: r.intersect(Region(RECT{0, 0, 1 + step % kGrid, kGrid})); break;
      }
      for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
          const bool inb = InRects(b.rects, x, y);
          bool& m = model[y][x];
          m = op == 0 ? m || inb : op == 1 ? m != inb : op == 2 ? m && !inb : m && x < 1 + step % kGrid;
        }
      Region copied(r);
      Region assigned;
      assigned = Of({{0, 0, 3, 3}, {5, 5, 9, 9}});
      assigned = r;
      Region moved(std::move(copied));
      copied = Region(RECT{1, 1, 2, 2});  // a moved-from region takes new contents
      EXPECT_EQ(BandingFault(r), "");
      EXPECT_TRUE(moved == r);
      EXPECT_TRUE(assigned == r);
      EXPECT_TRUE(copied == Region(RECT{1, 1, 2, 2}));
      for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) ASSERT_EQ(r.contains(x, y), model[y][x]) << "pixel " << x << "," << y;
    }
}

TEST(Region, ARegionCombinedWithItselfKeepsItsPixels) {
  for (const Operand& a : Operands()) {
    SCOPED_TRACE(a.name);
    Region united = Of(a.rects), crossed = Of(a.rects), xored = Of(a.rects);
    united.unite(united);
    crossed.intersect(crossed);
    xored.exclusiveOr(xored);
    EXPECT_TRUE(united == Of(a.rects));
    EXPECT_TRUE(crossed == Of(a.rects));
    EXPECT_TRUE(xored.empty());
  }
}

}  // namespace
