// InitCommonControls(Ex): registers the trackbar and the progress bar, once per process.
#include <commctrl.h>

#include "ProgressBar.h"
#include "Tooltip.h"
#include "Trackbar.h"

namespace {

void RegisterOnce() {
  // The static's initialiser runs the three registrations on the first call only; concurrent first
  // callers wait for it to finish, and later calls do nothing.
  static const bool registered = [] {
    win32::comctl::RegisterTrackbarClass(TRACKBAR_CLASSA);
    win32::comctl::RegisterProgressClass(PROGRESS_CLASSA);
    win32::comctl::RegisterTooltipClass(TOOLTIPS_CLASSA);
    return true;
  }();
  (void)registered;
}

}  // namespace

extern "C" void WINAPI InitCommonControls(void) { RegisterOnce(); }

extern "C" BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  // The size must match exactly. The class mask in the structure isn't consulted, so every
  // accepted call registers all three classes.
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RegisterOnce();
  return TRUE;
}
