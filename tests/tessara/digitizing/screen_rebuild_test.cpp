// The window rebuilt from nothing: its title, the toolbar band, and the status boxes of the last
// mark; then the work area repainted over it as the rebuild's callers do.
#include <QImage>

#include "platform/gui/window.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/work_area.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

// The cases pin the title rule: flag 0 gives "Bitmap" whatever the path. Otherwise trailing blanks
// are dropped and the text after the last backslash or slash is kept, with mixed separators taken
// alike. A blank path, or one ending in a separator, gives "". The title is cut to 80 bytes
// without splitting a two-byte UTF-8 character, so 79 'a's before "ç" stop at 79.
TEST(RebuildTitle, FlagZeroSaysBitmapOtherwiseTheFileNameOfThePath) {
    struct Case {
        int flag;
        std::string path;
        std::string title;
    };
    const Case cases[] = {
        {0, "C:\\graphs\\fig.bmp", "Bitmap"},
        {1, "C:\\graphs\\my plot.bmp   ", "my plot.bmp"},
        {2, "/home/user/graphs/fig.bmp", "fig.bmp"},
        {1, "C:\\graphs/sub\\fig 2.jdat", "fig 2.jdat"},
        {1, "plain.bmp   ", "plain.bmp"},
        {1, "", ""},
        {1, "      ", ""},
        {1, "C:\\graphs\\", ""},
        {1, "C:\\" + std::string(100, 'a'), std::string(80, 'a')},
        // "ç" would take bytes 80 and 81: the title stops before it.
        {1, "C:\\" + std::string(79, 'a') + "\xC3\xA7o.bmp", std::string(79, 'a')},
    };
    // The path is streamed with each failure so the broken case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(rebuild_title(c.flag, c.path), c.title) << c.path;
}

class ScreenRebuild : public TessaraProgram {
protected:
    void SetUp() override {
        start_standalone();
        set_straight_axes();  // the tests set their own mark count
        // Mark slots are 1-based: slots 1 to 4 hold the axis marks Xmin, Xmax, Ymin and Ymax set
        // by the straight axes, so slots 5 and 6 are the first two data points.
        DigitizingState& s = DIGITIZING_STATE;
        s.MARK_X(5) = 300;  // (5, 25)
        s.MARK_Y(5) = 700;
        s.MARK_X(6) = 180;  // (2, 10)
        s.MARK_Y(6) = 760;
        s.POINT_COLOR = 0x0000FF;
        s.BITMAP_PATH = "C:\\graphs\\figure.bmp";
        // Cleared last so each test reads only the records of its own rebuild, not the start-up
        // drawing.
        driver_.journal().clear();
    }

    // Keeps, in drawing order, only the texts that show something; blank texts drawn to wipe a box
    // are skipped.
    std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& r : driver_.journal().of("OUTGTEXT"))
            if (!r.text.empty() && r.text.find_first_not_of(' ') != std::string::npos)
                texts.push_back(r.text);
        return texts;
    }

    std::size_t box_fills() {
        std::size_t n = 0;
        // Each comparison adds 0 or 1, so only rectangles in the status-box fill colour are
        // counted.
        for (const auto& r : driver_.journal().of("RECTANGLE")) n += r.rgb == 0xDDFFFF;
        return n;
    }
};

// Below four marks the rebuild draws no status box and converts nothing, so the stale VALUE_X(3)
// survives.
TEST_F(ScreenRebuild, ClearsTheWindowAndDrawsTheToolbarWithoutStatusBelowFourMarks) {
    DIGITIZING_STATE.MARK_COUNT = 3;
    DIGITIZING_STATE.VALUE_X(3) = 7.0f;
    // Zeroed so the check below proves the rebuild itself sets the band colour.
    DIGITIZING_STATE.BAND_COLOR = 0;
    REFAZ_TELA(0);

    platform::windowconfig config;
    platform::GETWINDOWCONFIG(config);
    // The rebuild sizes the window to 1200 by 910; flag 0 titles it "Bitmap" although BITMAP_PATH
    // is set.
    EXPECT_EQ(config.numxpixels, 1200);
    EXPECT_EQ(config.numypixels, 910);
    EXPECT_EQ(config.title.trimmed(), "Bitmap");

    const auto records = driver_.journal().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records_of(records, "CLEARSCREEN").size(), 1u);
    EXPECT_EQ(DIGITIZING_STATE.BAND_COLOR, 0xB0B0B0);
    const auto icons = records_of(records, "LOADIMAGE");
    ASSERT_EQ(icons.size(), 7u);
    for (int k = 1; k <= 7; ++k) {
        const auto& icon = icons[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(icon.text.ends_with("\\TB\\Fig" + std::to_string(k) + ".bmp")) << icon.text;
        // Icon k lies 31 pixels right of icon k-1: icon 1 at x 265, icon 7 at 263 + 186 + 2 = 451.
        EXPECT_EQ(icon.args[0], 263 + 31 * (k - 1) + 2);
        EXPECT_EQ(icon.args[1], 5);
    }
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(box_fills(), 0u);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(3), 7.0f);
    // The work area is cleared to the background colour that erased marks also use.
    EXPECT_EQ(driver_.pixel(600, 500), 0xF5F5F5);
    EXPECT_EQ(driver_.pixel(10, 40), 0xB0B0B0);  // the lower band, no pixel box
}

