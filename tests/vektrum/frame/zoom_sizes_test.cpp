// The size cycles of Zoom and Superzoom.
#include <gtest/gtest.h>

#include "vektrum/graph/window_state.h"
#include "vektrum/graph/frame/zoom_sizes.h"

namespace vektrum {
namespace {

// The Zoom cycle goes 640 to 801 x 600, 800 to 1001 x 750, and both 801 and 1001 back to 800 x
// 600; Superzoom gives 2401 x 1801 from each of these widths and 800 x 600 from 2401, while 720,
// outside both cycles, gets 800 x 600 from each.
TEST(ZoomSizes, TableByTheWidthHeld) {
    struct Case {
        std::int16_t width;
        PlotSize zoom, superzoom;
    };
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

namespace vektrum {
namespace {

// The width is cut to 98 % and the height to 89 %, both truncated: 1024 x 0.98 is 1003.52, so
// 1003; 600 and 800 times the single-precision 0.89 fall just short of 534 and 712, so 533 and
// 711.
TEST(ReducedFrameSize, NinetyEightByEightyNinePercentTruncated) {
    struct Case {
        std::int16_t w, h, reduced_w, reduced_h;
    };
    // 1000 x 0.89 is 889.99998569 in single precision: 889, not 890.
    const Case cases[] = {{1280, 1000, 1254, 889}, {1024, 600, 1003, 533}, {800, 800, 784, 711}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        platform::qwinfo largest;
        largest.w = c.w;
        largest.h = c.h;
        const platform::qwinfo reduced = reduced_frame_size(largest);
        EXPECT_EQ(reduced.w, c.reduced_w);
        EXPECT_EQ(reduced.h, c.reduced_h);
        // The result always carries position 0, 0 and the QWIN_SET type, whatever the largest size
        // was.
        EXPECT_EQ(reduced.x, 0);
        EXPECT_EQ(reduced.y, 0);
        EXPECT_EQ(reduced.type, platform::QWIN_SET);
    }
}

}  // namespace
}  // namespace vektrum
