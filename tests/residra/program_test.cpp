// Residra run in-process on the offscreen platform: start-up, the first drawing, the menu
// requests, the Type of graph dialog and what the drawings leave in the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/drawing.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/host.h"
#include "platform/testing/program_driver.h"
#include "residra/residra.h"
#include "residra/residuals_menu.h"
#include "residra/residual_view.h"
#include "tests/working_folder.h"

namespace residra {
namespace {

using platform::testing::DrawingJournal;
using platform::testing::DrawingRecord;
using platform::testing::ProgramDriver;

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kLightGrey = 0xC0C0C0;
constexpr std::string_view kAverageText = "  Red line: average error = ";
constexpr std::string_view kPredictedTitle = "  Residuals versus Predicted values";

// The offscreen screen is 800 x 800 pixels: a width of 800 is kept, so H is 800 and the plot
// boxes are 380/620/430/190 (normal) and 280/760/549/70 (enlarged).
//
// Predicted values 20 to 60 in file order 40, 20, 60, 30 and mixed residuals. Normal view: x
// from 20 (offset) at 6 pixels per unit, y through zero at row 334, 48 pixels per unit.
constexpr const char* kPredictedValues =
    "  40.0   1.0\r\n  20.0  -1.0\r\n  60.0  -2.0\r\n  30.0   3.0\r\n";
// Points 1 to 20 with residuals +2 and -2 in turn: y through zero at row 220.
std::string point_numbers() {
    std::string text;
    for (int i = 1; i <= 20; ++i) text += std::to_string(i) + (i % 2 ? "  2.0\n" : "  -2.0\n");
    return text;
}

bool starts_with(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The records of the drawings made so far, one vector per drawing (each ends with the
// average-error text, or with the graph title when the file holds no point).
int drawings_made(const DrawingJournal& journal) {
    const auto texts = journal.texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
        return starts_with(t, kAverageText);
    }));
}

// The records from the last CLEARSCREEN on: the last drawing.
std::vector<DrawingRecord> last_drawing(const DrawingJournal& journal) {
    const auto records = journal.records();
    auto clear = std::find_if(records.rbegin(), records.rend(), [](const DrawingRecord& r) {
        return r.primitive == "CLEARSCREEN";
    });
    return {clear == records.rend() ? records.begin() : clear.base() - 1, records.end()};
}

std::vector<DrawingRecord> only(const std::vector<DrawingRecord>& records,
                                std::string_view primitive) {
    std::vector<DrawingRecord> result;
    for (const auto& r : records)
        if (r.primitive == primitive) result.push_back(r);
    return result;
}

// The OUTGTEXT of this text, or nullptr.
const DrawingRecord* text_record(const std::vector<DrawingRecord>& records,
                                 std::string_view text) {
    for (const auto& r : records)
        if (r.primitive == "OUTGTEXT" && r.text == text) return &r;
    return nullptr;
}

std::vector<int> position(const DrawingRecord* record) {
    return record ? record->args : std::vector<int>{};
}

class ResidraProgram : public ::testing::Test {
protected:
    void write_both(const std::string& predicted, const std::string& numbers) {
        folder_.write("RES_Y.DAT", predicted);
        folder_.write("RES.DAT", numbers);
    }

    void start() { driver_.start(INITIALSETTINGS, RESIDRA); }

    // Waits until `count` drawings with points have been made.
    bool wait_for_drawings(int count) {
        return driver_.run_until([&] { return drawings_made(driver_.journal()) >= count; });
    }

    std::string item_text(int item) const {
        const auto bar = driver_.menu_bar();
        if (bar.empty() || static_cast<int>(bar[0].items.size()) < item) return "";
        return bar[0].items[static_cast<std::size_t>(item - 1)].text;
    }

    bool click(int item) { return driver_.click_menu(kResidualsMenu, item); }

