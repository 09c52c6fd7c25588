/*
 * Implements a string of chars over std::string that tolerates bad arguments: null text is empty
 * in assignment and comparison, and out-of-range positions are clamped or ignored. Assigning a
 * resource id disguised as a pointer, as MAKEINTRESOURCE makes it, loads that string resource
 * instead. Both Format functions end in FormatV, and the relational operators rest on Compare.
 * Code that writes through GetBuffer must call ReleaseBuffer afterwards, because the stored length
 * does not follow the terminator by itself.
 */
#include <afx.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Null is excluded so that callers handle it as missing text and not as resource 0.
bool IsResourceId(LPCSTR lpsz) { return lpsz != NULL && HIWORD(reinterpret_cast<UINT_PTR>(lpsz)) == 0; }

// Clamps a (first, count) pair into the string, the way Mid/Left/Right treat bad arguments.
std::string Slice(const std::string& s, int nFirst, int nCount) {
  const int len = static_cast<int>(s.size());
  nFirst = std::clamp(nFirst, 0, len);
  // The count is limited by what remains after the start, which avoids computing start plus count
  // and overflowing. For "hello", start 3 and count 10 become 3 and 2, giving "lo".
  nCount = std::clamp(nCount, 0, len - nFirst);
  return s.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount));
}

}  // namespace

CString::CString(LPCSTR lpsz) { *this = lpsz; }

