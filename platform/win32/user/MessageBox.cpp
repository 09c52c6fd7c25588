// The message box and the beep that goes with it.
#include <windows.h>

#include <cstdio>

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  (void)hWnd;
  (void)uType;
  // No message box is shown natively yet; the text goes to stderr and the box answers OK.
  std::fprintf(stderr, "%s: %s\n", lpCaption ? lpCaption : "Error", lpText ? lpText : "");
  return IDOK;
}

// No sound natively.
BOOL WINAPI MessageBeep(UINT uType) {
  (void)uType;
  return TRUE;
}
