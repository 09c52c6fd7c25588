// Accessibility events: the hooks SetWinEventHook installs and the events waiting for the
// hooks that run out of context.
#pragma once

namespace win32 {

// Calls the out-of-context hooks with the events raised since the last call. The message
// queue does it whenever a message is looked for, as the thread's queue delivers them on
// Windows.
void DeliverQueuedWinEvents();

// What other threads handed the program (accessibility::RunOnProgramThread), run on its own
// thread; DeliverQueuedWinEvents does it after the events.
void RunWorkFromOtherThreads();

}  // namespace win32
