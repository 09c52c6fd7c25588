// The KERNEL32 part programs reach for: last error, time, strings, process identity.
#include <windows.h>

#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <thread>

#include "kernel/Clock.h"

namespace {
// One value per thread, so a failure on one thread cannot overwrite the code another is about to
// read.
thread_local DWORD g_lastError = 0;
}

DWORD WINAPI GetLastError(void) { return g_lastError; }
void WINAPI SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }

// The cast keeps the low 32 bits, so the value wraps after about 49.7 days; unsigned subtraction
// of two readings still gives the right interval across one wrap.
DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(win32::TheClock().now()); }
ULONGLONG WINAPI GetTickCount64(void) { return win32::TheClock().now(); }

void WINAPI Sleep(DWORD dwMilliseconds) {
  // Virtual time moves on by the full delay and the call returns at once, without blocking the
  // thread.
  if (win32::TheClock().isVirtual()) {
    win32::TheClock().advance(dwMilliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  // Rounded half away from zero, in 64 bits, -1 on overflow: as documented.
  long long v = static_cast<long long>(nNumber) * nNumerator;
  long long d = nDenominator;
  // Moving the sign into v keeps d positive, which the rounding below relies on.
  if (d < 0) {
    v = -v;
    d = -d;
  }
  // Adding half the divisor before the truncating division rounds to nearest: 7 / 2 becomes (7 +
  // 1) / 2 = 4. Negative values are rounded as positives and negated, so -7 / 2 gives -4.
  const long long q = v >= 0 ? (v + d / 2) / d : -((-v + d / 2) / d);
  if (q > 0x7FFFFFFFLL || q < -0x80000000LL) return -1;
  return static_cast<int>(q);
}

int WINAPI lstrlenA(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR WINAPI lstrcpyA(LPSTR d, LPCSTR s) {
  if (!d || !s) return nullptr;
  return std::strcpy(d, s);
}

LPSTR WINAPI lstrcpynA(LPSTR d, LPCSTR s, int n) {
  if (!d || !s || n <= 0) return d;
  int i = 0;
  // n counts the terminator, so at most n - 1 characters are copied: with n = 4, "Hello" becomes
  // "Hel".
  for (; i < n - 1 && s[i]; ++i) d[i] = s[i];
  d[i] = '\0';
  return d;
}

LPSTR WINAPI lstrcatA(LPSTR d, LPCSTR s) {
  if (!d || !s) return nullptr;
  return std::strcat(d, s);
}

int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) {
  // Null compares as an empty string, so two nulls are equal.
  const int r = std::strcmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
  const int r = strcasecmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void WINAPI OutputDebugStringA(LPCSTR s) {
  if (s && std::getenv("WIN32RT_DEBUG_OUTPUT")) std::fputs(s, stderr);
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (!lpFilename || nSize == 0) return 0;
  if (hModule && hModule != GetModuleHandleA(nullptr)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char path[4096];
  // readlink adds no terminator, so one byte is held back for the NUL written below.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  lstrcpynA(lpFilename, path, static_cast<int>(nSize));
  const DWORD len = static_cast<DWORD>(std::strlen(lpFilename));
  // n leaves out the NUL, so equality already means truncation: a 10-character path with nSize 10
  // is stored as 9 characters.
  if (static_cast<size_t>(n) >= nSize) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return len;
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
  (void)lpLibFileName;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  (void)hLibModule;
  return FALSE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  (void)hModule;
  (void)lpProcName;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

LPSTR WINAPI GetCommandLineA(void) {
  // A writable static array, because the return type lets callers modify the text; such a change
  // stays visible to later calls.
  static char line[] = "Varnel";
  return line;
}

// A constant pseudo handle, not an entry in a table, so it needs no closing.
HANDLE WINAPI GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
HANDLE WINAPI GetCurrentThread(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }
DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
DWORD WINAPI GetCurrentThreadId(void) { return 1; }
