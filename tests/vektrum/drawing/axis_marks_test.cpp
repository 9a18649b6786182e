// The tick marks, grid and tick labels of both axes on statics set by hand, and the equal-scale
// rule with the axis it leaves bare, as the drawing journal records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "tests/gui/gui_fixture.h"
#include "vektrum/graph/drawing/axis_marks.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {
namespace {

using platform::testing::DrawingRecord;
using Lines = std::vector<std::vector<int>>;

class AxisMarks : public gui_test::IdleProgram {
protected:
    void SetUp() override {
        reset_window_state();
        reset_graph_statics();
        IdleProgram::SetUp();
        white_canvas(800, 600);
        WINDOW_STATE.plot_window.numxpixels = 800;
        WINDOW_STATE.plot_window.numypixels = 600;
        platform::SETCOLOR(0);  // as the axis lines before leave it
    }
    static void box(int left, int right, int top, int bottom) {
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = left;
        f.PLOT_RIGHT = right;
        f.PLOT_TOP = top;
        f.PLOT_BOTTOM = bottom;
    }
    static void ticks(int x_count, int y_count) {
        auto& f = PLOT_FRAME;
        f.X_TICK_COUNT = x_count;
        f.Y_TICK_COUNT = y_count;
        for (int k = 1; k <= 15; ++k) {
            f.X_LABEL(k) = "x" + std::to_string(k);
            f.Y_LABEL(k) = "y" + std::to_string(k);
        }
    }
    Lines lines() {
        Lines result;
        for (const DrawingRecord& r : driver.journal().of("LINETO")) result.push_back(r.args);
        return result;
    }
    // Labels as (text, column, row) of the position they were drawn at.
    std::vector<std::string> labels() {
        std::vector<std::string> result;
        for (const DrawingRecord& r : driver.journal().of("OUTGTEXT"))
            result.push_back(r.text + "@" + std::to_string(r.args.at(0)) + "," +
                             std::to_string(r.args.at(1)));
        return result;
    }
    void draw() {
        driver.journal().clear();
        equal_scale_rule();
        draw_axis_marks();
    }
};

// A box 280 x 200 pixels: three x ticks, minor step 280 / 20 = 14; two y ticks, minor step
// 200 / 10 = 20. Every line and label of both axes in its order.
TEST_F(AxisMarks, EveryMarkOfABoxWithWholeSteps) {
    box(100, 380, 40, 240);
    ticks(3, 2);
    draw();

    Lines expected;
    std::vector<std::string> expected_labels;
    for (int px : {100, 240, 380}) {
        for (int column : {px - 1, px, px + 1}) expected.push_back({column, 240, column, 247});
        if (px < 380)
            for (int c = px + 14; c <= px + 140; c += 14) expected.push_back({c, 240, c, 245});
    }
    for (int py : {240, 40}) {
        for (int row : {py + 1, py, py - 1}) expected.push_back({100, row, 93, row});
        if (py > 40)
            for (int r = py - 20; r >= 40; r -= 20) expected.push_back({100, r, 95, r});
    }
    EXPECT_EQ(lines(), expected);
    // Each label is the whole 12-character text, trailing blanks included.
    EXPECT_EQ(labels(), (std::vector<std::string>{
                            "x1          @60,250", "x2          @200,250", "x3          @340,250",
                            "y1          @10,232", "y2          @10,32"}));
    for (const DrawingRecord& r : driver.journal().of("LINETO")) EXPECT_EQ(r.rgb, 0x000000);
}

// The 800 x 600 box (160 to 729 across, 65 to 424 down): the minor steps 569 / 20 = 28.45 and
// 359 / 10 = 35.9 in single precision, each minor position the previous one plus the step,
// truncated. The tenth x minor tick falls one column short of the last major tick at 729, the
// tenth y minor tick on the top row.
TEST_F(AxisMarks, MinorTicksOfFractionalStepsAreTruncatedRunningSums) {
    box(160, 729, 65, 424);
    ticks(3, 2);
    draw();

    std::vector<int> x_minor, y_minor, x_major, y_major;
    for (const auto& l : lines()) {
        if (l[0] == l[2] && l[3] == 424 + 5) x_minor.push_back(l[0]);
        if (l[0] == l[2] && l[3] == 424 + 7) x_major.push_back(l[0]);
        if (l[1] == l[3] && l[2] == 160 - 5) y_minor.push_back(l[1]);
        if (l[1] == l[3] && l[2] == 160 - 7) y_major.push_back(l[1]);
    }
    EXPECT_EQ(x_minor, (std::vector<int>{188, 216, 245, 273, 302, 330, 359, 387, 416, 444,
                                         472, 500, 529, 557, 586, 614, 643, 671, 700, 728}));
    // 160 + 569 / 2 = 444.5 gives the middle tick at 444.
    EXPECT_EQ(x_major, (std::vector<int>{159, 160, 161, 443, 444, 445, 728, 729, 730}));
    EXPECT_EQ(y_minor, (std::vector<int>{388, 352, 316, 280, 244, 208, 172, 136, 100, 65}));
    EXPECT_EQ(y_major, (std::vector<int>{425, 424, 423, 66, 65, 64}));
}

// One x tick: its major tick, its grid line and its label, no minor ticks; no y tick at all.
// The box is 340 pixels high (75 to 415): 350 / 10 = 35 dashes from row 415 up to row 75, the
// last one reaching row 73. Each dash sets black itself, whatever colour was in force.
TEST_F(AxisMarks, SingleXTickWithItsGridAndNoYTick) {
    box(160, 729, 75, 415);
    ticks(1, 0);
    GRAPH_OPTIONS.GRID_FLAG = 1;
    platform::SETCOLORRGB(0x0000FF);
    draw();

    Lines expected{{159, 415, 159, 422}, {160, 415, 160, 422}, {161, 415, 161, 422}};
    // j = 34 is the dash from row 75 to row 73.
    for (int j = 0; j < 35; ++j) expected.push_back({160, 415 - 10 * j, 160, 413 - 10 * j});
    EXPECT_EQ(lines(), expected);
    const auto records = driver.journal().of("LINETO");
    ASSERT_EQ(records.size(), 38u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].rgb, i < 3 ? 0x0000FF : 0x000000) << "line " << i;
    EXPECT_EQ(labels(), (std::vector<std::string>{"x1          @120,425"}));
    EXPECT_EQ(platform::SETCOLORRGB(0), 0x000000) << "black handed on";
}