    WorkingFolder folder_;  // outlives the program
    ProgramDriver driver_;
};

TEST(ResidraStartUp, StopsWithAWarningWhenAResidualFileIsMissing) {
    for (const char* present : {"RES_Y.DAT", "RES.DAT", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(present ? present : "neither");
        WorkingFolder folder;
        if (present) folder.write(present, "1 1\n");
        ProgramDriver driver;
        driver.answers().message_box("First, optimize a problem!", platform::MB_RESULT_OK);
        driver.start(INITIALSETTINGS, RESIDRA);
        ASSERT_TRUE(driver.wait_for_end());
        EXPECT_EQ(driver.exit_status(), 1);
        const auto boxes = driver.answers().message_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "First, optimize a problem!");
        EXPECT_EQ(boxes[0].caption, "Attention");
        EXPECT_EQ(boxes[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        for (const char* drawn : {"RECTANGLE", "ELLIPSE", "LINETO", "OUTGTEXT"})
            EXPECT_TRUE(driver.journal().of(drawn).empty()) << drawn;
    }
}

// Where Arial is missing the texts take the next face of the chain.
TEST(ResidraFonts, TheChainGoesOnWhereAFaceIsMissing) {
    struct Case {
        std::vector<std::string> missing;
        const char* title_font;
    };
    const Case cases[] = {
        {{}, "t'Arial'h20"},
        {{"Arial"}, "t'times new roman'h20"},
        {{"Arial", "times new roman"}, "t'courier new'h20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title_font);
        WorkingFolder folder;
        folder.write("RES_Y.DAT", kPredictedValues);
        folder.write("RES.DAT", point_numbers());
        ProgramDriver driver;
        for (const std::string& face : c.missing) driver.refuse_font_face(face);
        driver.start(INITIALSETTINGS, RESIDRA);
        ASSERT_TRUE(driver.run_until([&] { return drawings_made(driver.journal()) >= 1; }));
        const auto drawing = last_drawing(driver.journal());
        const DrawingRecord* title = text_record(drawing, kPredictedTitle);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font, c.title_font);
    }
}

TEST_F(ResidraProgram, FirstDrawsTheNormalViewOfThePredictedValues) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_EQ(RESIDUAL_VIEW.window.numypixels, 800) << "these positions assume H = 800";

    const auto bar = driver_.menu_bar();
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].title, "&Residuals Graph");
    const std::vector<std::string> items{
        "&Type of graph", "", "&Select", "&Copy", "", "&Print window", "", "&Zoom (+)", "",
        "&With lines \"x axis-points\"", "", "&Main menu"};
    ASSERT_EQ(bar[0].items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(bar[0].items[i].text, items[i]) << "item " << i + 1;
        EXPECT_EQ(bar[0].items[i].separator, items[i].empty()) << "item " << i + 1;
    }
    EXPECT_FALSE(bar[0].items[3].enabled) << "Copy is greyed";

    const auto drawing = last_drawing(driver_.journal());
    const auto boxes = only(drawing, "RECTANGLE");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<int>{platform::GBORDER, 380, 430, 620, 190}));
    EXPECT_EQ(boxes[0].rgb, kLightGrey);

    // Labels, titles and the zero line's texts at their places.
    EXPECT_EQ(position(text_record(drawing, "0.200E+02")), (std::vector<int>{340, 440}));
    EXPECT_EQ(position(text_record(drawing, "0.600E+02")), (std::vector<int>{595, 440}));
    EXPECT_EQ(position(text_record(drawing, "Predicted values")), (std::vector<int>{430, 455}));
    const DrawingRecord* title = text_record(drawing, kPredictedTitle);
    EXPECT_EQ(position(title), (std::vector<int>{370, 490}));
    if (title) {
        EXPECT_EQ(title->font, "t'Arial'h20");
    }
    EXPECT_EQ(position(text_record(drawing, "-.200E+01")), (std::vector<int>{320, 422}));
    EXPECT_EQ(position(text_record(drawing, "0.300E+01")), (std::vector<int>{320, 182}));
    EXPECT_EQ(position(text_record(drawing, "0")), (std::vector<int>{365, 326}));
    const DrawingRecord* turned = text_record(drawing, "Residuals");
    EXPECT_EQ(position(turned), (std::vector<int>{320, 364}));
    if (turned) {
        EXPECT_EQ(turned->rotation, 900);
    }

    // Dots of 3 x 3 pixels in sorted order, no lines to the axis.
    const auto dots = only(drawing, "ELLIPSE");
    const std::vector<std::vector<int>> centres{{380, 382}, {440, 190}, {500, 286}, {620, 430}};
    ASSERT_EQ(dots.size(), centres.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const int x = centres[i][0], y = centres[i][1];
        EXPECT_EQ(dots[i].args, (std::vector<int>{platform::GFILLINTERIOR, x - 1, y - 1, x + 1,
                                                  y + 1}))
            << "dot " << i + 1;
        EXPECT_EQ(dots[i].rgb, kBlack);
    }

    // The axes, then the red average line (0.25 lies at row 322) from the first dot's column
    // to the last one's.
    const auto lines = only(drawing, "LINETO");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{380, 334, 620, 334}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{380, 430, 380, 190}));
    EXPECT_EQ(lines[2].args, (std::vector<int>{380, 322, 620, 322}));
    EXPECT_EQ(lines[2].rgb, kRed);
    EXPECT_EQ(lines[2].line_style, 0xFFFF);
    EXPECT_EQ(position(text_record(drawing, std::string(kAverageText) + "0.2500000")),
              (std::vector<int>{375, 515}));

    driver_.pump(200);
    EXPECT_EQ(driver_.pixel(400, 322), kRed);
    EXPECT_EQ(driver_.pixel(500, 286), kBlack);
    EXPECT_EQ(driver_.pixel(750, 700), 0xFFFFFF);
}

