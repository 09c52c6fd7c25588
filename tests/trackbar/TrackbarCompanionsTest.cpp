// The windows around a trackbar: its tooltip, its buddies; and the format it notifies in.
#include "TrackbarFixture.h"

#include <string>

namespace {

using TrackbarCompanions = TrackbarFixture;

// The name starts empty, so a window whose class cannot be read gives an empty string and fails
// the comparison.
std::string ClassOf(HWND hwnd) {
  char name[64] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// The RECT is mapped as two points, its corners, from the screen (the null source) into the
// parent's client area. A count of 1 would move only the top left corner.
RECT WindowIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(TrackbarCompanions, TooltipsStyleCreatesAHiddenTooltipOwnedByTheParent) {
  Create(TBS_TOOLTIPS, 200, 30);
  const HWND tip = reinterpret_cast<HWND>(Send(TBM_GETTOOLTIPS));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(ClassOf(tip), "tooltips_class32");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tip, GWL_STYLE)),
            static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER));
  EXPECT_NE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(GetWindow(tip, GW_OWNER), parent_);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ASSERT_TRUE(SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(ti.hwnd, tb_);
  EXPECT_EQ(ti.uFlags, static_cast<UINT>(TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE));
  // The parent, which owns the tooltip, is still alive here, so only the trackbar's own end can
  // take the tooltip away.
  DestroyWindow(tb_);
  EXPECT_FALSE(IsWindow(tip)) << "the trackbar takes its tooltip with it";
}

// The window handed over is a plain STATIC: the trackbar keeps the handle without asking for a
// tooltip class. It holds no tooltip at the end, so the test destroys its window itself.
TEST_F(TrackbarCompanions, NoTooltipWithoutTheStyleAndSetTooltipsReplacesIt) {
  Create(0, 200, 30);
  EXPECT_EQ(Send(TBM_GETTOOLTIPS), 0);
  const HWND mine = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(Send(TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(mine)), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(Send(TBM_GETTOOLTIPS)), mine);
  Send(TBM_SETTOOLTIPS, 0);
  EXPECT_EQ(Send(TBM_GETTOOLTIPS), 0);
  DestroyWindow(mine);
}

// Replacing the tooltip destroys nothing; the trackbar destroys the one it has at its end, even
// one handed over, and leaves a replaced one of its own to its owner (the parent).
TEST_F(TrackbarCompanions, ATrackbarDestroysTheTooltipItHasAtItsEnd) {
  Create(TBS_TOOLTIPS, 200, 30);
  const HWND own = reinterpret_cast<HWND>(Send(TBM_GETTOOLTIPS));
  const HWND mine = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  Send(TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(mine));
  EXPECT_TRUE(IsWindow(own));
  DestroyWindow(tb_);
  EXPECT_FALSE(IsWindow(mine));
  EXPECT_TRUE(IsWindow(own));
  DestroyWindow(parent_);
  EXPECT_FALSE(IsWindow(own)) << "gone with its owner";
  // TearDown destroys parent_ unless it is null, and this window is already gone.
  parent_ = nullptr;
}

// Each step expects the side that the row before it set; the first expects TBTS_TOP, where a new
// trackbar starts. Moving a row therefore changes the expected answers.
TEST_F(TrackbarCompanions, SetTipSideAnswersThePreviousSide) {
  Create(TBS_TOOLTIPS, 200, 30);
  const struct {
    WPARAM side;
    LRESULT previous;
  } steps[] = {{TBTS_BOTTOM, TBTS_TOP}, {TBTS_LEFT, TBTS_BOTTOM}, {TBTS_RIGHT, TBTS_LEFT}, {TBTS_TOP, TBTS_RIGHT}};
  for (const auto& s : steps) EXPECT_EQ(Send(TBM_SETTIPSIDE, s.side), s.previous) << s.side;
}

