// Menus numbered, greyed and edited as the programs expect, and the predefined commands.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::MenuInfo;

// The bar as (title, greyed?) and (item text, greyed?) lines, easy to compare and to read.
std::vector<std::string> describe(const std::vector<MenuInfo>& bar) {
    std::vector<std::string> lines;
    // Each menu gives its title line, then one line per item indented by two blanks. A separator
    // shows as "---" and a disabled entry gets " (greyed)"; item texts keep their tab and
    // shortcut.
    for (const MenuInfo& menu : bar) {
        lines.push_back(menu.title + (menu.enabled ? "" : " (greyed)"));
        for (const auto& item : menu.items)
            lines.push_back("  " + (item.separator ? std::string("---") : item.text) +
                            (item.enabled ? "" : " (greyed)"));
    }
    return lines;
}

using Menus = IdleProgram;

TEST_F(Menus, AProgramWithoutMenusGetsTheDefaultBar) {
    // The default bar has six menus, with Copy and Input greyed at start.
    const std::vector<std::string> expected = {
        "&File", "  &Print...", "  &Save...", "  E&xit\tCtrl+C",
        "&Edit", "  Select &Text", "  Select &Graphics", "  Select &All", "  &Copy\tCtrl+Ins (greyed)", "  &Paste",
        "&View", "  &Size To Fit", "  &Full Screen\tAlt+Enter",
        "&State", "  &Pause\tCtrl+S",
        "&Window", "  &Cascade", "  &Tile", "  &Arrange Icons", "  &Input (greyed)", "  C&lear Paste",
        "  &Status Bar",
        "&Help", "  &Contents", "  Using &Help", "  &About"};
    EXPECT_EQ(describe(driver.menu_bar()), expected);
}

// A menu routine with the bool& parameter APPENDMENUQQ expects, doing nothing.
void do_nothing(bool&) {}

TEST_F(Menus, EditsByPositionGiveTheGraphBar) {
    // The main program of the graph window edits the default bar by position, from its thread.
    ASSERT_TRUE(on_program_thread([] {
        // Menus are numbered from 1, and item 0 is the menu itself, so these calls delete whole
        // menus. Going from 6 down to 4 keeps the numbers of the menus not yet deleted unchanged,
        // leaving File, Edit and View.
        DELETEMENUQQ(6, 0);
        DELETEMENUQQ(5, 0);
        DELETEMENUQQ(4, 0);
        // These four items follow File's three default items, taking positions 4 to 7.
        APPENDMENUQQ(1, MENU_ENABLED, "&Print graph (superzoom)...", do_nothing);
        APPENDMENUQQ(1, MENU_ENABLED, "Print &window", do_nothing);
        APPENDMENUQQ(1, MENU_ENABLED, "&Save...", WINSAVE);
        APPENDMENUQQ(1, MENU_ENABLED, "&Main menu", WINEXIT);
        // Each delete of item 1 moves the rest up, so three deletes remove Print, Save and Exit
        // and leave the four appended items.
        for (int i = 0; i < 3; ++i) DELETEMENUQQ(1, 1);
        // Edit starts with Select Text, Select Graphics, Select All, Copy and Paste. Two deletes
        // at 1 remove the first two, and item 3 is then Paste, leaving Select All and Copy.
        DELETEMENUQQ(2, 1);
        DELETEMENUQQ(2, 1);
        DELETEMENUQQ(2, 3);
        APPENDMENUQQ(2, MENU_ENABLED, "&Pause", WINSTATE);
        // Item 0 is the menu's title, so this renames View to &Graph.
        MODIFYMENUSTRINGQQ(3, 0, "&Graph");
        APPENDMENUQQ(3, MENU_ENABLED, "&Graph 2D", do_nothing);
        // After the append, View holds Size To Fit, Full Screen and Graph 2D; two deletes at 1
        // leave only Graph 2D.
        DELETEMENUQQ(3, 1);
        DELETEMENUQQ(3, 1);
        APPENDMENUQQ(3, MENU_ENABLED, "&Zoom", do_nothing);
        APPENDMENUQQ(3, MENU_ENABLED, "&Superzoom", do_nothing);
        // Greys File items 1 to 3 and leaves item 4, &Main menu, the only choosable one.
        for (int item : {1, 2, 3}) MODIFYMENUFLAGSQQ(1, item, MENU_GREYED);
        // Item 0 greys the Edit menu itself, which shows as "(greyed)" on its title line.
        MODIFYMENUFLAGSQQ(2, 0, MENU_GREYED);
        MODIFYMENUFLAGSQQ(3, 2, MENU_GREYED);
        MODIFYMENUFLAGSQQ(3, 3, MENU_GREYED);
    }));
    const std::vector<std::string> expected = {
        "&File", "  &Print graph (superzoom)... (greyed)", "  Print &window (greyed)",
        "  &Save... (greyed)", "  &Main menu",
        "&Edit (greyed)", "  Select &All", "  &Copy\tCtrl+Ins (greyed)", "  &Pause",
        "&Graph", "  &Graph 2D", "  &Zoom (greyed)", "  &Superzoom (greyed)"};
    EXPECT_EQ(describe(driver.menu_bar()), expected);

    // The exit item's Ctrl+C went with it: no action on the bar carries it any more.
    auto* frame = qobject_cast<QMainWindow*>(test_hooks::frame_window());
    ASSERT_NE(frame, nullptr);
    // Walks every action of every menu on the real QMenuBar, since describe() alone would not show
    // shortcuts that have no text.
    for (QAction* title : frame->menuBar()->actions())
        for (QAction* action : title->menu()->actions())
            EXPECT_NE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+C"))) << action->text().toStdString();
    // Greyed items and items of a greyed menu cannot be chosen; "&Main menu" ends the program.
    EXPECT_FALSE(driver.click_menu(1, 1));
    EXPECT_FALSE(driver.click_menu(2, 1));
    // &Main menu was appended with WINEXIT, so choosing it ends the program with status 0.
    EXPECT_TRUE(driver.click_menu(1, 4));
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 0);
}

