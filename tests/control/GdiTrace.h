// Two ways of seeing what a painter did: the GDI calls it made, replayed from an enhanced
// metafile, and the pixels it left in a 32-bpp DIB section.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One solid rounded rectangle as a painter means it: a rectangle and its colour.
struct Level
{
	RECT rc;
	COLORREF clr;
};

// A rounded rectangle as the metafile recorded it, with the brush and pen selected at the time.
struct TracedRoundRect
{
	RECT rc;
	SIZE corner;
	std::string brush;   // "brush 00BBGGRR", "stock N" or "orig"
	std::string pen;
};

struct GdiTrace
{
	// Creations, selections, rounded rectangles and deletions in the order they happened,
	// objects named by their colour; records of other kinds appear as "record N".
	std::vector<std::string> events;
	std::vector<TracedRoundRect> roundRects;
	// Faults of object handling found while replaying.
	std::vector<std::string> faults;
	bool endsWithOriginalObjects = false;
};

// Paints into a fresh metafile DC and replays what was recorded.
GdiTrace RecordGdi(const std::function<void(HDC)>& paint);

// The events that a strictly nested stack of levels must record: per level a brush and a pen
// in its colour, created and selected, then the rectangle with a 2 x 2 corner; after the
// innermost, per level from the inside out, the previous brush and pen selected back and the
// level's brush and pen deleted.
std::vector<std::string> NestedEvents(const std::vector<Level>& levels);

std::string ColourName(COLORREF clr);
std::string RectName(const RECT& rc);
// The same rectangle with left <= right and top <= bottom: how a metafile may record a shape
// given with its corners swapped.
RECT Normalized(const RECT& rc);
// Whether a recorded box is the rectangle given, either as it was or with its corners in order.
bool SameBox(const RECT& recorded, const RECT& given);
// The events without the shapes drawn: what is left is the handling of brushes and pens.
std::vector<std::string> WithoutShapes(const std::vector<std::string>& events);
// One line per entry, for comparisons that show the whole sequence when they fail.
std::string Joined(const std::vector<std::string>& lines);

// A top-down 32-bpp DIB section selected into a memory DC.
class DibSurface
{
public:
	DibSurface(int nWidth, int nHeight);
	~DibSurface();
	DibSurface(const DibSurface&) = delete;
	DibSurface& operator=(const DibSurface&) = delete;

	HDC dc() const { return m_hdc; }
	int width() const { return m_nWidth; }
	int height() const { return m_nHeight; }
	void Fill(COLORREF clr);
	COLORREF Pixel(int x, int y) const;

private:
	int m_nWidth;
	int m_nHeight;
	HDC m_hdc = NULL;
	HBITMAP m_hBitmap = NULL;
	HGDIOBJ m_hOldBitmap = NULL;
	std::uint32_t* m_pBits = nullptr;
};

// Compares every pixel of the surface with the stack of levels painted over clrBackground.
// The corner pixels of a rounded rectangle may be left out by the platform, so where a pixel is
// a corner of the level on top, the colour beneath is accepted too. Returns the mismatches.
std::vector<std::string> ComparePixels(const DibSurface& surface, const std::vector<Level>& levels,
	COLORREF clrBackground);
