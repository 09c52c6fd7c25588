// USER32's string helpers: wsprintf and the character stepping of CharNext/CharPrev.
#include <windows.h>

#include <cstdarg>
#include <cstdio>

int WINAPIV wsprintfA(LPSTR out, LPCSTR fmt, ...) {
  if (!out || !fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  // wsprintf writes at most 1024 characters.
  const int n = std::vsnprintf(out, 1025, fmt, ap);
  va_end(ap);
  return n < 0 ? 0 : (n > 1024 ? 1024 : n);
}

LPSTR WINAPI CharNextA(LPCSTR s) { return const_cast<LPSTR>(s && *s ? s + 1 : s); }
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR cur) { return const_cast<LPSTR>(cur > start ? cur - 1 : start); }
