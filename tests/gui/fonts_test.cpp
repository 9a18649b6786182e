// SETFONT answers with the Liberation faces installed, and the heights it gives.
#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

using Fonts = IdleProgram;

TEST_F(Fonts, FacesFitByNameOrByAMetricCompatibleFace) {
    INITIALIZEFONTS();
    struct Case {
        const char* options;
        bool fits;
    };
    const Case cases[] = {
        {"t'Arial'h43", true},
        {"t'ARIAL'h16e", true},  // names compared without regard to case
        {"t'times new roman'h46", true},
        {"t'courier new'h40", true},
        {"t'Arial'h30w20i", true},
        {"t'CAC FUTURA CASUAL'h40", false},
        {"t'No Such Face'h10", false},
        {"h10t'Arial", false},  // unreadable option text
    };
    for (const Case& c : cases) EXPECT_EQ(SETFONT(c.options) >= 0, c.fits) << c.options;
}

TEST_F(Fonts, AFaceThatDoesNotFitKeepsTheFontInForce) {
    ASSERT_GE(SETFONT("t'courier new'h20"), 0);
    EXPECT_EQ(SETFONT("t'CAC FUTURA CASUAL'h40"), -1);
    MOVETO(0, 0);
    OUTGTEXT("kept");
    EXPECT_EQ(driver.journal().of("OUTGTEXT").at(0).font, "t'courier new'h20");
}

TEST_F(Fonts, HeightIsTheCharacterCell) {
    white_canvas(300, 200);
    SETCOLORRGB(0);
    for (int height : {16, 43}) {
        CLEARSCREEN(GCLEARSCREEN);
        ASSERT_GE(SETFONT("t'Arial'h" + std::to_string(height)), 0);
        MOVETO(10, 10);
        OUTGTEXT("Hg");  // cap height plus descender: most of the cell
        const QImage image = driver.canvas();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (bgr_at(image, x, y) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
        EXPECT_LE(ink.bottom(), 10 + height) << height;
        EXPECT_GE(ink.height(), height * 6 / 10) << height;
    }
    // Bold widens the same text.
    ASSERT_GE(SETFONT("t'Arial'h20"), 0);
    const int plain = GETGTEXTEXTENT("Predicted values");
    ASSERT_GE(SETFONT("t'Arial'h20e"), 0);
    EXPECT_GT(GETGTEXTEXTENT("Predicted values"), plain);
}

}  // namespace
