// Vektrum's start-up as the screen and the platform shape it: the plot window by screen size,
// the frame maximised, the prompt's font chain, a Graph click during start-up, and a Superzoom
// the platform refuses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QSize>
#include <QWidget>

#include "platform/gui/drawing.h"
#include "platform/gui/test_hooks.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;
using platform::testing::PauseThread;

TEST(VektrumScreen, PlotWindowBySize) {
    // The text cells are 8 x 16 pixels. The second request of a wide screen keeps the text
    // columns and rows that the first one granted for the whole screen.
    struct Case {
        int screen_w, screen_h;
        int width, height;
        int text_columns, text_rows;
    };
    const Case cases[] = {{1024, 768, 800, 600, 128, 48},
                          {800, 600, 800, 600, 100, 37},
                          {640, 480, 640, 480, 80, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen_w);
        WorkingFolder folder;
        reset_window_state();
        platform::testing::ProgramDriver driver;
        driver.set_screen_size(c.screen_w, c.screen_h);
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        const auto& config = WINDOW_STATE.plot_window;
        EXPECT_EQ(config.numxpixels, c.width);
        EXPECT_EQ(config.numypixels, c.height);
        EXPECT_EQ(driver.canvas().width(), c.width);
        EXPECT_EQ(driver.canvas().height(), c.height);
        // The other fields as the platform granted them, never the -1 of the request.
        EXPECT_EQ(config.numtextcols, c.text_columns);
        EXPECT_EQ(config.numtextrows, c.text_rows);
        EXPECT_EQ(config.numcolors, 256);
        EXPECT_EQ(config.fontsize, (8 << 16) | 16);
    }
}

// Before it maximises the frame, the main program sizes it to 98 % x 89 % of the largest size,
// truncated: the size the frame restores to. The test screen's largest frame size is the screen
// less the frame's border, 1280 x 1000 here; 0.89 as a single-precision factor makes the height
// 889, not 890.
TEST(VektrumScreen, FrameEndsMaximised) {
    WorkingFolder folder;
    reset_window_state();
    platform::testing::ProgramDriver driver;
    driver.set_screen_size(1284, 1004);
    driver.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(wait_for_start_up(driver));
    platform::qwinfo largest, current;
    platform::GETWSIZEQQ(platform::QWIN_FRAMEWINDOW, platform::QWIN_SIZEMAX, largest);
    platform::GETWSIZEQQ(platform::QWIN_FRAMEWINDOW, platform::QWIN_SIZECURR, current);
    ASSERT_EQ(largest.w, 1280);
    ASSERT_EQ(largest.h, 1000);
    EXPECT_EQ(current.type, platform::QWIN_MAX);
    EXPECT_EQ(platform::test_hooks::frame_restored_size(), QSize(1254, 889));
}

TEST(VektrumScreen, PromptTakesTheNextFaceOfTheChain) {
    WorkingFolder folder;
    reset_window_state();
    platform::testing::ProgramDriver driver;
    driver.refuse_font_face("Arial");
    driver.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(wait_for_start_up(driver));
    const auto texts = driver.journal().of("OUTGTEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, kPrompt);
    EXPECT_EQ(texts[0].font, "t'times new roman'h46");
}

// The click comes while the prompt is being drawn, before the main program clears the 1:1
// flags: the command waits until start-up is done, and the option ticked in its dialog stays.
TEST_F(VektrumProgram, AGraphClickDuringStartUpRunsWhenStartUpIsDone) {
    use_example();
    std::atomic<bool> at_prompt{false};
    std::atomic<bool> clicked{false};
    platform::test_hooks::set_drawing_journal([&](const platform::test_hooks::DrawingRecord& r) {
        if (r.primitive != "OUTGTEXT" || r.text != kPrompt) return;
        at_prompt = true;
        for (int i = 0; i < 500 && !clicked; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    driver_.answers().dialog(IDD_SETTINGS, [](DialogDriver& dlg) {
        dlg.set_checked(IDC_AXES_1TO1, true);
        dlg.press(platform::IDOK);
    });
    cancel_caption();
    driver_.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(driver_.run_until([&] { return at_prompt.load(); }));
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(driver_.answers().pending(), 2)
        << "the Settings and the Caption dialog wait for the prompt";
    clicked = true;
    ASSERT_TRUE(driver_.run_until([&] { return WINDOW_STATE.graph_mode == kGraphDrawn; }));
    EXPECT_EQ(driver_.answers().pending(), 0);
    EXPECT_EQ(AXES_1TO1_OPTION, 1);
    platform::test_hooks::set_drawing_journal(nullptr);
}

TEST_F(VektrumProgram, ARefusedSuperzoomLeavesTheGraphAsItWas) {
    use_example();
    driver_.set_canvas_size_limit(2000, 2000);
    ASSERT_TRUE(start());
    ASSERT_TRUE(draw_graph());
    const int height = WINDOW_STATE.plot_window.numypixels;
    driver_.journal().clear();
    driver_.pauses().clear();
    driver_.answers().message_box("Please: ", platform::MB_RESULT_OK);
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 3));

    const auto boxes = driver_.answers().message_boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text,
              "Please: \n \nOn the \"Video Properties\" dialog box choose the \"Configurations\" "
              "item and \nchange the color option. Then repeat the \"Superzoom in\" operation.");
    EXPECT_EQ(boxes.back().caption, "Attention");
    EXPECT_EQ(boxes.back().type, 48);
    EXPECT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    EXPECT_EQ(WINDOW_STATE.plot_window.numypixels, height);
    EXPECT_EQ(driver_.canvas().width(), 800);
    EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    EXPECT_EQ(WINDOW_STATE.redraw_busy_flag, 0);
    EXPECT_TRUE(item_enabled(kFileMenu, 0) && item_enabled(kEditMenu, 0) &&
                item_enabled(kGraphMenu, 0));
    EXPECT_TRUE(driver_.journal().of("CLEARSCREEN").empty());
    for (const auto& pause : driver_.pauses().pauses())
        EXPECT_NE(pause.thread, PauseThread::message) << "no pause in the command";
    // The next Superzoom asks for 2401 x 1801 again.
    driver_.answers().message_box("Please: ", platform::MB_RESULT_OK);
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 3));
    EXPECT_EQ(driver_.answers().message_boxes().size(), boxes.size() + 1);
}

TEST_F(VektrumProgram, DialogsOpenNoDocument) {
    use_example();
    ASSERT_TRUE(start());
    ASSERT_TRUE(draw_graph());
    EXPECT_TRUE(driver_.answers().documents_opened().empty());
}

}  // namespace
}  // namespace vektrum
