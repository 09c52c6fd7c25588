// The functions a system module exports, by name.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32 {

struct Export {
  const char* name;
  FARPROC proc;
};

struct ExportTable {
  const Export* entries;  // sorted by name (strcmp)
  size_t count;
};

const ExportTable& Kernel32Exports();
const ExportTable& User32Exports();
const ExportTable& Gdi32Exports();
const ExportTable& Comctl32Exports();

}  // namespace win32
