// PBM_STEPIT past either end comes back in from the other end, as the stock progress bar does.
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(ProgressWrap, StepsPastTheEndsWrap) {
  struct {
    int64_t pos;
    int min, max, expected;
  } cases[] = {
      {1000, 0, 1000, 1000},  // landing on the maximum is no wrap
      {1005, 0, 1000, 5},
      {1010, 0, 1000, 10},
      {-200, 0, 1000, 800},
      {1100, 0, 1000, 100},
      {205, 100, 200, 105},
      {440, 100, 200, 140},
      {15, 5, 5, 5},  // a one-value range cannot wrap
      {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
      // An inverted range, as the stock control steps on (10, 5) by 2 and by -3 from 5.
      {7, 10, 5, 2},
      {4, 10, 5, 4},
      {6, 10, 5, 1},
      {-1, 10, 5, 4},
      {-2, 10, 5, 3},
      {12, 10, 5, 12},
      {int64_t{INT_MAX} + 10, 0, 100, 57},  // a step past INT_MAX is no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos << " in " << c.min << ".." << c.max);
    EXPECT_EQ(win32::comctl::ProgressWrap(c.pos, c.min, c.max), c.expected);
  }
}

}  // namespace
