// The program's windows in the page's accessibility tree: an accessible DOM beside the canvases
// (aria.js), kept up to date from the accessibility model as the WinEvents tell of changes, and
// what a screen reader does to it (focus) handed back to the program.
#pragma once

namespace win32::aria {

// Hooks the WinEvents; the page's accessible DOM follows from the first burst on.
void Start();

}  // namespace win32::aria
