// Pixel facts of the drawing primitives that do not depend on font versions.
#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

constexpr std::int32_t white = 0xFFFFFF;
constexpr std::int32_t red = 0x0000FF;  // 0xBBGGRR

class Drawing : public IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        white_canvas();
        SETCOLORRGB(red);
    }
};

TEST_F(Drawing, RectanglesIncludeBothCornersInEitherOrder) {
    struct Case {
        std::int16_t control, x1, y1, x2, y2;
        int pixels;
    };
    const Case cases[] = {
        {GFILLINTERIOR, 10, 10, 12, 13, 12},  // 3 x 4
        {GFILLINTERIOR, 12, 13, 10, 10, 12},  // corners swapped
        {GFILLINTERIOR, 5, 5, 5, 5, 1},
        {GBORDER, 20, 20, 24, 24, 16},        // 5 x 5 frame, hollow
        {GFILLINTERIOR, -10, -10, 2, 1, 6},   // clipped at the top left: 3 x 2
        {GFILLINTERIOR, 198, 148, 5000, 900, 4},  // clipped at the bottom right
    };
    for (const Case& c : cases) {
        CLEARSCREEN(GCLEARSCREEN);
        RECTANGLE(c.control, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(count_pixels(red), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    CLEARSCREEN(GCLEARSCREEN);
    RECTANGLE(GBORDER, 20, 20, 24, 24);
    EXPECT_EQ(driver.pixel(22, 22), white);
    EXPECT_EQ(driver.pixel(24, 22), red);
}

TEST_F(Drawing, CoordinatesWrapAtSixteenBitsAsTheProgramsPassThem) {
    // The programs compute in 32 bits and pass 16-bit values: 65536 + 30 arrives as 30,
    // 40000 as -25536 (off the canvas).
    const int wrapped = 65536 + 30;
    RECTANGLE(GFILLINTERIOR, static_cast<std::int16_t>(wrapped), 30,
              static_cast<std::int16_t>(wrapped + 1), 31);
    EXPECT_EQ(count_pixels(red), 4);
    EXPECT_EQ(driver.pixel(30, 30), red);
    CLEARSCREEN(GCLEARSCREEN);
    const int beyond = 40000;
    RECTANGLE(GFILLINTERIOR, static_cast<std::int16_t>(beyond), 0, static_cast<std::int16_t>(beyond + 10), 10);
    EXPECT_EQ(count_pixels(red), 0);
}

TEST_F(Drawing, LinesIncludeBothEndsAndFollowTheLinePattern) {
    struct Case {
        std::uint16_t style;
        std::int16_t x1, y1, x2, y2;
        int pixels;
    };
    const Case cases[] = {
        {0xFFFF, 10, 10, 29, 10, 20},  // both end points
        {0xFFFF, 29, 10, 10, 10, 20},  // backwards
        {0xFFFF, 10, 10, 20, 30, 21},  // steep: one pixel per row
        {0xAAAA, 10, 10, 25, 10, 8},   // dotted
        {0xF0F0, 10, 10, 25, 10, 8},   // dashed 4 on, 4 off
        {0xFFFF, -50, 5, 300, 5, 200}, // clipped to the canvas width
    };
    for (const Case& c : cases) {
        CLEARSCREEN(GCLEARSCREEN);
        SETLINESTYLE(c.style);
        MOVETO(c.x1, c.y1);
        LINETO(c.x2, c.y2);
        EXPECT_EQ(count_pixels(red), c.pixels) << std::hex << c.style;
    }
    // The pattern starts with its most significant bit at the first point.
    CLEARSCREEN(GCLEARSCREEN);
    SETLINESTYLE(0xF0F0);
    MOVETO(10, 40);
    LINETO(25, 40);
    EXPECT_EQ(driver.pixel(10, 40), red);
    EXPECT_EQ(driver.pixel(13, 40), red);
    EXPECT_EQ(driver.pixel(14, 40), white);
    EXPECT_EQ(driver.pixel(18, 40), red);
    // The end point becomes the graphics position.
    xycoord previous;
    MOVETO(0, 0, previous);
    EXPECT_EQ(previous.xcoord, 25);
    EXPECT_EQ(previous.ycoord, 40);
}

TEST_F(Drawing, EllipsesFillTheirBoxAsTheProgramsDrawDots) {
    // Dots of 3 x 3 (every pixel) and 5 x 5 (the box's extent, without its corners).
    ELLIPSE(GFILLINTERIOR, 9, 9, 11, 11);
    EXPECT_EQ(count_pixels(red), 9);
    CLEARSCREEN(GCLEARSCREEN);
    ELLIPSE(GFILLINTERIOR, 52, 52, 48, 48);  // corners in either order
    const QImage image = driver.canvas();
    QRect extent;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x)
            if (bgr_at(image, x, y) == red) extent |= QRect(x, y, 1, 1);
    EXPECT_EQ(extent, QRect(48, 48, 5, 5));
    EXPECT_EQ(driver.pixel(48, 48), white);
    EXPECT_EQ(driver.pixel(50, 50), red);
    // Outline: the border ring only.
    CLEARSCREEN(GCLEARSCREEN);
    ELLIPSE(GBORDER, 100, 50, 140, 80);
    EXPECT_EQ(driver.pixel(120, 65), white);
    EXPECT_EQ(driver.pixel(100, 65), red);
    EXPECT_EQ(driver.pixel(120, 50), red);
    EXPECT_EQ(driver.pixel(120, 80), red);
}

TEST_F(Drawing, PaletteHoldsTheStandardColoursAndChangesApplyToLaterDrawing) {
    const std::pair<int, std::int32_t> standard[] = {
        {0, 0x000000}, {2, 0x008000}, {4, 0x000080}, {5, 0x800080}, {7, 0xC0C0C0},
        {8, 0x808080}, {9, 0xFF0000}, {12, 0x0000FF}, {15, 0xFFFFFF}};
    for (const auto& [index, bgr] : standard) {
        SETCOLOR(static_cast<std::int16_t>(index));
        RECTANGLE(GFILLINTERIOR, 0, 0, 0, 0);
        EXPECT_EQ(driver.pixel(0, 0), bgr) << "palette entry " << index;
    }
    // Entries beyond the first sixteen are settable; what was drawn keeps its colour.
    SETCOLOR(39);
    REMAPPALETTERGB(39, 0x123456);
    RECTANGLE(GFILLINTERIOR, 1, 1, 1, 1);
    REMAPPALETTERGB(39, 0x654321);
    RECTANGLE(GFILLINTERIOR, 2, 2, 2, 2);
    EXPECT_EQ(driver.pixel(1, 1), 0x123456);
    EXPECT_EQ(driver.pixel(2, 2), 0x654321);
    const std::int32_t table[] = {0x111111, 0x222222, 0x333333};
    REMAPALLPALETTERGB(table);
    SETCOLOR(2);
    RECTANGLE(GFILLINTERIOR, 3, 3, 3, 3);
    EXPECT_EQ(driver.pixel(3, 3), 0x333333);
}

TEST_F(Drawing, ClearScreenUsesTheBackgroundColour) {
    SETBKCOLORRGB(0x909090);
    CLEARSCREEN(GCLEARSCREEN);
    EXPECT_EQ(count_pixels(0x909090), 200 * 150);
}

TEST_F(Drawing, TextIsDrawnInTheGraphicsColourOnATransparentBackground) {
    ASSERT_GE(SETFONT("t'Arial'h30"), 0);
    SETCOLORRGB(0x00FF00);
    RECTANGLE(GFILLINTERIOR, 0, 0, 199, 149);  // green ground
    SETCOLORRGB(red);
    MOVETO(10, 10);
    OUTGTEXT("HH");
    int red_pixels = 0, white_pixels = 0;
    const QImage image = driver.canvas();
    QRect ink;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::int32_t bgr = bgr_at(image, x, y);
            if (bgr == red) ++red_pixels;
            if (bgr == white) ++white_pixels;
            if (bgr != 0x00FF00) ink |= QRect(x, y, 1, 1);
        }
    EXPECT_GT(red_pixels, 20);   // the strokes in the graphics colour
    EXPECT_EQ(white_pixels, 0);  // no background box
    // Top-left corner at the graphics position: the ink starts right of and below it, within
    // the 30-pixel cell.
    EXPECT_GE(ink.left(), 10);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 40);
    // The position moves past the text; blanks move it and paint nothing.
    xycoord after;
    MOVETO(10, 10, after);
    EXPECT_EQ(after.xcoord, 10 + GETGTEXTEXTENT("HH"));
    const QImage before = driver.canvas();
    MOVETO(100, 100);
    OUTGTEXT("     ");
    EXPECT_EQ(driver.canvas(), before);
}

