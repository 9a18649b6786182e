// The start screens of the hosted editions and the suite's pictured buttons, drawn in the
// running program's window at each of the window sizes the tests below go through.
#include <algorithm>

#include "platform/gui/window.h"
#include "tessara/shell/start_screens.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

using Records = std::vector<DrawingRecord>;

// Sets only the pixel size, narrowed to int16_t. Text rows and columns, colours and font size get
// -1. The title is "BITMAP".
void configure_window(int width, int height) {
    platform::windowconfig config;
    config.numxpixels = static_cast<std::int16_t>(width);
    config.numypixels = static_cast<std::int16_t>(height);
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = "BITMAP";
    platform::SETWINDOWCONFIG(config);
}

// True when any record has this primitive and exactly these arguments. A negative rgb, the
// default, skips the colour check.
bool has(const Records& records, std::string_view primitive, const std::vector<int>& args,
         std::int32_t rgb = -1) {
    return std::any_of(records.begin(), records.end(), [&](const DrawingRecord& r) {
        return r.primitive == primitive && r.args == args && (rgb < 0 || r.rgb == rgb);
    });
}

// Lists each LOADIMAGE as "name@x,y" from its first two arguments, in drawing order, so tests can
// compare whole sequences.
std::vector<std::string> images(const Records& records) {
    std::vector<std::string> names;
    for (const auto& r : records_of(records, "LOADIMAGE"))
        names.push_back(r.text + "@" + std::to_string(r.args[0]) + "," + std::to_string(r.args[1]));
    return names;
}

// Starts the standalone program, then clears the journal. The records a test reads come only from
// the calls it makes itself.
class StartScreens : public TessaraProgram {
protected:
    void SetUp() override {
        start_standalone();
        driver_.journal().clear();
    }
    Records drawn() { return driver_.journal().records(); }
};

// In the default layout, RECTANGLE arguments are {first, x1, y1, x2, y2}. Rectangles whose first
// argument is 2 are counted, and their largest y and x give the extent. Example: group 1's frame
// reaches y 250 and x 59, and the count of 10 must reach y 402 and x 632.
TEST_F(StartScreens, PicturedButtonsInTheFullLayout) {
    KVN_BUTTONS(0, 5, 0);
    const Records r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 20, 123, 46, 133}, 0xB0B0B0));  // New's face
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 51, 121, 52, 134}, 0x808080));  // its bar
    EXPECT_TRUE(has(r, "OUTGTEXT", {21, 122}, 0x808080));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 593, 383, 619, 393}, 0xB0B0B0));  // Home's face
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 624, 387, 627, 390}, 0x808080));  // its square
    EXPECT_TRUE(has(r, "OUTGTEXT", {593, 382}, 0x808080));
    EXPECT_TRUE(has(r, "RECTANGLE", {2, 11, 116, 59, 250}, 0x000000));  // group 1's frame
    EXPECT_TRUE(has(r, "RECTANGLE", {2, 9, 114, 57, 248}, 0xFFFFFF));
    int lowest = 0;
    int rightmost = 0;
    int frames = 0;
    for (const auto& rect : records_of(r, "RECTANGLE")) {
        if (rect.args[0] != 2) continue;
        ++frames;
        lowest = std::max({lowest, rect.args[2], rect.args[4]});
        rightmost = std::max({rightmost, rect.args[1], rect.args[3]});
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(lowest, 402);
    EXPECT_EQ(rightmost, 632);
    EXPECT_EQ(records_of(r, "OUTGTEXT").size(), 28u);
    const auto font = records_of(r, "SETFONT");
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.front().text, "t'Arial'h12e");
}

// Configuring the window can itself draw, so the journal is cleared again. At 640 x 480 every
// rectangle has first argument 3, meaning no rectangle of the frame kind is drawn.
TEST_F(StartScreens, PicturedButtonsInTheCompactLayoutHaveNoFrames) {
    configure_window(640, 480);
    driver_.journal().clear();
    KVN_BUTTONS(0, 5, 0);
    const Records r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 7, 70, 33, 80}, 0xB0B0B0));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 38, 68, 39, 81}, 0x808080));
    EXPECT_TRUE(has(r, "OUTGTEXT", {8, 69}));
    for (const auto& rect : records_of(r, "RECTANGLE")) EXPECT_EQ(rect.args[0], 3);
}

