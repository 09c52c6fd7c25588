// Umbrella header of the native Win32 subset, as <windows.h> is on Windows.
#pragma once

#include "windef.h"
#include "winnt.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winver.h"
