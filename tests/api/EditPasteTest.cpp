// Paste into an edit box when the clipboard holds no text: nothing changes, the selection
// included (it used to be deleted, as if an empty text had been pasted).
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(EditPaste, NoTextOnTheClipboardKeepsTheTextAndTheSelection) {
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "hello world", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 190, 20, parent,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(OpenClipboard(parent));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  ASSERT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  SendMessageA(edit, EM_SETSEL, 2, 7);
  SendMessageA(edit, WM_PASTE, 0, 0);
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "hello world");
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 7u);
  DestroyWindow(parent);
}

}  // namespace
