// Start-up by the contents of the start folder: language and colour files, the editions and
// their start screens, the lock against a second instance, stale files of an earlier run.
#include <QSize>

#include "platform/gui/desktop.h"
#include "platform/gui/test_hooks.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

// The File menu's number as menu_text takes it.
constexpr int kFile = 1;

// Fifty blanks, the full width of a tooltip text, used to show a tooltip is not left blank.
const char* const kBlanks50 = "                                                  ";

// Fills with blanks up to the given length, or cuts to it, to match the fixed 50-character tooltip
// fields.
std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

// With no settings files, start-up creates both files empty and runs in English with point colour
// 0xFFFF00. It also fills the text fields that load as NUL characters: DESCRIPTION_SWITCH becomes
// "SIM" and button text 7 becomes 15 blanks.
TEST_F(TessaraProgram, FirstStartRunsInEnglishWithTheStandardColourAndLeavesBothFilesEmpty) {
    start_standalone();
    EXPECT_EQ(DIGITIZING_STATE.LANGUAGE_CODE, kEnglish);
    EXPECT_EQ(DIGITIZING_STATE.POINT_COLOR, 0xFFFF00);
    EXPECT_TRUE(exists("idioma"));
    EXPECT_TRUE(exists("cor_p"));
    EXPECT_EQ(file("idioma"), "");
    EXPECT_EQ(file("cor_p"), "");
    EXPECT_EQ(menu_text(kFile, 0), "&File");
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(2).view(), padded("        Axes", 50));
    EXPECT_EQ(DIGITIZING_STATE.START_DIRECTORY, std::filesystem::current_path().string());
    EXPECT_EQ(DIGITIZING_STATE.BUTTON_WIDTH, -4);
    EXPECT_EQ(DIGITIZING_STATE.TOOLBAR_X0, 263);
    EXPECT_EQ(DIGITIZING_STATE.BAND_COLOR, 0xB0B0B0);
    EXPECT_EQ(DIGITIZING_STATE.DESCRIPTION_SWITCH.view(), "SIM");
    EXPECT_EQ(DIGITIZING_STATE.BUTTON_TEXTS(7).view(), "               ");
}

// Only " 1" gives Portuguese; " 2", "3" and "x" all fall back to English. Each case needs its own
// folder, state, buttons and driver, because the language is read once at start. The about box is
// answered in the language expected, and the file is never rewritten.
TEST_F(TessaraProgram, LanguageFileChoosesTheLanguageAndAnythingElseReadsAsEnglish) {
    struct Case {
        const char* content;
        int language;
        const char* file_title;
        const char* about;
    };
    const Case cases[] = {
        {" 1\r\n", kPortuguese, "&Arquivo", kPortugueseAbout},
        {" 2\r\n", kEnglish, "&File", kEnglishAbout},
        {"3\n", kEnglish, "&File", kEnglishAbout},  // a menu and messages must exist
        {"x\n", kEnglish, "&File", kEnglishAbout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WorkingFolder folder;
        folder.write("idioma", c.content);
        reset_digitizing_state();
        reset_buttons();
        ProgramDriver driver;
        driver.answers().message_box(c.about, platform::MB_RESULT_OK);
        driver.start(INITIALSETTINGS, QUICKWIN_TOOLBAR_MODERNA);
        // Start-up counts as done once every scripted answer is used, the busy flag is idle, the
        // three menus exist and File is enabled.
        ASSERT_TRUE(driver.run_until([&] {
            return driver.answers().pending() == 0 && DIGITIZING_STATE.BUSY_FLAG == kIdle &&
                   driver.menu_bar().size() == 3 && driver.menu_bar()[0].enabled;
        }));
        EXPECT_EQ(DIGITIZING_STATE.LANGUAGE_CODE, c.language);
        EXPECT_EQ(driver.menu_bar()[0].title, c.file_title);
        EXPECT_EQ(read_file(folder.path() / "idioma"), c.content);  // kept as it was
    }
}

// Tooltip texts are blank-padded to 50 characters in the Portuguese wording. Tooltip 7 is checked
// not to be all blanks.
TEST_F(TessaraProgram, PortugueseStartWritesThePortugueseTooltips) {
    folder_.write("idioma", " 1\r\n");
    start_standalone(kPortugueseAbout);
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(1).view(), padded("       Bitmap", 50));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(2).view(), padded("        Eixos", 50));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(5).view(), padded("    Salva (txt)", 50));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(7).view(), padded("  Ajustamento", 50));
    EXPECT_NE(DIGITIZING_STATE.TOOLTIP_TEXTS(7).view(), kBlanks50);
}

