#include <windows.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "AriaBridge.h"
#endif

#include "testsupport/Screenshot.h"

#ifdef WIN32RT_HAVE_ATSPI
#include "AtspiBridge.h"
#endif

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  win32::WatchForScreenshot();
#ifdef WIN32RT_HAVE_ATSPI
  win32::atspi::Start();
#endif
#ifdef __EMSCRIPTEN__
  win32::aria::Start();
#endif
  // The program takes no command line; Windows hands WinMain the text after the program name.
  char cmdline[] = "";
  const int code = WinMain(GetModuleHandleA(NULL), NULL, cmdline, SW_SHOWDEFAULT);
#ifdef __EMSCRIPTEN__
  // In a page, main's return after the stack was unwound for waiting ends nothing by itself;
  // the program's end must reach the page (Module.onExit) as an exit code does a shell.
  emscripten_force_exit(code);
#endif
  return code;
}
