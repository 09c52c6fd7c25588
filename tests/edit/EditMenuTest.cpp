// The edit's context menu, ended from outside with EndMenu, and the menu loop's WM_ENTERIDLE.
#include "EditFixture.h"

namespace {

int g_idleCalls = 0;
WPARAM g_idleWParam = 99;
char g_idleClass[16] = {};

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENTERIDLE) {
    ++g_idleCalls;
    g_idleWParam = wParam;
    GetClassNameA(reinterpret_cast<HWND>(lParam), g_idleClass, sizeof g_idleClass);
    EndMenu();
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool g_menuWasUp = false;
void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_menuWasUp = FindWindowA("#32768", nullptr) != nullptr;
  EndMenu();
}

using EditMenuTest = EditFixture;

TEST_F(EditMenuTest, MenuLoopTellsItsOwnerItIsIdle) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "EditTestMenuOwner";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(owner, nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Item");
  // Even with TPM_NONOTIFY the owner hears it.
  for (UINT flags : {TPM_RETURNCMD, TPM_RETURNCMD | TPM_NONOTIFY}) {
    g_idleCalls = 0;
    g_idleClass[0] = 0;
    EXPECT_EQ(TrackPopupMenu(menu, flags, 100, 100, 0, owner, nullptr), 0) << flags;
    EXPECT_GE(g_idleCalls, 1) << flags;
    EXPECT_EQ(g_idleWParam, static_cast<WPARAM>(MSGF_MENU)) << flags;
    EXPECT_STREQ(g_idleClass, "#32768") << "lParam is the menu's window";
  }
  DestroyMenu(menu);
  DestroyWindow(owner);
  EXPECT_TRUE(EndMenu()) << "with no menu up, a success all the same";
}

TEST_F(EditMenuTest, ContextMenuEndsWithEndMenu) {
  HWND e = Create(0);
  SetFocus(e);
  g_menuWasUp = false;
  SetTimer(nullptr, 0, 50, EndTheMenu);
  SendMessageA(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), MAKELPARAM(60, 60));
  EXPECT_TRUE(g_menuWasUp);
  EXPECT_TRUE(IsWindow(e));
  HWND menuWindow = FindWindowA("#32768", nullptr);
  EXPECT_TRUE(!menuWindow || !IsWindowVisible(menuWindow)) << "the menu is gone";
  char text[16] = {};
  GetWindowTextA(e, text, sizeof text);
  EXPECT_STREQ(text, "hello") << "ended, not chosen";
}

}  // namespace
