// PBM_STEPIT past either end comes back in from the other end, as the stock progress bar does.
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ProgressWrap, StepsPastTheEndsWrap) {
    struct { int pos, min, max, expected; } cases[] = {
        {1000, 0, 1000, 1000},   // landing on the maximum is no wrap
        {1005, 0, 1000, 5},      {1010, 0, 1000, 10},
        {-200, 0, 1000, 800},    {1100, 0, 1000, 100},
        {205, 100, 200, 105},    {440, 100, 200, 140},
        {15, 5, 5, 5},           // a one-value range cannot wrap
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {7, 20, 10, 20},         // inverted range: held at its minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << " in " << c.min << ".." << c.max);
        EXPECT_EQ(win32::comctl::ProgressWrap(c.pos, c.min, c.max), c.expected);
    }
}

}  // namespace
