/*
 * Turns what a painting callback does into data that tests can compare as text. One route lets the
 * callback draw into an enhanced metafile, then walks the records while tracking the selected
 * brush and pen, and gathers events, round rectangles and handling faults. The other lets it draw
 * into a 32-bit memory bitmap and checks the pixels. Both are measured against the same list of
 * levels, outermost first. Recorded and expected events spell colours and boxes through the same
 * helpers, so a plain string comparison is enough.
 */
#include "GdiTrace.h"

#include <cstdio>
#include <map>
#include <utility>

namespace
{
	// An entry stays in the map after its deletion with bAlive false, which is how a second delete
	// or a late selection of the same index is noticed.
	struct TracedObject
	{
		bool bBrush;
		std::string name;
		bool bAlive;
	};

	// The state carried from one record to the next through the callback's LPARAM. Indices are
	// kept beside the names because two brushes of one colour share a name, and only the index
	// tells which of them is selected. The starting index 0xFFFFFFFF matches no created object.
	struct Replay
	{
		GdiTrace trace;
		std::map<DWORD, TracedObject> objects;
		DWORD nCurrentBrush = 0xFFFFFFFF;   // handle-table index, or stock index | 0x80000000
		DWORD nCurrentPen = 0xFFFFFFFF;
		std::string currentBrush = "orig";
		std::string currentPen = "orig";
	};

	// A fresh DC holds the white brush and the black pen; selecting those back is selecting
	// back what the DC had before the painter ran.
	std::string StockName(DWORD nIndex, bool* pbBrush)
	{
		// The top bit only marks a stock object. 0x80000007 becomes 7, BLACK_PEN, and yields
		// "orig"; 0x80000004 becomes 4, BLACK_BRUSH, and yields "stock 4".
		const DWORD nStock = nIndex & 0x7FFFFFFF;
		*pbBrush = nStock <= NULL_BRUSH || nStock == DC_BRUSH;
		if (nStock == WHITE_BRUSH || nStock == BLACK_PEN)
			return "orig";
		return "stock " + std::to_string(nStock);
	}

