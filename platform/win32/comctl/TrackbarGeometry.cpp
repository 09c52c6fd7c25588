#include "TrackbarGeometry.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace win32::comctl {

namespace {

// The thumb keeps its standard length while the control is at least that thick; a thinner
// control gets a thumb 5 pixels shorter than its thickness, but never under 4. A selection
// channel needs room inside, so that standard is two pixels longer.
constexpr int kStandardThumbLength = 21;
constexpr int kSelectionThumbLength = 23;
constexpr int kMinimumThumbLength = 4;
constexpr int kChannelThickness = 4;
constexpr int kThumbInset = 2;     // between the client edge and the thumb, across the channel
constexpr int kTickRowHeight = 8;  // room for tick marks above (or left of) the thumb

int ChannelStart(const TrackbarLayout& l) { return l.vertical ? l.channel.top : l.channel.left; }

int ChannelEnd(const TrackbarLayout& l) { return l.vertical ? l.channel.bottom : l.channel.right; }

int Travel(const TrackbarLayout& l) { return ChannelEnd(l) - ChannelStart(l) - l.thumbWidth; }

}  // namespace

int TrackbarStandardThumbLength(DWORD style) {
  return (style & TBS_ENABLESELRANGE) ? kSelectionThumbLength : kStandardThumbLength;
}

int TrackbarAutoThumbLength(DWORD style, int across) {
  const int standard = TrackbarStandardThumbLength(style);
  return standard > across ? std::max(kMinimumThumbLength, across - 5) : standard;
}

TrackbarLayout ComputeTrackbarLayout(DWORD style, int clientWidth, int clientHeight, int thumbLengthOverride) {
  TrackbarLayout l;
  l.vertical = (style & TBS_VERT) != 0;
  const int across = l.vertical ? clientWidth : clientHeight;
  const int along = l.vertical ? clientHeight : clientWidth;

  l.thumbLength = thumbLengthOverride > 0 ? thumbLengthOverride : TrackbarAutoThumbLength(style, across);
  // Always odd, so that the thumb has a middle column for the pointer.
  l.thumbWidth = (l.thumbLength / 2) | 1;

  const bool ticksBefore = !(style & TBS_NOTICKS) && (style & (TBS_BOTH | TBS_TOP));
  l.thumbAcross = kThumbInset + (ticksBefore ? kTickRowHeight : 0);

  // The channel sits a little off the thumb's middle, toward the side its point leaves free;
  // a selection channel is wide enough to show the selection inside its edges.
  int middle = l.thumbLength / 2;
  if (!(style & TBS_BOTH)) middle += (style & TBS_TOP) ? 1 : -1;
  const int thickness = (style & TBS_ENABLESELRANGE) ? (l.thumbLength - 3) * 3 / 4 : kChannelThickness;
  const int channelAcross = l.thumbAcross + middle - thickness / 2;

  const int channelStart = 3 + l.thumbWidth / 2;
  const int channelEnd = along - channelStart;
  if (l.vertical) l.channel = RECT{channelAcross, channelStart, channelAcross + thickness, channelEnd};
  else l.channel = RECT{channelStart, channelAcross, channelEnd, channelAcross + thickness};
  return l;
}

RECT TrackbarThumbRect(const TrackbarLayout& l, int pos, int min, int max) {
  int offset = 0;
  if (max > min) {
    // 64-bit, truncated toward zero: a channel shorter than the thumb moves it backwards.
    offset = static_cast<int>(static_cast<int64_t>(Travel(l)) * (static_cast<int64_t>(pos) - min) /
                              (static_cast<int64_t>(max) - min));
  }
  const int start = ChannelStart(l) + offset;
  if (l.vertical) return RECT{l.thumbAcross, start, l.thumbAcross + l.thumbLength, start + l.thumbWidth};
  return RECT{start, l.thumbAcross, start + l.thumbWidth, l.thumbAcross + l.thumbLength};
}

namespace {

// Kept far inside int, so that a place one pixel further on (a reversed selection's end) is
// still a number: positions far outside the range land far outside the control either way.
int Spread(const TrackbarLayout& l, int64_t over, int pos, int min, int max) {
  int64_t offset = 0;
  if (max > min) offset = over * (static_cast<int64_t>(pos) - min) / (static_cast<int64_t>(max) - min);
  constexpr int64_t kFar = 1 << 28;
  return static_cast<int>(std::clamp<int64_t>(ChannelStart(l) + l.thumbWidth / 2 + offset, -kFar, kFar));
}

}  // namespace

int TrackbarThumbMiddle(const TrackbarLayout& l, int pos, int min, int max) {
  return Spread(l, Travel(l), pos, min, max);
}

int TrackbarTicCoordinate(const TrackbarLayout& l, int pos, int min, int max) {
  return Spread(l, static_cast<int64_t>(Travel(l)) + 1, pos, min, max);
}

int TrackbarPosFromPoint(const TrackbarLayout& l, int along, int min, int max) {
  const int travel = Travel(l);
  if (max <= min || travel <= 0) return min;
  const double v = static_cast<double>(along - (ChannelStart(l) + l.thumbWidth / 2)) *
                   (static_cast<double>(max) - min) / travel;
  const double pos = std::clamp(std::floor(v + 0.5) + min, static_cast<double>(min), static_cast<double>(max));
  return static_cast<int>(pos);
}

}  // namespace win32::comctl
