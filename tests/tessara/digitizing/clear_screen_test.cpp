// Clear the Screen: asked first, then the picture and every mark are dropped and the window goes
// back to how it looked before Step 1.
#include "tests/tessara/picture_files.h"
#include "platform/gui/window.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/digitizing/work_area.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

constexpr int kClear = 8;  // File menu positions
constexpr int kUndo = 4;
constexpr int kAxes = 2;
constexpr int kPictureColour = 0x00C000;
constexpr int kDotColour = 0x0000FF;
constexpr const char* kQuestion = "Are you sure that you want to clear everything?";
constexpr const char* kGoToStep1 = "Go to the \"Step 1: Bitmap\"!";

class ClearScreen : public TessaraProgram {
protected:
    // A picture with the four axis marks and 1500 points: the mark table full.
    void set_full_project() {
        DigitizingState& s = DIGITIZING_STATE;
        picture_ = (folder_.path() / "fig.bmp").string();
        ASSERT_TRUE(write_picture(picture_, 600, 300, kPictureColour));
        s.BITMAP_PATH = picture_;
        s.BITMAP_LOADED = 1;
        s.POINT_COLOR = kDotColour;
        for (int i = 1; i <= kMaxMarks; ++i) {
            s.MARK_X(i) = 10 + i % 500;
            s.MARK_Y(i) = 70 + i % 250;
            s.VALUE_X(i) = static_cast<float>(i);
            s.VALUE_Y(i) = -static_cast<float>(i);
        }
        s.MARK_COUNT = kMaxMarks;
        s.XMIN = 1.0f;
        s.XMAX = 2.0f;
        s.YMIN = 3.0f;
        s.YMAX = 4.0f;
        s.LOG_X = true;
        s.PROJECT_NAMED = 1;
        s.LAST_CLICK_TIME = 7.5f;
        s.POPUP_STATE = -1;
        REFAZ_TELA(1);
        int status = 0;
        LOAD_BMP(picture_, 2, 67, status);
        draw_all_marks();
        driver_.journal().clear();
    }

    std::string title() {
        platform::windowconfig config;
        platform::GETWINDOWCONFIG(config);
        return std::string(config.title.trimmed());
    }

    void clear_answered(int answer) {
        driver_.answers().message_box(kQuestion, answer);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kClear));
        ASSERT_TRUE(wait_until_idle());
    }

    std::string picture_;
};

TEST_F(ClearScreen, WithoutAPictureSendsTheUserToStepOneAndAsksNothing) {
    start_standalone();
    DigitizingState& s = DIGITIZING_STATE;
    s.MARK_COUNT = 2;  // marks left while no picture is loaded are not cleared either
    s.MARK_X(2) = 40;
    driver_.answers().message_box(kGoToStep1);
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kClear));
    ASSERT_TRUE(wait_until_idle());
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 2u);  // the about box and this one
    EXPECT_EQ(boxes[1].text, kGoToStep1);
    EXPECT_EQ(boxes[1].caption, "Attention");
    EXPECT_EQ(boxes[1].type, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(s.MARK_COUNT, 2);
    EXPECT_EQ(s.MARK_X(2), 40);
    EXPECT_TRUE(driver_.journal().of("CLEARSCREEN").empty());
}

TEST_F(ClearScreen, AnyAnswerButYesChangesNothing) {
    struct Case {
        int language;
        const char* question;
        const char* caption;
        int answer;
    };
    const Case cases[] = {
        {2, kQuestion, "Attention", platform::MB_RESULT_NO},
        {1, "Você tem certeza que deseja limpar tudo?", "Atenção", platform::MB_RESULT_NO},
        {2, kQuestion, "Attention", 0},  // a box that could not be shown
    };
    start_standalone();
    set_full_project();
    const std::string start_title = title();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        driver_.journal().clear();
        if (c.answer == 0)
            driver_.answers().message_box_fails(c.question);
        else
            driver_.answers().message_box(c.question, c.answer);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kClear));
        ASSERT_TRUE(wait_until_idle());

        const auto box = driver_.answers().message_boxes().back();
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.type, platform::MB_YESNO);  // a question has no icon
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.BITMAP_LOADED, 1);
        EXPECT_EQ(s.BITMAP_PATH, picture_);
        EXPECT_EQ(s.MARK_COUNT, kMaxMarks);
        EXPECT_EQ(s.MARK_X(kMaxMarks), 10 + kMaxMarks % 500);
        EXPECT_EQ(s.VALUE_Y(1000), -1000.0f);
        EXPECT_EQ(s.POPUP_STATE, -1);
        EXPECT_TRUE(driver_.journal().of("CLEARSCREEN").empty());
        EXPECT_EQ(title(), start_title);
        EXPECT_EQ(driver_.pixel(300, 200), kPictureColour);
    }
}