// Style 1 gives black labels, while styles 2 and -1 give 0x808080. Passing 99 instead of 5 as the
// second argument changes no label. A first argument of 4 widens each face from x2 46 to 50 and
// moves the bar from 51 to 55. The label stays at 21, and the frame's right edge grows from 59 to
// 63.
TEST_F(StartScreens, LabelStyleWidthAndTheUnusedArgument) {
    KVN_BUTTONS(0, 5, 1);
    const Records black = drawn();
    for (const auto& t : records_of(black, "OUTGTEXT")) EXPECT_EQ(t.rgb, 0x000000);
    for (int style : {2, -1}) {
        driver_.journal().clear();
        KVN_BUTTONS(0, 99, style);
        for (const auto& t : records_of(drawn(), "OUTGTEXT")) EXPECT_EQ(t.rgb, 0x808080);
    }
    driver_.journal().clear();
    KVN_BUTTONS(4, 5, 0);
    const Records wide = drawn();
    EXPECT_TRUE(has(wide, "RECTANGLE", {3, 20, 123, 50, 133}));  // 4 wider
    EXPECT_TRUE(has(wide, "RECTANGLE", {3, 55, 121, 56, 134}));  // bar 4 further right
    EXPECT_TRUE(has(wide, "OUTGTEXT", {21, 122}));               // label stays
    EXPECT_TRUE(has(wide, "RECTANGLE", {2, 11, 116, 63, 250}));
}

// KVN_BUTTONUP draws 8 lines for each of 28 buttons, so 224 LINETO records. The pixel checks after
// KVN_BUTTONS show that its faces leave both edge pairs in place.
TEST_F(StartScreens, RaisedEdgesAreNotPaintedOverByALaterButtonsCall) {
    KVN_BUTTONUP(0, 5);
    const Records edges = drawn();
    EXPECT_EQ(records_of(edges, "LINETO").size(), 28u * 8u);
    EXPECT_TRUE(has(edges, "LINETO", {19, 133, 19, 122}, 0xD0D0D0));
    EXPECT_TRUE(has(edges, "LINETO", {18, 135, 48, 135}, 0x000000));
    KVN_BUTTONS(0, 5, 0);
    EXPECT_EQ(driver_.pixel(19, 125), 0xD0D0D0);  // inner highlight
    EXPECT_EQ(driver_.pixel(30, 134), 0x505050);  // inner shadow
    EXPECT_EQ(driver_.pixel(30, 121), 0xFFFFFF);  // outer light
    EXPECT_EQ(driver_.pixel(48, 128), 0x000000);  // outer dark
}

struct SuiteCase {
    int width, height;
    // The expected suite thumbnails in drawing order, each as name@x,y.
    std::vector<std::string> thumbnails;  // name@x,y
};

class SuiteScreen : public StartScreens, public ::testing::WithParamInterface<SuiteCase> {};

// The window is capped at 1280 x 1024, while the state gets the full requested size. Only images
// whose names start with F or G count as thumbnails. The grey rectangle from x 845 appears only
// above width 800. Afterwards the width is capped at 800, and height becomes 600 when width was
// over 800. Example: 1024 x 768 gives 800 x 600 and four thumbnails at x 851.
TEST_P(SuiteScreen, SurroundingsThumbnailsAndClampedSize) {
    const SuiteCase& c = GetParam();
    configure_window(std::min(c.width, 1280), std::min(c.height, 1024));
    DIGITIZING_STATE.SCREEN_WIDTH = c.width;
    DIGITIZING_STATE.SCREEN_HEIGHT = c.height;
    driver_.journal().clear();
    KVN3();
    const Records r = drawn();
    std::vector<std::string> thumbnails;
    for (const auto& name : images(r))
        if (name[0] == 'F' || name[0] == 'G') thumbnails.push_back(name);
    EXPECT_EQ(thumbnails, c.thumbnails);
    EXPECT_EQ(has(r, "RECTANGLE", {3, 845, 0, 1600, 1200}, 0xB0B0B0), c.width > 800);
    EXPECT_EQ(DIGITIZING_STATE.SCREEN_WIDTH, std::min(c.width, 800));
    EXPECT_EQ(DIGITIZING_STATE.SCREEN_HEIGHT, c.width > 800 ? 600 : c.height);
}

