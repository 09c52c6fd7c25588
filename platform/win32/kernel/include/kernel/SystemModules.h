// The system DLLs whose functions this platform provides. They are linked into every program,
// so nothing is ever loaded from a file: each DLL's library hands KERNEL32 its table of exports
// while the program starts, and LoadLibrary, GetModuleHandle and GetProcAddress answer from
// those tables.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32 {

struct Export {
  const char* name;
  FARPROC proc;
};

struct SystemModule {
  const char* fileName;   // lower case, "user32.dll"
  const Export* exports;  // sorted by name (strcmp)
  size_t exportCount;
  // Whether a program has the DLL loaded already, and what the DLL does when a process loads
  // it; nullptr: always loaded, nothing to do.
  bool (*loaded)() = nullptr;
  void (*attach)() = nullptr;
  // The window classes attaching the DLL registers, nullptr-terminated; nullptr: none.
  const char* const* classes = nullptr;
};

// Returns true, so that a library can record its module in a static initialiser.
bool AddSystemModule(const SystemModule& module);

// The file name of the system DLL that registers the window class `className` when it is
// loaded, or nullptr. USER loads it when a program asks for the class before loading the DLL,
// as Windows does for the common controls' classes.
const char* SystemModuleOfClass(const char* className);

}  // namespace win32