// Digits 1 to 4 each pick a colour, and 7 gives black. "blue" is not a number and gives the same
// colour as 1. The file's content is kept in every case.
TEST_F(TessaraProgram, ColourFileChoosesThePointColourAndAnotherNumberLeavesBlack) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {" 1\r\n", 0xFFFF00}, {" 2\r\n", 0xFF0000}, {" 3\r\n", 0x0000FF},
        {" 4\r\n", 0x00CCFF}, {" 7\r\n", 0x000000}, {"blue\n", 0xFFFF00}};
    for (const auto& [content, colour] : cases) {
        SCOPED_TRACE(content);
        WorkingFolder folder;
        folder.write("cor_p", content);
        reset_digitizing_state();
        reset_buttons();
        ProgramDriver driver;
        driver.answers().message_box(kEnglishAbout, platform::MB_RESULT_OK);
        driver.start(INITIALSETTINGS, QUICKWIN_TOOLBAR_MODERNA);
        ASSERT_TRUE(driver.run_until([&] {
            return driver.answers().pending() == 0 && DIGITIZING_STATE.BUSY_FLAG == kIdle &&
                   driver.menu_bar().size() == 3 && driver.menu_bar()[0].enabled;
        }));
        EXPECT_EQ(DIGITIZING_STATE.POINT_COLOR, colour);
        EXPECT_EQ(read_file(folder.path() / "cor_p"), content);
    }
}

// What each marker set gives: the edition's File items, tooltip 5 and start.
struct EditionCase {
    bool suite_marker;
    bool tesslo_marker;
    const char* save_item;
    const char* item_14;
    // An empty text means the File menu has 15 items rather than 17.
    const char* item_16;  // "" when the menu ends at 15
    const char* tooltip_5;
    // Colour at pixel (10, 700). A value of -1 skips the check.
    std::int32_t background;  // below the suite picture; -1 where the screen covers it
};

class Editions : public TessaraProgram, public ::testing::WithParamInterface<EditionCase> {};

// The markers are empty files in the start folder, and either one makes a hosted edition. When
// both are present, the suite wording wins and the pixel below is white.
TEST_P(Editions, MarkersChooseTheEditionItsMenuAndItsStart) {
    const EditionCase& c = GetParam();
    if (c.suite_marker) folder_.write("KVN3.bmp", "");
    if (c.tesslo_marker) folder_.write("Tesslo.bmp", "");
    const bool hosted = c.suite_marker || c.tesslo_marker;
    if (hosted)
        start_hosted();
    else
        start_standalone();

    EXPECT_EQ(menu_text(kFile, 6), c.save_item);
    EXPECT_EQ(menu_text(kFile, 14), c.item_14);
    const auto bar = driver_.menu_bar();
    EXPECT_EQ(bar[0].items.size(), *c.item_16 ? 17u : 15u);  // positions 1..17 or 1..15
    if (*c.item_16) {
        EXPECT_EQ(menu_text(kFile, 16), c.item_16);
    }
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(5).trimmed(), c.tooltip_5);
    if (c.background >= 0) {
        EXPECT_EQ(driver_.pixel(10, 700), c.background);
    }

    // Hosted editions run Step 1 by themselves: button 1 pressed with its highlighted icon.
    bool step_1_shown = false;
    // Step 1 counts as shown only when an image ending in Fig1_color.bmp was loaded. The check
    // expects that exactly when the edition is hosted.
    for (const auto& r : records_of(driver_.journal().records(), "LOADIMAGE"))
        if (r.text.ends_with("Fig1_color.bmp")) step_1_shown = true;
    EXPECT_EQ(step_1_shown, hosted);
}

