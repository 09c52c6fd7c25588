// ActiveX control containment. Nothing the program hosts is an ActiveX control, so enabling
// the container only records that it was asked for.
#pragma once

#include "afxwin.h"

class COccManager;

void AFXAPI AfxEnableControlContainer(COccManager* pOccManager = NULL);
