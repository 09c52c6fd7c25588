// InitCommonControls(Ex): registers the trackbar and the progress bar, once per process.
#include <commctrl.h>

#include "kernel/SystemModules.h"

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

// The common controls are loaded once their classes are there: after InitCommonControls(Ex),
// or once LoadLibrary has attached the DLL, which registers them as the real one does.
bool Loaded() {
  WNDCLASSA wc;
  return GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc) != FALSE;
}

const char* const kClasses[] = {TRACKBAR_CLASSA, PROGRESS_CLASSA, TOOLTIPS_CLASSA, nullptr};

// comctl32.dll's export table names InitCommonControls, so this file is in every program.
[[maybe_unused]] const bool kAdded = win32::AddSystemModule(
    {.fileName = "comctl32.dll", .loaded = &Loaded, .attach = &RegisterOnce, .classes = kClasses});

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