INSTANTIATE_TEST_SUITE_P(
    Tessara, Editions,
    ::testing::Values(
        EditionCase{false, false, "&Save Data File (txt)", "&All Results", "&Exit",
                    "   Saves (txt)", 0x909090},
        EditionCase{true, false, "&Save Data File to Korvane", "&Main Menu", "", "Saves to KVN",
                    0x909090},
        EditionCase{false, true, "&Save Data File to Vorn", "&Main Menu", "", "Saves to Vorn",
                    -1},
        EditionCase{true, true, "&Save Data File to Korvane", "&Main Menu", "", "Saves to KVN",
                    0xFFFFFF}));

// The logo is loaded at 310,200, and the title is drawn exactly twice: first in white, then in
// 0x505050.
TEST_F(TessaraProgram, StandaloneScreenShowsTheLogoAndTheTitleInRelief) {
    start_standalone();
    const auto records = driver_.journal().records();
    bool logo = false;
    for (const auto& r : records_of(records, "LOADIMAGE"))
        if (r.text.ends_with("Logo.bmp") && r.args == std::vector<int>{310, 200, 0}) logo = true;
    EXPECT_TRUE(logo);
    std::vector<std::pair<std::vector<int>, std::int32_t>> titles;
    for (const auto& r : records_of(records, "OUTGTEXT"))
        if (r.text == "Pixtrel Graph Digitizer") titles.push_back({r.args, r.rgb});
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].second, 0xFFFFFF);
    EXPECT_EQ(titles[1].second, 0x505050);
}

// A leftover lock file does not count as a running instance and is left in place. The leftover
// dt_temp is removed during start-up.
TEST_F(TessaraProgram, StaleLockFileAndHandOverFileOfAnEarlierRunDoNotStopTheStart) {
    folder_.write("Pixtrel_warning", "");
    folder_.write("dt_temp", " 1.0 2.0\r\n");
    start_standalone();
    EXPECT_TRUE(exists("Pixtrel_warning"));
    EXPECT_FALSE(exists("dt_temp"));
}

// A folder where the lock file should be: the lock cannot be made, but no other instance runs.
TEST_F(TessaraProgram, ALockFileThatCannotBeMadeDoesNotStopTheStart) {
    // A directory at the lock file's path makes the lock impossible to create. Start-up must still
    // go on without the "already running" box.
    std::filesystem::create_directory(folder_.path() / kInstanceLockFile);
    start_standalone();
    for (const auto& box : driver_.answers().message_boxes())
        EXPECT_NE(box.text, "This software is already running!");
}

// The test itself holds the lock, so start() must refuse in English even with a Portuguese
// language file. It must end with status 0 and the non-persisting exit behaviour, after exactly
// one exclamation box.
TEST_F(TessaraProgram, SecondStartWhileAnInstanceRunsIsRefusedInEnglish) {
    folder_.write("idioma", " 1\r\n");  // the refusal is English whatever the language
    platform::SingleInstanceLock running(kInstanceLockFile);
    ASSERT_TRUE(running.acquired());
    driver_.answers().message_box("This software is already running!", platform::MB_RESULT_OK);
    start();
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 0);
    EXPECT_EQ(platform::exit_behaviour(), platform::QWIN_EXITNOPERSIST);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This software is already running!");
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(boxes[0].type, platform::MB_ICONEXCLAMATION);
    EXPECT_TRUE(exists("Pixtrel_warning"));  // the running instance's file is untouched
}

TEST_F(TessaraProgram, RunningInstanceHoldsTheLockUntilItEnds) {
    start_standalone();
    // While the program runs, a second lock on the same file cannot be acquired.
    EXPECT_FALSE(platform::SingleInstanceLock(kInstanceLockFile).acquired());
}

