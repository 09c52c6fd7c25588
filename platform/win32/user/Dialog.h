// The dialog manager: dialogs made from templates, DefDlgProc, modal loops, and keyboard
// navigation among the controls.
#pragma once

#include <windows.h>

namespace win32 {

struct DialogState {
  HFONT font = nullptr;
  bool ownsFont = false;
  int baseX = 0, baseY = 0;  // dialog base units of the dialog's font
  WORD defaultId = IDOK;
  HWND savedFocus = nullptr;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
};

DialogState* DialogOf(HWND hwnd);

// Moves the focus inside a dialog as the dialog manager does: selects an edit's text, and moves
// the default-button look onto a focused push button and back. The first focus a dialog gives
// itself (after WM_INITDIALOG, or when activated with none saved) leaves the look alone
// (`moveDefault` false), as the stock dialog manager on Wine shows.
void DialogSetFocus(HWND dlg, HWND control, bool selectText, bool moveDefault = true);

}  // namespace win32