CString::CString(LPCSTR lpch, int nLength) {
  // The explicit length lets the text contain zero bytes and need no terminator. Null text or a
  // length of zero or less leaves the string empty.
  if (lpch != NULL && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCSTR lpsz) {
  // This test must come before the pointer is read as text, since an id is not a readable address.
  // An id with no string behind it leaves the string empty.
  if (IsResourceId(lpsz)) {
    LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
  } else if (lpsz == NULL) {
    m_str.clear();
  } else {
    m_str = lpsz;
  }
  return *this;
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

char CString::GetAt(int nIndex) const {
  // The position just past the last character is out of range too, and reads as a zero character.
  if (nIndex < 0 || nIndex >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex >= 0 && nIndex < GetLength()) m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& string) {
  m_str += string.m_str;
  return *this;
}

CString& CString::operator+=(LPCSTR lpsz) {
  // Appending never loads a resource: an id, like null, adds nothing.
  if (lpsz != NULL && !IsResourceId(lpsz)) m_str += lpsz;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

CString AFXAPI operator+(const CString& string1, const CString& string2) {
  CString s(string1);
  s += string2;
  return s;
}
CString AFXAPI operator+(const CString& string, LPCSTR lpsz) {
  CString s(string);
  s += lpsz;
  return s;
}
CString AFXAPI operator+(LPCSTR lpsz, const CString& string) {
  CString s(lpsz);
  s += string;
  return s;
}
CString AFXAPI operator+(const CString& string, char ch) {
  CString s(string);
  s += ch;
  return s;
}
CString AFXAPI operator+(char ch, const CString& string) {
  CString s(ch);
  s += string;
  return s;
}

// Compares by byte value and stops at the first zero byte, so text stored after an embedded zero
// does not count.
int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_str.c_str(), lpsz == NULL ? "" : lpsz); }

int CString::CompareNoCase(LPCSTR lpsz) const {
  // Bytes are read as unsigned because tolower is undefined for negative values other than EOF,
  // which plain char could yield for accented letters.
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(lpsz == NULL ? "" : lpsz);
  for (;; ++a, ++b) {
    const int ca = std::tolower(*a), cb = std::tolower(*b);
    // A shorter string meets its terminator first and sorts lower: "AB" against "abc" ends with 0
    // - 99. When both end together the difference is 0.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// The whole length is more than can remain after a positive start, and Slice trims it: Mid(2) of
// "hello" asks for 5 characters and gets "llo".
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }
CString CString::Mid(int nFirst, int nCount) const {
  const std::string s = Slice(m_str, nFirst, nCount);
  return CString(s.c_str(), static_cast<int>(s.size()));
}
CString CString::Left(int nCount) const { return Mid(0, nCount); }
CString CString::Right(int nCount) const {
  // Limiting the count first keeps the start within the string: for "hello", a count of 2 starts
  // at 3, and a count of 9 becomes 5 and starts at 0.
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

void CString::MakeUpper() {
  for (char& c : m_str) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
void CString::MakeLower() {
  for (char& c : m_str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
void CString::TrimLeft() {
  // Counts the leading white space first and erases it in one step, so the remaining text is moved
  // only once.
  size_t i = 0;
  while (i < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[i]))) ++i;
  m_str.erase(0, i);
}
void CString::TrimRight() {
  while (!m_str.empty() && std::isspace(static_cast<unsigned char>(m_str.back()))) m_str.pop_back();
}

int CString::Find(char ch) const {
  const size_t pos = m_str.find(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}
int CString::Find(LPCSTR lpszSub) const {
  if (lpszSub == NULL) return -1;
  const size_t pos = m_str.find(lpszSub);
  // A match at the start gives 0, so callers must compare with -1. An empty search text matches at
  // 0.
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}
int CString::ReverseFind(char ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
  if (lpszFormat == NULL) {
    m_str.clear();
    return;
  }
  // Measure first, then print into a buffer of exactly that size: no length is too long.
  va_list measure;
  // Printing consumes an argument list, so the measuring pass uses a copy and leaves argList
  // intact for the real one.
  va_copy(measure, argList);
  const int needed = std::vsnprintf(NULL, 0, lpszFormat, measure);
  va_end(measure);
  if (needed < 0) {
    m_str.clear();
    return;
  }
  // The additional byte is for the terminator, which is not copied into the string. Printing into
  // a separate buffer also keeps arguments that point into this string readable until the end.
  std::vector<char> buf(static_cast<size_t>(needed) + 1);
  std::vsnprintf(buf.data(), buf.size(), lpszFormat, argList);
  m_str.assign(buf.data(), static_cast<size_t>(needed));
}

void CString::Format(LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

void CString::Format(UINT nFormatID, ...) {
  CString format;
  // The format is loaded into a local string, so this object's old text can still serve as an
  // argument. If the resource is missing, the result is empty.
  if (!format.LoadString(nFormatID)) {
    m_str.clear();
    return;
  }
  va_list args;
  va_start(args, nFormatID);
  FormatV(format, args);
  va_end(args);
}

BOOL CString::LoadString(UINT nID) {
  // LoadString truncates silently; a result that fills the buffer may have been cut, so try
  // again with more room (a string table entry holds at most 65535 characters).
  for (int size = 256; size <= 65536 * 2; size *= 2) {
    std::vector<char> buf(static_cast<size_t>(size));
    const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buf.data(), size);
    if (n <= 0) {
      m_str.clear();
      return FALSE;
    }
    // With 256 bytes, up to 254 characters are accepted at once; 255 could be a cut text, so the
    // next pass uses 512.
    if (n < size - 1) {
      m_str.assign(buf.data(), static_cast<size_t>(n));
      return TRUE;
    }
  }
  return FALSE;
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  const size_t want = static_cast<size_t>(std::max(nMinBufLength, 0));
  // Grows the string to the requested length but never shrinks it. The zero fill gives
  // ReleaseBuffer a terminator to find when the caller writes less than it asked for.
  if (m_str.size() < want) m_str.resize(want, '\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) {
    // A negative length means up to the first zero byte: after GetBuffer(10) and writing "abc",
    // the length drops from 10 to 3.
    m_str.resize(std::strlen(m_str.c_str()));
  } else {
    // A given length can only shorten the string; a larger one keeps the current size.
    m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
  }
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), '\0');
  return m_str.data();
}

BOOL AFXAPI operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
BOOL AFXAPI operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
// Equality does not depend on order, so the operands are swapped to let the CString do the
// comparison.
BOOL AFXAPI operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
BOOL AFXAPI operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
BOOL AFXAPI operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
BOOL AFXAPI operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
BOOL AFXAPI operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
BOOL AFXAPI operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
BOOL AFXAPI operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
BOOL AFXAPI operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
BOOL AFXAPI operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
BOOL AFXAPI operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
