// Undo: the last mark taken back, the picture repainted with the marks that stay, the status
// boxes brought back to the new last mark; nothing to undo answered by a message.
#include "tests/tessara/picture_files.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/digitizing/work_area.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

constexpr int kUndo = 4;  // File menu position
constexpr int kPictureColour = 0x00C000;
constexpr int kDotColour = 0x0000FF;
constexpr int kFill = 3;  // GFILLINTERIOR

// Marks 1 to 4 (Xmin, Xmax, Ymin, Ymax), two points on the picture (600 x 300 at (2, 67)) and
// a third beside it.
constexpr int kMarkX[] = {100, 500, 80, 80, 300, 400, 800};
constexpr int kMarkY[] = {320, 320, 300, 100, 200, 150, 500};

class Undo : public TessaraProgram {
protected:
    void SetUp() override {
        start_standalone();
        picture_ = (folder_.path() / "fig.bmp").string();
        ASSERT_TRUE(write_picture(picture_, 600, 300, kPictureColour));
        REFAZ_TELA(1);  // the window of a loaded picture, 1200 x 910
    }

    // A worked project with n marks, repainted as the click path would have left it.
    void set_marks(int n, int loaded = 1) {
        DigitizingState& s = DIGITIZING_STATE;
        s.BITMAP_PATH = picture_;
        s.BITMAP_LOADED = loaded;
        s.POINT_COLOR = kDotColour;
        s.MARK_X.fill(-1);
        s.MARK_Y.fill(-1);
        for (int i = 1; i <= n; ++i) {
            s.MARK_X(i) = kMarkX[i - 1];
            s.MARK_Y(i) = kMarkY[i - 1];
        }
        s.MARK_COUNT = n;
        // Stored values that are not the conversion: Undo shows them as they are.
        s.VALUE_X(5) = 1.5f;
        s.VALUE_Y(5) = -2.0f;
        s.VALUE_X(6) = 3.0f;
        s.VALUE_Y(6) = 4.0f;
        s.VALUE_X(7) = 5.0f;
        s.VALUE_Y(7) = 6.0f;
        s.XMIN = 0.0f;
        s.XMAX = 10.0f;
        s.YMIN = 0.0f;
        s.YMAX = 100.0f;
        s.LOG_Y = true;
        s.LAST_CLICK_TIME = 3.25f;
        s.POPUP_STATE = -1;  // a popup panel on screen
        int status = 0;
        LOAD_BMP(picture_, 2, 67, status);
        draw_all_marks();
        driver_.journal().clear();
    }

    std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& r : driver_.journal().of("OUTGTEXT"))
            if (r.text.find_first_not_of(' ') != std::string::npos && r.rgb == 0x000000)
                texts.push_back(r.text);
        return texts;
    }

    // Fills over the four status boxes (the toolbar's own drawing left out), with their colour.
    std::vector<std::pair<std::vector<int>, std::int32_t>> box_fills() {
        const std::vector<std::vector<int>> boxes{{kFill, 2, 5, 155, 25},
                                                  {kFill, 2, 32, 155, 52},
                                                  {kFill, 595, 5, 751, 25},
                                                  {kFill, 595, 32, 751, 52}};
        std::vector<std::pair<std::vector<int>, std::int32_t>> fills;
        for (const auto& r : driver_.journal().of("RECTANGLE"))
            for (const auto& box : boxes)
                if (r.args == box) fills.push_back({r.args, r.rgb});
        return fills;
    }

    std::vector<std::vector<int>> dots() {
        std::vector<std::vector<int>> found;
        for (const auto& r : driver_.journal().of("ELLIPSE"))
            if (r.rgb == kDotColour) found.push_back(r.args);
        return found;
    }

    std::string picture_;
};

std::vector<int> dot_box(int i) {
    const int x = kMarkX[i - 1];
    const int y = kMarkY[i - 1];
    return {kFill, x - 1, y - 1, x + 1, y + 1};
}

