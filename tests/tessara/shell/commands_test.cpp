// The dispatcher and the toolbar: a command's feedback on its button, the busy protocol, the
// labels and icons of BUTTONS and the tooltip box.
#include <QImage>

#include "platform/gui/menus.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/shell/dispatcher.h"
#include "tessara/resources/resources.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

// Menu numbers as click_menu and menu_enabled take them: File is the first menu on the bar,
// Preferences the second and Help the third.
constexpr int kFile = 1;
constexpr int kPreferences = 2;
constexpr int kHelp = 3;

// The toolbar's x for button k with the offsets of an 800-pixel screen.
int x_of(int k) { return 263 + 31 * (k - 1); }

constexpr const char* kGoToStep1 = "Go to the \"Step 1: Bitmap\"!";

// What command k asks before a picture is loaded: Step 1 its dialog (cancelled here), Steps 2
// and 3, Undo and Clear the Step 1 message.
void expect_answer_with_no_bitmap(ProgramDriver& driver, int k) {
    // Button 1 opens the bitmap dialog. Pressing Cancel leaves the program with no picture, so
    // later commands in the same test still find none.
    if (k == 1)
        driver.answers().dialog(IDD_BITMAP, [](platform::testing::DialogDriver& dlg) {
            dlg.press(platform::IDCANCEL);
        });
    // Only queues answers. A command that asks nothing would leave its answer pending, so callers
    // pass a button number that really asks.
    if (k == 2 || k == 3 || k == 4 || k == 6 || k == 7)
        driver.answers().message_box(kGoToStep1);
}

// For each toolbar button, a click on its File item must leave the command finished and redraw the
// button. The journal shows a sunken frame, then the coloured icon, then the flat look over the
// frame with the plain icon, and last the cleared tooltip box.
TEST_F(TessaraProgram, EachCommandShowsItsButtonPressedThenReleasesMenusFlagsAndButton) {
    start_standalone();
    // Pairs of {File menu position, button number}. The separators at positions 5, 7 and 9 push
    // buttons 5, 6 and 7 to positions 6, 8 and 10.
    const std::pair<int, int> commands[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},
                                            {6, 5}, {8, 6}, {10, 7}};
    for (const auto& [position, k] : commands) {
        SCOPED_TRACE("command " + std::to_string(k));
        expect_answer_with_no_bitmap(driver_, k);
        // The answers are queued first and the journal is cleared after, so the records hold only
        // what this click draws.
        driver_.journal().clear();
        // Save Data File without a picture only points to Step 1.
        if (k == 5) driver_.answers().message_box("Go to the \"Step 1: Bitmap\"!");
        ASSERT_TRUE(driver_.click_menu(kFile, position));
        // After the click returns, the busy protocol is back at rest: the flag reads idle, no
        // command number is set and all three menus are enabled again.
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
        EXPECT_EQ(DIGITIZING_STATE.COMMAND_NUMBER, 0);
        EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));

        const auto records = driver_.journal().records();
        // For example, button 3 gives x = 263 + 31 * 2 = 325, so its frame spans x 325..351 and y
        // 3..27.
        const int x = x_of(k);
        // The sunken look: dark top and left inside, black outer top and left.
        const std::vector<Line> sunken{
            {{x + 1, 25, x + 1, 4}, 0x505050},   {{x + 1, 4, x + 24, 4}, 0x505050},
            {{x + 1, 26, x + 25, 26}, 0xD0D0D0}, {{x + 25, 26, x + 25, 4}, 0xD0D0D0},
            {{x, 3, x + 26, 3}, 0x000000},       {{x, 3, x, 27}, 0x000000},
            {{x, 27, x + 26, 27}, 0xFFFFFF},     {{x + 26, 27, x + 26, 3}, 0xFFFFFF}};
        EXPECT_EQ(lines_of(records), sunken);
        // Two loads at the same spot (x + 2, 5): first Fig<k>_color.bmp for the pressed look, then
        // Fig<k>.bmp for the released one.
        const auto images = records_of(records, "LOADIMAGE");
        ASSERT_EQ(images.size(), 2u);
        EXPECT_TRUE(images[0].text.ends_with("\\TB\\Fig" + std::to_string(k) + "_color.bmp"));
        EXPECT_EQ(images[0].args, (std::vector<int>{x + 2, 5, 0}));
        EXPECT_TRUE(images[1].text.ends_with("\\TB\\Fig" + std::to_string(k) + ".bmp"));
        EXPECT_EQ(images[1].args, (std::vector<int>{x + 2, 5, 0}));
        // The flat look covers the frame; then the tooltip box is painted over.
        const auto rectangles = records_of(records, "RECTANGLE");
        ASSERT_EQ(rectangles.size(), 3u);
        EXPECT_EQ(rectangles[0].args, (std::vector<int>{2, x, 3, x + 26, 27}));
        EXPECT_EQ(rectangles[1].args, (std::vector<int>{2, x + 1, 4, x + 25, 26}));
        EXPECT_EQ(rectangles[0].rgb, 0xC0C0C0);
        EXPECT_EQ(rectangles[2].args, (std::vector<int>{3, 297, 32, 440, 52}));
        EXPECT_EQ(rectangles[2].rgb, 0xB0B0B0);
    }
}

