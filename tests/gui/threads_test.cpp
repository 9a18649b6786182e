// The two threads: modals from the program thread, re-entrant callbacks, mouse waits inside a
// mouse callback, and the program's end wherever it happens.
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::DialogDriver;

using Threads = IdleProgram;

// True only on the thread that owns the application object, where Qt widgets such as the real
// message box must be created and shown.
bool on_gui_thread() {
    return QThread::currentThread() == qApp->thread();
}

TEST_F(Threads, ProgramThreadMessageBoxShowsTheRealBoxOnTheGuiThread) {
    bool script_on_gui_thread = false;
    QString shown_text;
    QMessageBox::Icon shown_icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The script stands in for the user while the box is open. It reads the shown QMessageBox
    // through activeModalWidget, so the recorded fields keep their defaults if no QMessageBox is
    // modal, and it answers No.
    test_hooks::set_message_box_script([&](const std::string&, const std::string&, int) {
        script_on_gui_thread = on_gui_thread();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            shown_text = box->text();
            shown_icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
        }
        return MB_RESULT_NO;
    });
    int answer = 0;
    // False when the job does not return: a program thread that hangs in the box then fails here
    // instead of hanging the test.
    ASSERT_TRUE(on_program_thread([&] {
        answer = MESSAGEBOXQQ("Line one\n   indented line", "Attention", MB_YESNO | MB_ICONEXCLAMATION);
    }));
    // Cleared before the checks, because the script captures these locals by reference and must
    // not answer a later box after they are gone.
    test_hooks::set_message_box_script(nullptr);
    EXPECT_TRUE(script_on_gui_thread);
    EXPECT_EQ(answer, MB_RESULT_NO);
    EXPECT_EQ(shown_text, "Line one\n   indented line");  // line breaks and leading blanks kept
    // MB_ICONEXCLAMATION is shown as Qt's Warning icon, and MB_YESNO as exactly two buttons.
    EXPECT_EQ(shown_icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 2);
}

TEST_F(Threads, CallbacksKeepRunningWhileAModalWaitsInAnotherCallback) {
    // A menu callback opens a message box; while it is open a queued command still runs.
    ABOUTBOXQQ("about");
    bool queued_ran_inside = false;
    test_hooks::set_message_box_script([&](const std::string& text, const std::string&, int) {
        if (text == "first") {
            // SLEEPQQ on the GUI thread lets queued work run, so the status toggle runs while the
            // box is still open. A hidden status bar afterwards proves it ran inside the box's
            // loop.
            CLICKMENUQQ(QWIN_STATUS);  // queued: runs inside the open box's loop
            SLEEPQQ(30);
            queued_ran_inside = !driver.status_bar_visible();
        }
        return MB_RESULT_OK;
    });
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN, [](int, int, int, int, int) {
        MESSAGEBOXQQ("first", "Box", MB_OK);
    });
    // The press runs the callback, which opens the box. The script answers the box before this
    // call returns.
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 10, 10);
    test_hooks::set_message_box_script(nullptr);
    EXPECT_TRUE(queued_ran_inside);
}

TEST_F(Threads, MouseEventsCarryEventKeyStateAndCanvasPixels) {
    // The canvas is larger than the view, so the move to (2000, 1500) is only reported as is if
    // positions are not clipped to what the view shows.
    white_canvas(2401, 1801);  // larger than the view: positions are still canvas pixels
    std::vector<std::array<int, 4>> seen;
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN | MOUSE_RBUTTONDOWN | MOUSE_MOVE,
                       [&](int, int event, int keystate, int x, int y) { seen.push_back({event, keystate, x, y}); });
    driver.mouse(MOUSE_MOVE, 0, 2000, 1500);
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 5, 6);
    driver.mouse(MOUSE_LBUTTONUP, 0, 5, 6);  // not asked for
    driver.mouse(MOUSE_RBUTTONDOWN, MOUSE_KS_RBUTTON | MOUSE_KS_SHIFT, 7, 8);
    driver.mouse(MOUSE_MOVE, MOUSE_KS_LBUTTON | MOUSE_KS_CONTROL, 9, 10);
    driver.mouse(MOUSE_LBUTTONDBLCLK, MOUSE_KS_LBUTTON, 11, 12);  // a press for this callback
    // Key states are compared as numbers: 1 for the left button, 6 for right plus Shift, 9 for
    // left plus Control. The release has no entry because it is not in the mask. The double click
    // arrives as a press.
    const std::vector<std::array<int, 4>> expected = {
        {MOUSE_MOVE, 0, 2000, 1500},
        {MOUSE_LBUTTONDOWN, 1, 5, 6},
        {MOUSE_RBUTTONDOWN, 6, 7, 8},
        {MOUSE_MOVE, 9, 9, 10},
        {MOUSE_LBUTTONDOWN, 1, 11, 12}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Threads, WaitOnMouseEventInsideTheMouseCallback) {
    std::vector<int> events;
    int release_x = -1, release_event = 0, depth = 0, deepest = 0;
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN | MOUSE_MOVE, [&](int, int event, int, int, int) {
        // depth counts nested entries into this callback. deepest records whether a second call
        // started before the first returned.
        ++depth;
        deepest = std::max(deepest, depth);
        events.push_back(event);
        if (event == MOUSE_LBUTTONDOWN) {
            // The user moves and then lets go while the callback waits for the release.
            QTimer::singleShot(10, [&] { driver.mouse(MOUSE_MOVE, MOUSE_KS_LBUTTON, 30, 30); });
            QTimer::singleShot(20, [&] { driver.mouse(MOUSE_LBUTTONUP, 0, 40, 41); });
            int keystate = 0, x = 0, y = 0;
            release_event = WAITONMOUSEEVENT(MOUSE_LBUTTONUP, keystate, x, y);
            release_x = x;
        }
        --depth;
    });
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 10, 10);
    EXPECT_EQ(release_event, MOUSE_LBUTTONUP);
    EXPECT_EQ(release_x, 40);
    EXPECT_EQ(events, (std::vector<int>{MOUSE_LBUTTONDOWN, MOUSE_MOVE}));
    EXPECT_EQ(deepest, 2);  // the move reached the callback while it waited
}

