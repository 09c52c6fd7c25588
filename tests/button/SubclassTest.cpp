// SetWindowSubclass, GetWindowSubclass, RemoveWindowSubclass and DefSubclassProc: the newest
// subclass first, each with its own id and data, the window's own procedure last.
#include "ButtonFixture.h"

namespace {

std::string g_calls;

LRESULT CALLBACK Tagger(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  if (msg == WM_USER + 7) {
    g_calls += std::to_string(id) + "/" + std::to_string(data) + " ";
    return DefSubclassProc(hwnd, msg, wParam, lParam) + 1;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK Swallow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_USER + 7) {
    g_calls += "swallowed ";
    return 100;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

using SubclassTest = ButtonFixture;

TEST_F(SubclassTest, ChainOrderDataAndRemoval) {
  HWND b = Create(BS_PUSHBUTTON);
  ASSERT_TRUE(SetWindowSubclass(b, Tagger, 1, 10));
  ASSERT_TRUE(SetWindowSubclass(b, Tagger, 2, 20));
  g_calls.clear();
  // The button itself answers 0 to a message it does not know; each link adds one.
  EXPECT_EQ(SendMessageA(b, WM_USER + 7, 0, 0), 2);
  EXPECT_EQ(g_calls, "2/20 1/10 ");

  DWORD_PTR data = 0;
  EXPECT_TRUE(GetWindowSubclass(b, Tagger, 1, &data));
  EXPECT_EQ(data, 10u);
  EXPECT_FALSE(GetWindowSubclass(b, Tagger, 3, &data));
  EXPECT_EQ(data, 0u) << "not found: the data is cleared";
  ASSERT_TRUE(SetWindowSubclass(b, Tagger, 1, 11)) << "the same pair again changes only its data";
  g_calls.clear();
  EXPECT_EQ(SendMessageA(b, WM_USER + 7, 0, 0), 2);
  EXPECT_EQ(g_calls, "2/20 1/11 ");

  ASSERT_TRUE(SetWindowSubclass(b, Swallow, 0, 0));
  g_calls.clear();
  EXPECT_EQ(SendMessageA(b, WM_USER + 7, 0, 0), 100);
  EXPECT_EQ(g_calls, "swallowed ") << "a link that answers itself ends the chain";

  EXPECT_TRUE(RemoveWindowSubclass(b, Swallow, 0));
  EXPECT_FALSE(RemoveWindowSubclass(b, Swallow, 0)) << "gone already";
  EXPECT_TRUE(RemoveWindowSubclass(b, Tagger, 2));
  g_calls.clear();
  EXPECT_EQ(SendMessageA(b, WM_USER + 7, 0, 0), 1);
  EXPECT_EQ(g_calls, "1/11 ");
  EXPECT_TRUE(RemoveWindowSubclass(b, Tagger, 1));
  EXPECT_EQ(SendMessageA(b, WM_USER + 7, 0, 0), 0);
  // The button still works as a button.
  heard.clear();
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(heard, "100:0");
}

// A window destroyed with subclasses still in place takes them with it.
TEST_F(SubclassTest, DestroyedWithItsChain) {
  HWND b = Create(BS_PUSHBUTTON);
  ASSERT_TRUE(SetWindowSubclass(b, Tagger, 1, 1));
  DestroyWindow(b);
  EXPECT_FALSE(GetWindowSubclass(b, Tagger, 1, nullptr));
  EXPECT_FALSE(SetWindowSubclass(nullptr, Tagger, 1, 1));
}

}  // namespace