// 1280 wide gives two columns of four thumbnails, at x 876 and 1071. 1024 gives one column at 851,
// and 800 gives none.
INSTANTIATE_TEST_SUITE_P(
    Tessara, SuiteScreen,
    ::testing::Values(
        SuiteCase{1280, 1024,
                  {"F2D.bmp@876,0", "G2D.bmp@876,157", "F3D.bmp@876,329", "G3D.bmp@876,482",
                   "F2DD.bmp@1071,0", "G2DD.bmp@1071,157", "F3DD.bmp@1071,329",
                   "G3DD.bmp@1071,482"}},
        SuiteCase{1024, 768,
                  {"F2D.bmp@851,0", "G2D.bmp@851,157", "F3D.bmp@851,329", "G3D.bmp@851,482"}},
        SuiteCase{800, 600, {}}));

// The pressed New button reverses the raised edge colour from 0xD0D0D0 to 0x505050 and draws its
// label in 0xFF0000. The pixel check shows its 0xCCFFFF bar is still on screen after KVN3 ends.
TEST_F(StartScreens, SuiteScreenAt800DrawsFrameTitleBandAndPressedNewButton) {
    DIGITIZING_STATE.SCREEN_WIDTH = 800;
    DIGITIZING_STATE.SCREEN_HEIGHT = 600;
    KVN3();
    const Records r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 668, 0, 845, 600}, 0xA0A0A0));  // r + 3 .. r + 180
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 101, 18, 530, 62}, 0xC0C0C0));  // the title band
    EXPECT_TRUE(has(r, "OUTGTEXT", {183, 32}, 0xA0A0A0));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 639, 91, 676, 419}, 0xA0A0A0));  // row 7: not compact
    // New pressed: swapped edges, its label again in blue, its bar in light yellow.
    EXPECT_TRUE(has(r, "LINETO", {19, 133, 19, 122}, 0x505050));
    EXPECT_TRUE(has(r, "OUTGTEXT", {21, 122}, 0xFF0000));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 51, 121, 52, 134}, 0xCCFFFF));
    EXPECT_EQ(driver_.pixel(51, 125), 0xCCFFFF);
}

// At 640 x 480 the suite draws ctt1.bmp and Korvane.bmp at x 540, y -5. It has a row 11 rectangle
// but none for row 7.
TEST_F(StartScreens, SuiteScreenAt640UsesTheCompactFrameAndItsOwnPictures) {
    configure_window(640, 480);
    DIGITIZING_STATE.SCREEN_WIDTH = 640;
    DIGITIZING_STATE.SCREEN_HEIGHT = 480;
    driver_.journal().clear();
    KVN3();
    const Records r = drawn();
    const auto names = images(r);
    EXPECT_NE(std::find(names.begin(), names.end(), "ctt1.bmp@49,74"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Korvane.bmp@540,-5"), names.end());
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 43, 3, 472, 47}, 0xC0C0C0));    // title band
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 506, 63, 520, 347}, 0x909090));  // row 11
    EXPECT_FALSE(has(r, "RECTANGLE", {3, 521, 61, 558, 347}));           // no row 7
    EXPECT_TRUE(has(r, "OUTGTEXT", {8, 69}, 0xFF0000));                   // New pressed
}

