/*
 * Maps the plot window's current width to the next size of each cycle. Any width outside a cycle
 * falls back to 800 x 600.
 */
#include "vektrum/graph/frame/zoom_sizes.h"

#include "vektrum/graph/window_state.h"

namespace vektrum {

PlotSize zoom_size(std::int16_t width) {
    if (width == kSmallWidth) return {kZoomFromSmallWidth, 600};
    if (width == kNormalWidth) return {kZoomWidth, 750};
    // Already zoomed (801 or 1001 wide), or any other width: back to 800 x 600, which closes the
    // cycle.
    return {kNormalWidth, 600};
}

PlotSize superzoom_size(std::int16_t width) {
    if (width == kSmallWidth || width == kNormalWidth || width == kZoomFromSmallWidth ||
        width == kZoomWidth)
        return {kSuperzoomWidth, 1801};
    return {kNormalWidth, 600};
}

}  // namespace vektrum
