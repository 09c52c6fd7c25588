// The message box and the beep that goes with it.
#include <windows.h>

#include <cstdio>

// No sound natively.
BOOL WINAPI MessageBeep(UINT uType) {
  (void)uType;
  return TRUE;
}
