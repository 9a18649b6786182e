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
//
// The test environment, set before start() and undone by the driver's end:
//   driver.set_screen_size(1280, 1024);      // the screen the window configuration sees
//   driver.set_canvas_size_limit(2000, 2000);  // SETWINDOWCONFIG refuses larger canvases
//   driver.refuse_font_face("Arial");        // SETFONT answers -1 for it: the chain goes on
//   driver.refuse_font_height(46);
//   driver.pauses().hold_program_thread();   // see pause_recorder.h
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

#include "platform/gui/startup.h"
#include "platform/gui/test_hooks.h"
#include "platform/testing/drawing_journal.h"
#include "platform/testing/pause_recorder.h"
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
    // Every SLEEPQQ; message-thread pauses skipped or program-thread sleeps held on request.
    PauseRecorder& pauses() { return pauses_; }

    // The screen size used by the -1 fields of SETWINDOWCONFIG, by GETWINDOWCONFIG before any
    // set-up, by the canvas a run starts with and by the largest frame size of GETWSIZEQQ, in
    // place of the platform's (offscreen: always 800 x 800). Set it before start().
    void set_screen_size(int width, int height);
    // SETWINDOWCONFIG refuses a canvas wider or higher than this: it returns false and writes
    // back the size it grants instead (the screen's, within the limit), as a platform that
    // cannot give such a canvas does.
    void set_canvas_size_limit(int width, int height);
    // SETFONT answers -1 for this face, as named in the option text (compared without regard
    // to case; "Arial" refuses t'arial' but not its stand-in chosen by another name) ...
    void refuse_font_face(std::string face);
    // ... and for any face at this height (the h option; 16 when absent).
    void refuse_font_height(int height);

    // Runs the hook (nullptr: none), builds the frame and starts the main program.
    void start(StartupHook initial_settings, MainProgram main_program);

    // Processes events until the condition holds, for as long as the program keeps moving (see
    // progress_wait.h); false, and a test failure naming `step` and what was seen, when it
    // stood still for long or the overall limit ran out.
    bool run_until(const std::function<bool()>& condition,
                   const std::string& step = "the condition");
    // Processes events for this long, and what is queued at the call in any case. Not a wait for
    // something to happen (the program may be slow): run_until() is.
    void pump(int milliseconds);
    // Waits for the program's end (EXIT, WINEXIT, the close box, a fatal report).
    bool wait_for_end();
    bool ended() const;
    int exit_status() const;
    // What the program is doing (its end, held menu commands, an open modal, pending answers,
    // the journal's last record, its pauses), for a failure message:
    //   ASSERT_TRUE(seen) << driver.describe();
    std::string describe() const;

    // Menus as the bar shows them, and choosing an item as the user would: the chosen callback
    // has run when it returns, unless the program holds its menu commands (start-up not done),
    // when it waits for their release. A failure says why the item could not be chosen.
    std::vector<MenuInfo> menu_bar() const;
    ::testing::AssertionResult click_menu(int menu, int item);
    bool menu_commands_held() const;

    // A mouse event in the child window at canvas pixel (x, y).
    void mouse(int event, int keystate, int x, int y);
    // Turns the mouse wheel over canvas pixel (x, y) by whole notches: positive away from the
    // user (up), negative towards (down). It goes where the window system sends it: to the
    // widget under the pointer first, then to its parents while none takes it.
    void wheel(int x, int y, int notches);
    // The part of the canvas the window shows, in canvas pixels: what the scrolled view, the
    // child window, the frame and the screen leave in sight (the screen of set_screen_size, or
    // the platform's).
    QRect visible_canvas() const;

    // The canvas and one of its pixels (0xBBGGRR).
    QImage canvas() const;
    std::int32_t pixel(int x, int y) const;
    // Grabs the frame window (menus, status bar, child) to a PNG file.
    bool grab_window(const std::string& png_file) const;
    bool status_bar_visible() const;

    struct FontRefusals;

private:
    ScriptedAnswers answers_;
    DrawingJournal journal_;
    PauseRecorder pauses_;
    std::shared_ptr<FontRefusals> font_refusals_;
    std::optional<QSize> screen_size_;
};

}  // namespace platform::testing

// Rectangles in test failures as x, y, width x height.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
