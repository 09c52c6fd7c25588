// The desktop's clipboard text read straight from the X server, transfers in increments (INCR)
// included: SDL 2.26 reads only what fits in one property, so another program's text above about
// a megabyte would paste nothing at all.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace win32::sdl {

// False where `window` is not on X11 (SDL's own reading is used there). Otherwise true, with
// `text` the clipboard's UTF-8 text, or nothing when there is none, the owner does not answer
// within a second, or the text is larger than `limit` bytes (said once on stderr).
bool ReadX11ClipboardText(SDL_Window* window, size_t limit, std::optional<std::string>& text);

}  // namespace win32::sdl