// With the four axis marks the angle, pixel and scale boxes appear, but no value box, and mark 4
// gets no values.
TEST_F(ScreenRebuild, AtFourMarksShowsTheAxisMarkBoxesButNoValue) {
    DIGITIZING_STATE.MARK_COUNT = 4;
    DIGITIZING_STATE.LOG_X = true;
    REFAZ_TELA(1);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"H-X: 0.0 °    X-Y: 90. °",
                                                     "Ymax (pix):   100   400",
                                                     "X: Log        Y: Lin"}));
    // One fill for each of the angle, pixel and scale boxes.
    EXPECT_EQ(box_fills(), 3u);
    for (const auto& text : driver_.journal().of("OUTGTEXT"))
        EXPECT_EQ(text.font, "t'Arial'h14") << text.text;  // the toolbar's font, left selected
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(4), 0.0f);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_Y(4), 0.0f);
}

// Mark 6 lies 80 pixels right of and 40 above the origin (100, 800). At 5 per 200 pixels and 25
// per 100 pixels, it converts to 80/40 = 2 and 40/4 = 10, replacing the stale -99.
TEST_F(ScreenRebuild, WithDataPointsConvertsTheLastOneAfreshAndShowsAllFourBoxes) {
    DIGITIZING_STATE.MARK_COUNT = 6;
    DIGITIZING_STATE.VALUE_X(6) = -99.0f;  // stale
    DIGITIZING_STATE.VALUE_Y(6) = -99.0f;
    REFAZ_TELA(1);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"H-X: 0.0 °    X-Y: 90. °",
                                                     "P   2 (pix):   180   760",
                                                     "(0.200E+01 ; 0.100E+02)",
                                                     "X: Lin        Y: Lin"}));
    EXPECT_FLOAT_EQ(DIGITIZING_STATE.VALUE_X(6), 2.0f);
    EXPECT_FLOAT_EQ(DIGITIZING_STATE.VALUE_Y(6), 10.0f);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 0.0f);  // only the last mark is converted

    platform::windowconfig config;
    platform::GETWINDOWCONFIG(config);
    // Flag 1 titles the window with the file name of BITMAP_PATH.
    EXPECT_EQ(config.title.trimmed(), "figure.bmp");

    driver_.journal().clear();
    // A second rebuild must repeat the four texts: the conversion of mark 6 is not disturbed by
    // its earlier result.
    REFAZ_TELA(1);  // the same state gives the same picture
    EXPECT_EQ(box_texts().size(), 4u);
    EXPECT_EQ(box_texts()[2], "(0.200E+01 ; 0.100E+02)");
}

// The rebuild alone leaves the work area blank; callers bring back the picture and frame with
// repaint_work_area and then the dots with draw_all_marks, and neither step touches the status
// boxes.
TEST_F(ScreenRebuild, RepaintAfterTheRebuildBringsBackBitmapFrameMarksAndKeepsThePanel) {
    const auto bitmap = folder_.path() / "figure.bmp";
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(bitmap.string()), "BMP"));
    DigitizingState& s = DIGITIZING_STATE;
    s.BITMAP_PATH = bitmap.string();
    s.MARK_X(5) = 50;  // a data point on the picture
    s.MARK_Y(5) = 100;
    s.MARK_COUNT = 5;

    REFAZ_TELA(1);
    EXPECT_EQ(driver_.pixel(100, 120), 0xF5F5F5);  // no picture after the rebuild alone
    // The repaint comes first so the dots drawn next land on top of the picture.
    repaint_work_area();
    draw_all_marks();

    // The 200 by 100 picture drawn at (2, 67) covers x 2..201 and y 67..166, so (100, 120) falls
    // inside it.
    EXPECT_EQ(driver_.pixel(100, 120), 0x00FF00);  // the picture from (2, 67)
    EXPECT_EQ(driver_.pixel(50, 100), 0x0000FF);   // the dot of mark 5
    EXPECT_EQ(driver_.pixel(600, 890), 0x000000);  // the frame lines
    EXPECT_EQ(driver_.pixel(1180, 500), 0x000000);
    EXPECT_EQ(driver_.pixel(600, 65), 0x000000);
    EXPECT_EQ(driver_.pixel(599, 50), 0xDDFFFF);   // the scale box's fill, kept
    EXPECT_EQ(driver_.pixel(2, 5), 0x000000);      // the value box's outline
    // Mark 5 lies 50 pixels left of and 700 above the origin: (-1.25, 175).
    EXPECT_EQ(box_texts()[2], "(-.125E+01 ; 0.175E+03)");
}

}  // namespace
}  // namespace tessara::testing