// Yes: the state before Step 1, with the logo screen in the standalone edition and the empty
// window of the rebuild in the hosted ones.
struct ClearCase {
    const char* marker;  // "" standalone
    bool logo;
};

class ClearConfirmed : public ClearScreen, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearConfirmed, DropsPictureAndMarksAndShowsTheEmptyWindow) {
    const ClearCase& c = GetParam();
    start_edition(c.marker);
    set_full_project();
    clear_answered(platform::MB_RESULT_YES);

    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.BITMAP_LOADED, 0);
    EXPECT_EQ(s.BITMAP_PATH.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(s.MARK_COUNT, 0);
    for (int i = 1; i <= kMaxMarks; ++i) {
        ASSERT_EQ(s.MARK_X(i), -1) << i;
        ASSERT_EQ(s.MARK_Y(i), -1) << i;
        ASSERT_EQ(s.VALUE_X(i), 0.0f) << i;
        ASSERT_EQ(s.VALUE_Y(i), 0.0f) << i;
    }
    EXPECT_EQ(s.POPUP_STATE, 0);  // the popup panel is gone with the window
    // What Step 1 sets anew is left alone.
    EXPECT_EQ(s.XMIN, 1.0f);
    EXPECT_EQ(s.YMAX, 4.0f);
    EXPECT_TRUE(s.LOG_X);
    EXPECT_EQ(s.PROJECT_NAMED, 1);
    EXPECT_EQ(s.LAST_CLICK_TIME, 7.5f);
    EXPECT_EQ(title(), "Bitmap");
    EXPECT_EQ(driver_.journal().of("CLEARSCREEN").size(), 1u);
    for (const auto& r : driver_.journal().of("LOADIMAGE")) EXPECT_NE(r.text, picture_);

    EXPECT_EQ(logo_picture_drawn(driver_), c.logo);
    const TextDraws titles = program_name_draws(driver_);
    if (c.logo) {
        EXPECT_EQ(titles, kLogoNameDraws);
        EXPECT_EQ(driver_.pixel(10, 55), 0x909090);  // the grey field from y 55 down
        EXPECT_EQ(driver_.pixel(300, 200), 0x909090);
    } else {
        EXPECT_TRUE(titles.empty());
        EXPECT_EQ(driver_.pixel(10, 55), 0xF5F5F5);
        EXPECT_EQ(driver_.pixel(300, 200), 0xF5F5F5);
    }
    EXPECT_EQ(driver_.pixel(10, 40), 0xB0B0B0);  // the band without boxes
    EXPECT_EQ(driver_.pixel(600, 40), 0xB0B0B0);
    EXPECT_EQ(driver_.pixel(10, 10), 0xC0C0C0);

    // Now every step but Step 1 sends the user there, Clear without its question.
    for (int position : {kClear, kUndo, kAxes}) {
        SCOPED_TRACE(position);
        driver_.answers().message_box(kGoToStep1);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, position));
        ASSERT_TRUE(wait_until_idle());
        EXPECT_EQ(driver_.answers().message_boxes().back().text, kGoToStep1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tessara, ClearConfirmed,
                         ::testing::Values(ClearCase{"", true}, ClearCase{"KVN3.bmp", false},
                                           ClearCase{"Tesslo.bmp", false}));

}  // namespace
}  // namespace tessara::testing
