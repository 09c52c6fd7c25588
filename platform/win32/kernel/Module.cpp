// Modules: the program's image and the system DLLs whose functions this platform provides.
// Those are linked into every program here, so they are never really loaded or freed;
// LoadLibrary finds them by name (and lets a DLL do what it does when a process attaches it),
// GetProcAddress finds their functions by their exported names.
#include <windows.h>

#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/SystemModules.h"

namespace {

// The program's image, at the address Windows loads executables.
const HMODULE kMainModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x00400000));

struct Registered {
  win32::SystemModule module;
  HMODULE handle;
};

std::vector<Registered>& Modules() {
  static auto* modules = new std::vector<Registered>;
  return *modules;
}

// While a DLL's own code runs (its check whether it is loaded, its attach), a class lookup it
// makes must not load it again.
int g_inModuleCode = 0;

struct InModuleCode {
  InModuleCode() { ++g_inModuleCode; }
  ~InModuleCode() { --g_inModuleCode; }
};

bool Loaded(const Registered& m) {
  if (!m.module.loaded) return true;
  InModuleCode guard;
  return m.module.loaded();
}

void Attach(const Registered& m) {
  if (!m.module.attach) return;
  InModuleCode guard;
  m.module.attach();
}

const Registered* ByHandle(HMODULE h) {
  for (const Registered& m : Modules())
    if (m.handle == h) return &m;
  return nullptr;
}

// "USER32", "user32.dll" and "C:\windows\system32\user32.dll" name the same module; a name
// without an extension gets ".dll", and one ending in a dot has none.
const Registered* ByName(LPCSTR name) {
  if (!name || !*name) return nullptr;
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  std::string file = base;
  if (file.find('.') == std::string::npos) file += ".dll";
  for (const Registered& m : Modules())
    if (strcasecmp(file.c_str(), m.module.fileName) == 0) return &m;
  return nullptr;
}

}  // namespace

namespace win32 {

bool AddSystemModule(const SystemModule& module) {
  if (!module.fileName) return false;
  for (Registered& m : Modules()) {
    if (strcasecmp(m.module.fileName, module.fileName) != 0) continue;
    // Another part of a DLL already known: what it brings fills in what was missing.
    SystemModule& known = m.module;
    if (module.exports) known.exports = module.exports, known.exportCount = module.exportCount;
    if (module.loaded) known.loaded = module.loaded;
    if (module.attach) known.attach = module.attach;
    if (module.classes) known.classes = module.classes;
    return true;
  }
  // Each DLL at a base of its own, well above the program's image.
  const uintptr_t base = 0x7B000000 + Modules().size() * 0x00100000;
  Modules().push_back(Registered{module, reinterpret_cast<HMODULE>(base)});
  return true;
}

void AttachImportedSystemModules() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const Registered& m : Modules())
    if (!m.module.loaded) Attach(m);
}

const char* SystemModuleOfClass(const char* className) {
  if (!className || IS_INTRESOURCE(className) || g_inModuleCode) return nullptr;
  for (const Registered& m : Modules())
    for (const char* const* c = m.module.classes; c && *c; ++c)
      if (strcasecmp(*c, className) == 0) return m.module.fileName;
  return nullptr;
}

}  // namespace win32

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return kMainModule;
  const Registered* m = ByName(lpModuleName);
  if (!m || !Loaded(*m)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return m->handle;
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
  const Registered* m = ByName(lpLibFileName);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!Loaded(*m)) Attach(*m);
  return m->handle;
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
  const Registered* m = ByHandle(hModule);
  if (!m && hModule && hModule != kMainModule) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The program exports nothing, and nothing is exported by ordinal only.
  if (!m || !lpProcName || IS_INTRESOURCE(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  const win32::Export* exports = m->module.exports;
  size_t lo = 0, hi = m->module.exportCount;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int order = std::strcmp(exports[mid].name, lpProcName);
    if (order == 0) return exports[mid].proc;
    if (order < 0) lo = mid + 1;
    else hi = mid;
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (!lpFilename || nSize == 0) return 0;
  std::string path;
  if (const Registered* m = ByHandle(hModule)) {
    path = std::string("C:\\windows\\system32\\") + m->module.fileName;
  } else if (!hModule || hModule == kMainModule) {
    char exe[4096];
#ifdef __EMSCRIPTEN__
    // A page's program has no file of its own, and the module no file system to ask.
    const ssize_t n = -1;
#else
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
#endif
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
