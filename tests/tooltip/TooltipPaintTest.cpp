// What a tip paints: its colours, and its text placed inside the margins.
#include "TooltipFixture.h"

#include "Recording.h"

namespace {

using TooltipPaint = TooltipFixture;

struct Ink {
  RECT box{0, 0, 0, 0};  // of the pixels that are not the background
  bool textColour = false;
  bool onlyBackgroundOutside = true;
};

Ink InkOf(HWND tip, COLORREF background, COLORREF text) {
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = recording::ClientPixels(tip, width, height);
  const auto rgb = [](COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  Ink ink;
  ink.box = RECT{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (p == rgb(background)) continue;
      if (p == rgb(text)) ink.textColour = true;
      ink.box.left = std::min<LONG>(ink.box.left, x);
      ink.box.top = std::min<LONG>(ink.box.top, y);
      ink.box.right = std::max<LONG>(ink.box.right, x + 1);
      ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
    }
  }
  return ink;
}

// The text starts two pixels in from the client's left, plus the left margin, and moves with
// the margins by exactly as much; the rest is the background colour the program set.
TEST_F(TooltipPaint, TheTextSitsInsideTheMarginsInTheColoursSet) {
  CreateTip();
  TTTOOLINFOA ti = Tool(1, "Margins", TTF_TRACK | TTF_ABSOLUTE);
  ASSERT_TRUE(Send(TTM_ADDTOOLA, 0, &ti));
  const COLORREF background = RGB(250, 240, 120), text = RGB(20, 40, 160);
  Send(TTM_SETTIPBKCOLOR, background);
  Send(TTM_SETTIPTEXTCOLOR, text);
  Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  Send(TTM_TRACKACTIVATE, TRUE, &ti);
  UpdateWindow(tip_);
  const Ink plain = InkOf(tip_, background, text);
  ASSERT_LT(plain.box.left, plain.box.right) << "the text was painted";
  EXPECT_TRUE(plain.textColour);
  EXPECT_EQ(plain.box.left, 2 + 0) << "the text's first column, in a glyph that starts at its origin";

  const RECT margin{5, 6, 7, 8};
  Send(TTM_SETMARGIN, 0, &margin);
  Send(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  UpdateWindow(tip_);
  const Ink wide = InkOf(tip_, background, text);
  EXPECT_EQ(wide.box.left, plain.box.left + margin.left);
  EXPECT_EQ(wide.box.top, plain.box.top + margin.top);
  EXPECT_EQ(wide.box.right, plain.box.right + margin.left);
  EXPECT_EQ(wide.box.bottom, plain.box.bottom + margin.top);
}

}  // namespace
