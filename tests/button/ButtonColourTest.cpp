// What each button style asks its parent for at a paint: WM_CTLCOLORBTN for the push buttons,
// WM_CTLCOLORSTATIC for check boxes, radio buttons and group boxes.
#include "ButtonFixture.h"

namespace {

UINT g_asked = 0;

LRESULT CALLBACK AskedParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORSTATIC) g_asked = msg;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

using ButtonColourTest = ButtonFixture;

TEST_F(ButtonColourTest, EachStyleAsksForItsColours) {
  SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AskedParent));
  const struct {
    DWORD style;
    UINT asked;
  } cases[] = {
      {BS_PUSHBUTTON, WM_CTLCOLORBTN},    {BS_DEFPUSHBUTTON, WM_CTLCOLORBTN},  {BS_CHECKBOX, WM_CTLCOLORSTATIC},
      {BS_AUTO3STATE, WM_CTLCOLORSTATIC}, {BS_RADIOBUTTON, WM_CTLCOLORSTATIC}, {BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC},
      {BS_GROUPBOX, WM_CTLCOLORSTATIC},
  };
  for (const auto& c : cases) {
    HWND b = Create(c.style);
    g_asked = 0;
    RedrawWindow(b, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(g_asked, c.asked) << "style " << c.style;
    DestroyWindow(b);
  }
}

}  // namespace
