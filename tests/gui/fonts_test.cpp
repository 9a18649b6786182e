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

TEST(FontChain, TakesTheFirstOptionThatFits) {
    struct Case {
        std::vector<std::string> refused_faces;
        int refused_height;
        int taken;  // index of the option that took, -1 none
        const char* font_in_force;
    };
    const Case cases[] = {
        {{}, 0, 1, "t'Arial'h20"},  // no such face first: the chain goes on
        {{"arial"}, 0, 2, "t'times new roman'h20"},  // refusal compares without regard to case
        {{"Arial", "times new roman"}, 0, 3, "t'courier new'h20"},
        {{}, 20, -1, "t'courier new'h12"},  // every option at a refused height: the font stays
    };
    for (const Case& c : cases) {
        platform::testing::ProgramDriver driver;  // a fresh run each time, refusals undone
        for (const std::string& face : c.refused_faces) driver.refuse_font_face(face);
        if (c.refused_height > 0) driver.refuse_font_height(c.refused_height);
        driver.start(nullptr, [] {
            for (;;) SLEEPQQ(20);
        });
        ASSERT_GE(SETFONT("t'courier new'h12"), 0);
        EXPECT_EQ(set_font_chain({"t'CAC FUTURA CASUAL'h20", "t'Arial'h20", "t'times new roman'h20",
                                  "t'courier new'h20"}),
                  c.taken)
            << c.font_in_force;
        MOVETO(0, 0);
        OUTGTEXT("x");
        const auto drawn = driver.journal().of("OUTGTEXT");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].font, c.font_in_force);
    }
}

TEST_F(Fonts, RefusalsApplyToTheNamedFaceAndHeightOnly) {
    driver.refuse_font_face("Arial");
    driver.refuse_font_height(46);
    EXPECT_EQ(SETFONT("t'ARIAL'h16"), -1);
    EXPECT_GE(SETFONT("t'Liberation Sans'h16"), 0);  // the stand-in asked for by its own name
    EXPECT_EQ(SETFONT("t'times new roman'h46"), -1);
    EXPECT_GE(SETFONT("t'times new roman'h45"), 0);
    EXPECT_EQ(SETFONT("h46"), -1);  // any face at a refused height
    EXPECT_GE(SETFONT("e"), 0);     // no face named, the default height
}

}  // namespace
