// The Microsoft C runtime's generator, so that a program seeding with the same value draws the
// same numbers here as on Windows. Defined under the C library's names: the program's calls bind
// to these definitions because the executable's own symbols come before libc's.
#include <stdlib.h>

// glibc declares them noexcept (__THROW), musl (the WebAssembly build's C library) does not;
// a definition must say what the declaration says.
#ifdef __GLIBC__
#define WIN32RT_LIBC_NOEXCEPT noexcept
#else
#define WIN32RT_LIBC_NOEXCEPT
#endif

namespace {
unsigned int holdrand = 1;
}

extern "C" void srand(unsigned int seed) WIN32RT_LIBC_NOEXCEPT { holdrand = seed; }

extern "C" int rand(void) WIN32RT_LIBC_NOEXCEPT {
  holdrand = holdrand * 214013u + 2531011u;
  return static_cast<int>((holdrand >> 16) & 0x7fffu);
}