TEST_F(ResidraProgram, ZoomAskedTwiceInOnePollingPeriodDrawsTheEnlargedViewOnce) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_TRUE(click(kZoomItem));
    ASSERT_TRUE(click(kZoomItem));
    ASSERT_TRUE(wait_for_drawings(2));
    driver_.pump(400);
    EXPECT_EQ(drawings_made(driver_.journal()), 2);
    EXPECT_EQ(item_text(kZoomItem), "&Zoom (-)");

    const auto drawing = last_drawing(driver_.journal());
    const auto boxes = only(drawing, "RECTANGLE");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<int>{platform::GBORDER, 280, 549, 760, 70}));
    // Dots of 5 x 5 pixels, and the average line three rows thick.
    const auto dots = only(drawing, "ELLIPSE");
    ASSERT_EQ(dots.size(), 4u);
    for (const auto& dot : dots) {
        ASSERT_EQ(dot.args.size(), 5u);
        EXPECT_EQ(dot.args[3] - dot.args[1], 4);
        EXPECT_EQ(dot.args[4] - dot.args[2], 4);
    }
    std::vector<std::vector<int>> red;
    for (const auto& line : only(drawing, "LINETO"))
        if (line.rgb == kRed) red.push_back(line.args);
    EXPECT_EQ(red, (std::vector<std::vector<int>>{
                       {280, 332, 760, 332}, {280, 333, 760, 333}, {280, 334, 760, 334}}));
    EXPECT_EQ(position(text_record(drawing, std::string(kAverageText) + "0.2500000")),
              (std::vector<int>{320, 634}));
    const DrawingRecord* axis_title = text_record(drawing, "Predicted values");
    EXPECT_EQ(position(axis_title), (std::vector<int>{430, 579}));
    if (axis_title) {
        EXPECT_EQ(axis_title->font, "t'Arial'h20e");
    }

    // And back.
    ASSERT_TRUE(click(kZoomItem));
    ASSERT_TRUE(wait_for_drawings(3));
    EXPECT_EQ(item_text(kZoomItem), "&Zoom (+)");
    EXPECT_EQ(only(last_drawing(driver_.journal()), "RECTANGLE").at(0).args,
              (std::vector<int>{platform::GBORDER, 380, 430, 620, 190}));
}

