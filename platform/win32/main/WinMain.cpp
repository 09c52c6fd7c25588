#include <windows.h>

#include "testsupport/Screenshot.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  win32::WatchForScreenshot();
  // The program takes no command line; Windows hands WinMain the text after the program name.
  char cmdline[] = "";
  return WinMain(GetModuleHandleA(NULL), NULL, cmdline, SW_SHOWDEFAULT);
}
