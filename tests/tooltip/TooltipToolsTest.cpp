// Tools: added, found, changed and removed, in every version of TOOLINFO.
#include "TooltipFixture.h"

#include <cstring>

namespace {

using TooltipTools = TooltipFixture;

// Every documented size of the structure is taken; the fields past the size are not read.
TEST_F(TooltipTools, AddToolTakesEveryVersionOfTheStructure) {
  CreateTip();
  const struct {
    const char* what;
    UINT size;
    BOOL added;
  } cases[] = {
      {"version 1", TTTOOLINFOA_V1_SIZE, TRUE},
      {"version 2", TTTOOLINFOA_V2_SIZE, TRUE},
      {"version 3", TTTOOLINFOA_V3_SIZE, TRUE},
      {"larger than any version", sizeof(TTTOOLINFOA) + 16, TRUE},
      {"smaller than the first version", TTTOOLINFOA_V1_SIZE - 1, FALSE},
      {"no size", 0, FALSE},
  };
  // One tip serves all the cases, so the expected count runs on from case to case, and a refused
  // structure must leave it as it was.
  LRESULT count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The sizes all differ, so each case adds a tool with an id of its own and none meets a
    // duplicate.
    TTTOOLINFOA ti = Tool(100 + c.size, "tool");
    ti.cbSize = c.size;
    ti.lParam = 77;
    const LRESULT added = Send(TTM_ADDTOOLA, 0, &ti);
    // The count is read again here instead of checked, so that a later case would still compare
    // with what the tip really holds.
    if (!c.added && RunningOnWine()) {
      // Deviation: Wine's tooltip takes a structure of any size, reading past the one it is
      // given; ours refuses one smaller than the first documented version.
      count = Send(TTM_GETTOOLCOUNT);
      continue;
    }
    EXPECT_EQ(added, c.added);
    if (added) ++count;
    EXPECT_EQ(Send(TTM_GETTOOLCOUNT), count);
  }
}

// A first-version structure neither gives nor gets lParam; one smaller than that gets nothing.
TEST_F(TooltipTools, GetToolInfoWritesOnlyWhatTheStructureHasRoomFor) {
  CreateTip();
  TTTOOLINFOA ti = Tool(5, "five", 0, RECT{1, 2, 3, 4});
  ti.lParam = 0x4D;
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  const struct {
    const char* what;
    UINT size;
    BOOL found;
    bool lParam;
  } cases[] = {
      {"version 1", TTTOOLINFOA_V1_SIZE, TRUE, false},
      {"version 2", TTTOOLINFOA_V2_SIZE, TRUE, true},
      {"version 3", TTTOOLINFOA_V3_SIZE, TRUE, true},
      {"too small", TTTOOLINFOA_V1_SIZE - 1, FALSE, false},
  };
  // A pattern that is neither zero nor a value the tool has: a field that still holds it
  // afterwards was not written, and one that reads zero was.
  TTTOOLINFOA blank;
  std::memset(&blank, 0x55, sizeof blank);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTTOOLINFOA out = blank;
    char text[80] = "unchanged";
    // Size, window, id and text pointer are the input of the query, so they are set over the
    // pattern; what the other fields hold afterwards shows what the tip wrote.
    out.cbSize = c.size;
    out.hwnd = parent_;
    out.uId = 5;
    out.lpszText = text;
    EXPECT_EQ(Send(TTM_GETTOOLINFOA, 0, &out), c.found);
    if (c.found) {
      EXPECT_EQ(out.uFlags, 0u);
      const RECT rect{1, 2, 3, 4};
      EXPECT_TRUE(EqualRect(&out.rect, &rect));
      EXPECT_EQ(out.hinst, nullptr);
      EXPECT_STREQ(text, "five") << "the text into the caller's buffer";
    } else {
      EXPECT_EQ(out.uFlags, blank.uFlags);
      EXPECT_STREQ(text, "unchanged");
    }
    // In version 1 lParam lies past the stated size, so it must keep the pattern even though the
    // tool was found.
    EXPECT_EQ(out.lParam, c.lParam ? LPARAM{0x4D} : blank.lParam);
    EXPECT_EQ(out.lpReserved, blank.lpReserved) << "never written";
  }
}