TEST_F(TessaraProgram, FileAndPreferencesStayGreyUntilStartUpIsDone) {
    // The about box comes after the last start-up step: while it is open File and Preferences
    // must already be usable, and before it they were grey.
    bool grey_seen = false;
    bool enabled_at_about = false;
    driver_.answers().message_box(kEnglishAbout, platform::MB_RESULT_OK);
    start();
    // Polled on every round: grey means three menus with only the third enabled. When the last
    // answer is used, the about box has been answered, and File and Preferences must both be
    // enabled by then.
    ASSERT_TRUE(driver_.run_until([&] {
        const auto bar = driver_.menu_bar();
        if (bar.size() == 3 && !bar[0].enabled && !bar[1].enabled && bar[2].enabled)
            grey_seen = true;
        if (driver_.answers().pending() == 0) enabled_at_about = bar[0].enabled && bar[1].enabled;
        return driver_.answers().pending() == 0;
    }));
    EXPECT_TRUE(grey_seen);
    EXPECT_TRUE(enabled_at_about);
}

// With the suite marker, Step 1 runs at start and its dialog is cancelled. While COMMAND_NUMBER is
// 1, neither File nor Preferences may become enabled, and the number returns to 0 once idle.
TEST_F(TessaraProgram, HostedStepOneKeepsFileAndPreferencesGreyWhileItRuns) {
    folder_.write("KVN3.bmp", "");
    bool enabled_while_busy = false;
    driver_.answers().dialog(IDD_BITMAP, [](platform::testing::DialogDriver& dlg) {
        dlg.press(platform::IDCANCEL);
    });
    start();
    ASSERT_TRUE(driver_.run_until([&] {
        const auto bar = driver_.menu_bar();
        if (DIGITIZING_STATE.COMMAND_NUMBER == 1 && bar.size() == 3 &&
            (bar[0].enabled || bar[1].enabled))
            enabled_while_busy = true;
        return DIGITIZING_STATE.COMMAND_NUMBER == 1;
    }));
    ASSERT_TRUE(wait_until_idle());
    EXPECT_FALSE(enabled_while_busy);
    EXPECT_EQ(DIGITIZING_STATE.COMMAND_NUMBER, 0);
}

