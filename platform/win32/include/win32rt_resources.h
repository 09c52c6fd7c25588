// The one extension of the resource functions that Windows does not need: a native program has
// no loader that maps its compiled resources, so the build hands them over (cmake/EmbedResources.cmake).
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The .res image (a sequence of RESOURCEHEADER records, as rc/windres write it) of the main
// module. The image must stay alive; it is checked once and malformed records are ignored.
void Win32rtRegisterResources(const void* res, size_t size);

#ifdef __cplusplus
}
#endif
