// The system DLLs whose functions this platform provides. They are linked into every program,
// so nothing is ever loaded from a file: while the program starts, the libraries that make up a
// DLL hand KERNEL32 what it is through this one interface (its export table, written from the
// public headers; its classes and what loading it does, from the library of those classes),
// and LoadLibrary, GetModuleHandle and GetProcAddress answer from what they handed.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32 {

struct Export {
  const char* name;
  FARPROC proc;
};

// One DLL, or the part of it one library provides: KERNEL32 joins the parts by file name.
struct SystemModule {
  const char* fileName;             // lower case, "user32.dll"
  const Export* exports = nullptr;  // sorted by name (strcmp)
  size_t exportCount = 0;
  // Whether a program has the DLL loaded already; nullptr: every program has (it imports it).
  bool (*loaded)() = nullptr;
  // What the DLL does when a process loads it; for one every program has, while it starts,
  // before its first window or class lookup. nullptr: nothing.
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

// Runs the attach step of every DLL each program has loaded, once (USER calls it before its
// first window or class lookup: BUTTON, STATIC and EDIT are there without asking).
void AttachImportedSystemModules();

}  // namespace win32
