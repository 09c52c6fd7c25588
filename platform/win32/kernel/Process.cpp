// The process: its last error (one per thread, as on Windows), identity, command line and
// debug output.
#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
thread_local DWORD g_lastError = 0;
}

DWORD WINAPI GetLastError(void) { return g_lastError; }
void WINAPI SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }

LPSTR WINAPI GetCommandLineA(void) {
  static char line[] = "Varnel";
  return line;
}

HANDLE WINAPI GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
DWORD WINAPI GetCurrentThreadId(void) { return 1; }
