// The tick labels with the axis lines and box outline, the tick-label font and the beep of the
// equal-scale check, as the drawing journal records them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "tests/gui/gui_fixture.h"
#include "vektrum/graph/scaling/axis_lines.h"
#include "vektrum/graph/scaling/equal_scale_check.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/plot_box.h"
#include "vektrum/graph/scaling/tick_label_font.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/graph/scaling/x_axis_range.h"
#include "vektrum/graph/scaling/y_axis_range.h"
#include "tests/working_folder.h"

namespace vektrum {
namespace {

using platform::testing::DrawingRecord;

// The statics are reset before the idle program starts, so each test sees a fresh plot frame.
class AxisDrawing : public gui_test::IdleProgram {
protected:
    void SetUp() override {
        reset_window_state();
        reset_graph_statics();
        IdleProgram::SetUp();
    }
    // Only the pixel size of the plot window changes; the other window fields keep their reset
    // values.
    void window(std::int16_t width, std::int16_t height) {
        WINDOW_STATE.plot_window.numxpixels = width;
        WINDOW_STATE.plot_window.numypixels = height;
    }
    // The integer arguments of each record of one primitive, in the order the journal holds them.
    std::vector<std::vector<int>> args_of(std::string_view primitive) {
        std::vector<std::vector<int>> result;
        for (const DrawingRecord& r : driver.journal().of(primitive)) result.push_back(r.args);
        return result;
    }

    WorkingFolder folder_;
};

// In an 801 x 600 window the box spans columns 160 to 730 and rows 120 to 479; with x 0 to 7.3 the
// y axis sits on column 160, and with y -0.0055 to 0.0155 the x axis sits on row 359.
TEST_F(AxisDrawing, WorkedWindowOf801Pixels) {
    white_canvas(801, 600);
    folder_.write("maxmin", "the user's own file\n");
    window(801, 600);
    plot_box_stage();
    auto& f = PLOT_FRAME;
    f.X_LOW = 0;
    f.X_HIGH = 7.3f;
    x_axis_range_stage();
    f.Y_LOW = -0.0055f;
    f.Y_HIGH = 0.0155f;
    y_axis_range_stage();
    ASSERT_EQ(f.X_AXIS_PIXEL, 160);
    ASSERT_EQ(f.Y_AXIS_PIXEL, 359);
    platform::SETCOLORRGB(0x0000FF);  // the stage draws in black whatever came before
    driver.journal().clear();

    tick_labels_and_axis_lines_stage();

    // Each axis is drawn as three one-pixel lines: rows 358 to 360 across the box and columns 159
    // to 161 from the bottom up to the top.
    const std::vector<std::vector<int>> lines{
        {160, 358, 730, 358}, {160, 359, 730, 359}, {160, 360, 730, 360},
        {159, 479, 159, 120}, {160, 479, 160, 120}, {161, 479, 161, 120}};
    EXPECT_EQ(args_of("LINETO"), lines);
    EXPECT_EQ(args_of("RECTANGLE"),
              (std::vector<std::vector<int>>{{platform::GBORDER, 160, 479, 730, 120}}));
    for (const DrawingRecord& r : driver.journal().records())
        if (r.primitive == "LINETO" || r.primitive == "RECTANGLE") {
            EXPECT_EQ(r.rgb, 0x000000);
        }
    // The canvas itself shows black on both axes, not only the journal.
    EXPECT_EQ(driver.pixel(445, 359), 0x000000);
    EXPECT_EQ(driver.pixel(161, 300), 0x000000);

    // The labels use a fixed exponent format with a trailing space: the fifth x tick of 0, 2, 4,
    // 6, 8 is 8, and the first y tick is -0.01.
    EXPECT_EQ(std::string(f.X_LABEL(5).view()), "0.80000E+01 ");
    EXPECT_EQ(std::string(f.Y_LABEL(1).view()), "-.10000E-01 ");
    // The stage leaves an existing maxmin file as it was and creates neither deltax nor deltay.
    EXPECT_EQ(folder_.read("maxmin"), "the user's own file\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "deltax"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "deltay"));
}

// Only the 2401 width takes the large heights; 640, 800, 801 and 1001 all take the small ones.
TEST_F(AxisDrawing, TickLabelFontByTheWindowWidth) {
    const std::vector<std::string> large{"t'Arial'h43", "t'times new roman'h46",
                                         "t'courier new'h40", "t'Tahoma'h40",
                                         "t'CAC FUTURA CASUAL'h40"};
    const std::vector<std::string> small{"t'Arial'h16", "t'times new roman'h17",
                                         "t'courier new'h15", "t'Tahoma'h15",
                                         "t'CAC FUTURA CASUAL'h15"};
    for (std::int16_t width : {2401, 800, 640, 801, 1001}) {
        SCOPED_TRACE(width);
        const auto& chain = width == 2401 ? large : small;
        window(width, 600);
        driver.journal().clear();
        select_tick_label_font();
        const auto tries = driver.journal().of("SETFONT");
        ASSERT_FALSE(tries.empty());
        ASSERT_LE(tries.size(), chain.size());
        // The faces in order, each tried only after the one before answered -1.
        for (std::size_t i = 0; i < tries.size(); ++i) {
            EXPECT_EQ(tries[i].text, chain[i]);
            if (i + 1 < tries.size()) {
                EXPECT_EQ(tries[i].args.at(0), -1);
            }
        }
        // The result kept is the answer of the last face tried; a -1 there means the whole chain
        // was tried.
        EXPECT_EQ(PLOT_FRAME.FONT_RESULT, tries.back().args.at(0));
        if (PLOT_FRAME.FONT_RESULT == -1) {
            EXPECT_EQ(tries.size(), chain.size());
        }
    }
}

// With the 1:1 option on and scales of 2.5 and 1.25, the check returns the question text and beeps
// once.
TEST_F(AxisDrawing, OneBeepWhenTheQuestionIsDue) {
    AXES_1TO1_OPTION = 1;
    PLOT_FRAME.X_SCALE = 2.5f;
    PLOT_FRAME.Y_SCALE = 1.25f;
    EXPECT_EQ(equal_scale_check(),
              std::optional<std::string>("The x and y scales are:   2.500000    and    1.250000"));
    EXPECT_EQ(driver.answers().beeps(), 1);

    // Equal scales: no beep, no question.
    PLOT_FRAME.Y_SCALE = 2.5f;
    EXPECT_EQ(equal_scale_check(), std::nullopt);
    // Asked before: neither.
    PLOT_FRAME.Y_SCALE = 1.25f;
    // Once the question has been asked, unequal scales give no question, and the beep count stays
    // at the one from the first call.
    QUESTION_1TO1_ASKED = 1;
    EXPECT_EQ(equal_scale_check(), std::nullopt);
    EXPECT_EQ(driver.answers().beeps(), 1);
}

}  // namespace
}  // namespace vektrum
