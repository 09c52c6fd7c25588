// The Microsoft C runtime's generator, so that a program seeding with the same value draws the
// same numbers here as on Windows. Defined under the C library's names: the program's calls bind
// to these definitions because the executable's own symbols come before libc's.
#include <stdlib.h>

namespace {
unsigned int holdrand = 1;
}

extern "C" void srand(unsigned int seed) noexcept { holdrand = seed; }

extern "C" int rand(void) noexcept {
  holdrand = holdrand * 214013u + 2531011u;
  return static_cast<int>((holdrand >> 16) & 0x7fffu);
}
