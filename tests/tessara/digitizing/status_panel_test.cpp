// The marks and the four status boxes: their texts in the number shapes of the panel, where and
// in which colours they are drawn, and when the scale box comes and goes.
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/work_area.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

// The first argument of RECTANGLE and ELLIPSE records carries this mode.
constexpr int kFill = 3;     // GFILLINTERIOR
constexpr int kOutline = 2;  // GBORDER

// Marks 1 to 4 are labelled Xmin, Xmax, Ymin and Ymax. From mark 5 the label is "P" with k-4
// right-aligned in four columns: 16 gives 12, and 1504 gives 1500, which fills all four. Each
// pixel coordinate is right-aligned in six columns.
TEST(StatusBoxTexts, PixelBoxLabelsAxisMarksAndNumbersDataPoints) {
    struct Case {
        int k, x, y;
        const char* text;
    };
    const Case cases[] = {
        {1, 123, 456, "Xmin (pix):   123   456"},
        {2, 500, 800, "Xmax (pix):   500   800"},
        {3, 100, 800, "Ymin (pix):   100   800"},
        {4, 100, 400, "Ymax (pix):   100   400"},
        {16, 300, 40, "P  12 (pix):   300    40"},
        {5, 7, 67, "P   1 (pix):     7    67"},
        {1504, 1179, 889, "P1500 (pix):  1179   889"},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel_box_text(c.k, c.x, c.y), c.text) << c.k;
}

// Positive and zero mantissas start with "0.", negative ones with "-.". Three digits and a signed
// two-digit exponent follow: -0.001 gives -.100E-02.
TEST(StatusBoxTexts, ValueBoxWritesBothValuesInTheShortExponentShape) {
    EXPECT_EQ(value_box_text(12.5f, 3.4f), "(0.125E+02 ; 0.340E+01)");
    EXPECT_EQ(value_box_text(-12.5f, 3.4f), "(-.125E+02 ; 0.340E+01)");
    EXPECT_EQ(value_box_text(0.0f, -0.001f), "(0.000E+00 ; -.100E-02)");
}

TEST(StatusBoxTexts, AngleBoxShowsTiltInDegreesAndTheAngleWithoutDecimals) {
    const float radians_per_degree = 3.14159265f / 180.0f;
    struct Case {
        float theta, phi;
        const char* text;
    };
    const Case cases[] = {
        {0.0125f, 91.4f, "H-X: 0.7 °    X-Y: 91. °"},
        {-2.5f * radians_per_degree, 90.0f, "H-X: -2.5 °    X-Y: 90. °"},
        {0.0f, 180.0f, "H-X: 0.0 °    X-Y: 180. °"},
        {10.0f * radians_per_degree, 59.97f, "H-X: 10.0 °    X-Y: 60. °"},
    };
    for (const auto& c : cases) EXPECT_EQ(angle_box_text(c.theta, c.phi), c.text) << c.phi;
}

TEST(StatusBoxTexts, ScaleBoxNamesEachAxisScale) {
    EXPECT_EQ(scale_box_text(true, true), "X: Log        Y: Log");
    EXPECT_EQ(scale_box_text(true, false), "X: Log        Y: Lin");
    EXPECT_EQ(scale_box_text(false, true), "X: Lin        Y: Log");
    EXPECT_EQ(scale_box_text(false, false), "X: Lin        Y: Lin");
}

// Appends at the next free slot: after the four axis marks the first call fills slot 5, shown as P
// 1.
void add_point(int x, int y) {
    DigitizingState& s = DIGITIZING_STATE;
    ++s.MARK_COUNT;
    s.MARK_X(s.MARK_COUNT) = x;
    s.MARK_Y(s.MARK_COUNT) = y;
}

class StatusPanel : public TessaraProgram {
protected:
    void SetUp() override {
        // Run first so each test starts with the scale box counted as not shown; the first
        // scale_box_step then draws it.
        reset_scale_box();
        start_standalone();
        set_straight_axes();
        DIGITIZING_STATE.POINT_COLOR = 0x0000FF;
        driver_.journal().clear();
    }

    // The fill, the outline and the text of one box, in this order and these colours.
    void expect_box(int left, int top, int right, int bottom, int text_x, int text_y,
                    const std::string& text) {
        // Checks a box's three records in order: the fill inset one pixel on each side in
        // 0xDDFFFF, the black outline on the exact bounds, then the black text. The journal is
        // cleared afterwards so the next box is checked alone.
        const auto records = driver_.journal().records();
        const auto rectangles = records_of(records, "RECTANGLE");
        const auto texts = records_of(records, "OUTGTEXT");
        ASSERT_EQ(rectangles.size(), 2u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(rectangles[0].args,
                  (std::vector<int>{kFill, left + 1, top + 1, right - 1, bottom - 1}));
        EXPECT_EQ(rectangles[0].rgb, 0xDDFFFF);
        EXPECT_EQ(rectangles[1].args, (std::vector<int>{kOutline, left, top, right, bottom}));
        EXPECT_EQ(rectangles[1].rgb, 0x000000);
        EXPECT_EQ(texts[0].args, (std::vector<int>{text_x, text_y}));
        EXPECT_EQ(texts[0].rgb, 0x000000);
        EXPECT_EQ(texts[0].text, text);
        driver_.journal().clear();
    }
};

// Each mark is a 3 by 3 filled ellipse centred on it, axis marks first. Xmin and Ymin share (100,
// 800), so that dot is drawn twice. Erasing repaints the same ellipse in the background colour.
TEST_F(StatusPanel, MarksAreDotsInThePointColourAndAreErasedInTheBackground) {
    add_point(300, 700);
    draw_all_marks();
    const auto dots = driver_.journal().of("ELLIPSE");
    const int expected[][2] = {{100, 800}, {500, 800}, {100, 800}, {100, 400}, {300, 700}};
    ASSERT_EQ(dots.size(), 5u);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const int x = expected[i][0];
        const int y = expected[i][1];
        EXPECT_EQ(dots[i].args, (std::vector<int>{kFill, x - 1, y - 1, x + 1, y + 1}));
        EXPECT_EQ(dots[i].rgb, 0x0000FF);
    }
    EXPECT_EQ(driver_.pixel(300, 700), 0x0000FF);

