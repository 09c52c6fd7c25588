#include <windows.h>


int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  // The program takes no command line; Windows hands WinMain the text after the program name.
  char cmdline[] = "";
  return WinMain(GetModuleHandleA(NULL), NULL, cmdline, SW_SHOWDEFAULT);
}
