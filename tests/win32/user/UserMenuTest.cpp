// Building and editing popup menus, as a context menu is built, and choosing from one with the
// keyboard while TrackPopupMenu runs its loop.
#include "UserTestSupport.h"

#include <cstring>

namespace {

// Checks popup menus through three kinds of call: editing, item state and modal tracking. The
// editing test compares a one-line listing from Describe after groups of edits, so a wrong place,
// id or text shows up in a single string. The tracking tests take an owner window from the fixture
// and run the menu loop either with keys injected by an idle procedure or with no input at all.
// Each test destroys its own menu, because the fixture cleans up windows only.
class UserMenuTest : public UserTest {};

// Items of `menu` as "id:text" by position, popups as "[text]".
std::string Describe(HMENU menu) {
  std::string out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (!out.empty()) out += ' ';
    // A popup is recognised by its submenu handle first, because GetMenuItemID answers -1 for an
    // item that opens one.
    out += GetSubMenu(menu, i) ? "[" + std::string(text) + "]" : std::to_string(GetMenuItemID(menu, i)) + ":" + text;
  }
  return out;
}

TEST_F(UserMenuTest, InsertModifyRemoveAndDeleteEditByPositionOrCommand) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 10, "Cut"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 30, "Paste"));
  ASSERT_TRUE(InsertMenuA(menu, 30, MF_BYCOMMAND | MF_STRING, 20, "Copy"));     // before Paste
  ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 5, "Undo"));      // first
  ASSERT_TRUE(InsertMenuA(menu, 99, MF_BYPOSITION | MF_STRING, 40, "Delete"));  // past the end: last
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
  ASSERT_TRUE(InsertMenuA(menu, 77, MF_BYCOMMAND | MF_STRING, 1, "x"));  // no command 77: last
  EXPECT_EQ(Describe(menu), "5:Undo 10:Cut 20:Copy 30:Paste 40:Delete [More] 1:x");
  ASSERT_TRUE(RemoveMenu(menu, 1, MF_BYCOMMAND));
  EXPECT_EQ(Describe(menu), "5:Undo 10:Cut 20:Copy 30:Paste 40:Delete [More]");

  ASSERT_TRUE(ModifyMenuA(menu, 40, MF_BYCOMMAND | MF_STRING, 41, "Erase"));
  ASSERT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
  EXPECT_EQ(Describe(menu), "10:Cut 20:Copy 30:Paste 41:Erase [More]");

  // RemoveMenu leaves a popup alive for its owner to destroy; DeleteMenu destroys it.
  ASSERT_TRUE(RemoveMenu(menu, 4, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  // With the popup removed, positions 0 to 3 remain, so appending it again puts it back at 4,
  // where DeleteMenu looks for it.
  ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
  ASSERT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_FALSE(DeleteMenu(menu, 99, MF_BYCOMMAND));
  EXPECT_EQ(Describe(menu), "10:Cut 20:Copy 30:Paste 41:Erase");
  ASSERT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
}

TEST_F(UserMenuTest, EnableCheckAndDefaultAnswerWhatTheItemWasAndShowInItsState) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 1, "One"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 2, "Two"));
  // The answer is the state before the call: enabled first, then grayed by this call, and -1 when
  // no item has the command.
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 9, MF_BYCOMMAND | MF_GRAYED), -1);
  // Position 1 is command 2, so the next call, by command, finds the check mark set here and
  // clears it.
  EXPECT_EQ(CheckMenuItem(menu, 1, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 2, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 9, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  // TRUE means by position, so this picks command 2. The FALSE call below picks command 1, and the
  // default moves because a menu has only one.
  ASSERT_TRUE(SetMenuDefaultItem(menu, 1, TRUE));
  EXPECT_TRUE(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_DEFAULT);
  ASSERT_TRUE(SetMenuDefaultItem(menu, 1, FALSE));
  EXPECT_FALSE(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_DEFAULT);
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYCOMMAND) & MF_DEFAULT);

  char text[8] = {};
  MENUITEMINFOA mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING;
  mii.dwTypeData = text;
  // On input cch is the buffer size, on return the text length without its terminator: 8 goes in
  // and 3 comes out for "One".
  mii.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &mii));
  EXPECT_EQ(mii.wID, 1u);
  EXPECT_EQ(mii.fState, static_cast<UINT>(MFS_DEFAULT));
  EXPECT_STREQ(text, "One");
  EXPECT_EQ(mii.cch, 3u);
  EXPECT_FALSE(GetMenuItemInfoA(menu, 5, TRUE, &mii));
  DestroyMenu(menu);
}

TEST_F(UserMenuTest, TrackPopupMenuAnswersTheCommandChosenWithTheKeyboardOrNothingOnEscape) {
  HWND owner = topLevel();
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 101, "First"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 102, "Second"));
  const struct {
    const char* what;
    UINT keys[3];
    int answer;
  } cases[] = {
      {"down twice, Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, 102},
      {"Escape", {VK_ESCAPE, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The idle callback is a captureless lambda, so its progress travels through the context
    // pointer.
    struct Script {
      const UINT* keys;
      int next = 0;
    } script{c.keys};
    Win32rtSetIdleProc(
        [](void* p) {
          auto* s = static_cast<Script*>(p);
          // A zero key ends a script early: the Escape case injects one key and then stays quiet.
          if (s->next < 3 && s->keys[s->next]) {
            Win32rtInjectKey(s->keys[s->next], TRUE);
            Win32rtInjectKey(s->keys[s->next], FALSE);
            ++s->next;
          }
        },
        &script);
    // The first Down selects First and the second Second, so Enter answers 102.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 120, 120, 0, owner, nullptr), c.answer);
    // The script dies with this iteration, so the callback must be unhooked before then.
    Win32rtSetIdleProc(nullptr, nullptr);
  }
  DestroyMenu(menu);
}

// Headless, with nothing left that could end it, the menu is dismissed and the program goes on.
TEST_F(UserMenuTest, AMenuNothingCanEndIsDismissedNotTheProcess) {
  HWND owner = topLevel();
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 101, "First"));
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner, nullptr), 0);
  EXPECT_TRUE(IsWindow(owner));
  DestroyMenu(menu);
}

}  // namespace