TEST_F(Undo, TakesBackTheLastMarkAndShowsTheBoxesOfTheNewLastOne) {
    using Fills = std::vector<std::pair<std::vector<int>, std::int32_t>>;
    struct Case {
        int n;  // marks before
        int loaded;
        Fills fills;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, 1, {{{kFill, 2, 32, 155, 52}, 0xB0B0B0}}, {}},
        {2, 0, {}, {"Xmin (pix):   100   320"}},  // marks without a picture: undone all the same
        {4, 1,
         {{{kFill, 595, 5, 751, 25}, 0xC0C0C0}, {{kFill, 595, 32, 751, 52}, 0xB0B0B0}},
         {"Ymin (pix):    80   300"}},
        {5, 1, {{{kFill, 2, 5, 155, 25}, 0xC0C0C0}}, {"Ymax (pix):    80   100"}},
        {6, 1, {}, {"P   1 (pix):   300   200", "(0.150E+01 ; -.200E+01)"}},
        {7, 1, {}, {"P   2 (pix):   400   150", "(0.300E+01 ; 0.400E+01)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        set_marks(c.n, c.loaded);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kUndo));
        ASSERT_TRUE(wait_until_idle());

        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.MARK_COUNT, c.n - 1);
        EXPECT_EQ(s.MARK_X(c.n), -1);
        EXPECT_EQ(s.MARK_Y(c.n), -1);
        EXPECT_EQ(s.VALUE_X(c.n), 0.0f);
        EXPECT_EQ(s.VALUE_Y(c.n), 0.0f);
        EXPECT_EQ(s.BITMAP_LOADED, c.loaded);
        // Axis values, scale flags and the click time are not undone.
        EXPECT_EQ(s.XMAX, 10.0f);
        EXPECT_EQ(s.YMAX, 100.0f);
        EXPECT_TRUE(s.LOG_Y);
        EXPECT_EQ(s.LAST_CLICK_TIME, 3.25f);
        // The popup panel went with the repaint: it takes no click.
        EXPECT_EQ(s.POPUP_STATE, 0);

        const auto records = driver_.journal().records();
        std::size_t erase = records.size(), repaint = records.size();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto& r = records[i];
            if (r.primitive == "ELLIPSE" && r.rgb == 0xF5F5F5 && r.args == dot_box(c.n))
                erase = std::min(erase, i);
            if (r.primitive == "LOADIMAGE" && r.text == picture_ &&
                r.args == std::vector<int>{2, 67, 0})
                repaint = std::min(repaint, i);
        }
        EXPECT_LT(erase, repaint);
        EXPECT_LT(repaint, records.size());

        std::vector<std::vector<int>> expected_dots;
        for (int i = 1; i < c.n; ++i) expected_dots.push_back(dot_box(i));
        EXPECT_EQ(dots(), expected_dots);
        EXPECT_EQ(box_fills(), c.fills);
        EXPECT_EQ(box_texts(), c.texts);

        // On screen: the undone mark is gone, on the picture and beside it; the others stay.
        const std::int32_t under_mark = c.n == 7 ? 0xF5F5F5 : kPictureColour;
        EXPECT_EQ(driver_.pixel(kMarkX[c.n - 1], kMarkY[c.n - 1]), under_mark);
        if (c.n > 1) {
            EXPECT_EQ(driver_.pixel(kMarkX[0], kMarkY[0]), kDotColour);
        }
        EXPECT_EQ(driver_.pixel(600, 890), 0x000000);  // the frame lines
        EXPECT_EQ(driver_.pixel(1180, 500), 0x000000);
        EXPECT_EQ(driver_.pixel(600, 65), 0x000000);
    }
}

TEST_F(Undo, RepeatedUndoWalksBackToNoMarkThenHasNothingToUndo) {
    set_marks(6);
    for (int n = 5; n >= 0; --n) {
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kUndo));
        ASSERT_TRUE(wait_until_idle());
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, n);
    }
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(DIGITIZING_STATE.MARK_X(i), -1) << i;
    driver_.answers().message_box("Nothing to be undone!");
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kUndo));
    ASSERT_TRUE(wait_until_idle());
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
}

TEST_F(Undo, NothingToUndoIsToldByWhetherAPictureIsLoaded) {
    struct Case {
        int loaded;
        int language;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {1, 2, "Nothing to be undone!", "Attention"},
        {0, 2, "Go to the \"Step 1: Bitmap\"!", "Attention"},
        {1, 1, "Não há nada a ser desfeito!", "Atenção"},
        {0, 1, "Vá para o \"Passo 1: Bitmap\"!", "Atenção"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set_marks(0, c.loaded);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        driver_.answers().message_box(c.text);
        const std::size_t boxes_before = driver_.answers().message_boxes().size();
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kUndo));
        ASSERT_TRUE(wait_until_idle());
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_EQ(boxes.size(), boxes_before + 1);
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().caption, c.caption);
        EXPECT_EQ(boxes.back().type, platform::MB_ICONEXCLAMATION);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
        EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, -1);  // nothing repainted
        EXPECT_TRUE(driver_.journal().of("ELLIPSE").empty());
        for (const auto& r : driver_.journal().of("LOADIMAGE")) EXPECT_NE(r.text, picture_);
        EXPECT_TRUE(box_fills().empty());
    }
}

}  // namespace
}  // namespace tessara::testing
