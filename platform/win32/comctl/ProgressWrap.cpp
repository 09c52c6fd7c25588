#include "ProgressBar.h"

namespace win32::comctl {

int ProgressWrap(int64_t pos, int min, int max) {
  const int64_t range = static_cast<int64_t>(max) - min;
  if (range == 0) return min;
  // Below the minimum counts back from the maximum, above the maximum on from the minimum, by
  // the range's remainder (its sign is that of the distance). An inverted range is below its
  // minimum almost everywhere, which is how the stock control moves on one.
  if (pos < min) return static_cast<int>((pos - min) % range + max);
  if (pos > max) return static_cast<int>((pos - min) % range + min);
  return static_cast<int>(pos);
}

}  // namespace win32::comctl
