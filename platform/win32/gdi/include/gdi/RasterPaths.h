// The raster fast paths (row copies, span fills, runs of pen pixels) can be switched off, so that
// tests can paint the same calls both ways and prove that every pixel comes out the same.
#pragma once

namespace win32::gdi {

// true: every call takes the plain pixel-by-pixel path. Off unless a test turns it on.
void SetGenericRasterOnly(bool generic);
bool GenericRasterOnly();

}  // namespace win32::gdi
