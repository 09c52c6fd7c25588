// Where a trackbar puts its channel, thumb and tic marks. Pure arithmetic on the style, the
// client size and the range, so that it can be checked against what the stock trackbar reports
// on Wine.
#pragma once

#include <windows.h>

namespace win32::comctl {

struct TrackbarLayout {
  bool vertical = false;
  int thumbLength = 0;  // across the channel
  int thumbWidth = 0;   // along the channel
  RECT channel{};       // what TBM_GETCHANNELRECT reports (client coordinates)
  int thumbAcross = 0;  // first row (or column, if vertical) of the thumb
};

// The thumb length a trackbar of this style has when it is thick enough for it.
int TrackbarStandardThumbLength(DWORD style);

// The thumb length a trackbar of this style takes from its thickness when no length is fixed.
int TrackbarAutoThumbLength(DWORD style, int across);

// thumbLengthOverride > 0 replaces the length derived from the client size (TBS_FIXEDLENGTH).
TrackbarLayout ComputeTrackbarLayout(DWORD style, int clientWidth, int clientHeight, int thumbLengthOverride = 0);

// The thumb's bounding rectangle for `pos` in the range min..max.
RECT TrackbarThumbRect(const TrackbarLayout& layout, int pos, int min, int max);

// The client x (or y, if vertical) of the middle of the thumb at `pos`, where its tic mark is
// drawn.
int TrackbarThumbMiddle(const TrackbarLayout& layout, int pos, int min, int max);

// What TBM_GETTICPOS reports for a tic at `pos`, and where a selection end at `pos` is drawn:
// spread over one pixel more than the thumb travels.
int TrackbarTicCoordinate(const TrackbarLayout& layout, int pos, int min, int max);

// The position whose thumb is centred nearest to `along` (a client x, or y if vertical), clamped.
int TrackbarPosFromPoint(const TrackbarLayout& layout, int along, int min, int max);

}  // namespace win32::comctl
