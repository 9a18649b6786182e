// A dialog built from a small resource table and driven through the real widgets.
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::DialogDriver;

// Resource 300 serves every test in this file: radios 1003 and 1004 form one group, and 1007,
// marked control_style::group, starts a second one with 1008. Control 1 carries the default-button
// style that Enter presses, 2 is the id that Escape and the close box return, 1005 has no routine
// so pressing it closes the dialog with its own id, and 1006 gets a routine in one test.
const DialogResource sample{
    300,
    "Sample  -  Dialog",
    200,
    160,
    "MS Sans Serif",
    8,
    {{1000, ControlKind::edit, "start", 10, 10, 100, 12},
     {1001, ControlKind::edit, "", 10, 26, 180, 40, control_style::multi_line | control_style::read_only},
     {1002, ControlKind::check_box, "&Grid", 10, 70, 60, 10},
     {IDC_STATIC, ControlKind::group_box, "First", 8, 82, 90, 40},
     {1003, ControlKind::radio_button, "&One", 12, 92, 60, 10},
     {1004, ControlKind::radio_button, "&Two", 12, 104, 60, 10},
     {1007, ControlKind::radio_button, "Th&ree", 110, 92, 60, 10, control_style::group},
     {1008, ControlKind::radio_button, "&Four", 110, 104, 60, 10},
     {1010, ControlKind::static_text, "&Label", 120, 10, 70, 8},
     {1005, ControlKind::push_button, "&Plain", 10, 140, 40, 14},
     {1006, ControlKind::push_button, "&Routine", 60, 140, 40, 14},
     {1, ControlKind::push_button, "&OK", 110, 140, 40, 14, control_style::default_button},
     {2, ControlKind::push_button, "&Cancel", 155, 140, 40, 14}}};

// Registers the sample table once the idle program runs, so DLGINIT can find it by its id 300. The
// tables further down are never registered and are passed to DLGINIT directly.
class Dialogs : public IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        // A span of one resource; only id 300 is known by number afterwards.
        register_dialog_resources({&sample, 1});
    }
};

TEST_F(Dialogs, InitialisedFromTheTableWithTheFirstRadioOfEachGroupSelected) {
    Dialog dlg;
    // 999 names no registered table, so initialisation fails and leaves nothing to uninitialise.
    EXPECT_FALSE(DLGINIT(999, dlg));
    ASSERT_TRUE(DLGINIT(300, dlg));
    bool value = false;
    struct Case {
        int id;
        bool checked;
    };
    // The first radio of each group starts checked and the others unchecked, so both groups are
    // checked here.
    for (const Case c : {Case{1003, true}, Case{1004, false}, Case{1007, true}, Case{1008, false}}) {
        ASSERT_TRUE(DLGGET(dlg, c.id, value));
        EXPECT_EQ(value, c.checked) << c.id;
    }
    // A logical on an edit is its enabled state; on a check box or radio its checked state.
    EXPECT_TRUE(DLGSET(dlg, 1000, false));
    // Reading a logical back from the edit returns its enabled state, so the false set just before
    // comes back as false.
    EXPECT_TRUE(DLGGET(dlg, 1000, value));
    EXPECT_FALSE(value);
    // Checking 1004 clears 1003 because they share a group, while 1007 in the group started by
    // control_style::group keeps its mark.
    EXPECT_TRUE(DLGSET(dlg, 1004, true));
    EXPECT_TRUE(DLGGET(dlg, 1003, value));
    EXPECT_FALSE(value);  // same group: unchecked
    EXPECT_TRUE(DLGGET(dlg, 1007, value));
    EXPECT_TRUE(value);   // other group: untouched
    // DLG_ENABLE picks the enabled state on a check box, whose plain logical would be its checked
    // state.
    EXPECT_TRUE(DLGSET(dlg, 1002, false, DLG_ENABLE));
    EXPECT_TRUE(DLGGET(dlg, 1002, value, DLG_ENABLE));
    EXPECT_FALSE(value);
    // Fixed text of 8 characters is padded with blanks on the right: "start" has 5 characters plus
    // 3 blanks, giving "start   ".
    FixedText<8> text;
    EXPECT_TRUE(DLGGET(dlg, 1000, text));
    EXPECT_EQ(text.view(), "start   ");
    // 4711 is no control of the table, so the set reports false instead of creating anything.
    EXPECT_FALSE(DLGSET(dlg, 4711, "no such control"));
    DLGUNINIT(dlg);
}

