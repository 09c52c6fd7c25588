// What the program does when the window system fails it, for the program's whole life: an error
// about one request (a window the window manager has just destroyed) is logged once and the
// program carries on; losing the display itself ends the program with one line saying so.
#pragma once

namespace win32::sdl {

// Installs the handlers for the display SDL's video subsystem has opened (X11; elsewhere
// nothing). Called once, after SDL's video start.
void InstallDisplayErrorHandlers();

}  // namespace win32::sdl