// Button 3 with no picture and the Language command both count. Each click must pause the message
// thread exactly twice, for 100 ms each time.
TEST_F(TessaraProgram, EachCommandPausesTwiceForATenthOfASecond) {
    start_standalone();
    for (const auto& [menu, position] : {std::pair{kFile, 3}, std::pair{kPreferences, 4}}) {
        if (menu == kPreferences) {
            driver_.answers().dialog(IDD_LANGUAGE, [](platform::testing::DialogDriver& dlg) {
                dlg.press(platform::IDCANCEL);
            });
        } else {
            // Button 3 with no picture answers with the Step 1 message, so the pause count does
            // not wait on a dialog.
            expect_answer_with_no_bitmap(driver_, 3);
        }
        driver_.pauses().clear();
        ASSERT_TRUE(driver_.click_menu(menu, position));
        std::vector<platform::testing::Pause> message_pauses;
        // Pauses on other threads are dropped, so only the message thread's sequence is compared.
        for (const auto& p : driver_.pauses().pauses())
            if (p.thread == platform::testing::PauseThread::message) message_pauses.push_back(p);
        const platform::testing::Pause tenth{100, platform::testing::PauseThread::message};
        EXPECT_EQ(message_pauses, (std::vector<platform::testing::Pause>{tenth, tenth}));
    }
}

// Calling the stub directly and clicking File position 8 (button 6) must draw the same lines and
// load both icons, and the program must end idle either way.
TEST_F(TessaraProgram, StubsFromEveryRoadRunTheSameCommand) {
    start_standalone();
    // Two answers, one for each of the two runs below. Each run of button 6 with no picture shows
    // the Step 1 message once.
    expect_answer_with_no_bitmap(driver_, 6);
    expect_answer_with_no_bitmap(driver_, 6);
    driver_.journal().clear();
    bool checked = true;
    PP2(checked);  // as a toolbar release or the popup row 5 call it
    const auto by_stub = driver_.journal().records();
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kFile, 8));
    const auto by_menu = driver_.journal().records();
    EXPECT_EQ(lines_of(by_stub), lines_of(by_menu));
    EXPECT_EQ(records_of(by_stub, "LOADIMAGE").size(), 2u);
    EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
}

// Sets up a command as if one were running, with a number outside 1..8. DO_WHILE then must draw
// nothing and leave the flag, the number and the greyed File menu as they were.
TEST_F(TessaraProgram, CommandNumbersOutsideOneToEightDoNothing) {
    start_standalone();
    for (int number : {0, 9, -1}) {
        SCOPED_TRACE(number);
        driver_.journal().clear();
        // The File menu is greyed first so that a release would show up as the menu becoming
        // enabled again.
        platform::MODIFYMENUFLAGSQQ(kFile, 0, platform::MENU_GREYED);
        DIGITIZING_STATE.BUSY_FLAG = kCommandRunning;
        DIGITIZING_STATE.COMMAND_NUMBER = number;
        DO_WHILE();
        EXPECT_TRUE(driver_.journal().records().empty());
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kCommandRunning);
        EXPECT_EQ(DIGITIZING_STATE.COMMAND_NUMBER, number);
        EXPECT_FALSE(menu_enabled(kFile));
    }
}

