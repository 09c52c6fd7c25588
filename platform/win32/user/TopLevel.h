// Keeping the backend informed about top-level windows.
#pragma once

#include "backend/Backend.h"
#include "Window.h"

namespace win32 {

TopLevelInfo DescribeTopLevel(const Window& w);
void ResizeSurface(Window& w);
void NotifyTopLevelChanged(const Window& w);
void NotifyRestack();

}  // namespace win32
