// The headless run's screenshot (WIN32RT_SCREENSHOT, WIN32RT_CLOSE_AFTER_SCREENSHOT in
// win32rt.h): the program's start-up asks for it before WinMain runs.
#pragma once

namespace win32 {

void WatchForScreenshot();

}  // namespace win32
