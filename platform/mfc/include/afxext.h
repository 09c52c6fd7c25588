// Extensions of our MFC subset; everything the program needs lives in afxwin.h.
#pragma once

#include "afxwin.h"
