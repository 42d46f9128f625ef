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

std::int32_t LeftWithinWorkArea(std::int32_t left, std::int32_t width, const WorkArea& area) {
    Wide result = left;
    if (result + width - OpenWindowMargin < area.left) {
        result = Wide{area.left} - width + OpenWindowMargin;
    }
    return Narrow(std::min<Wide>(result, Wide{area.right} - OpenWindowMargin));
}

std::int32_t TopWithinWorkArea(std::int32_t top, const WorkArea& area) {
    const Wide lowest = Wide{area.top} - OpenWindowOverhang;
    const Wide highest = Wide{area.bottom} - OpenWindowOverhang;
    return Narrow(std::min(std::max<Wide>(top, lowest), highest));
}
