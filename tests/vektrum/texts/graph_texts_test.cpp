// The graph texts that end every drawing, through the drawing journal: white blocks, places,
// fonts by window width and their fallbacks, and the upright Y-axis label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/drawing.h"
#include "tests/vektrum/texts_journal.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

class GraphTexts : public TextsProgram {
protected:
    // The fonts the drawn texts took: title, function line, X-axis label, legend lines, Y label.
    static std::vector<std::string> fonts_of(const std::vector<Drawn>& drawn) {
        std::vector<std::string> fonts;
        for (const auto& d : drawn) fonts.push_back(std::get<3>(d));
        return fonts;
    }
};

// 800 x 600: the worked geometry of the function line, the X-axis label, the legend lines and
// the Y-axis label; the title lines 65 and 46 rows above the top edge.
TEST_F(GraphTexts, NormalWindowPlacesEveryTextOnItsWhiteBlock) {
    ASSERT_TRUE(start_800x600_and_draw());
    const auto records = from_title_block({3, 70, -5, 839, 54});
    EXPECT_EQ(white_blocks(records),
              (std::vector<std::vector<int>>{{3, 70, -5, 839, 54},
                                             {3, 205, 43, 839, 60},
                                             {3, 70, 454, 839, 513},
                                             {3, 35, 354, 60, -75}}));
    const std::string title = "t'Arial'h18", function = "t'Arial'h17", legend = "t'Arial'h16";
    EXPECT_EQ(texts_of(records), (std::vector<Drawn>{{"Title", 80, 0, title, 0},
                                                      {"", 80, 19, title, 0},
                                                      {kFunction, 210, 42, function, 0},
                                                      {"X axis (Ux)", 290, 454, function, 0},
                                                      {"Legend", 140, 476, legend, 0},
                                                      {kLegend2, 140, 493, legend, 0},
                                                      {"Y axis (Uy)", 40, 314, legend, 900}}));
    EXPECT_EQ(platform::GETGTEXTROTATION(), 0) << "upright only for the Y-axis label";
}

// 2401 x 1801: plot box left 480, right 2170, top 320, bottom 1400; the superzoom offsets, the
// large heights after the middle ones, and the caption entry's band over the wait message.
TEST_F(GraphTexts, SuperzoomWindowHasItsOwnPlacesAndLargeFonts) {
    ASSERT_TRUE(start_800x600_and_draw());
    ASSERT_TRUE(redraw_by(3));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, kSuperzoomWidth);
    const auto records = from_title_block({3, 390, 165, 2410, 300});
    EXPECT_EQ(white_blocks(records),
              (std::vector<std::vector<int>>{{3, 390, 165, 2410, 300},
                                             {3, 515, 268, 2410, 311},
                                             {3, 390, 1480, 2410, 1635},
                                             {3, 145, 1330, 203, 180},
                                             {3, 0, 0, 600, 110}}));
    const std::string title = "t'Arial'h46", large = "t'Arial'h40";
    EXPECT_EQ(texts_of(records), (std::vector<Drawn>{{"Title", 400, 167, title, 0},
                                                      {"", 400, 215, title, 0},
                                                      {kFunction, 530, 267, large, 0},
                                                      {"X axis (Ux)", 610, 1480, large, 0},
                                                      {"Legend", 460, 1538, large, 0},
                                                      {kLegend2, 460, 1575, large, 0},
                                                      {"Y axis (Uy)", 155, 1290, large, 900}}));
    std::vector<std::string> chains;
    for (const auto& r : records)
        if (r.primitive == "SETFONT") chains.push_back(r.text);
    EXPECT_EQ(chains, (std::vector<std::string>{"t'Arial'h21", "t'Arial'h46", "t'Arial'h19",
                                                "t'Arial'h40", "t'Arial'h18", "t'Arial'h40"}));
}

// The zoom windows take the places of the normal window and the heights 21, 19 and 18.
TEST_F(GraphTexts, ZoomWindowTakesTheMiddleHeights) {
    ASSERT_TRUE(start_800x600_and_draw());
    ASSERT_TRUE(redraw_by(2));
    ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, kZoomWidth);
    // 1001 x 750: left 200, right 910, top 135, bottom 584.
    const auto drawn = texts_of(from_title_block({3, 110, 65, 1020, 124}));
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[2], (Drawn{kFunction, 250, 112, "t'Arial'h19", 0}));
    EXPECT_EQ(drawn[6], (Drawn{"Y axis (Uy)", 80, 474, "t'Arial'h18", 900}));
    EXPECT_EQ(fonts_of(drawn),
              (std::vector<std::string>{"t'Arial'h21", "t'Arial'h21", "t'Arial'h19",
                                        "t'Arial'h19", "t'Arial'h18", "t'Arial'h18",
                                        "t'Arial'h18"}));
}

// A face or height that cannot be set: the chain takes the next face, or the font selected
// before it stays.
TEST_F(GraphTexts, FontFallbacks) {
    struct Case {
        const char* name;
        std::vector<std::string> faces;
        std::vector<int> heights;
        std::vector<std::string> fonts;  // title, function line, X-axis label, legend, Y label
    };
    const Case cases[] = {
        {"no Arial", {"Arial"}, {},
         {"t'times new roman'h46", "t'times new roman'h40", "t'times new roman'h40",
          "t'times new roman'h40", "t'times new roman'h40"}},
        {"no Arial, no times new roman", {"Arial", "times new roman"}, {},
         {"t'courier new'h46", "t'courier new'h40", "t'courier new'h40", "t'courier new'h40",
          "t'courier new'h40"}},
        {"no height 46 or 40", {}, {46, 40},
         {"t'Arial'h21", "t'Arial'h19", "t'Arial'h19", "t'Arial'h18", "t'Arial'h18"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_window_state();
        reset_graph_statics();
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        platform::testing::ProgramDriver driver;
        driver.set_screen_size(1024, 768);
        for (const auto& face : c.faces) driver.refuse_font_face(face);
        for (int height : c.heights) driver.refuse_font_height(height);
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        driver.answers().dialog(IDD_SETTINGS, [](platform::testing::DialogDriver& d) {
            d.press(platform::IDOK);
        });
        vektrum::cancel_caption(driver);
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        driver.journal().clear();
        vektrum::cancel_caption(driver);
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 3));
        std::vector<std::string> fonts;
        for (const auto& r : texts_records(driver, {3, 390, 165, 2410, 300}))
            if (r.primitive == "OUTGTEXT") fonts.push_back(r.font);
        ASSERT_EQ(fonts.size(), 7u);
        EXPECT_EQ(fonts[0], c.fonts[0]);
        EXPECT_EQ(fonts[1], c.fonts[0]);
        EXPECT_EQ(fonts[2], c.fonts[1]);
        EXPECT_EQ(fonts[3], c.fonts[2]);
        EXPECT_EQ(fonts[4], c.fonts[3]);
        EXPECT_EQ(fonts[5], c.fonts[3]);
        EXPECT_EQ(fonts[6], c.fonts[4]);
    }
}

}  // namespace
}  // namespace vektrum
