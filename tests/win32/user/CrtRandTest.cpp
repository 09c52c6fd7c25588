// rand and srand give the Microsoft C runtime's sequence, so a program that seeds the same way
// draws the same numbers as on Windows.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CrtRandTest, SequencesMatchTheMicrosoftRuntime) {
  // holdrand = holdrand * 214013 + 2531011; rand = (holdrand >> 16) & 0x7FFF.
  const struct {
    unsigned seed;
    int first[5];
  } cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
      {12345, {7584, 19164, 25795, 22125, 5828}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    std::srand(c.seed);
    for (int expected : c.first) EXPECT_EQ(std::rand(), expected);
  }
}

}  // namespace