TEST_F(Dialogs, RealWidgetsTakeTheTextsStatesAndUserInput) {
    Dialog dlg;
    ASSERT_TRUE(DLGINIT(300, dlg));
    // The capacity the data dialogs need: 500,000 characters in lines of 30.
    std::string long_text;
    while (long_text.size() < 500000) long_text += "  0.1234567E+01  0.7654321E+02\n";
    // Each line is 30 characters plus a newline, so the loop stops at 16,130 lines (500,030
    // characters) and resize cuts the last 30, leaving exactly 500,000 for the widget to hold.
    long_text.resize(500000);
    // These values are set before DLGMODAL and must appear in the widgets once the dialog is
    // shown.
    DLGSET(dlg, 1001, long_text);
    DLGSET(dlg, 1002, true);
    DLGSET(dlg, 1000, false);  // greyed edit
    // The scripted answer for dialog 300 runs while the modal dialog is open, so every check in
    // this lambda sees the real widgets.
    driver.answers().dialog(300, [&](DialogDriver& dialog) {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Sample  -  Dialog");
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        // Centred on the frame.
        const QPoint frame_centre = test_hooks::frame_window()->geometry().center();
        // Allows a few pixels of rounding between the two centres instead of requiring them to be
        // equal.
        EXPECT_LE((window->geometry().center() - frame_centre).manhattanLength(), 4);
        // Only the multi-line edit 1001 becomes a QPlainTextEdit; the single-line edit 1000 is a
        // QLineEdit.
        const auto edits = window->findChildren<QPlainTextEdit*>();
        ASSERT_EQ(edits.size(), 1);
        EXPECT_TRUE(edits[0]->isReadOnly());
        EXPECT_EQ(edits[0]->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(edits[0]->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // The whole 500,000-character text must arrive unchanged, with nothing truncated by the
        // widget.
        EXPECT_EQ(dialog.text(1001), long_text);
        EXPECT_TRUE(dialog.checked(1002));
        EXPECT_FALSE(dialog.enabled(1000));
        // Static text keeps its ampersand in the text the driver returns.
        EXPECT_EQ(dialog.text(1010), "&Label");
        // Checking 1008 in the widget must clear 1007 once the values are copied back after OK,
        // which the DLGGET calls below verify.
        dialog.set_checked(1008, true);
        dialog.set_checked(1002, false);
        dialog.press(1);
    });
    EXPECT_EQ(DLGMODAL(dlg), 1);
    // Starts as true so that each false reading below shows that DLGGET really overwrote it.
    bool value = true;
    DLGGET(dlg, 1008, value);
    EXPECT_TRUE(value);
    DLGGET(dlg, 1007, value);
    EXPECT_FALSE(value);
    DLGGET(dlg, 1002, value);
    EXPECT_FALSE(value);
    DLGUNINIT(dlg);
}

TEST_F(Dialogs, ClosingControlIsReported) {
    struct Case {
        const char* how;
        std::function<void(DialogDriver&)> close;
        int expected;
    };
    // Buttons return their own ids, including 1005 without a routine, while Escape and the close
    // box both give 2 and Enter presses the default button 1.
    const Case cases[] = {
        {"OK", [](DialogDriver& d) { d.press(1); }, 1},
        {"Cancel", [](DialogDriver& d) { d.press(2); }, 2},
        {"button without routine", [](DialogDriver& d) { d.press(1005); }, 1005},
        {"Escape", [](DialogDriver& d) { d.escape(); }, 2},
        {"close box", [](DialogDriver& d) { d.close_box(); }, 2},
        {"Enter (default button)",
         [](DialogDriver&) {
             // A raw key event sent synchronously to the active modal widget rather than a driver
             // call, so Enter goes through the dialog's own key handling.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(QApplication::activeModalWidget(), &enter);
         },
         1},
    };
    for (const Case& c : cases) {
        Dialog dlg;
        DLGINIT(300, dlg);
        // The dialog overwrites this text; the check below expects "changed" in every case,
        // Cancel, Escape and close box included.
        DLGSET(dlg, 1000, "typed");
        driver.answers().dialog(300, [&](DialogDriver& d) {
            d.set_text(1000, "changed");
            c.close(d);
        });
        EXPECT_EQ(DLGMODAL(dlg), c.expected) << c.how;
        std::string text;
        DLGGET(dlg, 1000, text);
        EXPECT_EQ(text, "changed") << c.how;
        DLGUNINIT(dlg);
    }
}

TEST_F(Dialogs, RoutineOnAControlRunsInsideTheModalLoop) {
    Dialog dlg;
    DLGINIT(300, dlg);
    int presses = 0;
    // The routine receives the same Dialog object, the control id and DLG_CLICKED. Its DLGSET
    // while the dialog is open must reach the shown widget, as the driver's "pressed 2" reading
    // confirms.
    DLGSETSUB(dlg, 1006, [&](Dialog& same, int id, int kind) {
        EXPECT_EQ(&same, &dlg);
        EXPECT_EQ(id, 1006);
        EXPECT_EQ(kind, DLG_CLICKED);
        ++presses;
        DLGSET(same, 1010, "pressed " + std::to_string(presses));
    });
    driver.answers().dialog(300, [](DialogDriver& dialog) {
        dialog.press(1006);
        dialog.press(1006);
        // Unlike 1005, a button with a routine runs the routine and leaves the dialog open.
        EXPECT_TRUE(dialog.is_open());
        EXPECT_EQ(dialog.text(1010), "pressed 2");
        dialog.press(2);
    });
    EXPECT_EQ(DLGMODAL(dlg), 2);
    EXPECT_EQ(presses, 2);
    DLGUNINIT(dlg);
}

TEST_F(Dialogs, ProgramThreadDialogRunsOnTheGuiThread) {
    int result = 0;
    bool routine_on_gui_thread = false;
    driver.answers().dialog(300, [&](DialogDriver& dialog) {
        // The answer records whether it runs on the application's GUI thread, even though DLGMODAL
        // is called from the program thread.
        routine_on_gui_thread = QThread::currentThread() == qApp->thread();
        dialog.set_text(1000, "from the program thread");
        dialog.press(1);
    });
    std::string text;
    // on_program_thread processes events until the job has finished, so the modal dialog opened by
    // the program thread can be shown and answered meanwhile.
    ASSERT_TRUE(on_program_thread([&] {
        Dialog dlg;
        DLGINIT(300, dlg);
        result = DLGMODAL(dlg);
        DLGGET(dlg, 1000, text);
        DLGUNINIT(dlg);
    }));
    EXPECT_TRUE(routine_on_gui_thread);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(text, "from the program thread");
}

// Written inside the statement checked by EXPECT_NONFATAL_FAILURE and read afterwards to see how
// the dialog ended.
int unexpected_dialog_result = 0;

void run_unexpected_dialog() {
    Dialog dlg;
    DLGINIT(300, dlg);
    unexpected_dialog_result = DLGMODAL(dlg);
    DLGUNINIT(dlg);
}

TEST_F(Dialogs, UnexpectedDialogFailsTheTestAndIsCancelled) {
    // No answer is scripted for dialog 300 here, so the driver reports a nonfatal failure naming
    // the caption and cancels the dialog, which makes DLGMODAL return 2.
    EXPECT_NONFATAL_FAILURE(run_unexpected_dialog(), "Sample  -  Dialog");
    EXPECT_EQ(unexpected_dialog_result, 2);
}

}  // namespace

namespace {

// Dialogs for Enter and the close box: which button Enter presses depends on the table.
const DialogResource default_not_one{
    331, "Default elsewhere", 150, 60, "MS Sans Serif", 8,
    {{1000, ControlKind::edit, "", 5, 5, 100, 12},
     {1, ControlKind::push_button, "&OK", 5, 40, 40, 14},
     {1005, ControlKind::push_button, "&Go", 50, 40, 40, 14, control_style::default_button},
     {2, ControlKind::push_button, "&Cancel", 95, 40, 40, 14}}};
// No control has the default style, so Enter falls back to the control with id 1. This table also
// has no close box.
const DialogResource no_default_with_one{
    332, "No default, with 1", 150, 60, "MS Sans Serif", 8,
    {{1000, ControlKind::edit, "", 5, 5, 100, 12},
     {2, ControlKind::push_button, "&Cancel", 5, 40, 40, 14},
     {1, ControlKind::push_button, "&OK", 50, 40, 40, 14}},
    dialog_style::no_close_box};
// Neither a default button nor id 1 exists, so Enter leaves the dialog open.
const DialogResource no_default_no_one{
    333, "No default, no 1", 150, 60, "MS Sans Serif", 8,
    {{1000, ControlKind::edit, "", 5, 5, 100, 12},
     {1005, ControlKind::push_button, "&Go", 5, 40, 40, 14},
     {2, ControlKind::push_button, "&Cancel", 50, 40, 40, 14}},
    dialog_style::no_close_box};
// The default button is disabled, so Enter does nothing and does not fall back to the OK button
// with id 1.
const DialogResource default_greyed{
    334, "Default greyed", 150, 60, "MS Sans Serif", 8,
    {{1000, ControlKind::edit, "", 5, 5, 100, 12},
     {1, ControlKind::push_button, "&OK", 5, 40, 40, 14},
     {1005, ControlKind::push_button, "&Go", 50, 40, 40, 14,
      control_style::default_button | control_style::disabled}}};

// Only a key press is sent, with no release, and sendEvent delivers it before returning.
void send_key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Enter given to the dialog itself and to its line edit (it passes Enter on), then Escape when
// the dialog is still open: the closing id, or 0 when neither Enter nor Escape closed it.
TEST_F(Dialogs, EnterPressesTheDefaultButtonElseTheControlWithIdOne) {
    struct Case {
        const DialogResource* table;
        int after_enter;  // -1: Enter leaves the dialog open
    };
    // default_not_one shows that the default button wins over id 1 when both exist, since Enter
    // gives 1005 there.
    const Case cases[] = {
        {&sample, 1},
        {&default_not_one, 1005},
        {&no_default_with_one, 1},
        {&no_default_no_one, -1},
        {&default_greyed, -1},
    };
    // Each table runs twice: Enter sent to the dialog, then to its line edit, which must pass the
    // key on to the dialog.
    for (const bool from_edit : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = c.table->caption + (from_edit ? " (Enter in the edit)" : "");
            Dialog dlg;
            // These tables are passed by reference, while the scripted answer below is still
            // looked up by the table's id.
            ASSERT_TRUE(DLGINIT(*c.table, dlg));
            bool open_after_enter = false;
            driver.answers().dialog(c.table->id, [&](DialogDriver& d) {
                auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(window, nullptr);
                auto* edit = window->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                // The cast gives both branches of the conditional the type QWidget*.
                send_key(from_edit ? static_cast<QWidget*>(edit) : window, Qt::Key_Return);
                open_after_enter = d.is_open();
                // Escape is sent only when Enter left the dialog open, so DLGMODAL always returns.
                if (d.is_open()) send_key(window, Qt::Key_Escape);
            });
            const int closing = DLGMODAL(dlg);
            DLGUNINIT(dlg);
            if (c.after_enter < 0) {
                EXPECT_TRUE(open_after_enter) << name;
                EXPECT_EQ(closing, IDCANCEL) << name << ": Escape gives 2";
            } else {
                EXPECT_FALSE(open_after_enter) << name;
                EXPECT_EQ(closing, c.after_enter) << name;
            }
        }
    }
}

// The only button is the default OK with id 1, which every case using this table expects DLGMODAL
// to return.
const DialogResource two_fields{
    305, "Two  -  Fields", 120, 60, "MS Sans Serif", 8,
    {{1000, ControlKind::edit, "first", 10, 10, 60, 12},
     {1001, ControlKind::edit, "second", 10, 26, 60, 12},
     {1, ControlKind::push_button, "&OK", 75, 40, 40, 14, control_style::default_button}}};

// The control DLGSETFOCUS names has the keyboard focus when the dialog shows, its text selected,
// so keys typed at once replace that text and leave the other field as it was.
TEST_F(Dialogs, TheControlNamedForTheFocusTakesTheKeysTypedAtOnce) {
    struct Case {
        int named;  // 0: none named
        int focused;
        const char* first;
        const char* second;  // the texts after typing (named cases only)
    };
    // With no control named, the first edit 1000 takes the keys; its texts are not compared in
    // that case.
    const Case cases[] = {{0, 1000, nullptr, nullptr},
                          {1001, 1001, "first", "typed"},
                          {1000, 1000, "typed", "second"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        Dialog dlg;
        ASSERT_TRUE(DLGINIT(two_fields, dlg));
        if (c.named != 0) {
            // The focus is named after DLGINIT and before DLGMODAL shows the dialog.
            EXPECT_TRUE(DLGSETFOCUS(dlg, c.named));
        }
        int focused = 0;
        driver.answers().dialog(two_fields.id,
                                [&](DialogDriver& d) { focused = d.type_at_once("typed"); });
        EXPECT_EQ(DLGMODAL(dlg), 1);
        EXPECT_EQ(focused, c.focused);
        std::string first, second;
        DLGGET(dlg, 1000, first);
        DLGGET(dlg, 1001, second);
        if (c.named != 0) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        }
        DLGUNINIT(dlg);
    }
    Dialog dlg;
    ASSERT_TRUE(DLGINIT(two_fields, dlg));
    // 4711 is not a control of this table, so naming it for the focus fails.
    EXPECT_FALSE(DLGSETFOCUS(dlg, 4711));
    DLGUNINIT(dlg);
}

// A field the dialog or the keyboard gives the focus to (the dialog opening, Tab, Shift+Tab) has
// its whole text selected, so keys typed replace it; a click puts the cursor where it clicks.
TEST_F(Dialogs, AFieldReachedByOpeningOrTabHasItsTextSelectedAClickPlacesTheCursor) {
    enum class Reach { opening, tab, back_tab, click_at_start };
    struct Case {
        const char* what;
        Reach reach;
        int field;
        const char* first;
        const char* second;  // the texts after typing
    };
    // A click at the start places the cursor before "second" without selecting it, so typing
    // inserts and gives "typedsecond".
    const Case cases[] = {
        {"opening", Reach::opening, 1000, "typed", "second"},
        {"Tab", Reach::tab, 1001, "first", "typed"},
        {"Tab and Shift+Tab", Reach::back_tab, 1000, "typed", "second"},
        {"a click at the start", Reach::click_at_start, 1001, "first", "typedsecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dlg;
        ASSERT_TRUE(DLGINIT(two_fields, dlg));
        int typed_into = 0;
        driver.answers().dialog(two_fields.id, [&](DialogDriver& d) {
            // Waits until the opening focus has settled, so the Tab presses below start from field
            // 1000.
            d.wait_for_focus();
            if (c.reach == Reach::tab || c.reach == Reach::back_tab) d.press_tab();
            if (c.reach == Reach::back_tab) d.press_tab(true);
            if (c.reach == Reach::click_at_start) {
                // The second control in table order is edit 1001; the click lands one pixel in at
                // half its height, before its first character.
                QWidget* second = d.control_widgets()[1];
                QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(1, second->height() / 2));
            }
            typed_into = d.type_at_once("typed");
        });
        EXPECT_EQ(DLGMODAL(dlg), 1);
        EXPECT_EQ(typed_into, c.field);
        std::string first, second;
        DLGGET(dlg, 1000, first);
        DLGGET(dlg, 1001, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        DLGUNINIT(dlg);
    }
}

TEST_F(Dialogs, ADialogWithoutCloseBoxHasNoneAndRefusesToBeClosed) {
    struct Case {
        const DialogResource* table;
        bool close_box;
    };
    for (const Case c : {Case{&sample, true}, Case{&no_default_with_one, false}, Case{&no_default_no_one, false}}) {
        Dialog dlg;
        ASSERT_TRUE(DLGINIT(*c.table, dlg));
        // Both flags start at the opposite of the expected values, so the checks fail if the
        // answer never runs.
        bool has_close_button = !c.close_box;
        bool open_after_close_box = c.close_box;
        driver.answers().dialog(c.table->id, [&](DialogDriver& d) {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            has_close_button = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            d.close_box();
            open_after_close_box = d.is_open();
            // Escape ends a dialog the close box could not end, so every case returns IDCANCEL:
            // through the close box for sample and through Escape for the two tables without one.
            if (d.is_open()) d.escape();
        });
        EXPECT_EQ(DLGMODAL(dlg), IDCANCEL) << c.table->caption;
        DLGUNINIT(dlg);
        EXPECT_EQ(has_close_button, c.close_box) << c.table->caption;
        EXPECT_EQ(open_after_close_box, !c.close_box) << c.table->caption;
    }
}

}  // namespace
