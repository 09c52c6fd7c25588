// KERNEL32's string and arithmetic helpers.
#include <windows.h>

#include <strings.h>

#include <cstring>

// Widening both factors first keeps the product exact. A result of -1 can also be a true quotient,
// so it does not prove failure.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  // Rounded half away from zero, in 64 bits, -1 on overflow: as documented.
  long long v = static_cast<long long>(nNumber) * nNumerator;
  long long d = nDenominator;
  if (d < 0) {
    v = -v;
    d = -d;
  }
  // Adding half the divisor before truncation rounds: 5*1/2 gives (5+1)/2 = 3, and -5*1/2 gives
  // -3.
  const long long q = v >= 0 ? (v + d / 2) / d : -((-v + d / 2) / d);
  if (q > 0x7FFFFFFFLL || q < -0x80000000LL) return -1;
  return static_cast<int>(q);
}

int WINAPI lstrlenA(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// n counts the terminator: with n = 4, "hello" becomes "hel".
LPSTR WINAPI lstrcpynA(LPSTR d, LPCSTR s, int n) {
  if (!d || !s || n <= 0) return d;
  int i = 0;
  for (; i < n - 1 && s[i]; ++i) d[i] = s[i];
  d[i] = '\0';
  return d;
}

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
  const int r = strcasecmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}
