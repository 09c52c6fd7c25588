// WIN32RT_TRACE's channel names: what a value turns on and off, and what it leaves alone.
#include <gtest/gtest.h>

#include "base/Trace.h"

namespace {

using namespace win32::trace;

TEST(Trace, ChannelNamesTurnChannelsOnAndOff) {
  const unsigned all = kMsg | kPaint | kInput | kGdi | kComctl | kWarn;
  const struct {
    const char* list;
    unsigned base, expected;
  } cases[] = {
      {nullptr, kWarn, kWarn},
      {"", 0, 0},
      {"msg,paint", 0, kMsg | kPaint},
      {"input,gdi,comctl", kWarn, kInput | kGdi | kComctl | kWarn},
      {"-warn", kWarn, 0},
      {"all,-warn", 0, all & ~kWarn},
      {"+paint", 0, kPaint},
      {"messages,pain,,msgx", 0, 0},  // near misses name nothing
      {"msg,", 0, kMsg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list ? c.list : "(unset)");
    EXPECT_EQ(Parse(c.list, c.base), c.expected);
  }
}

TEST(Trace, MessagesAreNamedByNumber) {
  EXPECT_STREQ(MessageName(0x000F), "WM_PAINT");
  EXPECT_STREQ(MessageName(0x0405), "TBM_SETPOS");  // WM_USER + 5
  EXPECT_EQ(MessageName(0x7FFF), nullptr);
}

}  // namespace
