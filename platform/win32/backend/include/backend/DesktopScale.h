// How Windows shows a program that is not DPI-aware (ours declares no awareness in its
// manifest): the program draws at 96 dpi and the window system enlarges its windows by the
// desktop's scale factor. This is where that factor comes from, and how pixels are enlarged.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "base/Surface.h"

namespace win32 {

struct DesktopSettings {
  const char* scaleOverride = nullptr;  // WIN32RT_SCALE, for tests and for whoever wants another
  const char* gdkScale = nullptr;       // GDK_SCALE: the desktop's whole-number window scale
  std::optional<double> xftDpi;         // the Xft.dpi resource: the resolution the desktop asks for
  std::optional<double> screenDpi;      // what the screen says of its own size
};

// A scale factor written as a number from 1 to 4 ("2", "1.5"), or nothing.
std::optional<double> ParseScale(const char* text);

// The first setting that gives one, in the order above; 1 when none does. The screen's own
// resolution counts only in whole steps, from 1.75 times 96 dpi up: a desktop that has not asked
// for a scale gets one only where the screen is plainly dense. `from` names the setting used.
double DesktopScale(const DesktopSettings& settings, std::string* from = nullptr);

// Enlarges the part `damage` of `source` into `target` (32-bit pixels, `pitch` pixels a row) by
// `factor`: whole factors repeat each pixel (nearest, exact), others blend neighbours (smooth).
// Returns the part of the target written, clipped to it.
RECT ScaleInto(const Surface& source, const RECT& damage, double factor, uint32_t* target, int targetWidth,
               int targetHeight, int pitch);

}  // namespace win32