    driver_.journal().clear();
    erase_mark_dot(300, 700);
    const auto erased = driver_.journal().of("ELLIPSE");
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_EQ(erased[0].args, (std::vector<int>{kFill, 299, 699, 301, 701}));
    EXPECT_EQ(erased[0].rgb, 0xF5F5F5);
    EXPECT_EQ(driver_.pixel(300, 700), 0xF5F5F5);
}

TEST_F(StatusPanel, BoxesOfAConvertedPointShowItsPixelAndValues) {
    add_point(300, 700);  // 200 pixels right of and 100 above the origin: (5, 25)
    // The conversion also returns the axis angles that the angle box shows.
    const AxisAngles angles = PIXEL_TO_VALUE(5);
    draw_pixel_box(5, 300, 700);
    expect_box(2, 32, 155, 52, 10, 36, "P   1 (pix):   300   700");
    draw_value_box(5);
    expect_box(2, 5, 155, 25, 10, 8, "(0.500E+01 ; 0.250E+02)");
    draw_angle_box(angles);
    expect_box(595, 5, 751, 25, 610, 8, "H-X: 0.0 °    X-Y: 90. °");

    // Mark 6 is 40 pixels left of and 40 below the origin: -40/40 = -1 and -40/4 = -10.
    add_point(60, 840);  // left of and below the origin: (-1, -10)
    PIXEL_TO_VALUE(6);
    draw_value_box(6);
    expect_box(2, 5, 155, 25, 10, 8, "(-.100E+01 ; -.100E+02)");
}

// The value text at its longest (digits are all as wide, "+" is wider than "-", "0." than "-.")
// stays inside its box in the toolbar's font: the fill's last column keeps its colour and the
// outline stays whole.
TEST_F(StatusPanel, TheLongestValueTextStaysInsideItsBox) {
    add_point(300, 700);
    DIGITIZING_STATE.VALUE_X(5) = 708.0f;
    DIGITIZING_STATE.VALUE_Y(5) = 48.8f;
    draw_value_box(5);
    const auto texts = driver_.journal().of("OUTGTEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "(0.708E+03 ; 0.488E+02)");
    EXPECT_EQ(texts[0].font, "t'Arial'h14");
    // Rows 6..24 are the fill's inner rows. Column 154 is its last column (right - 1) and column
    // 155 is the outline.
    for (int y = 6; y <= 24; ++y) {
        EXPECT_EQ(driver_.pixel(154, y), 0xDDFFFF) << y;
        EXPECT_EQ(driver_.pixel(155, y), 0x000000) << y;
    }
}

// OFFSET_X moves every box and its text right by the same amount: the pixel box from 2 to 202 and
// the scale box from 595 to 795.
TEST_F(StatusPanel, BoxesMoveWithTheOffsetOfAWideScreen) {
    DIGITIZING_STATE.OFFSET_X = 200;
    DIGITIZING_STATE.LOG_Y = true;
    draw_scale_box();
    expect_box(795, 32, 951, 52, 825, 35, "X: Lin        Y: Log");
    draw_pixel_box(4, 100, 400);
    expect_box(202, 32, 355, 52, 210, 36, "Ymax (pix):   100   400");

    // Erasing fills the whole box, outline included, in the band colour; it uses no inset.
    erase_pixel_box();
    erase_scale_box();
    const auto rectangles = driver_.journal().of("RECTANGLE");
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0].args, (std::vector<int>{kFill, 202, 32, 355, 52}));
    EXPECT_EQ(rectangles[1].args, (std::vector<int>{kFill, 795, 32, 951, 52}));
    for (const auto& r : rectangles) EXPECT_EQ(r.rgb, 0xB0B0B0);
}

// scale_box_step draws the box only when the count is exactly four and it is not yet shown. It
// leaves the box alone above four. It wipes the box on every call below four, even when it is
// already gone. At four again it draws the box anew.
TEST_F(StatusPanel, ScaleBoxIsDrawnOnceAtFourMarksAndErasedBelowFour) {
    scale_box_step();
    expect_box(595, 32, 751, 52, 625, 35, "X: Lin        Y: Lin");
    EXPECT_TRUE(scale_box_shown());

    scale_box_step();  // already on screen
    EXPECT_TRUE(driver_.journal().records().empty());

    add_point(300, 700);  // more than four marks: left as it is
    scale_box_step();
    EXPECT_TRUE(driver_.journal().records().empty());
    EXPECT_TRUE(scale_box_shown());

    DIGITIZING_STATE.MARK_COUNT = 3;
    for (int event = 0; event < 2; ++event) {  // erased on every event, shown or not
        scale_box_step();
        const auto rectangles = driver_.journal().of("RECTANGLE");
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0].args, (std::vector<int>{kFill, 595, 32, 751, 52}));
        EXPECT_EQ(rectangles[0].rgb, 0xB0B0B0);
        EXPECT_FALSE(scale_box_shown());
        driver_.journal().clear();
    }

    DIGITIZING_STATE.MARK_COUNT = 4;
    scale_box_step();
    EXPECT_EQ(driver_.journal().texts(), std::vector<std::string>{"X: Lin        Y: Lin"});
}

}  // namespace
}  // namespace tessara::testing
