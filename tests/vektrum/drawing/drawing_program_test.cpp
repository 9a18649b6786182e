// Vektrum run in-process on the example with error bars and bands: the graph grows point by
// point, then the curve and the four bands follow, in the normal window and after Zoom and
// Superzoom.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace vektrum