class OwnMenus : public IdleProgram {
protected:
    // Static because the routines are plain functions with a bool& parameter and cannot capture
    // the fixture.
    static inline std::vector<std::string> calls;
    // The recorded letter shows the checked value the routine receives, which is false in every
    // choice made here.
    static void first(bool& checked) { calls.push_back(std::string("first ") + (checked ? "T" : "F")); }
    static void second(bool&) { calls.push_back("second"); }
    void SetUp() override {
        calls.clear();
        // The start-up hook builds the bar, and its menus replace the default bar instead of being
        // added to it.
        start([] {
            APPENDMENUQQ(1, MENU_ENABLED, "&Residuals Graph", WINNONE);
            APPENDMENUQQ(1, MENU_ENABLED, "&Type of graph", first);
            APPENDMENUQQ(1, MENU_SEPARATOR, "", WINNONE);
            APPENDMENUQQ(1, MENU_GREYED, "&Copy", second);
            // An enabled item with empty text also becomes a separator.
            APPENDMENUQQ(1, MENU_ENABLED, "", WINNONE);  // an empty text is a separator too
            APPENDMENUQQ(2, MENU_ENABLED, "&More", WINNONE);
            APPENDMENUQQ(2, MENU_ENABLED, "&Second\tCtrl+E", second);
            return true;
        });
    }
};

TEST_F(OwnMenus, HookMenusReplaceTheDefaultBarAndCountFromOne) {
    const std::vector<std::string> expected = {
        "&Residuals Graph", "  &Type of graph", "  ---", "  &Copy (greyed)", "  ---",
        "&More", "  &Second\tCtrl+E"};
    EXPECT_EQ(describe(driver.menu_bar()), expected);
    // The bar has two menus, so menu 4 would leave a gap and is refused.
    EXPECT_FALSE(APPENDMENUQQ(4, MENU_ENABLED, "gap", WINNONE));  // menus come one after another
    // Menu 1 has four items after its title, so item 9 does not exist.
    EXPECT_FALSE(MODIFYMENUFLAGSQQ(1, 9, MENU_GREYED));
    // Menu 3 does not exist, so deleting it fails.
    EXPECT_FALSE(DELETEMENUQQ(3, 0));
}

