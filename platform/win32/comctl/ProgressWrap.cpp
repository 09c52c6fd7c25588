#include "ProgressBar.h"

#include <cstdint>

namespace win32::comctl {

int ProgressWrap(int pos, int min, int max) {
    if (pos >= min && pos <= max) return pos;
    const int64_t range = static_cast<int64_t>(max) - min;
    if (range <= 0) return min;
    int64_t off = (static_cast<int64_t>(pos) - min) % range;
    if (off < 0) off += range;
    return static_cast<int>(min + off);
}

}  // namespace win32::comctl
