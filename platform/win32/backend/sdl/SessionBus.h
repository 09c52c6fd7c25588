// Whether the desktop's session bus answers, asked without waiting on it: SDL's video start
// connects to it on the program's thread and would wait as long as a hung bus keeps silent.
#pragma once

namespace win32::sdl {

// True when DBUS_SESSION_BUS_ADDRESS names a bus that takes a connection and answers the first
// step of its handshake within a fraction of a second (or names one of a kind not looked at
// here); false when it is unset, empty, not there, or silent.
bool SessionBusAnswers();

}  // namespace win32::sdl
