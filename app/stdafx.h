// The MFC headers every source of the program uses.
#pragma once

#include <tchar.h>
#include <afxwin.h>     // core and standard components
#include <afxext.h>     // extensions
#include <afxdisp.h>    // control container
#include <afxcmn.h>     // common controls
