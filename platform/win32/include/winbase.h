#pragma once
#include "windef.h"
WIN32_EXTERN_C HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