TEST_F(Threads, ProgramThreadWaitsForTheMouse) {
    int x = 0, y = 0, keystate = 0, event = 0;
    std::atomic<bool> waiting_done{false};  // set on the program thread, polled on this one
    {
        // The job is handed over directly under the fixture's mutex. This leaves the test thread
        // free to send the mouse events that the job is waiting for.
        std::lock_guard lock(job_mutex);
        pending_job = [&] {
            event = WAITONMOUSEEVENT(MOUSE_RBUTTONDOWN, keystate, x, y);
            waiting_done = true;
        };
    }
    // Events are sent only once the wait is actually listening.
    ASSERT_TRUE(driver.run_until([] { return test_hooks::mouse_wait_pending(); },
                                 "the program thread waiting on the mouse"));
    // A left press does not satisfy a wait for MOUSE_RBUTTONDOWN, so the wait carries on to the
    // next event.
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 1, 1);  // not what it waits for
    driver.mouse(MOUSE_RBUTTONDOWN, MOUSE_KS_RBUTTON, 12, 13);
    // waiting_done is atomic because the program thread writes it while this thread polls it.
    ASSERT_TRUE(driver.run_until([&] { return waiting_done.load(); }));
    EXPECT_EQ(event, MOUSE_RBUTTONDOWN);
    EXPECT_EQ(keystate, MOUSE_KS_RBUTTON);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 13);
}

TEST_F(Threads, NoMouseEventReachesTheWindowWhileADialogIsOpen) {
    const DialogResource table{310, "Modal", 100, 40, "MS Sans Serif", 8,
                               {{1, ControlKind::push_button, "&OK", 25, 20, 50, 14}}};
    int clicks = 0;
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN, [&](int, int, int, int, int) { ++clicks; });
    // The click is sent while the dialog is modal. clicks staying at 0 shows that it never reaches
    // the registered callback.
    driver.answers().dialog(310, [&](DialogDriver& dialog) {
        driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 10, 10);
        dialog.press(1);
    });
    Dialog dlg;
    DLGINIT(table, dlg);
    EXPECT_EQ(DLGMODAL(dlg), 1);
    DLGUNINIT(dlg);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Threads, ExitFromTheProgramThreadIsRecorded) {
    // EXIT ends the program from its own thread, and the driver keeps the status it was given.
    on_program_thread([] { EXIT(4); });
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 4);
}

TEST_F(Threads, ExitInsideADialogRoutineEndsTheCallbackToo) {
    const DialogResource table{320, "Ends", 100, 40, "MS Sans Serif", 8,
                               {{1000, ControlKind::push_button, "&End", 25, 20, 50, 14}}};
    bool after_dialog = false;
    static Dialog dlg;
    auto callback = [&](bool&) {
        DLGINIT(table, dlg);
        DLGSETSUB(dlg, 1000, [](Dialog&, int, int) { EXIT(7); });
        DLGMODAL(dlg);
        after_dialog = true;  // never reached: the program has ended
    };
    driver.answers().dialog(320, [](DialogDriver& dialog) { dialog.press(1000); });
    APPENDMENUQQ(1, MENU_ENABLED, "&End", callback);
    // The default File menu has three items (Exit is the third), so the appended item is the
    // fourth.
    ASSERT_TRUE(driver.click_menu(1, 4));
    // The dialog routine ended the program before the callback could uninitialise the dialog, so
    // the test does it.
    DLGUNINIT(dlg);
    EXPECT_FALSE(after_dialog);
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 7);
}

TEST_F(Threads, FatalReportIsAWarningBoxAndEndsWithStatusOne) {
    // The scripted OK answers the report box whose text contains "unit 3". The box's type is then
    // checked from the recorded answers.
    driver.answers().message_box("unit 3", MB_RESULT_OK);
    on_program_thread([] { fatal_runtime_error("Cannot read unit 3"); });
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 1);
    ASSERT_EQ(driver.answers().message_boxes().size(), 1u);
    EXPECT_EQ(driver.answers().message_boxes()[0].type, MB_ICONEXCLAMATION);
}

TEST_F(Threads, SleepOnTheGuiThreadKeepsQueuedWorkFlowing) {
    bool ran = false;
    // The 5 ms timer can only fire if SLEEPQQ keeps processing events during its 50 ms.
    QTimer::singleShot(5, [&] { ran = true; });
    SLEEPQQ(50);
    EXPECT_TRUE(ran);
}

void unexpected_box() {
    MESSAGEBOXQQ("Nobody expects me", "Attention", MB_YESNO);
}

TEST_F(Threads, UnexpectedMessageBoxFailsTheTestWithItsText) {
    // With no script and no expected answer, the box fails the test nonfatally, and the failure
    // names the box's text.
    EXPECT_NONFATAL_FAILURE(unexpected_box(), "Nobody expects me");
}

}  // namespace