TEST_F(Drawing, RotatedTextRunsUpwardsAndLiesRightOfItsPosition) {
    ASSERT_GE(SETFONT("t'Arial'h20"), 0);
    SETCOLORRGB(red);
    const int width = GETGTEXTEXTENT("Residuals");
    SETGTEXTROTATION(900);
    MOVETO(60, 140);
    OUTGTEXT("Residuals");
    SETGTEXTROTATION(0);
    const QImage image = driver.canvas();
    QRect ink;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (bgr_at(image, x, y) != white) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 60);
    EXPECT_LE(ink.right(), 60 + 20);
    EXPECT_LE(ink.bottom(), 140);
    EXPECT_GT(ink.height(), width * 3 / 4);  // the text runs up the screen
    EXPECT_LT(ink.width(), ink.height());
    xycoord after;
    MOVETO(0, 0, after);
    EXPECT_EQ(after.xcoord, 60);
    EXPECT_EQ(after.ycoord, 140 - width);
}

TEST_F(Drawing, JournalRecordsPrimitivesWithColourAndFont) {
    ASSERT_GE(SETFONT("t'courier new'h16"), 0);
    SETCOLOR(12);
    MOVETO(5, 6);
    LINETO(7, 8);
    OUTGTEXT("x");
    const auto lines = driver.journal().of("LINETO");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(lines[0].rgb, 0x0000FF);
    const auto texts = driver.journal().of("OUTGTEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font, "t'courier new'h16");
    EXPECT_EQ(texts[0].args, (std::vector<int>{7, 8}));
}

TEST_F(Drawing, ProgramThreadDrawingReachesTheCanvas) {
    ASSERT_TRUE(on_program_thread([] {
        SETCOLORRGB(0xFF0000);
        RECTANGLE(GFILLINTERIOR, 50, 50, 59, 59);
    }));
    EXPECT_EQ(count_pixels(0xFF0000), 100);
}

}  // namespace
