// Fonts for the native build: a LOGFONT is mapped through fontconfig to an installed face and
// rendered with FreeType. The Windows dialog faces ("MS Shell Dlg", Tahoma, "MS Sans Serif")
// map to the sans face that Wine on this machine picks for them (Liberation Sans where
// installed, else DejaVu Sans), and metrics are derived the way GDI derives them from the
// face's OS/2 table, so that dialog units come out as in our Windows build on Wine.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace win32::gdi {

// What measuring a glyph needs: every glyph a font is asked about has one (the ABC widths only
// once asked for).
struct Glyph {
  int advance = 0;         // what GetCharWidth and GetTextExtentPoint32 report
  int abcA = 0, abcB = 1;  // GetCharABCWidths: the design outline's extent in whole pixels
};

// What drawing a glyph needs: only the glyphs drawn have one.
struct GlyphInk {
  int penAdvance = 0;                            // how far TextOut moves the pen past this glyph
  int left = 0, top = 0, width = 0, height = 0;  // ink box relative to the pen and baseline
  std::vector<uint8_t> coverage;                 // width * height: 0 or 255, or 16 grey levels (17 * level)
  bool inked = false;                            // rendered (and not let go since)
};

class RealizedFont {
 public:
  virtual ~RealizedFont() = default;
  virtual const TEXTMETRICA& metrics() const = 0;
  virtual const std::string& faceName() const = 0;
  // A glyph's advance; its ABC widths are there after abc().
  virtual const Glyph& glyph(unsigned char c) = 0;
  virtual const Glyph& abc(unsigned char c) = 0;
  // The glyph's ink, rendered. A font keeps the ink of its glyphs up to a budget: past it, the
  // ink of every other glyph is let go and rendered again when next drawn.
  virtual const GlyphInk& ink(unsigned char c) = 0;
  int advance(unsigned char c) { return glyph(c).advance; }
  int extent(const char* s, int n);
};

// The realized font for a DC's selected font (never null: a font that cannot be loaded still
// has metrics, and draws nothing).
RealizedFont& FontOf(const DeviceContext& dc);
RealizedFont& RealizeFont(const LOGFONTA& lf);

// Draws glyphs with their top-left pen position at (x, y) on the baseline row y + ascent.
void DrawGlyphs(Canvas& canvas, RealizedFont& font, int x, int y, const char* s, int n, const INT* dx, uint32_t color);

}  // namespace win32::gdi