// While the thumb is held the tip shows the position beside the thumb's middle: above or below
// a horizontal trackbar, left or right of a vertical one; it goes when the thumb is let go.
TEST_F(TrackbarCompanions, TheTipShowsThePositionBesideTheThumbWhileItIsDragged) {
  // The thumb is 11 pixels wide in a channel 184 long, which leaves 173 pixels of travel for
  // positions 0 to 100. A move of 50 pixels is 28.9, shown as 29, and one of 60 is 34.7, shown as
  // 35. Below and to the right, the tip starts at 31, one pixel clear of the 30-pixel control.
  const struct {
    const char* what;
    DWORD style;
    int width, height;
    WPARAM side;
    int dx, dy;        // pointer movement while held
    const char* text;  // after the move
    int relX, relY;    // the tip's window, relative to the trackbar's, after the press
  } cases[] = {
      {"above", 0, 200, 30, TBTS_TOP, 50, 0, "29", 7, -19},
      {"below", 0, 200, 30, TBTS_BOTTOM, 50, 0, "29", 7, 31},
      {"left", TBS_VERT, 30, 200, TBTS_LEFT, 0, 60, "35", -13, 4},
      {"right", TBS_VERT, 30, 200, TBTS_RIGHT, 0, 60, "35", 31, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Create(TBS_TOOLTIPS | c.style, c.width, c.height);
    Send(TBM_SETTIPSIDE, c.side);
    const HWND tip = reinterpret_cast<HWND>(Send(TBM_GETTOOLTIPS));
    const RECT thumb = Thumb();
    const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    // The press has to land on the thumb to start a drag; on the bare channel it would page
    // instead.
    Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    EXPECT_TRUE(IsWindowVisible(tip));
    char text[32] = "";
    GetWindowTextA(tip, text, sizeof text);
    EXPECT_STREQ(text, "0");
    RECT tipRect{}, tbRect{};
    GetWindowRect(tip, &tipRect);
    GetWindowRect(tb_, &tbRect);
    EXPECT_EQ(tipRect.left - tbRect.left, c.relX);
    EXPECT_EQ(tipRect.top - tbRect.top, c.relY);
    Mouse(WM_MOUSEMOVE, x + c.dx, y + c.dy, MK_LBUTTON);
    GetWindowTextA(tip, text, sizeof text);
    EXPECT_STREQ(text, c.text);
    // The text is read a second time as the tool's own, so the tool and the tooltip's window must
    // agree.
    TTTOOLINFOA ti{};
    char buffer[32] = "";
    ti.cbSize = sizeof ti;
    ti.hwnd = tb_;
    ti.lpszText = buffer;
    SendMessageA(tip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(buffer, c.text);
    Mouse(WM_LBUTTONUP, x + c.dx, y + c.dy, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    DestroyWindow(tb_);
  }
}

// Buddies touch the trackbar's ends, centred on the channel's middle, and follow it.
TEST_F(TrackbarCompanions, BuddiesSitAtTheEndsCentredOnTheChannelAndFollowTheTrackbar) {
  // The trackbar covers x 20 to 220 in the parent, with its channel's middle at y 31. So a, 16
  // high, spans y 23 to 39 and ends at x 20, and b, 50 high, spans y 6 to 56 and starts at x 220.
  // Both keep their size and lose the place they were created at.
  Create(0, 200, 30);
  const HWND a = CreateWindowExA(0, "STATIC", "a", WS_CHILD | WS_VISIBLE, 300, 100, 40, 16, parent_, nullptr, nullptr,
                                 nullptr);
  const HWND b = CreateWindowExA(0, "STATIC", "b", WS_CHILD | WS_VISIBLE, 300, 150, 40, 50, parent_, nullptr, nullptr,
                                 nullptr);
  EXPECT_EQ(Send(TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(a)), 0);
  EXPECT_EQ(Send(TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(b)), 0);
  EXPECT_PRED2(SameRect, WindowIn(a, parent_), (RECT{-20, 23, 20, 39})) << Describe(WindowIn(a, parent_));
  EXPECT_PRED2(SameRect, WindowIn(b, parent_), (RECT{220, 6, 260, 56})) << Describe(WindowIn(b, parent_));
  EXPECT_EQ(reinterpret_cast<HWND>(Send(TBM_GETBUDDY, TRUE)), a);
  EXPECT_EQ(reinterpret_cast<HWND>(Send(TBM_GETBUDDY, FALSE)), b);
  // Only the trackbar is moved. Its right end is now at 50 + 150 = 200 and the channel's middle at
  // 60 + 11 = 71, the centre of 46 to 96.
  SetWindowPos(tb_, nullptr, 50, 60, 150, 30, SWP_NOZORDER);
  EXPECT_PRED2(SameRect, WindowIn(b, parent_), (RECT{200, 46, 240, 96})) << Describe(WindowIn(b, parent_));
  // Setting b on the left does not take it from the right: one window can serve both ends, as the
  // next answer shows.
  EXPECT_EQ(reinterpret_cast<HWND>(Send(TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(b))), a) << "the previous buddy";
  EXPECT_EQ(reinterpret_cast<HWND>(Send(TBM_SETBUDDY, FALSE, 0)), b);
  EXPECT_EQ(Send(TBM_GETBUDDY, FALSE), 0);
}

// TRUE now means the upper end. The channel's middle is at x 31, so a, 40 wide, spans 11 to 51
// above y 20, and b, 16 wide, spans 23 to 39 below y 220.
TEST_F(TrackbarCompanions, VerticalBuddiesSitAboveAndBelow) {
  Create(TBS_VERT, 30, 200);
  const HWND a = CreateWindowExA(0, "STATIC", "a", WS_CHILD | WS_VISIBLE, 300, 100, 40, 16, parent_, nullptr, nullptr,
                                 nullptr);
  const HWND b = CreateWindowExA(0, "STATIC", "b", WS_CHILD | WS_VISIBLE, 300, 150, 16, 40, parent_, nullptr, nullptr,
                                 nullptr);
  Send(TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(a));
  Send(TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(b));
  EXPECT_PRED2(SameRect, WindowIn(a, parent_), (RECT{11, 4, 51, 20})) << Describe(WindowIn(a, parent_));
  EXPECT_PRED2(SameRect, WindowIn(b, parent_), (RECT{23, 220, 39, 260})) << Describe(WindowIn(b, parent_));
}

// The value is kept as given, so 5 comes back as 5 and not as TRUE. The rows depend on their
// order, as each expects what the last one set.
TEST_F(TrackbarCompanions, UnicodeFormatAnswersThePreviousValue) {
  Create(0, 200, 30);
  const struct {
    WPARAM set;
    LRESULT previous;
  } steps[] = {{TRUE, FALSE}, {5, TRUE}, {FALSE, 5}, {FALSE, FALSE}};
  EXPECT_EQ(Send(TBM_GETUNICODEFORMAT), FALSE);
  for (const auto& s : steps) {
    EXPECT_EQ(Send(TBM_SETUNICODEFORMAT, s.set), s.previous);
    EXPECT_EQ(Send(TBM_GETUNICODEFORMAT), static_cast<LRESULT>(s.set));
  }
}

// Dragging: a track notification for every change of position, then on release the final
// position, the end of tracking (twice: the release and the lost capture) and the capture's
// release, in that order.
TEST_F(TrackbarCompanions, ADragNotifiesTrackPositionEndAndReleasedCaptureInOrder) {
  // Create empties the log, so it begins with the press, which adds nothing because the position
  // has not changed yet.
  Create(0, 200, 30);
  const RECT thumb = Thumb();
  const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
  Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, x + 30, y, MK_LBUTTON);
  // The pointer has not moved since the last message, so no second TB_THUMBTRACK may follow.
  Mouse(WM_MOUSEMOVE, x + 30, y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x + 30, y, 0);
  std::vector<std::pair<int, int>> heard;
  for (const Heard& h : Scrolls()) heard.emplace_back(h.code, h.msg == WM_NOTIFY ? 0 : h.pos);
  // 30 of the 173 pixels of travel are 17.3 of 100, hence position 17.
  const std::vector<std::pair<int, int>> expected = {{TB_THUMBTRACK, 17},
                                                     {TB_THUMBPOSITION, 17},
                                                     {TB_ENDTRACK, 0},
                                                     {TB_ENDTRACK, 0},
                                                     {static_cast<int>(NM_RELEASEDCAPTURE), 0}};
  EXPECT_EQ(heard, expected);
}

}  // namespace
