// ANSI-only generic-text mappings: TCHAR is char everywhere in this program.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// No L prefix is pasted on, so _T("x") stays a char literal.
#define _T(x) x
#define _TEXT(x) x
#ifndef TEXT
// Guarded because another header may have defined TEXT already.
#define TEXT(x) x
#endif
#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcscmp strcmp
#define _tcsncmp strncmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcstol strtol
#define _tcstoul strtoul
#define _ttoi atoi
#define _ttol atol
#define _stprintf sprintf
#define _sntprintf snprintf
#define _vstprintf vsprintf
#define _vsntprintf vsnprintf
#define _tprintf printf
#define _ftprintf fprintf
// Steps one byte, with no regard to double-byte characters, so a multibyte string could be split
// mid-character.
#define _tcsinc(p) ((p) + 1)
#define _tWinMain WinMain
typedef char _TCHAR;
typedef char _TSCHAR;
typedef unsigned char _TUCHAR;
