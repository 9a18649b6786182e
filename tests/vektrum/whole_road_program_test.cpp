// Vektrum run in-process along a user's whole road on the example: Settings with error bars,
// bands, grid and extrapolation from 0 to 1000 with 500 points; the graph; new texts through the
// Caption dialog; Zoom, Superzoom and back; the superzoom graph printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "platform/runtime/host.h"
#include "texts_journal.h"
#include "vektrum/resources/caption_dialog.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;

// Default palette entries as 0xBBGGRR: 5 purple (the curve), 9 blue (the confidence bands),
// 12 red (the prediction bands); the colours need "Colour lines" ticked.
constexpr std::int32_t kPurpleRgb = 0x800080, kBlueRgb = 0xFF0000, kRedRgb = 0x0000FF;

// The texts typed into the Caption dialog; the legend line 2 and the function line stay.
const std::string kTitle1 = "Misra1a fit", kTitle2 = "extrapolated to 1000",
                  kLegend1 = "Points and fit", kXLabel = "Volume", kYLabel = "Response";

// One line of the texts file: the text padded to its length, between quotes, CR LF.
std::string nomes_line(const std::string& text, std::size_t length) {
    return "\"" + text + std::string(length - text.size(), ' ') + "\"\r\n";
}

// How many pages a PDF file holds: its page objects, not its page tree.
int pdf_pages(const std::string& bytes) {
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// What one drawing of the example looks like in a window of width W.
struct Drawing {
    const char* name;
    int half_size;     // of each disc
    int curve_lines;   // line calls per segment of the curve (thickness rule T1)
    int band_lines;    // of the confidence bands (T2, with data points)
    int dashed_lines;  // of the prediction bands (T3)
};

class VektrumWholeRoad : public TextsProgram {
protected:
    int lines_in(std::int32_t rgb) {
        const auto lines = driver_.journal().of("LINETO");
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [rgb](const DrawingRecord& r) { return r.rgb == rgb; }));
    }

    // 14 discs, each with its bar through it; the curve and the bands over 500 points: 499
    // segments each, the dashed prediction bands only the 250 odd ones.
    void expect_points_and_series(const Drawing& d) {
        SCOPED_TRACE(d.name);
        const auto discs = driver_.journal().of("ELLIPSE");
        ASSERT_EQ(discs.size(), 14u);
        const auto lines = driver_.journal().of("LINETO");
        for (const DrawingRecord& disc : discs) {
            ASSERT_EQ(disc.args.size(), 5u);
            EXPECT_EQ(disc.args[0], platform::GFILLINTERIOR);
            EXPECT_EQ(disc.args[3] - disc.args[1], 2 * d.half_size);
            EXPECT_EQ(disc.args[4] - disc.args[2], 2 * d.half_size);
            const int c = disc.args[1] + d.half_size;
            const int r = disc.args[2] + d.half_size;
            const bool has_bar = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                const auto& a = l.args;
                return a[0] == c && a[2] == c && a[1] < r && a[3] > r && l.rgb == 0x000000;
            });
            EXPECT_TRUE(has_bar) << "point at " << c << ", " << r;
        }
        EXPECT_EQ(lines_in(kPurpleRgb), 499 * d.curve_lines);
        EXPECT_EQ(lines_in(kBlueRgb), 2 * 499 * d.band_lines);
        EXPECT_EQ(lines_in(kRedRgb), 2 * 250 * d.dashed_lines);
    }

    // The line records from (x1, y1) to (x2, y2) drawn in black.
    int black_lines(int x1, int y1, int x2, int y2) {
        const std::vector<int> wanted{x1, y1, x2, y2};
        const auto lines = driver_.journal().of("LINETO");
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.args == wanted && l.rgb == 0x000000;
        }));
    }

    // The 800 x 600 box: left 160, right 729, top 65, bottom 424. The first and last x ticks
    // lie on its sides, the first and last y ticks on its bottom and top; each has its three
    // major lines (7 pixels long in this window) and its grid: (424 - 65 + 10) / 10 = 36
    // vertical dashes from row 424 up to the one from 74 to 72, (729 - 160 + 10) / 10 = 57
    // horizontal dashes from column 160 to the one from 720 to 722.
    void expect_ticks_and_grid_at_800x600() {
        for (int x : {160, 729}) {
            SCOPED_TRACE(x);
            for (int dx : {-1, 0, 1}) EXPECT_GE(black_lines(x + dx, 424, x + dx, 431), 1);
            for (int j = 0; j < 36; ++j)
                EXPECT_EQ(black_lines(x, 424 - 10 * j, x, 422 - 10 * j), 1) << j;
            EXPECT_EQ(black_lines(x, 64, x, 62), 0) << "no 37th dash";
        }
        for (int y : {424, 65}) {
            SCOPED_TRACE(y);
            for (int dy : {1, 0, -1}) EXPECT_GE(black_lines(160, y + dy, 153, y + dy), 1);
            for (int j = 0; j < 57; ++j)
                EXPECT_EQ(black_lines(160 + 10 * j, y, 162 + 10 * j, y), 1) << j;
            EXPECT_EQ(black_lines(730, y, 732, y), 0) << "no 58th dash";
        }
    }

    // Clears the journal, cancels the coming Caption dialog and runs a Graph menu item.
    bool graph_item(int item) {
        driver_.journal().clear();
        cancel_caption();
        return driver_.click_menu(kGraphMenu, item) && WINDOW_STATE.graph_mode == kGraphDrawn;
    }

    static std::vector<std::string> strings_of(const std::vector<Drawn>& drawn) {
        std::vector<std::string> texts;
        for (const auto& d : drawn) texts.push_back(std::get<0>(d));
        return texts;
    }
};

