// Vektrum run in-process: the plot box, the rounded axes with their labels, the axis lines and
// the box outline of a drawing, and the once-per-run question whether both axes take one scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;
using platform::testing::DrawingRecord;

std::vector<std::string> labels(const platform::Array1<platform::FixedText<12>, 15>& array,
                                int count) {
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i) result.emplace_back(array(i).view());
    return result;
}

class VektrumScaling : public VektrumProgram {
protected:
    // On a 1024 x 768 screen the plot window is 800 x 600.
    bool start_800x600() {
        driver_.set_screen_size(1024, 768);
        return start();
    }
    // A full run on the example with the Settings dialog answered OK, these boxes ticked.
    bool draw(std::initializer_list<int> boxes = {}) {
        settings_ok(boxes);
        cancel_caption();
        return driver_.click_menu(kGraphMenu, 1) && WINDOW_STATE.graph_mode == kGraphDrawn;
    }
    std::vector<std::vector<int>> args_of(std::string_view primitive) {
        std::vector<std::vector<int>> result;
        for (const DrawingRecord& r : driver_.journal().of(primitive)) result.push_back(r.args);
        return result;
    }
    // The outlines among the rectangles: the filled ones are the texts' white blocks.
    std::vector<std::vector<int>> outlines() {
        std::vector<std::vector<int>> result;
        for (const auto& args : args_of("RECTANGLE"))
            if (args.at(0) == platform::GBORDER) result.push_back(args);
        return result;
    }
};

// The example's data run from x 77.6 to 760 and y 10.07 to 81.78; the fitted curve, rebuilt
// over the same x with 41 points, runs from about 9.99 to 81.65 (238.94 * (1 - exp(-0.00055016
// * x))), inside the same rounded range. X: from zero, step 760 / 4 = 190 rounded to 200, ticks 0
// to 800. Y: from zero, step 81.78 / 4 = 20.445 rounded to 20, ticks 0 to 100. At 800 x 600 the
// box is left INT(0.2 * 800) = 160, right INT(0.9 * 800 + 10) = 729, top INT(0.1 * 600 + 5) = 65
// and bottom INT(0.7 * 600 + 5) = 424 (0.7 lies just below its decimal value); both axes lie on
// the box sides nearest zero: the left side and the bottom.
TEST_F(VektrumScaling, ExampleAt800x600DrawsTheAxesAndTheBoxOutlineAndMakesTheLabels) {
    use_example();
    ASSERT_TRUE(start_800x600());
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    ASSERT_EQ(WINDOW_STATE.plot_window.numypixels, 600);
    driver_.journal().clear();
    ASSERT_TRUE(draw());

    const std::vector<std::vector<int>> lines{
        {160, 423, 729, 423}, {160, 424, 729, 424}, {160, 425, 729, 425},
        {159, 424, 159, 65},  {160, 424, 160, 65},  {161, 424, 161, 65}};
    // The axis lines come first; the ticks and curves follow them.
    const auto drawn = args_of("LINETO");
    ASSERT_GE(drawn.size(), lines.size());
    EXPECT_EQ(std::vector(drawn.begin(), drawn.begin() + 6), lines);
    EXPECT_EQ(outlines(),
              (std::vector<std::vector<int>>{{platform::GBORDER, 160, 424, 729, 65}}));

    // The window is cleared before the axes are drawn on it, and they are drawn in black.
    const auto records = driver_.journal().records();
    std::size_t last_clear = records.size(), first_line = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].primitive == "CLEARSCREEN") last_clear = i;
        if (records[i].primitive == "LINETO" && first_line == records.size()) first_line = i;
        const bool outline =
            records[i].primitive == "RECTANGLE" && records[i].args.at(0) == platform::GBORDER;
        if (records[i].primitive == "LINETO" || outline) {
            EXPECT_EQ(records[i].rgb, 0x000000);
        }
    }
    ASSERT_LT(first_line, records.size());
    ASSERT_LT(last_clear, records.size());
    EXPECT_LT(last_clear, first_line);

    const auto& f = PLOT_FRAME;
    ASSERT_EQ(f.X_TICK_COUNT, 5);
    ASSERT_EQ(f.Y_TICK_COUNT, 6);
    EXPECT_EQ(labels(f.X_LABEL, 5),
              (std::vector<std::string>{"0.00000E+00 ", "0.20000E+03 ", "0.40000E+03 ",
                                        "0.60000E+03 ", "0.80000E+03 "}));
    EXPECT_EQ(labels(f.Y_LABEL, 6),
              (std::vector<std::string>{"0.00000E+00 ", "0.20000E+02 ", "0.40000E+02 ",
                                        "0.60000E+02 ", "0.80000E+02 ", "0.10000E+03 "}));
    EXPECT_FALSE(folder_.exists("maxmin"));
    EXPECT_TRUE(driver_.answers().message_boxes().empty()) << "1:1 option off: no question";
    EXPECT_EQ(QUESTION_1TO1_ASKED, 0);
}

