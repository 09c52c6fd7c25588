// Modules: the program's image and the system DLLs whose functions this platform provides.
// Those are linked into every program here, so they are never really loaded or freed;
// LoadLibrary finds them by name, GetProcAddress finds their functions by their exported names,
// and loading the common controls registers their window classes as their DLL does when it is
// attached.
#include <windows.h>
#include <commctrl.h>

#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/ExportTables.h"

namespace {

// The program's image, at the address Windows loads executables.
const HMODULE kMainModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x00400000));

struct SystemModule {
  const char* name;  // file name, lower case
  uintptr_t base;
  const win32::ExportTable& (*exports)();
  void (*attach)();  // what the DLL does when a process first loads it
  bool (*attached)();
};

bool Always() { return true; }
void Nothing() {}
// The common controls are there once their classes are: after InitCommonControls(Ex) or
// LoadLibrary.
bool CommonControlsRegistered() {
  WNDCLASSA wc;
  return GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc) != FALSE;
}
void AttachCommonControls() { InitCommonControls(); }

const SystemModule kModules[] = {
    {"kernel32.dll", 0x7B000000, win32::Kernel32Exports, Nothing, Always},
    {"user32.dll", 0x7E000000, win32::User32Exports, Nothing, Always},
    {"gdi32.dll", 0x7E100000, win32::Gdi32Exports, Nothing, Always},
    {"comctl32.dll", 0x7E200000, win32::Comctl32Exports, AttachCommonControls, CommonControlsRegistered},
};

HMODULE HandleOf(const SystemModule& m) { return reinterpret_cast<HMODULE>(m.base); }

const SystemModule* ByHandle(HMODULE h) {
  for (const SystemModule& m : kModules)
    if (HandleOf(m) == h) return &m;
  return nullptr;
}

// "USER32", "user32.dll" and "C:\windows\system32\user32.dll" name the same module; a name
// without an extension gets ".dll", and one ending in a dot has none.
const SystemModule* ByName(LPCSTR name) {
  if (!name || !*name) return nullptr;
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  std::string file = base;
  if (file.find('.') == std::string::npos) file += ".dll";
  for (const SystemModule& m : kModules)
    if (strcasecmp(file.c_str(), m.name) == 0) return &m;
  return nullptr;
}

}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return kMainModule;
  const SystemModule* m = ByName(lpModuleName);
  if (!m || !m->attached()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return HandleOf(*m);
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
  const SystemModule* m = ByName(lpLibFileName);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!m->attached()) m->attach();
  return HandleOf(*m);
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  if (!hLibModule) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The system modules stay: the program is linked with them, as it imports them on Windows.
  if (hLibModule == kMainModule || ByHandle(hLibModule)) return TRUE;
  SetLastError(ERROR_BAD_EXE_FORMAT);
  return FALSE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const SystemModule* m = ByHandle(hModule);
  if (!m && hModule && hModule != kMainModule) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The program exports nothing, and nothing is exported by ordinal only.
  if (!m || !lpProcName || IS_INTRESOURCE(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  const win32::ExportTable& table = m->exports();
  size_t lo = 0, hi = table.count;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int order = std::strcmp(table.entries[mid].name, lpProcName);
    if (order == 0) return table.entries[mid].proc;
    if (order < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (!lpFilename || nSize == 0) return 0;
  std::string path;
  if (const SystemModule* m = ByHandle(hModule)) {
    path = std::string("C:\\windows\\system32\\") + m->name;
  } else if (!hModule || hModule == kMainModule) {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 0;
    path.assign(exe, static_cast<size_t>(n));
  } else {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  lstrcpynA(lpFilename, path.c_str(), static_cast<int>(nSize));
  const DWORD len = static_cast<DWORD>(std::strlen(lpFilename));
  if (path.size() >= nSize) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return len;
}