TEST_F(TooltipTools, ToolsAreFoundByWindowAndIdAndEnumeratedInOrder) {
  CreateTip();
  for (UINT_PTR id : {7u, 8u, 9u}) {
    TTTOOLINFOA ti = Tool(id, "t");
    ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  }
  TTTOOLINFOA q{};
  q.cbSize = sizeof q;
  // The ids were added as 7, 8 and 9, so index i must answer 7 + i; index 3 is one past the last
  // and fails.
  for (WPARAM i = 0; i < 3; ++i) {
    ASSERT_TRUE(Send(TTM_ENUMTOOLSA, i, &q));
    EXPECT_EQ(q.uId, 7 + i);
    EXPECT_EQ(q.hwnd, parent_);
  }
  EXPECT_FALSE(Send(TTM_ENUMTOOLSA, 3, &q));
  // Only the window is taken away from the query. Id 8 still exists under parent_, so the failure
  // shows that an id alone does not find a tool.
  q.hwnd = nullptr;
  q.uId = 8;
  EXPECT_FALSE(Send(TTM_GETTOOLINFOA, 0, &q)) << "another window's tool 8";

  // Deviation: Wine reads a structure without a size as if it had one; ours does not read it.
  if (!RunningOnWine()) {
    TTTOOLINFOA small = Tool(8, nullptr);
    small.cbSize = 0;
    Send(TTM_DELTOOLA, 0, &small);
    EXPECT_EQ(Send(TTM_GETTOOLCOUNT), 3) << "a structure without a size removes nothing";
  }
  // Removing needs just the window and the id, both within the first version's size.
  TTTOOLINFOA del = Tool(8, nullptr);
  del.cbSize = TTTOOLINFOA_V1_SIZE;
  EXPECT_EQ(Send(TTM_DELTOOLA, 0, &del), 0);
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT), 2);
  // The list closes up after the removal: 7 and 9 remain, so index 1, which was tool 8, now
  // answers 9.
  ASSERT_TRUE(Send(TTM_ENUMTOOLSA, 1, &q));
  EXPECT_EQ(q.uId, 9u);
}

TEST_F(TooltipTools, SetToolInfoReplacesTheToolAndNewToolRectItsRectangle) {
  CreateTip();
  TTTOOLINFOA ti = Tool(3, "before", 0, RECT{0, 0, 10, 10});
  ti.lParam = 1;
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  // Flags, rectangle, lParam and text all differ from the first tool's, so a field that was not
  // replaced would show in the checks below.
  TTTOOLINFOA changed = Tool(3, "after", TTF_CENTERTIP, RECT{5, 5, 50, 50});
  changed.lParam = 2;
  EXPECT_EQ(Send(TTM_SETTOOLINFOA, 0, &changed), 0);
  TTTOOLINFOA out = Tool(3, nullptr);
  char text[80] = "";
  out.lpszText = text;
  ASSERT_TRUE(Send(TTM_GETTOOLINFOA, 0, &out));
  EXPECT_EQ(out.uFlags, UINT{TTF_CENTERTIP});
  const RECT rect{5, 5, 50, 50};
  EXPECT_TRUE(EqualRect(&out.rect, &rect));
  EXPECT_EQ(out.lParam, 2);
  EXPECT_STREQ(text, "after");

  // The flags here are 0 while the tool has TTF_CENTERTIP; that the flag is still there afterwards
  // shows the message took nothing but the rectangle.
  TTTOOLINFOA moved = Tool(3, nullptr, 0, RECT{100, 100, 120, 130});
  EXPECT_EQ(Send(TTM_NEWTOOLRECTA, 0, &moved), 0);
  ASSERT_TRUE(Send(TTM_GETTOOLINFOA, 0, &out));
  const RECT now{100, 100, 120, 130};
  EXPECT_TRUE(EqualRect(&out.rect, &now));
  EXPECT_EQ(out.uFlags, UINT{TTF_CENTERTIP}) << "only the rectangle changes";
}

// A point in a tool's rectangle, or anywhere on a tool that is a window, finds the tool.
TEST_F(TooltipTools, HitTestFindsTheToolUnderAPoint) {
  CreateTip();
  // The child starts at x = 200, clear of the rectangle tool, which ends at 60, so no point
  // belongs to both tools.
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 200, 10, 50, 50, parent_, nullptr, nullptr,
                               nullptr);
  TTTOOLINFOA rectTool = Tool(1, "rect", 0, RECT{10, 10, 60, 40});
  // With TTF_IDISHWND the id is the child's handle, and the tool covers that whole window without
  // a rectangle being given.
  TTTOOLINFOA windowTool = Tool(reinterpret_cast<UINT_PTR>(child), "window", TTF_IDISHWND);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &rectTool));
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &windowTool));
  // Points are in the client coordinates of the window named beside them, so (5, 5) on the child
  // is within its 50 x 50. Left and top edges belong to a rectangle, right and bottom do not: (10,
  // 10) hits and (60, 40) misses.
  const struct {
    const char* what;
    HWND hwnd;
    POINT pt;
    BOOL found;
    UINT_PTR id;
  } cases[] = {
      {"inside the rectangle", parent_, {20, 20}, TRUE, 1},
      {"its top left corner", parent_, {10, 10}, TRUE, 1},
      {"its bottom right edge is outside", parent_, {60, 40}, FALSE, 0},
      {"beside it", parent_, {100, 100}, FALSE, 0},
      {"the window tool", child, {5, 5}, TRUE, reinterpret_cast<UINT_PTR>(child)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTHITTESTINFOA hit{};
    hit.hwnd = c.hwnd;
    hit.pt = c.pt;
    // The found tool is written into the nested structure, which needs its own size set before the
    // message is sent.
    hit.ti.cbSize = sizeof hit.ti;
    EXPECT_EQ(Send(TTM_HITTESTA, 0, &hit), c.found);
    if (c.found) {
      EXPECT_EQ(hit.ti.uId, c.id);
    }
  }
  DestroyWindow(child);
}

}  // namespace
