// The blocks behind GlobalAlloc's handles, for USER's clipboard, which takes them over.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32 {

// The bytes of a live block and their count, or null for a handle that is none.
unsigned char* GlobalBytes(HGLOBAL mem, size_t* size);

}  // namespace win32
