/*
 * Shows a modal QMessageBox on the GUI thread for a type word and turns the clicked button back
 * into an answer number. The type's low four bits choose the buttons and the next four the icon.
 * answer_of and button_of translate between Qt buttons and answers. A test script, set under a
 * mutex, can answer a box from a zero-delay timer once exec() has started its event loop.
 */
#include "platform/gui/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <mutex>

#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/program_text.h"
#include "platform/gui/session.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/host.h"

namespace platform::detail {
namespace {

std::mutex script_mutex;
MessageBoxScript message_box_script;

QMessageBox::Icon icon_of(int type) {
    switch (type & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Button layouts by the low bits of the type, and the answers they give. The first button is the
// default one (Enter), as the programs' questions expect: Yes for Yes/No.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
    QMessageBox::StandardButton escape;  // NoButton: the box cannot be closed without an answer
};

ButtonSet buttons_of(int type) {
    // Low values 1 and 3 and MB_YESNO have their own sets; any other value shows a lone Ok.
    switch (type & 0xF) {
    case 1: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case 3:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                QMessageBox::Cancel};
    case MB_YESNO: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoButton};
    default: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    }
}

int answer_of(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes: return MB_RESULT_YES;
    case QMessageBox::No: return MB_RESULT_NO;
    // Cancel is the only answer without a named constant; Ok and any other button give
    // MB_RESULT_OK.
    case QMessageBox::Cancel: return 2;
    default: return MB_RESULT_OK;
    }
}

QMessageBox::StandardButton button_of(int answer) {
    switch (answer) {
    case MB_RESULT_YES: return QMessageBox::Yes;
    case MB_RESULT_NO: return QMessageBox::No;
    case 2: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

int run_box(const std::string& text, const std::string& caption, int type) {
    const ButtonSet set = buttons_of(type);
    QMessageBox box(icon_of(type), to_qstring(caption), to_qstring(text),
                    set.buttons, frame_window_or_null());
    box.setTextFormat(Qt::PlainText);  // line breaks and leading blanks as given
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(set.default_button);
    if (set.escape != QMessageBox::NoButton) box.setEscapeButton(set.escape);

    MessageBoxScript script;
    {
        std::lock_guard lock(script_mutex);
        script = message_box_script;
    }
    bool not_shown = false;
    if (script) {
        QPointer<QMessageBox> guarded(&box);
        // The box is the timer's context, so the call is dropped if the box goes first. not_shown
        // is captured by reference, which holds because the box lives until run_box returns.
        QTimer::singleShot(0, &box, [guarded, script, text, caption, type, &not_shown] {
            const int answer = script(text, caption, type);
            // A script may have answered through the box's own widgets (a key, a button).
            if (!guarded || !guarded->isVisible()) return;
            if (answer == test_hooks::MESSAGE_BOX_NOT_SHOWN) {
                not_shown = true;
                guarded->done(0);
                return;
            }
            QAbstractButton* button = guarded->button(button_of(answer));
            // An answer whose button the box lacks clicks the first button instead.
            if (button == nullptr) button = guarded->buttons().value(0);
            if (button != nullptr) button->click();
        });
    }
    box.exec();
    if (not_shown) return 0;  // as the run-time answers when it cannot show a box
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without a button click counts as its escape button, or as No when it has none.
    if (clicked == nullptr) return set.escape == QMessageBox::NoButton ? MB_RESULT_NO : answer_of(set.escape);
    return answer_of(box.standardButton(clicked));
}

}  // namespace

int show_message_box(const std::string& text, const std::string& caption, int type) {
    Session& session = Session::instance();
    session.throw_if_ended();
    // Blocks the calling thread until the box closes.
    const int answer = call_on_gui([&] { return run_box(text, caption, type); });
    // The session is checked again after the box closes, as it may have ended while the box was
    // open.
    session.throw_if_ended();
    return answer;
}

void set_message_box_script(MessageBoxScript script) {
    std::lock_guard lock(script_mutex);
    message_box_script = std::move(script);
}

}  // namespace platform::detail