TEST_F(ResidraProgram, LinesRedrawTheViewShownWithDottedLinesToTheAxis) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_TRUE(click(kZoomItem));
    ASSERT_TRUE(wait_for_drawings(2));
    ASSERT_TRUE(click(kLinesItem));
    ASSERT_TRUE(wait_for_drawings(3));
    EXPECT_EQ(item_text(kLinesItem), "&With no lines \"x axis-points\"");
    EXPECT_EQ(item_text(kZoomItem), "&Zoom (-)");

    const auto drawing = last_drawing(driver_.journal());
    EXPECT_EQ(only(drawing, "RECTANGLE").at(0).args,
              (std::vector<int>{platform::GBORDER, 280, 549, 760, 70}));
    std::vector<DrawingRecord> dotted;
    for (const auto& line : only(drawing, "LINETO"))
        if (line.line_style == 0xAAAA) dotted.push_back(line);
    const auto dots = only(drawing, "ELLIPSE");
    ASSERT_EQ(dotted.size(), dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const int x = dots[i].args[1] + 2, y = dots[i].args[2] + 2;
        EXPECT_EQ(dotted[i].args, (std::vector<int>{x, y, x, 357})) << "point " << i + 1;
    }

    ASSERT_TRUE(click(kLinesItem));
    ASSERT_TRUE(wait_for_drawings(4));
    EXPECT_EQ(item_text(kLinesItem), "&With lines \"x axis-points\"");
    for (const auto& line : only(last_drawing(driver_.journal()), "LINETO"))
        EXPECT_EQ(line.line_style, 0xFFFF);
}

TEST_F(ResidraProgram, TypeOfGraphClosedByItsCloseBoxTakesTheNewTypeAndKeepsTheView) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_TRUE(click(kZoomItem));
    ASSERT_TRUE(wait_for_drawings(2));
    driver_.answers().dialog(102, [](platform::testing::DialogDriver& dialog) {
        EXPECT_EQ(dialog.caption(), "Korvane  -  Residuals");
        EXPECT_EQ(dialog.text(1000), "Residuals versus &Predicted Values");
        EXPECT_EQ(dialog.text(1001), "Residuals versus &Number of the points");
        EXPECT_TRUE(dialog.checked(1000));
        EXPECT_FALSE(dialog.checked(1001));
        dialog.set_checked(1001, true);
        dialog.close_box();
    });
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(wait_for_drawings(3));

    // Points 1 to 20 in the enlarged view: the axis starts at zero, 20 under its right end.
    const auto drawing = last_drawing(driver_.journal());
    EXPECT_EQ(only(drawing, "RECTANGLE").at(0).args,
              (std::vector<int>{platform::GBORDER, 280, 549, 760, 70}));
    EXPECT_EQ(only(drawing, "ELLIPSE").size(), 20u);
    std::vector<std::vector<int>> zero_texts;
    for (const auto& r : only(drawing, "OUTGTEXT"))
        if (r.text == "0") zero_texts.push_back(r.args);
    // "0" under the left end of the x axis and beside the y zero line at row 309.
    EXPECT_EQ(zero_texts, (std::vector<std::vector<int>>{{280, 559}, {265, 301}}));
    EXPECT_EQ(position(text_record(drawing, "20")), (std::vector<int>{755, 559}));
    EXPECT_EQ(position(text_record(drawing, "Number of the point")),
              (std::vector<int>{440, 579}));
    EXPECT_NE(text_record(drawing, "Residuals for the points 1, 2, 3, ..."), nullptr);
    EXPECT_EQ(item_text(kZoomItem), "&Zoom (-)");

    // Closed with OK and no change: the same file again.
    driver_.answers().dialog(102, [](platform::testing::DialogDriver& dialog) {
        EXPECT_TRUE(dialog.checked(1001));
        dialog.press(1);
    });
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(wait_for_drawings(4));
    EXPECT_NE(text_record(last_drawing(driver_.journal()), "Number of the point"), nullptr);
}

TEST_F(ResidraProgram, PointNumbersDrawnInTheNormalView) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    driver_.answers().dialog(102, [](platform::testing::DialogDriver& dialog) {
        dialog.set_checked(1001, true);
        dialog.press(1);
    });
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(wait_for_drawings(2));

    const auto drawing = last_drawing(driver_.journal());
    // x from zero at 12 pixels per point: "0" under the left end, 20 under the right end.
    EXPECT_EQ(position(text_record(drawing, "20")), (std::vector<int>{615, 440}));
    EXPECT_EQ(position(text_record(drawing, "Number of the point")),
              (std::vector<int>{440, 455}));
    EXPECT_EQ(position(text_record(drawing, "Residuals for the points 1, 2, 3, ...")),
              (std::vector<int>{370, 490}));
    const auto dots = only(drawing, "ELLIPSE");
    ASSERT_EQ(dots.size(), 20u);
    EXPECT_EQ(dots.front().args, (std::vector<int>{platform::GFILLINTERIOR, 391, 189, 393, 191}));
    EXPECT_EQ(dots.back().args, (std::vector<int>{platform::GFILLINTERIOR, 619, 429, 621, 431}));
    std::vector<std::vector<int>> zero_texts;
    for (const auto& r : only(drawing, "OUTGTEXT"))
        if (r.text == "0") zero_texts.push_back(r.args);
    // The x axis starts at zero (L, B + 10); the y zero line at row 310 gets its own "0".
    EXPECT_EQ(zero_texts, (std::vector<std::vector<int>>{{380, 440}, {365, 302}}));
    EXPECT_EQ(position(text_record(drawing, std::string(kAverageText) + "0.0000000E+00")),
              (std::vector<int>{375, 515}));
}

