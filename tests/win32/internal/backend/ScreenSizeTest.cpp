// WIN32RT_SCREEN comes from whoever starts the program: every text is either a size the
// headless screen can have or refused, numbers too large for an int included.
#include <gtest/gtest.h>

#include "backend/Backend.h"

namespace {

TEST(ScreenSizeTest, OnlyWholeSizesFromOneTo16384AreTaken) {
  const struct {
    const char* text;
    bool taken;
    LONG cx, cy;
  } cases[] = {
      {"1280x1024", true, 1280, 1024},
      {"1x1", true, 1, 1},
      {"16384x16384", true, 16384, 16384},
      {"16385x10", false, 0, 0},
      {"0x10", false, 0, 0},
      {"-5x10", false, 0, 0},
      {"99999999999x10", false, 0, 0},
      {"10x4294967297", false, 0, 0},
      {"640x480junk", false, 0, 0},
      {"640 x 480", false, 0, 0},
      {"x480", false, 0, 0},
      {"640x", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SIZE size{-7, -7};
    EXPECT_EQ(win32::ParseScreenSize(c.text, &size), c.taken);
    if (c.taken) {
      EXPECT_EQ(size.cx, c.cx);
      EXPECT_EQ(size.cy, c.cy);
    } else {
      EXPECT_EQ(size.cx, -7);  // left alone
    }
  }
  EXPECT_FALSE(win32::ParseScreenSize(nullptr, nullptr));
}

}  // namespace
