// The arithmetic of the start-up and the start screens, against the worked numbers.
#include <gtest/gtest.h>

#include "tessara/shell/screen_geometry.h"

namespace tessara {
namespace {

// A width up to 800 gives (0, 0) whatever the height, as 800 x 1200 shows. Wider screens halve the
// excess in each direction: 1024 x 768 gives ((1024 - 800) / 2, (768 - 600) / 2) = (112, 84), and
// 576 gives -12. 801 x 601 gives 0 by integer halving. With 1281 x 599, (599 - 600) / 2 truncates
// toward zero to 0.
TEST(DrawingOffsets, CentreTheLayoutOnlyOnScreensWiderThan800) {
    struct Case {
        int width, height, x, y;
    };
    for (const Case& c : {Case{800, 600, 0, 0}, Case{640, 480, 0, 0}, Case{800, 1200, 0, 0},
                          Case{801, 601, 0, 0}, Case{1024, 576, 112, -12},
                          Case{1024, 768, 112, 84}, Case{1280, 1024, 240, 212},
                          Case{1281, 599, 240, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Offsets o = drawing_offsets(c.width, c.height);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.y, c.y);
    }
}

TEST(FrameSize, SinglePrecisionFactorsAreMultipliedInDoublePrecision) {
    // The float factor is widened before the multiplication and the product truncated, so 100 *
    // 0.89f = 88.99999857 gives 88. Likewise 0.98f lies just above 0.98, so 1000 and 800 give
    // exactly 980 and 784.
    EXPECT_EQ(scaled_frame_dimension(100, 0.89f), 88);  // 88.99999857, not 89
    EXPECT_EQ(scaled_frame_dimension(1000, 0.89f), 889);
    EXPECT_EQ(scaled_frame_dimension(1000, 0.98f), 980);  // 0.98f lies above 0.98
    EXPECT_EQ(scaled_frame_dimension(800, 0.98f), 784);
    EXPECT_EQ(scaled_frame_dimension(0, 0.89f), 0);
}

TEST(TessloStripes, WidthFollowsTheWindowWidth) {
    struct Case {
        int window, margin, width;
    };
    // The margin and width are not monotonic in the window: 640 gives a margin of 160, while 800
    // and 950 share 5 and 28.
    for (const Case& c : {Case{800, 5, 28}, Case{1280, 170, 49}, Case{950, 5, 28},
                          Case{1024, 42, 33}, Case{640, 160, 47}}) {
        SCOPED_TRACE(c.window);
        const TessloStripes s = tesslo_stripes(c.window);
        EXPECT_EQ(s.margin, c.margin);
        EXPECT_EQ(s.width, c.width);
    }
}

TEST(SuiteScreenGeometry, FrameAndPanelAtBothSizes) {
    // Worked numbers for the frame and the panel at both screen sizes.
    const SuiteFrame f800 = suite_frame(800, 600);
    EXPECT_EQ(f800.r, 665);
    EXPECT_EQ(f800.s, 640);
    EXPECT_EQ(f800.c, 360);
    EXPECT_EQ(f800.d, 82);
    EXPECT_EQ(f800.e, 420);
    const SuiteFrame f640 = suite_frame(640, 480);
    EXPECT_EQ(f640.r, 505);
    EXPECT_EQ(f640.s, 522);
    EXPECT_EQ(f640.c, 288);
    EXPECT_EQ(f640.d, 52);
    EXPECT_EQ(f640.e, 348);

    const SuitePanel p600 = suite_panel(600);
    EXPECT_EQ(p600.left, 140);
    EXPECT_EQ(p600.right, 540);
    EXPECT_EQ(p600.bottom, 372);
    EXPECT_EQ(p600.top, 127);
    const SuitePanel p480 = suite_panel(480);
    EXPECT_EQ(p480.left, 116);
    EXPECT_EQ(p480.right, 444);
    EXPECT_EQ(p480.bottom, 300);
    EXPECT_EQ(p480.top, 97);
}

TEST(SuiteScreenGeometry, TitleBandOrigin) {
    EXPECT_EQ(suite_title_origin(800).x, 58);
    EXPECT_EQ(suite_title_origin(800).y, 15);
    // At 640 the title band starts at the origin.
    EXPECT_EQ(suite_title_origin(640).x, 0);
    EXPECT_EQ(suite_title_origin(640).y, 0);
}

TEST(PicturedButtons, CompactLayoutOnlyAtExactly640) {
    // One pixel either side of 640, and any larger width, keep the standard positions: 18..591
    // across and 118..378 down.
    for (int width : {639, 641, 800, 1024}) {
        SCOPED_TRACE(width);
        EXPECT_FALSE(compact_suite_layout(width));
        const auto buttons = pictured_buttons(width);
        EXPECT_EQ(buttons.front().x, 18);
        EXPECT_EQ(buttons.front().top, 118);
        EXPECT_EQ(buttons.back().x, 591);
        EXPECT_EQ(buttons.back().top, 378);
    }
    EXPECT_TRUE(compact_suite_layout(640));
    const auto compact = pictured_buttons(640);
    EXPECT_EQ(compact.front().x, 5);
    EXPECT_EQ(compact.front().top, 65);
    EXPECT_EQ(compact.back().x, 482);
    EXPECT_EQ(compact.back().top, 325);
}

TEST(PicturedButtons, TwentyEightLabelsInFiveGroupsAndTwoColumns) {
    const auto buttons = pictured_buttons(800);
    // groups is indexed directly by group number 1..5. The counts 7 + 7 + 3 + 7 + 4 make 28
    // buttons, half of them in the left column.
    int left = 0;
    int groups[6] = {};
    for (const auto& b : buttons) {
        left += b.right_column ? 0 : 1;
        ++groups[b.group];
        EXPECT_LE(b.label.size(), 5u);
    }
    EXPECT_EQ(left, 14);
    EXPECT_EQ(groups[1], 7);
    EXPECT_EQ(groups[2], 7);
    EXPECT_EQ(groups[3], 3);
    EXPECT_EQ(groups[4], 7);
    EXPECT_EQ(groups[5], 4);
    EXPECT_EQ(buttons[0].label, "New");
    EXPECT_EQ(buttons[18].label, "I D");
    // Button 18's label is "I D", drawn with a horizontal offset of 9.
    EXPECT_EQ(buttons[18].label_dx, 9);
    EXPECT_EQ(buttons[27].label, "Home");
}

}  // namespace
}  // namespace tessara