TEST_F(ResidraProgram, ARequestDuringADrawingIsServedAfterIt) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    // While the next drawing puts its first dot, ask for the other view, as a menu click in
    // the message thread would.
    bool asked = false;
    std::mutex mutex;
    std::vector<DrawingRecord> records;
    struct SinkRemoval {
        ~SinkRemoval() { platform::test_hooks::set_drawing_journal(nullptr); }
    } remove_sink_at_the_end;
    platform::test_hooks::set_drawing_journal([&](const DrawingRecord& record) {
        bool ask_now = false;
        {
            const std::lock_guard lock(mutex);
            records.push_back(record);
            ask_now = record.primitive == "ELLIPSE" && !asked;
            asked = asked || ask_now;
        }
        // Outside the lock: renaming the item waits for the message thread.
        if (ask_now) {
            bool checked = false;
            ZOOM(checked);
        }
    });
    ASSERT_TRUE(click(kLinesItem));
    ASSERT_TRUE(driver_.run_until([&] {
        const std::lock_guard lock(mutex);
        return std::count_if(records.begin(), records.end(), [](const DrawingRecord& r) {
                   return r.primitive == "RECTANGLE";
               }) >= 2;
    }));
    driver_.pump(300);
    const std::lock_guard lock(mutex);

    std::vector<std::vector<int>> frames;
    for (const auto& r : records)
        if (r.primitive == "RECTANGLE") frames.push_back(r.args);
    EXPECT_EQ(frames, (std::vector<std::vector<int>>{{platform::GBORDER, 380, 430, 620, 190},
                                                      {platform::GBORDER, 280, 549, 760, 70}}));
    EXPECT_EQ(item_text(kZoomItem), "&Zoom (-)");
}

TEST_F(ResidraProgram, ALongFileDrawsItsFirst500PointsAndSaysSoOnce) {
    std::string long_file;
    for (int i = 1; i <= 520; ++i) long_file += std::to_string(i) + " 0.5\n";
    write_both(long_file, point_numbers());
    driver_.answers().message_box("500", platform::MB_RESULT_OK);
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_TRUE(click(kLinesItem));
    ASSERT_TRUE(wait_for_drawings(2));
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(only(last_drawing(driver_.journal()), "ELLIPSE").size(), 500u);
}

TEST_F(ResidraProgram, FilesWithoutPointsOrWithZeroSpansDrawWithoutNaN) {
    write_both("", "0 0\n0 0\n");
    start();
    // Without a point the graph title ends the drawing.
    ASSERT_TRUE(driver_.run_until(
        [&] { return text_record(driver_.journal().records(), kPredictedTitle) != nullptr; },
        "the graph title of the drawing without points"));
    // No point: the empty box and its axes, the titles, nothing else.
    auto drawing = last_drawing(driver_.journal());
    EXPECT_EQ(only(drawing, "RECTANGLE").size(), 1u);
    EXPECT_EQ(only(drawing, "LINETO").size(), 2u);
    EXPECT_TRUE(only(drawing, "ELLIPSE").empty());
    EXPECT_EQ(drawings_made(driver_.journal()), 0);

    // x values and residuals all zero: the dot at the box's bottom-left corner, "0" and
    // "Residuals" at the bottom, both y labels zero.
    driver_.answers().dialog(102, [](platform::testing::DialogDriver& dialog) {
        dialog.set_checked(1001, true);
        dialog.press(1);
    });
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(wait_for_drawings(1));
    drawing = last_drawing(driver_.journal());
    const auto dots = only(drawing, "ELLIPSE");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].args, (std::vector<int>{platform::GFILLINTERIOR, 379, 429, 381, 431}));
    EXPECT_EQ(position(text_record(drawing, "Residuals")), (std::vector<int>{320, 460}));
    EXPECT_EQ(position(text_record(drawing, "0.000E+00")), (std::vector<int>{320, 182}));
    for (const auto& r : only(drawing, "OUTGTEXT"))
        EXPECT_EQ(r.text.find("NaN"), std::string::npos) << r.text;
}