// With neither picture, each of the three texts is drawn three times, in the shades 0x707070,
// 0x505050, then 0x800000. The 21 one-character texts are 7 letters, each in the same three
// shades.
TEST_F(StartScreens, MissingSuitePicturesAreReplacedByTextsInThreeShades) {
    DIGITIZING_STATE.SCREEN_WIDTH = 800;
    DIGITIZING_STATE.SCREEN_HEIGHT = 600;
    KVN3();  // the working folder has neither ctt.bmp nor Korvane.bmp
    const Records r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 73, 104, 563, 409}, 0xEDCBA9));
    for (const char* text : {"Curve fitting", "Treatment of data", "Tools"}) {
        std::vector<std::int32_t> shades;
        for (const auto& t : records_of(r, "OUTGTEXT"))
            if (t.text == text) shades.push_back(t.rgb);
        EXPECT_EQ(shades, (std::vector<std::int32_t>{0x707070, 0x505050, 0x800000})) << text;
    }
    int letters = 0;
    for (const auto& t : records_of(r, "OUTGTEXT"))
        if (t.text.size() == 1) ++letters;
    EXPECT_EQ(letters, 7 * 3);
}

// The pictures are copied from the assets into the working folder so that KVN3 finds them. The
// texts and letters that stand in for them must then be absent.
TEST_F(StartScreens, SuitePicturesWhenPresentLeaveOutTheTexts) {
    for (const char* name : {"ctt.bmp", "Korvane.bmp"})
        std::filesystem::copy_file(std::filesystem::path(TESSARA_ASSETS_DIR) / name,
                                   folder_.path() / name);
    DIGITIZING_STATE.SCREEN_WIDTH = 800;
    DIGITIZING_STATE.SCREEN_HEIGHT = 600;
    KVN3();
    const Records r = drawn();
    for (const auto& t : records_of(r, "OUTGTEXT")) {
        EXPECT_NE(t.text, "Curve fitting");
        EXPECT_NE(t.text.size(), 1u);
    }
    const auto names = images(r);
    EXPECT_NE(std::find(names.begin(), names.end(), "ctt.bmp@73,104"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Korvane.bmp@700,65"), names.end());
}

// TESSLO's stripes start at x 0 and its image and title move with OFFSET_X and OFFSET_Y. At 1280
// with offsets 240 and 212, the title at 360,400 moves to 600,612, and the image at 255,130 moves
// to 495,342. The title is also drawn 2 pixels down and right in 0xC0C0C0.
TEST_F(StartScreens, TessloScreenAt800And1280) {
    DIGITIZING_STATE.BAND_COLOR = 0;  // as at start-up
    TESSLO();
    Records r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 0, 31, 28, 2000}, 0x777777));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 197, 31, 225, 2000}, 0xEEEEEE));  // the last stripe
    EXPECT_TRUE(has(r, "OUTGTEXT", {360, 400}, 0x808080));
    EXPECT_TRUE(has(r, "OUTGTEXT", {362, 402}, 0xC0C0C0));
    EXPECT_TRUE(has(r, "LOADIMAGE", {255, 130, 0}));
    EXPECT_TRUE(has(r, "RECTANGLE", {2, 245, 120, 704, 389}, 0x777777));
    EXPECT_TRUE(has(r, "RECTANGLE", {2, 254, 129, 695, 380}, 0xFFFFFF));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 0, 31, 2000, 53}, 0x000000));

    configure_window(1280, 1024);
    DIGITIZING_STATE.OFFSET_X = 240;
    DIGITIZING_STATE.OFFSET_Y = 212;
    driver_.journal().clear();
    TESSLO();
    r = drawn();
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 0, 31, 49, 2000}, 0x777777));
    EXPECT_TRUE(has(r, "RECTANGLE", {3, 344, 31, 393, 2000}, 0xEEEEEE));
    EXPECT_TRUE(has(r, "OUTGTEXT", {600, 612}, 0x808080));
    EXPECT_TRUE(has(r, "LOADIMAGE", {495, 342, 0}));
}

}  // namespace
}  // namespace tessara::testing
