// Tic marks: the automatic ones TBS_AUTOTICKS lays out at every frequency step, and the ones
// set one by one. Both live in one array, as TBM_GETPTICS hands it out.
#include "TrackbarState.h"

#include <algorithm>

namespace win32::comctl {

// The automatic tics replace the whole array, tics set by hand included, whenever the range or
// the frequency changes; a frequency of zero or less leaves no tic between the ends. A range of
// billions at frequency 1 would want gigabytes: the array stops at a million tics, far more
// than any trackbar has pixels to show them.
constexpr size_t kMostAutoTics = 1u << 20;

void Trackbar::regenerateAutoTics() {
  if (!(style() & TBS_AUTOTICKS)) return;
  tics.clear();
  if (ticFrequency <= 0) return;
  for (long long p = static_cast<long long>(min) + ticFrequency; p < max && tics.size() < kMostAutoTics;
       p += ticFrequency)
    tics.push_back(static_cast<DWORD>(static_cast<int>(p)));
}

void Trackbar::sortTics() {
  std::sort(tics.begin(), tics.end(), [](DWORD a, DWORD b) { return static_cast<LONG>(a) < static_cast<LONG>(b); });
}

// Tics at the range ends are accepted (and then drawn twice); outside the range nothing is.
LRESULT Trackbar::setTic(LPARAM position) {
  const int p = static_cast<int>(position);
  if (p < min || p > max) return FALSE;
  tics.push_back(static_cast<DWORD>(p));
  return TRUE;
}

LRESULT Trackbar::ticAt(WPARAM index) {
  sortTics();
  return index < tics.size() ? static_cast<LONG>(tics[index]) : -1;
}

// A vertical trackbar reports its tic places as the stock control on Wine does: measured along
// the channel's width, with the thumb's length (made odd) for its width, so they run backwards
// from near the channel's left edge rather than down the channel.
LRESULT Trackbar::ticCoordinate(WPARAM index) {
  sortTics();
  if (index >= tics.size()) return -1;
  TrackbarLayout l = layout();
  if (l.vertical) {
    l.vertical = false;
    l.thumbWidth = l.thumbLength | 1;
  }
  return TrackbarTicCoordinate(l, static_cast<LONG>(tics[index]), min, max);
}

// Both ends count, so that a trackbar showing tics always has at least two.
LRESULT Trackbar::ticCount() const {
  if (style() & TBS_NOTICKS) return 0;
  return static_cast<LRESULT>(tics.size() + 2);
}

}  // namespace win32::comctl
