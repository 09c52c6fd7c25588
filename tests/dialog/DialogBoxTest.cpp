// Modal dialogs: DialogBoxParam and DialogBoxIndirectParam, ended from inside with EndDialog,
// and the modal loop's WM_ENTERIDLE to the owner.
#include <windows.h>

#include <gtest/gtest.h>

#include "../win32/user/TemplateBuilder.h"
#include "../../app/resource.h"

namespace {

// Runs real modal dialogs and checks the value returned, whether the dialog was visible when it
// ended and whether its owner was enabled. A test points g_run at a local Ending and makes the
// blocking call. Proc then ends the dialog from WM_INITDIALOG or from a posted command, or
// OwnerProc ends it once the modal loop goes idle. The procedures write what they saw into that
// Ending, so it must outlive the call.
enum class EndIn { InitDialog, Command, OwnerIdle };

struct Ending {
  EndIn where;
  INT_PTR result;
  LPARAM param = 0;
  bool shown = false;  // the dialog was visible when it ended
};

Ending* g_run = nullptr;
HWND g_dialog = nullptr;
int g_idle = 0;
// MSGF_DIALOGBOX is 0, so the start value has to differ from it, or the check would pass without
// any WM_ENTERIDLE.
WPARAM g_idleKind = 99;
HWND g_idleWindow = nullptr;

INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_dialog = dlg;
      g_run->param = lParam;
      // Ending here keeps the dialog from being shown at all. The command in the other branch is
      // posted, not sent, so the modal loop handles it after this message has returned.
      if (g_run->where == EndIn::InitDialog) EndDialog(dlg, g_run->result);
      else if (g_run->where == EndIn::Command) PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Read before EndDialog, so that it tells the state at the moment of ending.
        g_run->shown = IsWindowVisible(dlg) != 0;
        EndDialog(dlg, g_run->result);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENTERIDLE) {
    ++g_idle;
    g_idleKind = wParam;
    g_idleWindow = reinterpret_cast<HWND>(lParam);
    if (g_run && g_run->where == EndIn::OwnerIdle && g_dialog) {
      g_run->shown = IsWindowVisible(g_dialog) != 0;
      EndDialog(g_dialog, g_run->result);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class DialogBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "DialogTestOwner";
    // The class stays registered for the whole process, so in later tests this call fails and the
    // first registration serves; the check on the created window is what counts.
    RegisterClassA(&wc);
    owner_ = CreateWindowExA(0, wc.lpszClassName, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    g_idle = 0;
    g_dialog = nullptr;
  }
  void TearDown() override {
    // The pointer refers to a local of the finished test, so it is cleared before DestroyWindow
    // sends OwnerProc further messages.
    g_run = nullptr;
    DestroyWindow(owner_);
  }
  HWND owner_ = nullptr;
};

TEST_F(DialogBoxTest, EndDialogFromInsideGivesItsResult) {
  // DS_NOIDLEMSG must stay out of this style: it suppresses WM_ENTERIDLE, and the OwnerIdle case
  // would then never end.
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 60, "Modal");
  t.control(0x0080, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 14);
  const struct {
    EndIn where;
    INT_PTR result;
    bool shown;
  } cases[] = {
      {EndIn::InitDialog, 41, false},  // never shown
      {EndIn::Command, 42, false},     // shown once the loop is idle: not yet
      {EndIn::OwnerIdle, 43, true},
  };
  for (const auto& c : cases) {
    Ending run{c.where, c.result};
    g_run = &run;
    g_idle = 0;
    const INT_PTR got = DialogBoxIndirectParamA(nullptr, t.get(), owner_, Proc, 1234);
    SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(c.where));
    EXPECT_EQ(got, c.result);
    EXPECT_EQ(run.param, 1234);
    EXPECT_EQ(run.shown, c.shown);
    EXPECT_FALSE(IsWindow(g_dialog)) << "the dialog is gone when the call returns";
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "the owner is enabled again";
  }
  EXPECT_EQ(g_idleKind, static_cast<WPARAM>(MSGF_DIALOGBOX));
  EXPECT_EQ(g_idleWindow, g_dialog) << "lParam is the dialog";
}

TEST_F(DialogBoxTest, OwnerIsDisabledWhileTheDialogRuns) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 120, 60, "Modal");
  struct Seen {
    static INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM, LPARAM lParam) {
      if (msg == WM_INITDIALOG) {
        // The result carries the finding: 1 for an enabled owner, 2 for a disabled one. 0 and -1
        // are left out because the call returns them on failure.
        EndDialog(dlg, IsWindowEnabled(reinterpret_cast<HWND>(lParam)) ? 1 : 2);
        return TRUE;
      }
      return FALSE;
    }
  };
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.get(), owner_, Seen::Proc, reinterpret_cast<LPARAM>(owner_)), 2);
}

TEST_F(DialogBoxTest, DialogBoxParamFromTheResources) {
  Ending run{EndIn::InitDialog, 7};
  g_run = &run;
  // The template comes from the running program's own resources, and ending in WM_INITDIALOG keeps
  // the box off the screen.
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUTBOX), owner_, Proc, 99), 7);
  EXPECT_EQ(run.param, 99);
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4321), owner_, Proc, 0), -1)
      << "no such template";
}

}  // namespace
