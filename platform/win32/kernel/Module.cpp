// Modules: the program's own image is the only one there is.
#include <windows.h>

#include <unistd.h>

#include <cstring>

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  // The program's image, at the address Windows loads executables.
  static const HMODULE main = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x00400000));
  if (!lpModuleName) return main;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (!lpFilename || nSize == 0) return 0;
  if (hModule && hModule != GetModuleHandleA(nullptr)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  lstrcpynA(lpFilename, path, static_cast<int>(nSize));
  const DWORD len = static_cast<DWORD>(std::strlen(lpFilename));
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