	// Returns 1 even after a fault, because 0 would end the enumeration and hide the records that
	// follow.
	int CALLBACK ReplayRecord(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
	{
		Replay& r = *reinterpret_cast<Replay*>(lParam);
		const DWORD* p = pRecord->dParm;
		switch (pRecord->iType)
		{
		case EMR_HEADER:
		case EMR_EOF:
			break;
		case EMR_CREATEBRUSHINDIRECT:
		{
			// index, style, colour, hatch
			std::string name = "brush " + ColourName(p[2]);
			if (p[1] != BS_SOLID)
				r.trace.faults.push_back(name + " is not solid");
			// Assignment rather than insertion, since a metafile may hand the index of a deleted
			// object to a new one. A brush with a fault is registered too, so that later records
			// can still find it.
			r.objects[p[0]] = TracedObject{true, name, true};
			r.trace.events.push_back("create " + name);
			break;
		}
		case EMR_CREATEPEN:
		{
			// index, style, width x, width y, colour
			std::string name = "pen " + ColourName(p[4]);
			// The mask leaves only the line style, so other flag bits in the style word do not
			// count as a fault.
			if ((p[1] & PS_STYLE_MASK) != PS_SOLID || p[2] != 1)
				r.trace.faults.push_back(name + " is not a solid pen of width 1");
			r.objects[p[0]] = TracedObject{false, name, true};
			r.trace.events.push_back("create " + name);
			break;
		}
		case EMR_SELECTOBJECT:
		{
			bool bBrush = false;
			std::string name;
			if (p[0] & 0x80000000)
				name = StockName(p[0], &bBrush);
			else
			{
				auto it = r.objects.find(p[0]);
				if (it == r.objects.end() || !it->second.bAlive)
				{
					// The break below leaves the tracked selection as it was and adds no event.
					r.trace.faults.push_back("selecting an object that does not exist");
					break;
				}
				bBrush = it->second.bBrush;
				name = it->second.name;
			}
			if (bBrush)
			{
				r.nCurrentBrush = p[0];
				r.currentBrush = name;
				r.trace.events.push_back("select " + (name == "orig" ? "orig brush" : name));
			}
			else
			{
				r.nCurrentPen = p[0];
				r.currentPen = name;
				r.trace.events.push_back("select " + (name == "orig" ? "orig pen" : name));
			}
			break;
		}
		case EMR_DELETEOBJECT:
		{
			auto it = r.objects.find(p[0]);
			if (it == r.objects.end() || !it->second.bAlive)
			{
				r.trace.faults.push_back("deleting an object twice or one never made");
				break;
			}
			// Checked against both selections by index. The fault is noted, but the deletion is
			// still carried out, so the event list stays complete.
			if (p[0] == r.nCurrentBrush || p[0] == r.nCurrentPen)
				r.trace.faults.push_back("deleting " + it->second.name + " while it is selected");
			it->second.bAlive = false;
			r.trace.events.push_back("delete " + it->second.name);
			break;
		}
		case EMR_ROUNDRECT:
		{
			// The record holds the box with its right and bottom edges inclusive.
			const LONG* q = reinterpret_cast<const LONG*>(p);
			// Adding 1 returns to the exclusive edges a painter passes: a recorded (0, 0, 19, 9)
			// becomes (0, 0, 20, 10).
			TracedRoundRect rr{{q[0], q[1], q[2] + 1, q[3] + 1}, {q[4], q[5]}, r.currentBrush,
				r.currentPen};
			r.trace.roundRects.push_back(rr);
			r.trace.events.push_back("roundrect " + RectName(rr.rc) + " corner " +
				std::to_string(rr.corner.cx) + "x" + std::to_string(rr.corner.cy) + " with " +
				rr.brush + ", " + rr.pen);
			break;
		}
		// Kinds not handled above become events as well, so an unexpected GDI call breaks the
		// comparison with NestedEvents instead of passing unnoticed.
		default:
			r.trace.events.push_back("record " + std::to_string(pRecord->iType));
			break;
		}
		return 1;
	}
}

std::string ColourName(COLORREF clr)
{
	// A COLORREF has blue in its high byte, so RGB(255, 102, 0) gives "0066FF". Six digits is a
	// minimum width; a value with the top byte set takes eight, which still fits.
	char sz[16];
	std::snprintf(sz, sizeof sz, "%06lX", static_cast<unsigned long>(clr));
	return sz;
}

std::string RectName(const RECT& rc)
{
	return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " +
		std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

RECT Normalized(const RECT& rc)
{
	RECT n = rc;
	if (n.right < n.left)
		std::swap(n.left, n.right);
	if (n.bottom < n.top)
		std::swap(n.top, n.bottom);
	return n;
}

bool SameBox(const RECT& recorded, const RECT& given)
{
	// For a given (9, 16, -13, 28) both that box and (-13, 16, 9, 28) are accepted.
	return RectName(recorded) == RectName(given) || RectName(recorded) == RectName(Normalized(given));
}

std::vector<std::string> WithoutShapes(const std::vector<std::string>& events)
{
	std::vector<std::string> rest;
	// With position 0, rfind can match only at the very start, so this is a prefix test.
	for (const std::string& e : events)
		if (e.rfind("roundrect", 0) != 0)
			rest.push_back(e);
	return rest;
}

std::string Joined(const std::vector<std::string>& lines)
{
	// An empty list gives an empty string, which lets callers compare with "" to state that there
	// were no faults.
	std::string s;
	for (const std::string& line : lines)
		s += line + "\n";
	return s;
}

// The metafile has to be closed before it can be enumerated. On either early return
// endsWithOriginalObjects keeps its default of false, so a failed recording cannot pass as a good
// one.
GdiTrace RecordGdi(const std::function<void(HDC)>& paint)
{
	Replay replay;
	HDC hdc = ::CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
	if (hdc == NULL)
	{
		replay.trace.faults.push_back("no metafile DC");
		return replay.trace;
	}
	paint(hdc);
	HENHMETAFILE hemf = ::CloseEnhMetaFile(hdc);
	if (hemf == NULL)
	{
		replay.trace.faults.push_back("metafile not closed");
		return replay.trace;
	}
	::EnumEnhMetaFile(NULL, hemf, ReplayRecord, &replay, NULL);
	::DeleteEnhMetaFile(hemf);

	// Whatever is still alive once the last record has been replayed was created and not deleted.
	for (const auto& [nIndex, object] : replay.objects)
		if (object.bAlive)
			replay.trace.faults.push_back(object.name + " never deleted");
	replay.trace.endsWithOriginalObjects =
		replay.currentBrush == "orig" && replay.currentPen == "orig";
	return replay.trace;
}

std::vector<std::string> NestedEvents(const std::vector<Level>& levels)
{
	std::vector<std::string> events;
	for (const Level& level : levels)
	{
		const std::string c = ColourName(level.clr);
		events.push_back("create brush " + c);
		events.push_back("select brush " + c);
		events.push_back("create pen " + c);
		events.push_back("select pen " + c);
		events.push_back("roundrect " + RectName(level.rc) + " corner 2x2 with brush " + c +
			", pen " + c);
	}
	// The test runs before the decrement, so the body sees size - 1 down to 0 and the unsigned
	// index never goes below zero inside it. With two levels, level 1 goes back to the objects of
	// level 0, and level 0 to the original ones.
	for (size_t i = levels.size(); i-- > 0;)
	{
		const std::string c = ColourName(levels[i].clr);
		const std::string outer = i == 0 ? "orig" : ColourName(levels[i - 1].clr);
		events.push_back(i == 0 ? "select orig brush" : "select brush " + outer);
		events.push_back(i == 0 ? "select orig pen" : "select pen " + outer);
		events.push_back("delete brush " + c);
		events.push_back("delete pen " + c);
	}
	return events;
}

DibSurface::DibSurface(int nWidth, int nHeight)
	: m_nWidth(nWidth), m_nHeight(nHeight)
{
	BITMAPINFO bmi = {};
	bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
	bmi.bmiHeader.biWidth = nWidth;
	// A negative height puts row 0 first in memory, which the index y * width + x in Pixel relies
	// on. Rows of 32-bit pixels need no padding.
	bmi.bmiHeader.biHeight = -nHeight;   // top-down
	bmi.bmiHeader.biPlanes = 1;
	bmi.bmiHeader.biBitCount = 32;
	bmi.bmiHeader.biCompression = BI_RGB;
	void* pBits = nullptr;
	m_hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
	m_pBits = static_cast<std::uint32_t*>(pBits);
	m_hdc = ::CreateCompatibleDC(NULL);
	if (m_hdc != NULL && m_hBitmap != NULL)
		m_hOldBitmap = ::SelectObject(m_hdc, m_hBitmap);
}

DibSurface::~DibSurface()
{
	// A bitmap cannot be deleted while a DC holds it, so the old one goes back first, then the DC
	// goes, then the bitmap.
	if (m_hOldBitmap != NULL)
		::SelectObject(m_hdc, m_hOldBitmap);
	if (m_hdc != NULL)
		::DeleteDC(m_hdc);
	if (m_hBitmap != NULL)
		::DeleteObject(m_hBitmap);
}

// GDI may batch drawing calls, so they are flushed before the bitmap's memory is written directly.
void DibSurface::Fill(COLORREF clr)
{
	::GdiFlush();
	// The bitmap stores red in bits 16 to 23 and blue lowest, the reverse of a COLORREF: RGB(1, 2,
	// 3) is written as 0x00010203.
	const std::uint32_t nPixel = (static_cast<std::uint32_t>(GetRValue(clr)) << 16) |
		(static_cast<std::uint32_t>(GetGValue(clr)) << 8) | GetBValue(clr);
	if (m_pBits != nullptr)
		for (int i = 0; i < m_nWidth * m_nHeight; ++i)
			m_pBits[i] = nPixel;
}

COLORREF DibSurface::Pixel(int x, int y) const
{
	::GdiFlush();
	// CLR_INVALID has its top byte set, so it cannot be mistaken for a colour built by RGB.
	if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
		return CLR_INVALID;
	const std::uint32_t n = m_pBits[y * m_nWidth + x];
	return RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

std::vector<std::string> ComparePixels(const DibSurface& surface, const std::vector<Level>& levels,
	COLORREF clrBackground)
{
	std::vector<std::string> mismatches;
	for (int y = 0; y < surface.height(); ++y)
		for (int x = 0; x < surface.width(); ++x)
		{
			// Filled from the innermost level outwards until one covers the pixel with something
			// other than a corner. With {0, 0, 4, 16} around {1, 1, 3, 15}, pixel (1, 1) accepts
			// the inner and the outer colour, and pixel (0, 0) the outer colour and the
			// background.
			std::vector<COLORREF> accepted;
			bool bSettled = false;
			for (size_t i = levels.size(); i-- > 0 && !bSettled;)
			{
				const RECT& rc = levels[i].rc;
				if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
					continue;
				accepted.push_back(levels[i].clr);
				const bool bCorner = (x == rc.left || x == rc.right - 1) &&
					(y == rc.top || y == rc.bottom - 1);
				bSettled = !bCorner;
			}
			// Reached when no level covers the pixel or when it is a corner of each level that
			// does. It also means accepted is never empty when front() is read.
			if (!bSettled)
				accepted.push_back(clrBackground);
			const COLORREF clr = surface.Pixel(x, y);
			bool bFound = false;
			for (COLORREF a : accepted)
				bFound = bFound || a == clr;
			if (!bFound)
				mismatches.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
					ColourName(clr) + ", expected " + ColourName(accepted.front()));
		}
	return mismatches;
}
