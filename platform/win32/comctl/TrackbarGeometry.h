// Where a trackbar puts its channel and thumb. Pure arithmetic on the style, the client size and
// the range, so that it can be checked against what the stock trackbar reports on Wine.
#pragma once

#include <windows.h>

namespace win32::comctl {

struct TrackbarLayout {
    bool vertical = false;
    int thumbLength = 0;   // across the channel
    int thumbWidth = 0;    // along the channel
    RECT channel{};        // what TBM_GETCHANNELRECT reports (client coordinates)
    int thumbAcross = 0;   // first row (or column, if vertical) of the thumb
};

// thumbLengthOverride > 0 replaces the length derived from the client size (TBS_FIXEDLENGTH).
TrackbarLayout ComputeTrackbarLayout(DWORD style, int clientWidth, int clientHeight, int thumbLengthOverride = 0);

// The thumb's bounding rectangle for `pos` in the range min..max.
RECT TrackbarThumbRect(const TrackbarLayout& layout, int pos, int min, int max);

// The position whose thumb is centred nearest to `along` (a client x, or y if vertical), clamped.
int TrackbarPosFromPoint(const TrackbarLayout& layout, int along, int min, int max);

}  // namespace win32::comctl
