#pragma once
// Pixel coordinates reach the platform as 16-bit values: one far outside the window is held at
// the edge of that range, never wrapped into a stray position on the other side.
#include <cstdint>
#include <limits>

namespace vektrum {

constexpr std::int16_t saturated_pixel(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value < low ? low : value > high ? high : value);
}

}  // namespace vektrum
