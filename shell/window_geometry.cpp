#include "shell/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// Stored places may be anything a 32-bit number holds, so every sum is taken in 64 bits and
// the result brought back into the 32-bit range.
using Wide = std::int64_t;

std::int32_t Narrow(Wide value) {
    return static_cast<std::int32_t>(std::clamp<Wide>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t LeftWithinWorkArea(std::int32_t left, std::int32_t width, const WorkArea& area,
                                int scale) {
    const Wide margin = Wide{OpenWindowMargin} * scale;
    Wide result = left;
    if (result + width - margin < area.left) {
        result = Wide{area.left} - width + margin;
    }
    return Narrow(std::min<Wide>(result, Wide{area.right} - margin));
}

std::int32_t TopWithinWorkArea(std::int32_t top, const WorkArea& area, int scale) {
    const Wide overhang = Wide{OpenWindowOverhang} * scale;
    const Wide lowest = Wide{area.top} - overhang;
    const Wide highest = Wide{area.bottom} - overhang;
    return Narrow(std::min(std::max<Wide>(top, lowest), highest));
}