// The Language command skips the button feedback: no lines, icons or rectangles. The toolbar
// labels are still drawn.
TEST_F(TessaraProgram, LanguageCommandDrawsNoFrameIconOrTooltip) {
    start_standalone();
    driver_.journal().clear();
    driver_.answers().dialog(IDD_LANGUAGE, [](platform::testing::DialogDriver& dlg) {
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kPreferences, 4));
    const auto records = driver_.journal().records();
    EXPECT_TRUE(records_of(records, "LINETO").empty());
    EXPECT_TRUE(records_of(records, "LOADIMAGE").empty());
    EXPECT_TRUE(records_of(records, "RECTANGLE").empty());
    // BUTTONS draws two texts (shadow and label) for each of the 7 buttons, so 14 texts for each
    // call. 28 means the labels were drawn once before the dialog and once after.
    EXPECT_EQ(records_of(records, "OUTGTEXT").size(), 28u);  // labels before and after
    EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));
}

// Only the exact spellings Sim, SIM and sim clear the box. Mixed case, blanks and other words
// leave it as it is.
TEST_F(TessaraProgram, TooltipBoxIsClearedOnlyWhenTheSwitchReadsSimInOneOfItsThreeForms) {
    start_standalone();
    for (const char* value : {"Sim", "SIM", "sim", "sIM", "   ", "NAO"}) {
        SCOPED_TRACE(value);
        DIGITIZING_STATE.DESCRIPTION_SWITCH = value;
        expect_answer_with_no_bitmap(driver_, 3);
        driver_.journal().clear();
        ASSERT_TRUE(driver_.click_menu(kFile, 3));
        bool cleared = false;
        for (const auto& r : records_of(driver_.journal().records(), "RECTANGLE"))
            if (r.args == std::vector<int>{3, 297, 32, 440, 52}) cleared = true;
        const std::string_view v = value;
        EXPECT_EQ(cleared, v == "Sim" || v == "SIM" || v == "sim");
    }
}

// Icons load only on the first BUTTONS call. Later calls redraw the labels alone. A first call
// after reset_buttons loads one icon for each button in the count.
TEST_F(TessaraProgram, IconsComeWithTheFirstButtonsCallOnlyAndStopAtTheButtonCount) {
    start_standalone();
    // Start-up made the first call: its seven icons are in the journal already.
    int start_up_icons = 0;
    for (const auto& r : records_of(driver_.journal().records(), "LOADIMAGE"))
        if (r.text.find("\\TB\\Fig") != std::string::npos) ++start_up_icons;
    EXPECT_EQ(start_up_icons, 7);

    driver_.journal().clear();
    BUTTONS(1);
    BUTTONS(0);
    EXPECT_TRUE(records_of(driver_.journal().records(), "LOADIMAGE").empty());

    // Pairs of {BUTTON_COUNT, buttons drawn}. Counts 4 to 7 are kept as they are, while 3 and 8
    // both fall back to 7 buttons.
    const std::pair<int, int> counts[] = {{3, 7}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 7}};
    for (const auto& [count, buttons] : counts) {
        SCOPED_TRACE(count);
        DIGITIZING_STATE.BUTTON_COUNT = count;
        // Makes the next BUTTONS call count as the first one again, so its icons are loaded.
        reset_buttons();
        driver_.journal().clear();
        BUTTONS(1);
        const auto records = driver_.journal().records();
        const auto icons = records_of(records, "LOADIMAGE");
        ASSERT_EQ(static_cast<int>(icons.size()), buttons);
        EXPECT_TRUE(icons.back().text.ends_with("Fig" + std::to_string(buttons) + ".bmp"));
        // Two texts for each button: a shadow and then a label.
        EXPECT_EQ(static_cast<int>(records_of(records, "OUTGTEXT").size()), 2 * buttons);
    }
}

