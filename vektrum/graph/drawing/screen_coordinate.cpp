#include "vektrum/graph/drawing/screen_coordinate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vektrum {

namespace {

// Far beyond any window, yet small enough for offsets and exact as a double.
constexpr double kWorkingLimit = 4.0e18;

}  // namespace

PixelValue truncate_pixel(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<PixelValue>(std::trunc(std::clamp(value, -kWorkingLimit, kWorkingLimit)));
}

std::int16_t screen_coordinate(PixelValue value) {
    constexpr PixelValue low = std::numeric_limits<std::int16_t>::min();
    constexpr PixelValue high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, low, high));
}

}  // namespace vektrum