// With the 1:1 option the example's ranges, 800 in x and 100 in y, put the scales a factor 8
// apart in the square box: beyond 5, so no question.
TEST_F(VektrumScaling, ExampleWithTheOneToOneOptionHasScalesTooFarApartToAsk) {
    use_example();
    ASSERT_TRUE(start_800x600());
    ASSERT_TRUE(draw({IDC_AXES_1TO1}));
    EXPECT_EQ(AXES_1TO1_OPTION, 1);
    EXPECT_TRUE(driver_.answers().message_boxes().empty());
    EXPECT_EQ(QUESTION_1TO1_ASKED, 0);
    EXPECT_EQ(EQUAL_SCALE_ANSWER, 0);
}

// The example's x values divided by four (19.4 to 190): x from zero with the step 47.5 rounded
// to 50, ticks 0 to 200; y as in the example, 0 to 100. The square box at 800 x 600 is 359
// pixels each way (right 160 + 424 - 65 = 519), so the x scale is 359 / 200 = 1.795 and the y
// scale 359 / 100 = 3.59: a factor 2 apart, and the question comes.
class VektrumEqualScaleQuestion : public VektrumScaling,
                                  public ::testing::WithParamInterface<int> {
protected:
    enum class Axis { x, y };
    // Whether the lines drawn from this one on hold a major tick of the axis: 7 pixels below
    // the box for x, 7 pixels left of it for y.
    bool ticks_drawn(std::size_t from, Axis axis) {
        const auto& f = PLOT_FRAME;
        const auto lines = args_of("LINETO");
        for (std::size_t i = from; i < lines.size(); ++i) {
            const auto& l = lines[i];
            if (axis == Axis::x && l[0] == l[2] && l[1] == f.PLOT_BOTTOM &&
                l[3] == f.PLOT_BOTTOM + 7)
                return true;
            if (axis == Axis::y && l[1] == l[3] && l[0] == f.PLOT_LEFT && l[2] == f.PLOT_LEFT - 7)
                return true;
        }
        return false;
    }
};

TEST_P(VektrumEqualScaleQuestion, ComesOncePerRunWithItsTextAndKeepsTheAnswer) {
    const std::string question =
        "The x and y scales are:   1.795000    and    3.590000.\n\n"
        "     Do you want to impose the same value for both?\n\n"
        "     Suggestion: answer yes just for contour of maps.";
    ASSERT_EQ(question.size() + 1, 163u) << "133 + 30 bytes with the NUL";

    const int answer = GetParam();
    {
        use_example();
        folder_.write("GRAFIC1.DAT",
                      " 19.4  10.07\n 28.725  14.73\n 95.0  44.82\n 140.0  61.01\n 190.0  81.78\n");
        ASSERT_TRUE(start_800x600());
        const int beeps_before = driver_.answers().beeps();
        settings_ok({IDC_AXES_1TO1});
        if (answer == platform::test_hooks::MESSAGE_BOX_NOT_SHOWN)
            driver_.answers().message_box_fails("The x and y scales are:");
        else
            driver_.answers().message_box("The x and y scales are:", answer);
        cancel_caption();
        ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
        ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);

        const auto boxes = driver_.answers().message_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, question);
        EXPECT_EQ(boxes[0].caption, "Attention");
        EXPECT_EQ(boxes[0].type, platform::MB_YESNO);
        EXPECT_EQ(driver_.answers().beeps(), beeps_before + 1);
        EXPECT_EQ(EQUAL_SCALE_ANSWER, answer);
        EXPECT_EQ(QUESTION_1TO1_ASKED, 1);
        EXPECT_EQ(outlines().back(), (std::vector<int>{platform::GBORDER, 160, 424, 519, 65}));
        // The square box is narrow: the x labels take two digits.
        EXPECT_EQ(std::string(PLOT_FRAME.X_LABEL(2).view()), "0.50E+02    ");
        // After a Yes both axes take the x scale; the y axis, whose scale was lowered, is bare.
        const bool yes = answer == platform::MB_RESULT_YES;
        EXPECT_EQ(PLOT_FRAME.Y_SCALE, yes ? 1.795f : 3.59f);
        EXPECT_TRUE(ticks_drawn(0, Axis::x));
        EXPECT_EQ(ticks_drawn(0, Axis::y), !yes);

        // A zoom redraws with the same ranges in a square box: the scales are as close, but the
        // question has been asked in this run.
        const std::size_t outlines_before = outlines().size();
        const std::size_t lines_before_zoom = args_of("LINETO").size();
        cancel_caption();
        ASSERT_TRUE(driver_.click_menu(kGraphMenu, 2));
        ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
        EXPECT_GT(outlines().size(), outlines_before) << "the zoom drew its box";
        EXPECT_EQ(driver_.answers().message_boxes().size(), 1u);
        EXPECT_EQ(driver_.answers().beeps(), beeps_before + 1);
        EXPECT_EQ(EQUAL_SCALE_ANSWER, answer);
        EXPECT_EQ(QUESTION_1TO1_ASKED, 1);
        // The answer still rules the zoomed drawing.
        EXPECT_EQ(PLOT_FRAME.X_SCALE == PLOT_FRAME.Y_SCALE, yes);
        EXPECT_TRUE(ticks_drawn(lines_before_zoom, Axis::x));
        EXPECT_EQ(ticks_drawn(lines_before_zoom, Axis::y), !yes);
    }
}

