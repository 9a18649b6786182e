// Message boxes through the real QMessageBox: texts cut at a NUL, the default button of each
// type, and a box that cannot be shown.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QMessageBox>

#include <string>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

using MessageBoxes = IdleProgram;

// Gives the box that is open as Qt's active modal widget, or null when no modal widget is active
// or it is not a QMessageBox; the callers then keep their "unset" values or answer No.
QMessageBox* open_box() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST_F(MessageBoxes, TextAndCaptionEndAtTheirFirstNul) {
    using namespace std::string_literals;
    struct Case {
        std::string text, caption;
        QString shown_text, shown_caption;
    };
    // The s suffix keeps the embedded NULs inside each std::string, so "PLOT\0   garbage"s holds
    // 15 bytes while only the four before the NUL should reach the hook and the widget.
    const Case cases[] = {
        {"PLOT\0   garbage"s, "Attention"s, "PLOT", "Attention"},
        {"Two\nlines\0\0\0"s, "Title\0  "s, "Two\nlines", "Title"},
        {"\0nothing shown"s, "Empty"s, "", "Empty"},
        {"No NUL at all "s, "Plain"s, "No NUL at all ", "Plain"},
    };
    for (const Case& c : cases) {
        // Sentinels that no case expects, so a hook that never ran fails every comparison instead
        // of matching the empty text of the third case.
        std::string scripted_text = "unset";
        QString widget_text = "unset", widget_caption = "unset";
        // The hook runs while the box is up, so it sees both the text handed to the script and
        // what the QMessageBox widget itself shows; answering OK closes the box.
        test_hooks::set_message_box_script([&](const std::string& text, const std::string&, int) {
            scripted_text = text;
            if (QMessageBox* box = open_box()) {
                widget_text = box->text();
                widget_caption = box->windowTitle();
            }
            return MB_RESULT_OK;
        });
        EXPECT_EQ(MESSAGEBOXQQ(c.text, c.caption, MB_OK), MB_RESULT_OK);
        // Cleared before the checks so the hook, which refers to this iteration's locals, cannot
        // answer a later box.
        test_hooks::set_message_box_script(nullptr);
        EXPECT_EQ(scripted_text, c.shown_text.toStdString()) << c.caption;
        EXPECT_EQ(widget_text.toStdString(), c.shown_text.toStdString()) << c.caption;
        EXPECT_EQ(widget_caption.toStdString(), c.shown_caption.toStdString()) << c.caption;
    }
}

TEST_F(MessageBoxes, EnterPressesTheFirstButtonOfEachType) {
    struct Case {
        int type;
        QMessageBox::StandardButton default_button;
        int answer;
    };
    // The expected default is the first button of each type, and the answer is that button's
    // result; types 1 and 3 are given as bare numbers.
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, MB_RESULT_OK},
        {1, QMessageBox::Ok, MB_RESULT_OK},          // OK / Cancel
        {3, QMessageBox::Yes, MB_RESULT_YES},        // Yes / No / Cancel
        {MB_YESNO, QMessageBox::Yes, MB_RESULT_YES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, MB_RESULT_YES},
    };
    for (const Case& c : cases) {
        bool default_is_expected = false;
        test_hooks::set_message_box_script([&](const std::string&, const std::string&, int) {
            QMessageBox* box = open_box();
            if (box == nullptr) return MB_RESULT_NO;
            // defaultButton() gives a QPushButton*, cast to compare it with the standard button
            // the case names.
            default_is_expected = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(c.default_button);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            // Had this return value been the answer, the expected Ok and Yes results would fail,
            // so they show that the Enter key closed the box.
            return MB_RESULT_NO;  // ignored: Enter has answered
        });
        const int answer = MESSAGEBOXQQ("Question?", "Box", c.type);
        test_hooks::set_message_box_script(nullptr);
        EXPECT_TRUE(default_is_expected) << "type " << c.type;
        EXPECT_EQ(answer, c.answer) << "type " << c.type;
    }
}

TEST_F(MessageBoxes, ABoxThatCannotBeShownAnswersZeroOnEitherThread) {
    // The two failures are queued in order and used one per box: the first by the call on the GUI
    // thread, the second by the call on the program thread.
    driver.answers().message_box_fails("on the GUI thread").message_box_fails("on the program thread");
    EXPECT_EQ(MESSAGEBOXQQ("Asked on the GUI thread", "Attention", MB_YESNO), 0);
    int answer = -1;
    // Stops the test if the program thread did not run the call, so the -1 sentinel is never
    // compared.
    ASSERT_TRUE(on_program_thread([&] { answer = MESSAGEBOXQQ("Asked on the program thread", "Attention", MB_OK); }));
    EXPECT_EQ(answer, 0);
    // Boxes that failed are still recorded, each with the answer 0.
    const auto shown = driver.answers().message_boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].answer, 0);
    EXPECT_EQ(shown[1].answer, 0);
    // The next box is shown and answered again.
    driver.answers().message_box("again", MB_RESULT_YES);
    EXPECT_EQ(MESSAGEBOXQQ("Shown again", "Attention", MB_YESNO), MB_RESULT_YES);
}

}  // namespace
