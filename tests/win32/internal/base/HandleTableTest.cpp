// The handle space under every handle of the platform: values of 32 bits, stale handles that stay
// dead, freed slots back oldest first, and values of another table, no slot or junk refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/HandleTable.h"

namespace {

using win32::HandleBits;
using win32::HandleTable;

constexpr HandleBits kIndexMask = (HandleBits{1} << HandleTable<int>::kIndexBits) - 1;

// What a program gets back after keeping the handle in a LONG (sign-extends) and in a DWORD.
HandleBits ThroughLong(HandleBits v) { return static_cast<HandleBits>(static_cast<intptr_t>(static_cast<int32_t>(v))); }
HandleBits ThroughDword(HandleBits v) { return static_cast<HandleBits>(static_cast<uint32_t>(v)); }

// Takes every slot left in the space; the table frees them again when it goes.
std::vector<HandleBits> FillSpace(HandleTable<int>& table) {
  std::vector<HandleBits> taken;
  while (HandleBits v = table.add(std::make_unique<int>(0), 1)) taken.push_back(v);
  return taken;
}

TEST(HandleTable, AStaleHandleStaysDeadAcrossAHundredThousandCyclesAndEveryValueHas32Bits) {
  HandleTable<int> table;
  std::vector<HandleBits> others;
  for (int i = 0; i < 100; ++i) others.push_back(table.add(std::make_unique<int>(-i), 2));
  const HandleBits stale = table.add(std::make_unique<int>(0), 2);
  ASSERT_NE(stale, 0u);
  table.remove(stale);
  for (int i = 1; i <= 100000; ++i) {
    const HandleBits v = table.add(std::make_unique<int>(i), 2);
    ASSERT_NE(v, stale) << "cycle " << i;
    ASSERT_EQ(ThroughLong(v), v) << std::hex << v;
    ASSERT_EQ(table.find(stale), nullptr);
    ASSERT_EQ(*table.find(v), i);
    table.remove(v);
  }
  for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(*table.find(others[i]), -static_cast<int>(i));
  EXPECT_EQ(table.size(), others.size());
}

// A repaint makes and deletes dozens of objects: the slots they take stay a few thousand, not
// every slot of the space (each of which would stay resident), and each freed one waits that
// many others before it is taken again.
TEST(HandleTable, ObjectsMadeAndDeletedByTheHundredThousandKeepToAFewThousandSlots) {
  HandleTable<int> table;
  const size_t grownBefore = win32::TheHandleSpace().grown();
  const HandleBits first = table.add(std::make_unique<int>(0), 3);
  ASSERT_NE(first, 0u);
  table.remove(first);
  for (int i = 1; i <= 200000; ++i) {
    const HandleBits v = table.add(std::make_unique<int>(i), 3);
    ASSERT_NE(v, 0u) << "cycle " << i;
    if (i < static_cast<int>(win32::HandleSpace::kFreeBeforeReuse)) {
      ASSERT_NE(v & kIndexMask, first & kIndexMask) << "a freed slot taken again after " << i << " others";
    }
    table.remove(v);
  }
  EXPECT_LE(win32::TheHandleSpace().grown() - grownBefore, win32::HandleSpace::kFreeBeforeReuse + 1);
}

TEST(HandleTable, ASlotsHandleComesBackOnlyAfter65536ReusesAndIsFoundInBothWidths) {
  HandleTable<int> table;
  std::vector<HandleBits> taken = FillSpace(table);
  ASSERT_GT(taken.size(), 60000u);
  // Only one slot is free from now on, so every new object takes it.
  const HandleBits first = taken.back();
  taken.pop_back();
  table.remove(first);
  bool sawBit31 = false;
  for (int reuse = 1; reuse < 65536; ++reuse) {
    const HandleBits v = table.add(std::make_unique<int>(reuse), 1);
    ASSERT_EQ(v & kIndexMask, first & kIndexMask);
    ASSERT_NE(v, first) << "reuse " << reuse;
    ASSERT_EQ(ThroughLong(v), v);
    if (v & 0x80000000u) {
      sawBit31 = true;
      ASSERT_EQ(table.find(ThroughDword(v)), table.find(v)) << std::hex << v;
    }
    ASSERT_EQ(*table.find(v), reuse);
    table.remove(v);
  }
  EXPECT_TRUE(sawBit31);
  EXPECT_EQ(table.add(std::make_unique<int>(7), 1), first);
  EXPECT_EQ(table.add(std::make_unique<int>(8), 1), 0u) << "the space is full";
}

TEST(HandleTable, FreedSlotsComeBackOldestFirst) {
  HandleTable<int> table;
  std::vector<HandleBits> taken = FillSpace(table);
  ASSERT_GE(taken.size(), 3u);
  const HandleBits v[3] = {taken[0], taken[1], taken[2]};
  const int order[] = {1, 0, 2};
  for (int i : order) table.remove(v[i]);
  for (int i : order) {
    const HandleBits again = table.add(std::make_unique<int>(10 + i), 2);
    EXPECT_EQ(again & kIndexMask, v[i] & kIndexMask);
    EXPECT_NE(again, v[i]);
    EXPECT_EQ(table.find(v[i]), nullptr);
  }
}

TEST(HandleTable, ValuesOfAnotherTableNoSlotOrJunkAreRefused) {
  HandleTable<int> table;
  HandleTable<int> other;
  const HandleBits v = table.add(std::make_unique<int>(7), 5);
  const HandleBits w = other.add(std::make_unique<int>(8), 5);
  const HandleBits cases[] = {
      0,
      w,                          // a live object of another table
      v + 2,                      // a slot never used
      v + (HandleBits{1} << 16),  // the same slot, another generation
      v & ~kIndexMask,            // slot 0
      ~HandleBits{0},
      static_cast<HandleBits>(uint64_t{0x123} << 32 | v),  // junk above the 32 bits (64-bit hosts)
  };
  for (HandleBits c : cases) {
    if (c == v) continue;  // a 32-bit host drops the junk
    EXPECT_EQ(table.find(c), nullptr) << std::hex << c;
  }
  EXPECT_EQ(table.remove(w), nullptr);
  EXPECT_EQ(*other.find(w), 8);
  EXPECT_EQ(table.add(std::make_unique<int>(1), 0), 0u);
  EXPECT_EQ(table.add(std::make_unique<int>(1), 32), 0u);
  EXPECT_EQ(*table.find(v), 7);
}

}  // namespace