TEST_F(TessaraProgram, OffsetsCentreTheLayoutOnAWiderScreen) {
    struct Case {
        int width, height, offset_x, offset_y;
    };
    // Offsets centre the 800 x 600 layout: 1024 x 576 gives (1024 - 800) / 2 = 112 and (576 - 600)
    // / 2 = -12. TOOLBAR_X0 and the logo move by the same amounts. The TB folder is copied for the
    // toolbar's files.
    for (const Case& c : {Case{800, 600, 0, 0}, Case{1024, 576, 112, -12}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        WorkingFolder folder;
        std::filesystem::copy(std::filesystem::path(TESSARA_ASSETS_DIR) / "TB",
                              folder.path() / "TB", std::filesystem::copy_options::recursive);
        reset_digitizing_state();
        reset_buttons();
        ProgramDriver driver;
        driver.set_screen_size(c.width, c.height);
        driver.answers().message_box(kEnglishAbout, platform::MB_RESULT_OK);
        driver.start(INITIALSETTINGS, QUICKWIN_TOOLBAR_MODERNA);
        ASSERT_TRUE(driver.run_until([&] {
            return driver.answers().pending() == 0 && DIGITIZING_STATE.BUSY_FLAG == kIdle &&
                   driver.menu_bar().size() == 3 && driver.menu_bar()[0].enabled;
        }));
        EXPECT_EQ(DIGITIZING_STATE.SCREEN_WIDTH, c.width);
        EXPECT_EQ(DIGITIZING_STATE.SCREEN_HEIGHT, c.height);
        EXPECT_EQ(DIGITIZING_STATE.OFFSET_X, c.offset_x);
        EXPECT_EQ(DIGITIZING_STATE.OFFSET_Y, c.offset_y);
        EXPECT_EQ(DIGITIZING_STATE.TOOLBAR_X0, c.offset_x + 263);
        bool logo = false;
        for (const auto& r : records_of(driver.journal().records(), "LOADIMAGE"))
            if (r.text.ends_with("Logo.bmp"))
                logo = r.args == std::vector<int>{c.offset_x + 310, c.offset_y + 200, 0};
        EXPECT_TRUE(logo);
    }
}

TEST_F(TessaraProgram, FrameTakesEightyNinePercentOfTheLargestHeightInSinglePrecision) {
    driver_.pauses().hold_program_thread();
    driver_.answers().message_box(kEnglishAbout, platform::MB_RESULT_OK);
    start();
    // Held in the fifth pause, just before the frame is sized: a screen whose largest frame
    // (the screen less the frame's decoration) is 1000 x 100.
    const auto pass_pause = [&](std::size_t pause) {
        ASSERT_TRUE(driver_.pauses().wait_until_program_thread_held());
        ASSERT_EQ(driver_.pauses().pauses().size(), pause);
    };
    for (std::size_t pause = 1; pause <= 4; ++pause) {
        pass_pause(pause);
        driver_.pauses().release_program_thread();
        ASSERT_TRUE(driver_.run_until([&] { return driver_.pauses().pauses().size() > pause; }));
    }
    pass_pause(5);
    platform::qwinfo largest;
    ASSERT_EQ(platform::GETWSIZEQQ(platform::QWIN_FRAMEWINDOW, platform::QWIN_SIZEMAX, largest), 0);
    // The screen size is set so that the largest frame becomes 1000 x 100, as the two checks after
    // it confirm.
    platform::test_hooks::set_screen_size(QSize(800 - largest.w + 1000, 800 - largest.h + 100));
    ASSERT_EQ(platform::GETWSIZEQQ(platform::QWIN_FRAMEWINDOW, platform::QWIN_SIZEMAX, largest), 0);
    ASSERT_EQ(largest.h, 100);
    ASSERT_EQ(largest.w, 1000);
    driver_.pauses().release_program_thread();
    ASSERT_TRUE(driver_.run_until([&] { return driver_.pauses().pauses().size() > 5; }));
    pass_pause(6);  // after the first sizing and the tile
    platform::qwinfo frame;
    ASSERT_EQ(platform::GETWSIZEQQ(platform::QWIN_FRAMEWINDOW, platform::QWIN_SIZECURR, frame), 0);
    // 0.89f is just under 0.89, so the frame height comes out at 88.
    EXPECT_EQ(frame.h, 88);  // 0.89f times 100 in double precision; single precision gives 89
    EXPECT_EQ(frame.w, 980);
    // Stops holding at further pauses, then releases the current one so start-up runs to its end.
    driver_.pauses().hold_program_thread(false);
    driver_.pauses().release_program_thread();
    ASSERT_TRUE(wait_until_idle());
    // Gives back the real screen size so later tests are not affected.
    platform::test_hooks::set_screen_size(std::nullopt);
}

// Help > Steps is clicked while start-up is held at its first pause. No document may open until
// start-up has finished, and then exactly Steps.htm opens.
TEST_F(TessaraProgram, HelpItemChosenDuringStartUpWaitsForItsEnd) {
    driver_.pauses().hold_program_thread();
    driver_.answers().message_box(kEnglishAbout, platform::MB_RESULT_OK);
    start();
    ASSERT_TRUE(driver_.pauses().wait_until_program_thread_held());
    ASSERT_TRUE(driver_.click_menu(3, 3));  // Help > Steps
    driver_.pump(50);
    EXPECT_TRUE(driver_.answers().documents_opened().empty());
    driver_.pauses().hold_program_thread(false);
    driver_.pauses().release_program_thread();
    ASSERT_TRUE(wait_until_idle());
    ASSERT_TRUE(driver_.run_until([&] { return !driver_.answers().documents_opened().empty(); }));
    EXPECT_EQ(driver_.answers().documents_opened(), std::vector<std::string>{"Steps.htm"});
}

}  // namespace
}  // namespace tessara::testing
