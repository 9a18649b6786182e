#pragma once
// The one way a computed pixel position reaches the platform's 16-bit drawing calls.
#include <cstdint>

namespace vektrum {

// Working pixel values are wide enough that the offsets of markers and thick lines added to a
// far-off point cannot overflow.
using PixelValue = std::int64_t;

// Truncated toward zero; NaN gives 0, and values beyond the working range stop at its ends.
PixelValue truncate_pixel(double value);

// Clamped to -32768..32767: a point far outside the window stays beyond the edge on its own side
// instead of wrapping around to a stray position inside it.
std::int16_t screen_coordinate(PixelValue value);

}  // namespace vektrum
