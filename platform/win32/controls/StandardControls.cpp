#include "StandardControls.h"

#include "kernel/SystemModules.h"

namespace win32 {

void RegisterStandardControls() {
  static const bool registered = [] {
    // Spelled as GetClassName answers them on Windows.
    controls::RegisterButtonClass("Button");
    controls::RegisterStaticClass("Static");
    controls::RegisterEditClass("Edit");
    return true;
  }();
  (void)registered;
}

namespace {
// Part of user32.dll, which every program has loaded: its classes are there from the start. The
// umbrella library links this library whole, so the registration runs in every program.
[[maybe_unused]] const bool kRegistered = AddSystemModule(
    {.fileName = "user32.dll", .attach = &RegisterStandardControls});
}  // namespace

namespace controls {

HBRUSH ControlColourBrush(HWND control, HDC dc, UINT ctlColourMessage, int fallbackColour) {
  HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  if (parent)
    brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, ctlColourMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  return brush ? brush : GetSysColorBrush(fallbackColour);
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  // The id travels in the low word of wParam and the code in the high word.
  const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

}  // namespace controls
}  // namespace win32