// Ranges too small for single precision (180 or 240 pixels over 1E-39 is no finite scale) count
// as a zero range: the points lie on the axis, not at the window's top or across the canvas.
TEST(ResidraTinyRanges, PutThePointsOnTheAxisOrigin) {
    struct Case {
        const char* what;
        const char* file;  // the file drawn; the other one holds ordinary points
        const char* text;
        std::vector<std::vector<int>> centres;  // of the dots in sorted order
        std::vector<int> red_line;
    };
    // Normal view at H = 800: box 380/620/430/190, 240 pixels each way.
    const Case cases[] = {
        // x from 1 (offset) at 120 pixels per unit; every residual on the axis at the bottom.
        {"predicted values, residuals 0 and 1E-39", "RES_Y.DAT", "1 0\n2 1e-39\n3 0\n",
         {{380, 430}, {500, 430}, {620, 430}}, {380, 430, 620, 430}},
        // Every residual on the axis at the top edge.
        {"predicted values, residuals -1E-39 and 0", "RES_Y.DAT", "1 -1e-39\n2 0\n3 -1e-39\n",
         {{380, 190}, {500, 190}, {620, 190}}, {380, 190, 620, 190}},
        // Predicted values 0 and 1E-39: every dot on the y axis; residuals 1 to 3 at 80 pixels
        // per unit, their average 2 at row 270.
        {"predicted values 0 and 1E-39", "RES_Y.DAT", "0 1\n0 2\n1e-39 3\n",
         {{380, 350}, {380, 270}, {380, 190}}, {380, 270, 380, 270}},
        {"point numbers, residuals 0 and 1E-39", "RES.DAT", "1 0\n2 1e-39\n3 0\n",
         {{380, 430}, {500, 430}, {620, 430}}, {380, 430, 620, 430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder;
        const bool numbers_view = std::string_view(c.file) == "RES.DAT";
        folder.write("RES_Y.DAT", numbers_view ? kPredictedValues : c.text);
        folder.write("RES.DAT", numbers_view ? c.text : point_numbers());
        ProgramDriver driver;
        driver.start(INITIALSETTINGS, RESIDRA);
        ASSERT_TRUE(driver.run_until([&] { return drawings_made(driver.journal()) >= 1; }));
        if (numbers_view) {
            driver.answers().dialog(102, [](platform::testing::DialogDriver& dialog) {
                dialog.set_checked(1001, true);
                dialog.press(1);
            });
            ASSERT_TRUE(driver.click_menu(kResidualsMenu, 1));
            ASSERT_TRUE(driver.run_until([&] { return drawings_made(driver.journal()) >= 2; }));
        }
        ASSERT_EQ(RESIDUAL_VIEW.window.numypixels, 800) << "these positions assume H = 800";
        const auto drawing = last_drawing(driver.journal());
        const auto dots = only(drawing, "ELLIPSE");
        ASSERT_EQ(dots.size(), c.centres.size());
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const int x = c.centres[i][0], y = c.centres[i][1];
            EXPECT_EQ(dots[i].args, (std::vector<int>{platform::GFILLINTERIOR, x - 1, y - 1,
                                                      x + 1, y + 1}))
                << "dot " << i + 1;
        }
        const auto lines = only(drawing, "LINETO");
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2].args, c.red_line);
        EXPECT_EQ(lines[2].rgb, kRed);
    }
}

TEST_F(ResidraProgram, TheMainMenuItemEndsTheProgram) {
    write_both(kPredictedValues, point_numbers());
    start();
    ASSERT_TRUE(wait_for_drawings(1));
    ASSERT_TRUE(click(12));
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 0);
}

}  // namespace
}  // namespace residra
