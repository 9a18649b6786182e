// What the window shows of the work canvas at the start size, in every edition: all of it, and a
// turn of the mouse wheel moves nothing.
#include <QRect>
#include <string>

#include "tests/tessara/picture_files.h"
#include "platform/gui/window.h"
#include "tessara/shell/menus.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

using platform::testing::DialogDriver;

constexpr const char* kXminPrompt =
    "Click on OK. After...\n\nPut the cursor on the mark of Xmin and click the mouse!";

// The parameter names the edition's marker file ("" for the standalone edition).
class StartView : public TessaraProgram, public ::testing::WithParamInterface<const char*> {
protected:
    // Step 1's answers: a new project on a picture of the folder, and the first prompt.
    void answer_step_1() {
        const auto file = folder_.path() / "figure.bmp";
        ASSERT_TRUE(write_picture(file, 600, 400, 0x00C000));
        driver_.answers().dialog(IDD_BITMAP, [](DialogDriver& dlg) { dlg.press(platform::IDOK); });
        driver_.answers().open_file(file.string());
        driver_.answers().message_box(kXminPrompt, platform::MB_RESULT_OK);
    }

    // The edition started on a 1280 x 1024 screen, with a picture loaded by Step 1: the hosted
    // editions run it at start, the standalone one from the File menu.
    void start_with_a_picture(const std::string& marker) {
        driver_.set_screen_size(1280, 1024);
        if (marker.empty()) {
            start_standalone();
            answer_step_1();
            ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        } else {
            answer_step_1();
            folder_.write(marker, "");
            start();
        }
        ASSERT_TRUE(wait_until_idle());
    }
};

TEST_P(StartView, TheWholeWorkCanvasShowsAndTheWheelMovesNothing) {
    start_with_a_picture(GetParam());
    platform::windowconfig config;
    platform::GETWINDOWCONFIG(config);
    const QRect canvas(0, 0, config.numxpixels, config.numypixels);
    ASSERT_EQ(canvas, QRect(0, 0, 1200, 910)) << "the work area's canvas";
    EXPECT_EQ(driver_.visible_canvas(), canvas);
    driver_.wheel(600, 500, -3);
    EXPECT_EQ(driver_.visible_canvas(), canvas) << "after the wheel down";
    driver_.wheel(600, 500, 3);
    EXPECT_EQ(driver_.visible_canvas(), canvas) << "after the wheel up";
}

INSTANTIATE_TEST_SUITE_P(Editions, StartView, ::testing::Values("", "KVN3.bmp", "Tesslo.bmp"),
                         [](const auto& info) {
                             const std::string marker = info.param;
                             return marker.empty() ? std::string("standalone")
                                                   : marker.substr(0, marker.find('.'));
                         });

}  // namespace
}  // namespace tessara::testing