TEST_F(TessaraProgram, ButtonsDrawsTheRunningCommandsLabelIdleAndTheOthersDisabled) {
    start_standalone();
    for (int k = 1; k <= 7; ++k) DIGITIZING_STATE.BUTTON_TEXTS(k) = "L" + std::to_string(k);
    // One row of the table: the state passed to BUTTONS, the COMMAND_NUMBER set before it, and
    // which label is drawn idle.
    struct Case {
        int state;
        int command;
        int idle_label;  // 0: none, 8: all
    };
    // In state 0 only the running command's label is idle, and command 0 or 8 gives no idle label.
    // State 1 draws all seven labels idle.
    for (const Case& c : {Case{0, 3, 3}, Case{0, 0, 0}, Case{0, 8, 0}, Case{1, 3, 8}}) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.command));
        DIGITIZING_STATE.COMMAND_NUMBER = c.command;
        driver_.journal().clear();
        BUTTONS(c.state);
        const auto texts = records_of(driver_.journal().records(), "OUTGTEXT");
        ASSERT_EQ(texts.size(), 14u);
        for (int k = 1; k <= 7; ++k) {
            // Texts come in pairs for each button: the shadow at even indices, its label at the
            // next odd index.
            const auto& shadow = texts[static_cast<std::size_t>(2 * (k - 1))];
            const auto& label = texts[static_cast<std::size_t>(2 * k - 1)];
            EXPECT_EQ(label.text, "L" + std::to_string(k));
            // The shadow sits one pixel right and below the label: (x + 24, 8) against (x + 23,
            // 7).
            EXPECT_EQ(shadow.args, (std::vector<int>{x_of(k) + 24, 8}));
            EXPECT_EQ(label.args, (std::vector<int>{x_of(k) + 23, 7}));
            const bool idle = c.idle_label == 8 || c.idle_label == k;
            // Idle is a grey shadow with a black label. Otherwise a white shadow with a grey label
            // gives the disabled look.
            EXPECT_EQ(shadow.rgb, idle ? 0xC0C0C0 : 0xFFFFFF) << k;
            EXPECT_EQ(label.rgb, idle ? 0x000000 : 0x808080) << k;
        }
    }
    // Puts COMMAND_NUMBER back to 0, its value when no command runs.
    DIGITIZING_STATE.COMMAND_NUMBER = 0;
}

// The box compared is the rectangle 297..440 by 32..52. A second name must repaint all of it, so
// nothing of tooltip 3 shows through tooltip 5.
TEST_F(TessaraProgram, TooltipOfOneButtonAfterAnotherShowsOnlyTheSecondName) {
    start_standalone();
    const QRect box(297, 32, 144, 21);
    // Clears the box first, so that the capture below shows tooltip 5 drawn on an empty box.
    DESCRITOR(0);
    DESCRITOR(5);
    const QImage alone = driver_.canvas().copy(box);
    DESCRITOR(3);
    DESCRITOR(5);
    EXPECT_EQ(driver_.canvas().copy(box), alone);
    EXPECT_EQ(driver_.pixel(297, 32), 0x000000);  // the border
    EXPECT_EQ(driver_.pixel(299, 50), 0xDDFFFF);  // the fill, below the text
    const auto texts = records_of(driver_.journal().records(), "OUTGTEXT");
    ASSERT_FALSE(texts.empty());
    // The last text is tooltip 5 at (330, 35), drawn as its full 50-character padded string.
    EXPECT_EQ(texts.back().text, DIGITIZING_STATE.TOOLTIP_TEXTS(5).view());
    EXPECT_EQ(texts.back().args, (std::vector<int>{330, 35}));
    EXPECT_EQ(texts.back().text.size(), 50u);
    // Number 0 clears the box back to 0xB0B0B0, border and inside alike.
    DESCRITOR(0);
    EXPECT_EQ(driver_.pixel(297, 32), 0xB0B0B0);
    EXPECT_EQ(driver_.pixel(330, 40), 0xB0B0B0);
}

}  // namespace
}  // namespace tessara::testing
