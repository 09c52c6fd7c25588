// System metrics and the classic colour scheme.
#include <windows.h>

#include "backend/Backend.h"
#include "base/SystemColours.h"
#include "gdi/WindowDC.h"

DWORD WINAPI GetSysColor(int nIndex) { return win32::SystemColour(nIndex); }

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
  // Keeps the index inside the cache array below.
  if (nIndex < 0 || nIndex >= win32::kSystemColourCount) return nullptr;
  static HBRUSH brushes[win32::kSystemColourCount] = {};
  // Each brush is made on first request and then shared by all callers asking for that colour. A
  // failed creation leaves null, so the next call tries again.
  if (!brushes[nIndex]) brushes[nIndex] = win32::gdi::CreateSystemColourBrush(nIndex);
  return brushes[nIndex];
}

int WINAPI GetSystemMetrics(int nIndex) {
  // Asked for on every call, so a changed screen size shows at once.
  const SIZE screen = win32::TheBackend().screenSize();
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    // QueryTrackSizes offers this and SM_CYMAXTRACK as the default largest window size.
    case SM_CXMAXTRACK: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK: return screen.cy;
    // The screen less one caption of 19: a height of 768 gives 749.
    case SM_CYFULLSCREEN: return screen.cy - 19;
    case SM_XVIRTUALSCREEN:
    // The virtual screen starts at the origin and is as large as the screen, in line with the
    // single monitor reported below.
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CYSMCAPTION: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    // Equals the caption of 19 plus two sizing frames of 4. QueryTrackSizes uses it as the default
    // smallest height.
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_MENUDROPALIGNMENT:
    case SM_CXPADDEDBORDER: return 0;
    // An unknown index gives 0 and sets no error, so a caller cannot tell it from a metric that is
    // 0.
    default: return 0;
  }
}

BOOL WINAPI SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni) {
  (void)uiParam;
  (void)fWinIni;
  // The work area is the only action answered, and it is the whole screen, with nothing set aside
  // for a taskbar. Other actions, or a null buffer, fail with ERROR_INVALID_PARAMETER.
  if (uiAction == SPI_GETWORKAREA && pvParam) {
    const SIZE screen = win32::TheBackend().screenSize();
    *static_cast<RECT*>(pvParam) = RECT{0, 0, screen.cx, screen.cy};
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

UINT WINAPI GetDoubleClickTime(void) { return 500; }

DWORD WINAPI GetGuiResources(HANDLE hProcess, DWORD uiFlags) {
  // Compared by handle value, so only what GetCurrentProcess returns is accepted.
  if (hProcess != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Only GDI objects are counted; other flags fail with 0 and an error.
  if (uiFlags == GR_GDIOBJECTS) return static_cast<DWORD>(win32::gdi::ObjectCount());
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}
