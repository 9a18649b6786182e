#pragma once
// Runs a program in-process for a test: the test thread is the GUI thread; the program's main
// program runs in its own thread; the program's end is intercepted (status recorded, process
// kept). Typical use:
//
//   platform::testing::ProgramDriver driver;
//   driver.answers().message_box("First, optimize a problem!", 1);
//   driver.start(residra::INITIALSETTINGS, residra::RESIDRA);
//   ASSERT_TRUE(driver.wait_for_end());
//   EXPECT_EQ(driver.exit_status(), 0);
//
// One driver at a time. Its destructor stops a program that still runs and removes the frame,
// so the next test starts from a fresh window state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/gui/startup.h"
#include "platform/gui/test_hooks.h"
#include "platform/testing/drawing_journal.h"
#include "platform/testing/scripted_answers.h"

namespace platform::testing {

using MenuInfo = test_hooks::MenuInfo;
using MenuItemInfo = test_hooks::MenuItemInfo;

class ProgramDriver {
public:
    ProgramDriver();
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    ScriptedAnswers& answers() { return answers_; }
    DrawingJournal& journal() { return journal_; }

    // Runs the hook (nullptr: none), builds the frame and starts the main program.
    void start(StartupHook initial_settings, MainProgram main_program);

    // Processes events until the condition holds; false (and a test failure) on timeout.
    bool run_until(const std::function<bool()>& condition, int timeout_ms = 10000);
    // Processes events for this long.
    void pump(int milliseconds);
    // Waits for the program's end (EXIT, WINEXIT, the close box, a fatal report).
    bool wait_for_end(int timeout_ms = 10000);
    bool ended() const;
    int exit_status() const;

    // Menus as the bar shows them, and choosing an item as the user would.
    std::vector<MenuInfo> menu_bar() const;
    bool click_menu(int menu, int item);

    // A mouse event in the child window at canvas pixel (x, y).
    void mouse(int event, int keystate, int x, int y);

    // The canvas and one of its pixels (0xBBGGRR).
    QImage canvas() const;
    std::int32_t pixel(int x, int y) const;
    // Grabs the frame window (menus, status bar, child) to a PNG file.
    bool grab_window(const std::string& png_file) const;
    bool status_bar_visible() const;

private:
    ScriptedAnswers answers_;
    DrawingJournal journal_;
};

}  // namespace platform::testing
