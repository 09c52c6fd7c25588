// What happens when the queue runs dry: present the damage, then whatever watches the painted
// screen (the headless run's screenshot) and the test's idle procedure.
#pragma once

namespace win32 {

using IdleProc = void (*)(void* context);
// Returns true when the idle work may have produced messages, so the caller looks again before
// it waits.
bool RunIdleWork();
void SetIdleProc(IdleProc proc, void* context);
// Called at every idle pass once the damage is presented; answers true when it posted messages.
using PresentedHook = bool (*)();
void SetPresentedHook(PresentedHook hook);
// Something other than input and timers may still make a message: a test's idle procedure.
bool HasIdleProc();
// The headless program waits for what cannot come (no timer, no input source, no script): it
// says so and ends instead of running on unseen.
[[noreturn]] void EndUnseen();
// Before that: a menu that nothing can end any more is ended instead, and the program goes on
// (true when there was one).
bool EndModalUnseen();

}  // namespace win32
