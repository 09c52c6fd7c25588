// The program on the desktop's accessibility bus (AT-SPI 2, through ATK and its bridge, as GTK
// programs are): screen readers and other assistive technologies see the accessibility model
// of USER's windows, hear its changes, and can set sliders and press buttons.
#pragma once

namespace win32::atspi {

// Returns at once. Where the desktop has a session bus, the bridge's module is loaded and a
// thread of its own registers
// the program there and talks to the bus from then on; the program's thread only hands it what
// changed and runs what an assistive technology asks for, and never waits for the bus. Without
// a bus (or with NO_AT_BRIDGE=1) nothing starts.
void Start();

}  // namespace win32::atspi
