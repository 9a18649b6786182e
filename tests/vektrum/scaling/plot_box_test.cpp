// The plot box by window size and 1:1 option.
#include <gtest/gtest.h>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/plot_box.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {
namespace {

// Each of the six window sizes runs with option values 0, 1 and 2, so every size is checked both
// with the square box and without it.
TEST(PlotBox, ByWindowSizeWithAndWithoutTheSquareBox) {
    struct Case {
        std::int16_t width, height;
        std::int32_t left, right_off, right_on, top, bottom;
    };
    // The box table of the plotter's window sizes; 720 x 480 takes the general offsets.
    const Case cases[] = {
        {640, 480, 128, 585, 395, 63, 330},     {800, 600, 160, 729, 519, 65, 424},
        {801, 600, 160, 730, 519, 120, 479},    {1001, 750, 200, 910, 649, 135, 584},
        {2401, 1801, 480, 2170, 1560, 320, 1400}, {720, 480, 144, 657, 431, 108, 395},
    };
    for (const Case& c : cases) {
        // Option 2 checks that only the value 1 turns the square box on; any other value gives the
        // box of 0.
        for (std::int32_t option : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << c.width << " x " << c.height << " option " << option);
            // Both resets come before each case, so no side or option left by the previous case
            // can change this box.
            reset_window_state();
            reset_graph_statics();
            WINDOW_STATE.plot_window.numxpixels = c.width;
            WINDOW_STATE.plot_window.numypixels = c.height;
            AXES_1TO1_OPTION = option;
            plot_box_stage();
            const auto& f = PLOT_FRAME;
            EXPECT_EQ(f.PLOT_LEFT, c.left);
            EXPECT_EQ(f.PLOT_TOP, c.top);
            EXPECT_EQ(f.PLOT_BOTTOM, c.bottom);
            // Only 1 turns the option on; then the box is square.
            EXPECT_EQ(f.PLOT_RIGHT, option == 1 ? c.right_on : c.right_off);
            if (option == 1) {
                // For example, 800 x 600 with option 1 gives 519 - 160 = 359 wide and 424 - 65 =
                // 359 high.
                EXPECT_EQ(f.PLOT_RIGHT - f.PLOT_LEFT, f.PLOT_BOTTOM - f.PLOT_TOP);
            }
        }
    }
}

// All four sides of the 2401 x 1801 box differ from the 800 x 600 values, so each check shows the
// second call replaced that side.
TEST(PlotBox, ARedrawInAnotherWindowReplacesAllFourSides) {
    reset_window_state();
    reset_graph_statics();
    AXES_1TO1_OPTION = 1;
    WINDOW_STATE.plot_window.numxpixels = 2401;
    WINDOW_STATE.plot_window.numypixels = 1801;
    plot_box_stage();
    WINDOW_STATE.plot_window.numxpixels = 800;
    WINDOW_STATE.plot_window.numypixels = 600;
    plot_box_stage();
    EXPECT_EQ(PLOT_FRAME.PLOT_LEFT, 160);
    EXPECT_EQ(PLOT_FRAME.PLOT_RIGHT, 519);
    EXPECT_EQ(PLOT_FRAME.PLOT_TOP, 65);
    EXPECT_EQ(PLOT_FRAME.PLOT_BOTTOM, 424);
}

}  // namespace
}  // namespace vektrum