// The y grid: dashes from the left side every 10 columns, (569 + 10) / 10 = 57 per row.
TEST_F(AxisMarks, HorizontalGridRunsFromTheLeftSideToTheRight) {
    box(160, 729, 65, 424);
    ticks(0, 2);
    GRAPH_OPTIONS.GRID_FLAG = 1;
    draw();

    std::vector<std::vector<int>> bottom_row;
    for (const auto& l : lines())
        if (l[1] == 424 && l[3] == 424 && l[2] == l[0] + 2) bottom_row.push_back(l);
    ASSERT_EQ(bottom_row.size(), 57u);
    EXPECT_EQ(bottom_row.front(), (std::vector<int>{160, 424, 162, 424}));
    EXPECT_EQ(bottom_row.back(), (std::vector<int>{720, 424, 722, 424}));
}

// The lengths of the marks and the label starts by window width and the 1:1 option, on the box
// of the first test (bottom 240, left 100, first x tick at column 100).
TEST_F(AxisMarks, SizesByWindowWidthAndLabelStartsByOption) {
    struct Case {
        std::int16_t width;
        int option;
        int major, minor;          // rows below the box
        int x_label_column;        // of the first x label
        int x_label_row;
        int y_major, y_minor;      // columns left of the box
        int y_label_column, y_label_row;
    } const cases[] = {
        {640, 0, 7, 5, 60, 250, 93, 95, 10, 232},
        {800, 0, 7, 5, 60, 250, 93, 95, 10, 232},
        {800, 1, 7, 5, 70, 250, 93, 95, 10, 232},
        {801, 0, 7, 5, 60, 250, 93, 95, 10, 232},
        {1001, 1, 7, 5, 70, 250, 93, 95, 10, 232},
        {2401, 0, 15, 13, -5, 270, 85, 87, -160, 220},
        {2401, 1, 15, 13, 20, 270, 85, 87, -160, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " option " << c.option);
        box(100, 380, 40, 240);
        ticks(3, 2);
        WINDOW_STATE.plot_window.numxpixels = c.width;
        AXES_1TO1_OPTION = c.option;
        draw();
        const Lines l = lines();
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l[0], (std::vector<int>{99, 240, 99, 240 + c.major}));
        EXPECT_EQ(l[3], (std::vector<int>{114, 240, 114, 240 + c.minor}));
        const auto texts = driver.journal().of("OUTGTEXT");
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0].args, (std::vector<int>{c.x_label_column, c.x_label_row}));
        EXPECT_EQ(texts[3].args, (std::vector<int>{c.y_label_column, c.y_label_row}));
        int y_major = 0, y_minor = 0;
        for (const auto& line : l) {
            if (line[1] == 241 && line[3] == 241) y_major = line[2];
            if (line[1] == 220 && line[3] == 220) y_minor = line[2];
        }
        EXPECT_EQ(y_major, c.y_major);
        EXPECT_EQ(y_minor, c.y_minor);
    }
}