TEST_F(OwnMenus, AChoiceTheBarRefusesSaysWhy) {
    ASSERT_TRUE(MODIFYMENUFLAGSQQ(2, 0, MENU_GREYED));
    struct Case {
        int menu, item;
        const char* why;
    };
    // Each refused choice must carry a message saying why; item 5 is one past the four items of
    // menu 1.
    const Case cases[] = {
        {3, 1, "the bar has 2 menus"},
        {1, 5, "menu \"&Residuals Graph\" has 4 items"},
        {1, 2, "it is a separator"},
        {1, 3, "\"&Copy\" is greyed"},
        {2, 1, "menu \"&More\" is greyed"},
    };
    for (const Case& c : cases) {
        const ::testing::AssertionResult chosen = driver.click_menu(c.menu, c.item);
        EXPECT_FALSE(chosen);
        EXPECT_NE(std::string(chosen.message()).find(c.why), std::string::npos) << chosen.message();
    }
    // None of the refused choices ran a routine.
    EXPECT_TRUE(calls.empty());
}

// Expected calls, traced: 1,1 records "first F"; greyed 1,3 is refused; re-enabled 1,3 records
// "second"; renamed 1,1 records "first F"; 2,1 in the greyed menu is refused. Deleting item 1
// moves &Copy from 3 to 2, which records "second".
TEST_F(OwnMenus, CallbacksFollowTheirItemsThroughRenamesGreyingAndDeletes) {
    EXPECT_TRUE(driver.click_menu(1, 1));
    EXPECT_FALSE(driver.click_menu(1, 3));  // greyed
    EXPECT_TRUE(MODIFYMENUFLAGSQQ(1, 3, MENU_ENABLED));
    EXPECT_TRUE(driver.click_menu(1, 3));
    EXPECT_TRUE(MODIFYMENUSTRINGQQ(1, 1, "&Type of graph (again)"));
    EXPECT_TRUE(driver.click_menu(1, 1));   // the renamed item keeps its routine
    EXPECT_TRUE(MODIFYMENUFLAGSQQ(2, 0, MENU_GREYED));
    EXPECT_FALSE(driver.click_menu(2, 1));  // a greyed menu cannot be opened
    EXPECT_TRUE(MODIFYMENUFLAGSQQ(2, 0, MENU_ENABLED));
    EXPECT_TRUE(DELETEMENUQQ(1, 1));
    EXPECT_TRUE(driver.click_menu(1, 2));   // "&Copy" moved up
    EXPECT_EQ(calls, (std::vector<std::string>{"first F", "second", "first F", "second"}));
}

TEST_F(Menus, FrameCommandsRunAfterTheCallerReturns) {
    ASSERT_TRUE(driver.status_bar_visible());  // shown at start
    // The status-bar command is queued, so the bar stays visible until events are processed.
    CLICKMENUQQ(QWIN_STATUS);
    EXPECT_TRUE(driver.status_bar_visible());  // queued, not yet run
    ASSERT_TRUE(driver.run_until([&] { return !driver.status_bar_visible(); }));
    ABOUTBOXQQ("\n  About this program.\n");
    // Scripts the answer for the About box, matched by part of its text because the text set by
    // ABOUTBOXQQ has newlines around it.
    driver.answers().message_box("  About this program.", MB_RESULT_OK);
    CLICKMENUQQ(WINABOUT);
    // One answer still pending shows the About command has not run yet; it is queued like the
    // status-bar command.
    EXPECT_EQ(driver.answers().pending(), 1);
    ASSERT_TRUE(driver.run_until([&] { return driver.answers().pending() == 0; }));
    EXPECT_EQ(driver.answers().message_boxes().at(0).type, MB_ICONINFORMATION);
    EXPECT_EQ(driver.answers().message_boxes().at(0).text, "\n  About this program.\n");
}

