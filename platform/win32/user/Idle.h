// What happens when the queue runs dry: present the damage, run the test's idle procedure, and
// the headless run's screenshot-and-close.
#pragma once

#include <win32rt.h>

namespace win32 {

// Returns true when the idle work may have produced messages, so the caller looks again before
// it waits.
bool RunIdleWork();
void SetIdleProc(Win32rtIdleProc proc, void* context);
// Something other than input and timers may still make a message: a test's idle procedure.
bool HasIdleProc();
// The headless program waits for what cannot come (no timer, no input source, no script): it
// says so and ends instead of running on unseen.
[[noreturn]] void EndUnseen();

}  // namespace win32
