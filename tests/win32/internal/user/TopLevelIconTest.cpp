// The icon USER hands the window system for a top-level window: the big one, else the small
// one, else the class's.
#include "UserTestSupport.h"

#include <cstring>

#include "TopLevel.h"
#include "WindowTree.h"

namespace {

class TopLevelIconTest : public UserTest {};

// A 32-bpp icon image of one colour, as an RT_ICON resource holds it.
HICON SolidIcon(int size, uint32_t rgb) {
  std::vector<BYTE> bits(40 + static_cast<size_t>(size * size) * 4 + static_cast<size_t>(size) * 4, 0);
  const int32_t header[] = {40, size, size * 2};
  std::memcpy(bits.data(), header, sizeof header);
  bits[12] = 1;   // planes
  bits[14] = 32;  // bits per pixel
  for (int i = 0; i < size * size; ++i) {
    const uint32_t px = rgb | 0xFF000000u;
    std::memcpy(bits.data() + 40 + i * 4, &px, 4);
  }
  return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, size, size, 0);
}

TEST_F(TopLevelIconTest, TheWindowSystemGetsTheBigIconElseTheSmallElseTheClassIcon) {
  HICON big = SolidIcon(32, 0x00CC00), small = SolidIcon(16, 0x0000CC), classIcon = SolidIcon(16, 0xCC0000);
  ASSERT_TRUE(big && small && classIcon);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hIcon = classIcon;
  wc.lpszClassName = "UserTestWithIcon";
  RegisterClassA(&wc);
  const struct {
    const char* cls;
    HICON big, small;
    int size;
    uint32_t argb;  // 0: no icon at all
  } cases[] = {
      {"UserTestWithIcon", big, small, 32, 0xFF00CC00},
      {"UserTestWithIcon", nullptr, small, 16, 0xFF0000CC},
      {"UserTestWithIcon", nullptr, nullptr, 16, 0xFFCC0000},
      {RecordingClass(), nullptr, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    HWND w = CreateWindowExA(0, c.cls, "Icon", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    created_.push_back(w);
    if (c.big) SendMessageA(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(c.big));
    if (c.small) SendMessageA(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(c.small));
    const win32::TopLevelInfo info = win32::DescribeTopLevel(*win32::Windows().find(w));
    EXPECT_EQ(info.iconWidth, c.size);
    EXPECT_EQ(info.iconHeight, c.size);
    ASSERT_EQ(info.icon.size(), static_cast<size_t>(c.size * c.size));
    if (c.size) {
      EXPECT_EQ(info.icon[0], c.argb);
    }
  }
}


}  // namespace
