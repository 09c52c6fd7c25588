// The check state: BM_SETCHECK and BM_GETCHECK per style, what a click does to the automatic
// styles and what the parent hears, auto radio buttons within their group, WM_GETDLGCODE.
#include "ButtonFixture.h"

namespace {

using ButtonCheckTest = ButtonFixture;

TEST_F(ButtonCheckTest, SetCheckPerStyle) {
  const struct {
    DWORD style;
    LRESULT afterChecked, afterIndeterminate;  // BM_GETCHECK after BM_SETCHECK with each
    LRESULT dlgCode;
  } cases[] = {
      {BS_PUSHBUTTON, 0, 0, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, 0, 0, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, BST_CHECKED, BST_CHECKED, DLGC_BUTTON},
      {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED, DLGC_BUTTON},
      {BS_3STATE, BST_CHECKED, BST_INDETERMINATE, DLGC_BUTTON},
      {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, 0, 0, DLGC_STATIC},
  };
  for (const auto& c : cases) {
    HWND b = Create(c.style);
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.afterChecked);
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & 3, c.afterChecked) << "the state carries the check";
    SendMessageA(b, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.afterIndeterminate);
    SendMessageA(b, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), c.dlgCode);
    DestroyWindow(b);
  }
}

TEST_F(ButtonCheckTest, ClicksToggleOnlyTheAutomaticStyles) {
  const struct {
    DWORD style;
    LRESULT checks[3];  // after one, two, three clicks
  } cases[] = {
      {BS_CHECKBOX, {0, 0, 0}},    {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {BS_3STATE, {0, 0, 0}},      {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {BS_RADIOBUTTON, {0, 0, 0}}, {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
  };
  for (const auto& c : cases) {
    HWND b = Create(c.style);
    heard.clear();
    for (LRESULT want : c.checks) {
      SendMessageA(b, BM_CLICK, 0, 0);
      EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), want) << "style " << c.style;
    }
    EXPECT_EQ(heard, "100:0 100:0 100:0") << "every click is BN_CLICKED, style " << c.style;
    DestroyWindow(b);
  }
}

TEST_F(ButtonCheckTest, AutoRadioButtonsShareTheirGroup) {
  HWND a = Create(BS_AUTORADIOBUTTON | WS_GROUP, 1, "a", 10);
  HWND b = Create(BS_AUTORADIOBUTTON, 2, "b", 40);
  HWND c = Create(BS_AUTORADIOBUTTON, 3, "c", 70);
  HWND d = Create(BS_AUTORADIOBUTTON | WS_GROUP, 4, "d", 100);  // the next group
  SendMessageA(d, BM_SETCHECK, BST_CHECKED, 0);
  const auto checks = [&] {
    std::string s;
    for (HWND w : {a, b, c, d}) s += SendMessageA(w, BM_GETCHECK, 0, 0) ? '1' : '0';
    return s;
  };
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(checks(), "0101");
  SendMessageA(a, BM_CLICK, 0, 0);
  EXPECT_EQ(checks(), "1001");
  SendMessageA(c, BM_CLICK, 0, 0);
  EXPECT_EQ(checks(), "0011");
  // Checked by message, too, the others of its group are unchecked.
  SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(checks(), "1001");
}

}  // namespace