// Near the ends of single precision the axes cannot always hold the data: y of +-3.3e38 get an
// axis of their own, 0 to 4, and x from 1e38 to 3.35e38 one from -2 to 2. Such a drawing says so
// and ends the program, as the curves' range check does, instead of drawing points out of sight;
// data that large that the axes can still hold are drawn as always. With Include Error Bar every
// point and both ends of its bar are drawn, so all of them must fit: an end that overflows
// single precision (3.28e38 + 1e38, 1e38 + 3e38) lies beyond every axis and gets the same
// warning; bars whose ends the axes hold are drawn inside the box with their points.
TEST(VektrumAxesReach, DataTheAxesCannotHoldEndTheProgramWithAWarning) {
    const std::string warning =
        "Values out of the range that the axes can show. Modify the data and try again!";
    struct Case {
        const char* name;
        std::string data;   // GRAFIC1.DAT
        std::string curve;  // GRAFIC3.DAT; empty beside x beyond the curves' range check
        std::string bars;   // GRAFIC2.DAT with Include Error Bar ticked; empty: not ticked
        bool ends;
    };
    const std::string large_y = " 1 1\r\n 2 3.28e38\r\n 3 2e38\r\n";
    const Case cases[] = {
        {"y of +-3.3e38", " 1 3.3e38\r\n 2 -3.3e38\r\n 3 1\r\n 4 3.3e38\r\n 5 -3.3e38\r\n",
         " 1 1\r\n 5 1\r\n", "", true},
        {"x from 1e38 to 3.35e38",
         " 1e38 1\r\n 1.6e38 2\r\n 2.2e38 3\r\n 2.8e38 4\r\n 3.35e38 5\r\n",
         "", "", true},
        {"x up to 2e38 and y of +-1e38 are drawn",
         " 1e37 1e38\r\n 5e37 -1e38\r\n 1e38 0\r\n 1.5e38 1\r\n 2e38 -1\r\n",
         "", "", false},
        {"y up to 3.28e38 with bars of 0", large_y, " 1 1\r\n 3 1\r\n",
         " 1 1 0\r\n 2 3.28e38 0\r\n 3 2e38 0\r\n", true},
        {"y 3.28e38 with a bar of 1e38, whose top overflows", large_y, " 1 1\r\n 3 1\r\n",
         " 1 1 0\r\n 2 3.28e38 1e38\r\n 3 2e38 1e37\r\n", true},
        {"y 1e38 with a bar of 3e38, whose top overflows", " 1 1\r\n 2 1e38\r\n 3 2\r\n",
         " 1 1\r\n 3 1\r\n", " 1 1 0\r\n 2 1e38 3e38\r\n 3 2 0\r\n", true},
        {"y -3.28e38 with a bar of 1e38, whose bottom overflows",
         " 1 -1\r\n 2 -3.28e38\r\n 3 -2e38\r\n", " 1 -1\r\n 3 -1\r\n",
         " 1 -1 0\r\n 2 -3.28e38 1e38\r\n 3 -2e38 1e37\r\n", true},
        {"bars up to 2.5e38 are drawn", " 1 1\r\n 2 1.5e38\r\n 3 2e38\r\n",
         " 1 1\r\n 3 1\r\n", " 1 1 0\r\n 2 1.5e38 1e37\r\n 3 2e38 5e37\r\n", false},
        {"a bar of -1e38 reaching below zero is drawn", " 1 1\r\n 2 5e37\r\n 3 2e38\r\n",
         " 1 1\r\n 3 1\r\n", " 1 1 0\r\n 2 5e37 -1e38\r\n 3 2e38 0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        folder.write("GRAFIC1.DAT", c.data);
        folder.write("GRAFIC3.DAT", c.curve);
        folder.write("GRAFIC2.DAT", c.bars);
        CurveBuilderStandIn builder;
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.pauses().skip_message_thread_pauses();
        driver.set_screen_size(1024, 768);
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        const bool bars = !c.bars.empty();
        driver.answers().dialog(IDD_SETTINGS, [bars](platform::testing::DialogDriver& dlg) {
            if (bars) dlg.set_checked(IDC_ERROR_BAR, true);
            dlg.press(platform::IDOK);
        });
        if (c.ends) driver.answers().message_box("Values out of the range", platform::MB_RESULT_OK);
        else vektrum::cancel_caption(driver);
        driver.click_menu(kGraphMenu, 1);
        const auto boxes = driver.answers().message_boxes();
        if (c.ends) {
            if (WINDOW_STATE.graph_mode == kGraphDrawn) {
                ADD_FAILURE() << "drawn instead of ending";
                continue;
            }
            ASSERT_TRUE(driver.wait_for_end()) << driver.describe();
            EXPECT_EQ(driver.exit_status(), 1);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, warning);
            EXPECT_EQ(boxes[0].caption, "Attention");
            EXPECT_EQ(boxes[0].type, platform::MB_ICONEXCLAMATION);
            EXPECT_TRUE(driver.journal().of("ELLIPSE").empty()) << "no point drawn";
        } else {
            EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(GRAPH_OPTIONS.ERROR_BAR_OPTION, bars ? 1 : 0);
            const auto& f = PLOT_FRAME;
            // A value at an end of its axis may land a pixel beyond the box side: the pixels
            // are truncated.
            const auto column_inside = [&](int column) {
                return column >= f.PLOT_LEFT - 1 && column <= f.PLOT_RIGHT + 1;
            };
            const auto row_inside = [&](int row) {
                return row >= f.PLOT_TOP - 1 && row <= f.PLOT_BOTTOM + 1;
            };
            const auto points = driver.journal().of("ELLIPSE");
            EXPECT_EQ(points.size(),
                      static_cast<std::size_t>(std::count(c.data.begin(), c.data.end(), '\n')));
            // In drawing order: each disc (GFILLINTERIOR, then the corners), then its bar's
            // lines, the upright one from its top to its bottom through the disc's centre.
            const auto records = driver.journal().records();
            for (auto point = records.begin(); point != records.end(); ++point) {
                if (point->primitive != "ELLIPSE") continue;
                const int column = (point->args.at(1) + point->args.at(3)) / 2;
                const int row = (point->args.at(2) + point->args.at(4)) / 2;
                EXPECT_TRUE(column_inside(column)) << column;
                EXPECT_TRUE(row_inside(row)) << row;
                if (!bars) continue;
                const auto bar = std::find_if(point, records.end(), [&](const auto& r) {
                    return r.primitive == "LINETO" && r.args.at(0) == column &&
                           r.args.at(2) == column;
                });
                ASSERT_NE(bar, records.end()) << "no bar at column " << column;
                EXPECT_LE(std::min(bar->args.at(1), bar->args.at(3)), row);
                EXPECT_GE(std::max(bar->args.at(1), bar->args.at(3)), row);
                EXPECT_TRUE(row_inside(bar->args.at(1)) && row_inside(bar->args.at(3)))
                    << "bar from row " << bar->args.at(1) << " to " << bar->args.at(3);
            }
        }
    }
}

// A box that cannot be shown answers 0, which counts as No; the question is still asked.
INSTANTIATE_TEST_SUITE_P(YesNoAndNoBox, VektrumEqualScaleQuestion,
                         ::testing::Values(platform::MB_RESULT_YES, platform::MB_RESULT_NO,
                                           platform::test_hooks::MESSAGE_BOX_NOT_SHOWN));

}  // namespace
}  // namespace vektrum
