// The handle table under every handle of the platform: freed slots come back oldest first, a
// generation is never reused, and values of another tag or no slot are refused.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "base/HandleTable.h"

namespace {

using win32::HandleBits;
using win32::HandleTable;

TEST(HandleTable, OneSlotReusedFarPastTwelveBitsNeverNamesAnOldObject) {
  HandleTable<int> table;
  const HandleBits first = table.add(std::make_unique<int>(0), 1);
  ASSERT_NE(first, 0u);
  table.remove(first);
  std::set<HandleBits> seen{first};
  for (int i = 1; i <= 3 * 4096 + 100; ++i) {
    const HandleBits v = table.add(std::make_unique<int>(i), 1);
    ASSERT_TRUE(seen.insert(v).second) << "cycle " << i << " gave an old value again";
    ASSERT_EQ(table.find(first), nullptr);
    ASSERT_EQ(*table.find(v), i);
    table.remove(v);
  }
  EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, FreedSlotsComeBackOldestFirst) {
  HandleTable<int> table;
  HandleBits v[3];
  for (int i = 0; i < 3; ++i) v[i] = table.add(std::make_unique<int>(i), 2);
  // Freed in the order 1, 0, 2: the slots are taken again in that order, each a new handle.
  const int order[] = {1, 0, 2};
  for (int i : order) table.remove(v[i]);
  constexpr HandleBits kSlot = (HandleBits{1} << HandleTable<int>::kIndexBits) - 1;
  for (int i : order) {
    const HandleBits again = table.add(std::make_unique<int>(10 + i), 2);
    EXPECT_EQ(again & kSlot, v[i] & kSlot);
    EXPECT_NE(again, v[i]);
    EXPECT_EQ(table.find(v[i]), nullptr);
  }
}

TEST(HandleTable, ASlotWhoseGenerationsAreSpentIsRetired) {
  // Two generation bits: generations 1 to 3, then the slot is never handed out again.
  HandleTable<int, 2> table;
  const HandleBits a = table.add(std::make_unique<int>(1), 3);
  table.remove(a);
  const HandleBits b = table.add(std::make_unique<int>(2), 3);
  table.remove(b);
  const HandleBits c = table.add(std::make_unique<int>(3), 3);
  table.remove(c);
  const HandleBits d = table.add(std::make_unique<int>(4), 3);
  constexpr HandleBits kSlot = (HandleBits{1} << HandleTable<int>::kIndexBits) - 1;
  EXPECT_EQ(b & kSlot, a & kSlot);
  EXPECT_EQ(c & kSlot, a & kSlot);
  EXPECT_NE(d & kSlot, a & kSlot);
  for (HandleBits old : {a, b, c}) EXPECT_EQ(table.find(old), nullptr);
  EXPECT_EQ(*table.find(d), 4);
}

TEST(HandleTable, WhenEverySlotIsSpentTheOldestRetiredOneStartsAgain) {
  // One generation: each slot is retired at its first removal. Once all of them are, new objects
  // still get handles (the oldest retired slot, from generation 1) instead of none at all.
  HandleTable<int, 1> table;
  const HandleBits first = table.add(std::make_unique<int>(0), 4);
  table.remove(first);
  for (size_t i = 1; i < HandleTable<int, 1>::kSlotCount; ++i) {
    const HandleBits v = table.add(std::make_unique<int>(1), 4);
    ASSERT_NE(v, 0u) << "slot " << i;
    table.remove(v);
  }
  const HandleBits again = table.add(std::make_unique<int>(2), 4);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(*table.find(again), 2);
  const HandleBits next = table.add(std::make_unique<int>(3), 4);
  EXPECT_NE(next, 0u);
  EXPECT_NE(next, again);
  EXPECT_EQ(table.size(), 2u);
}

TEST(HandleTable, ValuesOfAnotherTagOrNoSlotAreRefused) {
  HandleTable<int> table;
  const HandleBits v = table.add(std::make_unique<int>(7), 5);
  constexpr unsigned kTagShift = HandleTable<int>::kIndexBits;
  const HandleBits cases[] = {
      0,
      v ^ (HandleBits{5} << kTagShift) ^ (HandleBits{6} << kTagShift),  // same slot, tag 6
      v + 1,                                                            // a slot never used
      ~HandleBits{0},
  };
  for (HandleBits c : cases) EXPECT_EQ(table.find(c), nullptr) << std::hex << c;
  EXPECT_EQ(table.remove(v + 1), nullptr);
  EXPECT_EQ(table.add(std::make_unique<int>(1), 0), 0u);
  EXPECT_EQ(table.add(std::make_unique<int>(1), 32), 0u);
  EXPECT_EQ(*table.find(v), 7);
}

}  // namespace