// After a Yes both scales become the smaller one, and the axis whose scale was the larger
// before is left bare; in every later drawing of the run too, without a new question.
TEST_F(AxisMarks, EqualScaleRuleLeavesTheLoweredAxisBare) {
    struct Case {
        const char* name;
        std::int16_t width;
        int asked, answer;
        float x_scale, y_scale;
        float x_after, y_after;
        bool x_drawn, y_drawn;
    } const cases[] = {
        {"Yes, x larger", 800, 1, 6, 3.0f, 2.0f, 2.0f, 2.0f, false, true},
        {"Yes, y larger", 800, 1, 6, 1.0f, 4.0f, 1.0f, 1.0f, true, false},
        {"Yes, later superzoom", 2401, 1, 6, 3.0f, 2.0f, 2.0f, 2.0f, false, true},
        {"Yes, later zoom", 1001, 1, 6, 1.0f, 4.0f, 1.0f, 1.0f, true, false},
        {"Yes, equal scales", 800, 1, 6, 2.5f, 2.5f, 2.5f, 2.5f, true, true},
        {"No", 800, 1, 7, 3.0f, 2.0f, 3.0f, 2.0f, true, true},
        {"box not shown", 800, 1, 0, 3.0f, 2.0f, 3.0f, 2.0f, true, true},
        {"not asked", 800, 0, 0, 1.0f, 4.0f, 1.0f, 4.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box(100, 380, 40, 240);
        ticks(3, 2);
        WINDOW_STATE.plot_window.numxpixels = c.width;
        QUESTION_1TO1_ASKED = c.asked;
        EQUAL_SCALE_ANSWER = c.answer;
        auto& f = PLOT_FRAME;
        f.X_SCALE = f.X_SCALE_SAVED = c.x_scale;
        f.Y_SCALE = f.Y_SCALE_SAVED = c.y_scale;
        draw();
        EXPECT_EQ(f.X_SCALE, c.x_after);
        EXPECT_EQ(f.Y_SCALE, c.y_after);
        bool x_marks = false, y_marks = false;
        for (const auto& l : lines()) {
            if (l[0] == l[2] && l[1] == 240 && l[3] > 240) x_marks = true;
            if (l[1] == l[3] && l[0] == 100 && l[2] < 100) y_marks = true;
        }
        EXPECT_EQ(x_marks, c.x_drawn);
        EXPECT_EQ(y_marks, c.y_drawn);
        const std::size_t label_count = (c.x_drawn ? 3u : 0u) + (c.y_drawn ? 2u : 0u);
        EXPECT_EQ(driver.journal().of("OUTGTEXT").size(), label_count);
        EXPECT_EQ(QUESTION_1TO1_ASKED, c.asked) << "the rule never asks";
    }
}

}  // namespace
}  // namespace vektrum
