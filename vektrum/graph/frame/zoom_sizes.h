#pragma once
// The size cycles of the Zoom and Superzoom commands, keyed by the plot window's width.
#include <cstdint>

namespace vektrum {

struct PlotSize {
    std::int16_t width;
    std::int16_t height;
    bool operator==(const PlotSize&) const = default;
};

// 640 -> 801 x 600, 800 -> 1001 x 750, any other width -> 800 x 600.
PlotSize zoom_size(std::int16_t width);
// 640, 800, 801 and 1001 -> 2401 x 1801, any other width -> 800 x 600.
PlotSize superzoom_size(std::int16_t width);

}  // namespace vektrum
