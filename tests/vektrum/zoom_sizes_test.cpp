// The size cycles of Zoom and Superzoom.
#include <gtest/gtest.h>

#include "vektrum/graph/zoom_sizes.h"

namespace vektrum {
namespace {

TEST(ZoomSizes, TableByTheWidthHeld) {
    struct Case {
        std::int16_t width;
        PlotSize zoom, superzoom;
    };
    // Zoom takes 640 to 801 x 600 and 800 to 1001 x 750, and the other widths here go to 800 x
    // 600. Superzoom takes 640, 800, 801 and 1001 to 2401 x 1801, and takes 2401 and 720 to 800 x
    // 600.
    const Case cases[] = {
        {640, {801, 600}, {2401, 1801}},  {800, {1001, 750}, {2401, 1801}},
        {801, {800, 600}, {2401, 1801}},  {1001, {800, 600}, {2401, 1801}},
        {2401, {800, 600}, {800, 600}},   {720, {800, 600}, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(zoom_size(c.width), c.zoom);
        EXPECT_EQ(superzoom_size(c.width), c.superzoom);
    }
}

}  // namespace
}  // namespace vektrum