TEST_F(Menus, PrintAndSaveCommandsWriteTheWindowsPicture) {
    white_canvas(120, 80);
    SETCOLORRGB(0x0000FF);
    RECTANGLE(GFILLINTERIOR, 0, 0, 9, 9);
    QTemporaryDir folder;
    const std::string pdf = folder.filePath("print.pdf").toStdString();
    const std::string bitmap = folder.filePath("window").toStdString();
    // Answers are used in order: the first print writes this PDF, the save dialog gets the file
    // name, and the second print is cancelled.
    driver.answers().print(pdf).save_file(bitmap).print(std::nullopt);
    ASSERT_TRUE(driver.click_menu(1, 1));  // "&Print..."
    ASSERT_TRUE(driver.click_menu(1, 2));  // "&Save...": the dialog adds ".bmp"
    // A cancelled print writes nothing and expects no answer.
    ASSERT_TRUE(driver.click_menu(1, 1));  // print cancelled: nothing
    QFile printed(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
    QFile saved(QString::fromStdString(bitmap + ".bmp"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(2) == "BM");
    // Closed before QImage reads the same file.
    saved.close();
    const QImage image(QString::fromStdString(bitmap + ".bmp"));
    EXPECT_EQ(image.size(), QSize(120, 80));
    // 0x0000FF is red in the 0xBBGGRR form, so the saved bitmap holds qRgb(255, 0, 0) inside the
    // filled square.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
}

TEST_F(Menus, APrintThatFailsIsReportedInAWarningBox) {
    white_canvas(40, 30);
    QTemporaryDir folder;
    const std::string unwritable = folder.filePath("no such folder/print.pdf").toStdString();
    struct Case {
        const char* how;
        std::function<void(platform::testing::ScriptedAnswers&)> answer;
    };
    const Case cases[] = {
        {"the printer fails", [](auto& answers) { answers.print_fails(); }},
        {"the PDF file cannot be written", [&](auto& answers) { answers.print(unwritable); }},
    };
    for (const Case& c : cases) {
        // Counts the boxes shown so far, because each case must add exactly one warning.
        const std::size_t boxes_before = driver.answers().message_boxes().size();
        c.answer(driver.answers());
        driver.answers().message_box("could not be printed", MB_RESULT_OK);
        ASSERT_TRUE(driver.click_menu(1, 1)) << c.how;  // "&Print..."
        // The print command needs events processed before its warning box is shown and answered.
        ASSERT_TRUE(driver.run_until([&] { return driver.answers().pending() == 0; })) << c.how;
        const auto boxes = driver.answers().message_boxes();
        ASSERT_EQ(boxes.size(), boxes_before + 1) << c.how;
        EXPECT_EQ(boxes.back().type, MB_ICONEXCLAMATION) << c.how;
    }
    // The PDF inside the missing folder was never created.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unwritable)));
}

// The warning names the file and the system's reason; a file that was there stays as it was.
TEST_F(Menus, ASaveThatFailsIsReportedInAWarningBoxWithItsReason) {
    white_canvas(40, 30);
    QTemporaryDir folder;
    const std::string old_picture = "BM an old picture";
    struct Case {
        std::string file;
        bool write_protected;  // there already, with the old picture
        std::string reason;
    };
    const Case cases[] = {
        {folder.filePath("no such folder/window.bmp").toStdString(), false, "No such file or directory"},
        {folder.filePath("protected.bmp").toStdString(), true, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.write_protected) {
            // Writes the old picture and then replaces the permissions with owner read-only, so
            // the save is refused with "Permission denied".
            std::ofstream(c.file, std::ios::binary) << old_picture;
            std::filesystem::permissions(c.file, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
        }
        const std::size_t boxes_before = driver.answers().message_boxes().size();
        driver.answers().save_file(c.file).message_box("could not be saved", MB_RESULT_OK);
        // A frame command runs at once: the save has returned when the choice has, and its
        // warning, if any, has been shown and answered.
        ASSERT_TRUE(driver.click_menu(1, 2));  // "&Save..."
        ASSERT_EQ(driver.answers().pending(), 0) << "the save returned without a warning";
        const auto boxes = driver.answers().message_boxes();
        ASSERT_EQ(boxes.size(), boxes_before + 1);
        EXPECT_EQ(boxes.back().type, MB_ICONEXCLAMATION);
        // For the missing folder, the text reads: The window could not be saved in "<folder>/no
        // such folder/window.bmp": No such file or directory.
        EXPECT_EQ(boxes.back().text, "The window could not be saved in \"" + c.file + "\": " + c.reason + ".");
        if (c.write_protected) {
            // A refused save must leave the old picture's bytes as they were.
            std::ifstream in(c.file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old_picture);
        }
    }
}

TEST_F(Menus, TheCloseBoxEndsTheProgram) {
    // Closing the frame window ends the program with status 0.
    test_hooks::frame_window()->close();
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 0);
}

// A program that holds its callbacks until its main program has done its start-up.
class HeldMenus : public IdleProgram {
protected:
    static inline std::vector<std::string> calls;
    static inline std::atomic<bool> startup_may_end{false};
    static inline std::atomic<bool> calls_on_other_thread{false};
    // Sets the flag when a routine runs off the message thread, which both HeldMenus tests check
    // after the routines have run.
    static void record(const char* what) {
        if (!on_message_thread()) calls_on_other_thread = true;
        calls.push_back(what);
    }
    void SetUp() override {
        calls.clear();
        startup_may_end = false;
        calls_on_other_thread = false;
        driver.start(
            [] {
                // Holds the routines before any item exists, so choices made during start-up wait
                // for the release.
                hold_menu_callbacks();
                APPENDMENUQQ(1, MENU_ENABLED, "&Graph", WINNONE);
                APPENDMENUQQ(1, MENU_ENABLED, "&First", [](bool&) { record("first"); });
                APPENDMENUQQ(1, MENU_ENABLED, "&Second", [](bool&) { record("second"); });
                APPENDMENUQQ(1, MENU_ENABLED, "&Boxed", [](bool&) {
                    record("boxed starts");
                    // A choice made while the box is open waits for this callback to end.
                    QTimer::singleShot(0, [] { test_hooks::click_menu_item(1, 2); });
                    // Answered by the scripted "Wait" box in
                    // HeldMenusTest.HeldCallbacksRunOneAtATime.
                    MESSAGEBOXQQ("Wait", "Boxed", MB_ICONINFORMATION);
                    record("boxed ends");
                });
                return true;
            },
            [] {
                while (!startup_may_end) SLEEPQQ(5);  // start-up writes the state here
                // Releases the held routines; the held choices run on the message thread in the
                // order they were made.
                release_menu_callbacks();
                for (;;) SLEEPQQ(5);
            });
    }
};

TEST_F(HeldMenus, ChoicesDuringStartUpRunAfterItInOrder) {
    // Routines stay held from start until the main program releases them.
    EXPECT_TRUE(driver.menu_commands_held());
    ASSERT_TRUE(driver.click_menu(1, 2));
    ASSERT_TRUE(driver.click_menu(1, 1));
    ASSERT_TRUE(driver.click_menu(1, 2));
    // Processes events for a while to show that held choices do not run on their own.
    driver.pump(50);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(driver.menu_commands_held());
    // Lets the main program leave its start-up loop and call the release.
    startup_may_end = true;
    // No longer held once the release has run, the held choices with it.
    ASSERT_TRUE(driver.run_until([this] { return !driver.menu_commands_held(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "second"}));
    // Once released, a choice runs at once.
    ASSERT_TRUE(driver.click_menu(1, 1));
    // Once released, a chosen routine has already run when click_menu returns.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(calls_on_other_thread.load());
}

TEST_F(HeldMenus, HeldCallbacksRunOneAtATime) {
    driver.answers().message_box("Wait", MB_RESULT_OK);
    // &Boxed is chosen before &First, and the &Second chosen inside its box comes last, giving the
    // order checked below.
    ASSERT_TRUE(driver.click_menu(1, 3));
    ASSERT_TRUE(driver.click_menu(1, 1));
    startup_may_end = true;
    ASSERT_TRUE(driver.run_until([] { return calls.size() == 4; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"boxed starts", "boxed ends", "first", "second"}));
    EXPECT_FALSE(calls_on_other_thread.load());
}

TEST_F(HeldMenus, PredefinedCommandsAreNeverHeld) {
    // &First stays held, because startup_may_end is never set in this test.
    ASSERT_TRUE(driver.click_menu(1, 1));
    EXPECT_TRUE(driver.status_bar_visible());
    // The predefined status-bar command runs although user routines are held, hiding the bar once
    // events are processed.
    ASSERT_TRUE(CLICKMENUQQ(WINSTATUS));
    ASSERT_TRUE(driver.run_until([&] { return !driver.status_bar_visible(); }));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
