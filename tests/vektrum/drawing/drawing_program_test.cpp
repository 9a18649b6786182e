// Vektrum run in-process on the example with error bars and bands: the graph grows point by
// point, then the curve and the four bands follow, in the normal window and after Zoom and
// Superzoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

using platform::testing::DrawingRecord;
using platform::testing::PauseThread;

// Default palette entries as 0xBBGGRR: 5 purple, 9 blue, 12 red.
constexpr std::int32_t kPurpleRgb = 0x800080, kBlueRgb = 0xFF0000, kRedRgb = 0x0000FF;

class VektrumDrawing : public VektrumProgram {
protected:
    // The example's 14 points with error bars of 2, a fitted curve of 3 points and bands of 4
    // points each, all inside the example's axes (x 0 to 800, y 0 to 100).
    void write_fit_files() {
        std::string bars;
        for (int i = 0; i < 14; ++i) bars += " 0 0 2.0\r\n";
        folder_.write("GRAFIC2.DAT", bars);
        folder_.write("GRAFIC3.DAT", " 77.6 10.5\r\n 418.8 55.25\r\n 760.0 80.0\r\n");
        folder_.write("GRAF2SUP.DAT", " 77.6 12\r\n 300 40\r\n 500 60\r\n 760 85\r\n");
        folder_.write("PREDICT_SUP.DAT", " 77.6 14\r\n 300 42\r\n 500 62\r\n 760 87\r\n");
        folder_.write("GRAF2INF.DAT", " 77.6 9\r\n 300 36\r\n 500 56\r\n 760 76\r\n");
        folder_.write("PREDICT_INF.DAT", " 77.6 7\r\n 300 34\r\n 500 54\r\n 760 74\r\n");
    }
    std::vector<int> message_pauses() {
        std::vector<int> result;
        for (const auto& p : driver_.pauses().pauses())
            if (p.thread == PauseThread::message) result.push_back(p.milliseconds);
        return result;
    }
    int lines_in(std::int32_t rgb) {
        const auto lines = driver_.journal().of("LINETO");
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [rgb](const DrawingRecord& r) { return r.rgb == rgb; }));
    }
    void clear() {
        driver_.journal().clear();
        driver_.pauses().clear();
    }

    // One drawing as the window width asks for it: discs of half size h, each with a bar from
    // above to below it, the pauses, and the lines per segment of the curve and the bands.
    void expect_drawing(int h, int pause_per_point, int fit_lines, int band_lines,
                        int prediction_lines) {
        const auto discs = driver_.journal().of("ELLIPSE");
        ASSERT_EQ(discs.size(), 14u);
        const auto lines = driver_.journal().of("LINETO");
        for (const DrawingRecord& disc : discs) {
            ASSERT_EQ(disc.args.size(), 5u);
            EXPECT_EQ(disc.args[0], platform::GFILLINTERIOR);
            EXPECT_EQ(disc.args[3] - disc.args[1], 2 * h);
            EXPECT_EQ(disc.args[4] - disc.args[2], 2 * h);
            EXPECT_EQ(disc.rgb, 0x000000);
            const int c = disc.args[1] + h;
            const int r = disc.args[2] + h;
            const bool has_bar = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                const auto& a = l.args;
                return a[0] == c && a[2] == c && a[1] < r && a[3] > r && l.rgb == 0x000000;
            });
            EXPECT_TRUE(has_bar) << "point at " << c << ", " << r;
        }
        std::vector<int> expected{500};
        if (pause_per_point > 0) expected.insert(expected.end(), 14, pause_per_point);
        expected.insert(expected.end(), {500, 500, 500, 500, 500});
        const auto pauses = message_pauses();
        EXPECT_NE(std::search(pauses.begin(), pauses.end(), expected.begin(), expected.end()),
                  pauses.end());
        // The curve: 2 segments; the confidence bands: 3 each; the dashed prediction bands:
        // segments 1 and 3 each.
        EXPECT_EQ(lines_in(kPurpleRgb), 2 * fit_lines);
        EXPECT_EQ(lines_in(kBlueRgb), 6 * band_lines);
        EXPECT_EQ(lines_in(kRedRgb), 4 * prediction_lines);
    }
};

TEST_F(VektrumDrawing, TheExampleGrowsPointByPointThenCurveAndBandsInEveryWindow) {
    use_example();
    write_fit_files();
    CurveBuilderStandIn builder;  // the curve and bands as written above
    driver_.set_screen_size(1024, 768);
    ASSERT_TRUE(start());
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    settings_ok({IDC_ERROR_BAR, IDC_BANDS, IDC_COLOUR_LINES});
    clear();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    {
        SCOPED_TRACE("800 x 600");
        expect_drawing(2, 100, 1, 1, 1);
    }

    clear();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 2));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 1001);
    {
        SCOPED_TRACE("Zoom, 1001 x 750");
        expect_drawing(4, 100, 5, 5, 5);
    }

    clear();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 3));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 2401);
    {
        SCOPED_TRACE("Superzoom, 2401 x 1801");
        expect_drawing(7, 0, 13, 9, 9);
    }
    EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
}

