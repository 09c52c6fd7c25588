#pragma once

#include "stdafx.h"

// The application: runs the demonstration dialog modally, and the program ends with it.
class CVarnelApp : public CWinApp
{
public:
	CVarnelApp();

	virtual BOOL InitInstance();

	DECLARE_MESSAGE_MAP()
};