TEST_F(VektrumWholeRoad, ExtrapolatedGraphNewTextsZoomsAndSuperzoomPrint) {
    use_example();
    driver_.set_screen_size(1024, 768);
    ASSERT_TRUE(start());
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    ASSERT_EQ(WINDOW_STATE.plot_window.numypixels, 600);

    // "&Graph 2D": Settings, the Extrapolation dialog, the drawing, the Caption dialog.
    settings_ok({IDC_ERROR_BAR, IDC_BANDS, IDC_GRID, IDC_EXTRAPOLATE, IDC_COLOUR_LINES});
    driver_.answers().dialog(IDD_EXTRAPOLATION, [](DialogDriver& dlg) {
        dlg.set_text(IDC_NEW_INITIAL_X, "0");
        dlg.set_text(IDC_NEW_FINAL_X, "1000");
        dlg.set_text(IDC_POINT_COUNT, "500");
        dlg.press(platform::IDOK);
    });
    ASSERT_TRUE(graph_item(1));
    EXPECT_EQ(driver_.answers().pending(), 0);
    EXPECT_TRUE(driver_.answers().message_boxes().empty());
    expect_points_and_series({"800 x 600", 2, 1, 1, 1});
    expect_ticks_and_grid_at_800x600();
    const std::string title = "t'Arial'h18", function = "t'Arial'h17", legend = "t'Arial'h16";
    EXPECT_EQ(texts_of(from_title_block({3, 70, -5, 839, 54})),
              (std::vector<Drawn>{{"Title", 80, 0, title, 0},
                                  {"", 80, 19, title, 0},
                                  {kFunction, 210, 42, function, 0},
                                  {"X axis (Ux)", 290, 454, function, 0},
                                  {"Legend", 140, 476, legend, 0},
                                  {kLegend2, 140, 493, legend, 0},
                                  {"Y axis (Uy)", 40, 314, legend, 900}}));
    EXPECT_EQ(item_text(kGraphMenu, 1), "&Text");

    // "&Text": new texts on OK are saved whole and drawn in place over the larger blocks.
    driver_.journal().clear();
    driver_.answers().dialog(IDD_CAPTION, [](DialogDriver& dlg) {
        EXPECT_EQ(dlg.text(IDC_LEGEND_LINE_2), kLegend2);
        dlg.set_text(IDC_TITLE_LINE_1, kTitle1);
        dlg.set_text(IDC_TITLE_LINE_2, kTitle2);
        dlg.set_text(IDC_LEGEND_LINE_1, kLegend1);
        dlg.set_text(IDC_X_AXIS_LABEL, kXLabel);
        dlg.set_text(IDC_Y_AXIS_LABEL, kYLabel);
        dlg.press(platform::IDOK);
    });
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    ASSERT_EQ(driver_.answers().pending(), 0);
    EXPECT_EQ(folder_.read("NOMES"),
              nomes_line(kTitle1, 180) + nomes_line(kTitle2, 180) + nomes_line(kLegend1, 180) +
                  nomes_line(kLegend2, 180) + nomes_line(kXLabel, 180) +
                  nomes_line(kYLabel, 80) + nomes_line(kFunction, 256));
    const auto redrawn = from_title_block({3, 70, -5, 1089, 54});
    EXPECT_EQ(white_blocks(redrawn), (std::vector<std::vector<int>>{{3, 70, -5, 1089, 54},
                                                                     {3, 205, 43, 1089, 60},
                                                                     {3, 70, 454, 1089, 513},
                                                                     {3, 35, 354, 60, -75}}));
    EXPECT_EQ(texts_of(redrawn), (std::vector<Drawn>{{kTitle1, 80, 0, title, 0},
                                                      {kTitle2, 80, 19, title, 0},
                                                      {kFunction, 210, 42, function, 0},
                                                      {kXLabel, 290, 454, function, 0},
                                                      {kLegend1, 140, 476, legend, 0},
                                                      {kLegend2, 140, 493, legend, 0},
                                                      {kYLabel, 40, 314, legend, 900}}));
    EXPECT_TRUE(driver_.journal().of("ELLIPSE").empty()) << "only the texts are redrawn";

    const std::vector<std::string> new_texts{kTitle1, kTitle2, kFunction, kXLabel,
                                             kLegend1, kLegend2, kYLabel};
    // Zoom: 1001 x 750, box left 200, right 910, top 135, bottom 584; lines 3 pixels across.
    ASSERT_TRUE(graph_item(2));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, kZoomWidth);
    expect_points_and_series({"zoom", 4, 5, 5, 5});
    EXPECT_EQ(strings_of(texts_of(from_title_block({3, 110, 65, 1020, 124}))), new_texts);

    // Superzoom: 2401 x 1801, box left 480, right 2170, top 320, bottom 1400.
    ASSERT_TRUE(graph_item(3));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, kSuperzoomWidth);
    expect_points_and_series({"superzoom", 7, 13, 9, 9});
    const std::string large_title = "t'Arial'h46", large = "t'Arial'h40";
    EXPECT_EQ(texts_of(from_title_block({3, 390, 165, 2410, 300})),
              (std::vector<Drawn>{{kTitle1, 400, 167, large_title, 0},
                                  {kTitle2, 400, 215, large_title, 0},
                                  {kFunction, 530, 267, large, 0},
                                  {kXLabel, 610, 1480, large, 0},
                                  {kLegend1, 460, 1538, large, 0},
                                  {kLegend2, 460, 1575, large, 0},
                                  {kYLabel, 155, 1290, large, 900}}));

    // "&Print graph (superzoom)...": after its warning, one page to the print dialog's PDF.
    ASSERT_TRUE(item_enabled(kFileMenu, 1));
    EXPECT_EQ(item_text(kFileMenu, 1), "&Print graph (superzoom)...");
    const auto pdf = folder_.path() / "graph.pdf";
    driver_.answers()
        .message_box("The printing process is slow.", platform::MB_RESULT_OK)
        .print(pdf.string());
    ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
    ASSERT_TRUE(driver_.run_until([&] { return driver_.answers().pending() == 0; }));
    ASSERT_TRUE(driver_.run_until([&] {
        return std::filesystem::exists(pdf) && pdf_pages(folder_.read("graph.pdf")) > 0 &&
               folder_.read("graph.pdf").find("%%EOF") != std::string::npos;
    }));
    EXPECT_EQ(pdf_pages(folder_.read("graph.pdf")), 1);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The printing process is slow. Please: click OK and wait.");

    // Back to the normal window: the same graph as at first, with the new texts.
    ASSERT_TRUE(graph_item(3));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    expect_points_and_series({"back to 800 x 600", 2, 1, 1, 1});
    expect_ticks_and_grid_at_800x600();
    EXPECT_EQ(strings_of(texts_of(from_title_block({3, 70, -5, 839, 54}))), new_texts);
    EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 500);
}

}  // namespace
}  // namespace vektrum