// Data lines that give no point are left out as the reading rules say, and the full run says
// so once, before the drawing; a zoom reads no file and says nothing.
TEST_F(VektrumDrawing, LinesThatGiveNoPointAreSaidOncePerDrawing) {
    use_example();
    folder_.write("GRAFIC1.DAT", " 77.6 10.07\r\n 114.9 NaN\r\n 141.1 17.94\r\n 200 1e39\r\n"
                                 " 760.0 81.78\r\n");
    CurveBuilderStandIn builder;
    driver_.set_screen_size(1024, 768);
    ASSERT_TRUE(start());
    settings_ok();
    driver_.answers().message_box("give no point", platform::MB_RESULT_OK);
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    EXPECT_EQ(driver_.answers().pending(), 0);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "GRAFIC1.DAT: 2 lines give no point and are left out; the first is "
                             "\"114.9 NaN\".");
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(GRAPH_SERIES.DATA_COUNT, 3);
    EXPECT_EQ(driver_.journal().of("ELLIPSE").size(), 3u);

    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 2));
    EXPECT_EQ(driver_.answers().message_boxes().size(), 1u) << "nothing more on a redraw";
}

// The upright bar line through a disc's centre: its length in rows, or 0 without one.
int bar_rows_at(const DrawingRecord& disc, const std::vector<DrawingRecord>& lines) {
    const int column = (disc.args.at(1) + disc.args.at(3)) / 2;
    const int row = (disc.args.at(2) + disc.args.at(4)) / 2;
    for (const DrawingRecord& line : lines) {
        const auto& a = line.args;
        if (a[0] == column && a[2] == column && std::min(a[1], a[3]) <= row &&
            std::max(a[1], a[3]) >= row)
            return std::abs(a[3] - a[1]);
    }
    return 0;
}

// A data file and its error bars, with Include Error Bar ticked: the bars each point is given,
// what the full run says of GRAFIC2.DAT, and whether the axes cannot show the values.
struct OwnBars {
    const char* name;
    std::string data, bars;
    std::vector<float> sizes;
    std::string said;
    bool ends;
};

void PrintTo(const OwnBars& c, std::ostream* out) { *out << c.name; }

class VektrumOwnBars : public VektrumProgram, public ::testing::WithParamInterface<OwnBars> {};

// Each point is drawn with the bar of its own line of GRAFIC2.DAT: a line that gives none is
// said as the data's dropped lines are, its point has no bar, and the later points keep theirs.
// A bar that reads but whose end lies beyond single precision is that point's own, and gets the
// warning that the axes cannot show the values.
TEST_P(VektrumOwnBars, EachPointIsDrawnWithTheBarOfItsOwnLine) {
    const OwnBars& c = GetParam();
    use_example();
    folder_.write("GRAFIC1.DAT", c.data);
    folder_.write("GRAFIC2.DAT", c.bars);
    folder_.write("GRAFIC3.DAT", " 1 10\r\n 3 30\r\n");
    CurveBuilderStandIn builder;  // the curve as written above
    driver_.set_screen_size(1024, 768);
    ASSERT_TRUE(start());
    settings_ok({IDC_ERROR_BAR});
    driver_.answers().message_box(c.said, platform::MB_RESULT_OK);
    if (c.ends)
        driver_.answers().message_box("Values out of the range", platform::MB_RESULT_OK);
    else
        cancel_caption();
    driver_.click_menu(kGraphMenu, 1);
    if (c.ends) {
        ASSERT_TRUE(driver_.wait_for_end()) << driver_.describe();
    } else {
        ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    }
    EXPECT_EQ(driver_.answers().pending(), 0);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, c.said);
    const auto& s = GRAPH_SERIES;
    EXPECT_EQ((std::vector<float>{s.ERROR_BAR(1), s.ERROR_BAR(2), s.ERROR_BAR(3)}), c.sizes);
    if (c.ends) return;
    const auto discs = driver_.journal().of("ELLIPSE");
    const auto lines = driver_.journal().of("LINETO");
    ASSERT_EQ(discs.size(), 3u);
    const int first = bar_rows_at(discs[0], lines);
    EXPECT_GT(first, 0) << "point 1: its bar of 1";
    EXPECT_EQ(bar_rows_at(discs[1], lines), 0) << "point 2: no bar";
    EXPECT_GT(bar_rows_at(discs[2], lines), 4 * first) << "point 3: its bar of 5";
}

INSTANTIATE_TEST_SUITE_P(
    GRAFIC2, VektrumOwnBars,
    ::testing::Values(
        OwnBars{"BarBeyondSinglePrecision", " 1 10\r\n 2 20\r\n 3 30\r\n",
                " 1 10 1\r\n 2 20 1.0E+39\r\n 3 30 5\r\n", {1, 0, 5},
                "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2 20 1.0E+39\".",
                false},
        // A note in the bars alone and a line both files hold that the data leave out put no
        // bar out of step.
        OwnBars{"LinesThatGiveNoPointKeepTheBarsInStep",
                " 1 10\r\n 2 1.0E+39\r\n 2 20\r\n 3 30\r\n",
                " 1 10 1\r\n# note\r\n 2 1.0E+39 7\r\n 2 20 wide\r\n 3 30 5\r\n", {1, 0, 5},
                "GRAFIC1.DAT: 1 line gives no point and is left out: \"2 1.0E+39\".\n"
                "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2 20 wide\".",
                false},
        OwnBars{"BarEndBeyondSinglePrecisionAfterALineThatGivesNone",
                " 1 1\r\n 2 1e38\r\n 3 2\r\n", " 1 1 NaN\r\n 2 1e38 3e38\r\n 3 2 0\r\n",
                {0, 3e38f, 0},
                "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"1 1 NaN\".", true}),
    [](const ::testing::TestParamInfo<OwnBars>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vektrum
