/*
 * Installs process-wide hooks that send every message box, dialog, file dialog, print,
 * open-document and beep request to one shared State. State matches each modal against the front
 * of a first-in, first-out queue of expectations and records what was shown, all under one mutex.
 * Each hook captures its own shared_ptr copy, so State lives as long as any installed hook.
 * DialogDriver wraps a dialog's access object with keyboard helpers for the scripts. The
 * destructor removes the hooks, then fails the test for each expectation still queued.
 */
#include "platform/testing/scripted_answers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <deque>
#include <mutex>

#include "platform/runtime/host.h"

namespace platform::testing {

// Polls for up to 120 s; 0 means no dialog control took the focus in that time.
int DialogDriver::wait_for_focus() const {
    // The window takes the focus when it becomes active; the limit only guards against a hang.
    if (!QTest::qWaitFor([this] { return access_.focused_control() != 0; }, 120000)) return 0;
    return access_.focused_control();
}

// The id is read before typing, so the result names the control that received the keys and Enter.
int DialogDriver::type_at_once(const std::string& keys) {
    const int focused = wait_for_focus();
    if (focused == 0) return 0;
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target, QString::fromStdString(keys));
    QTest::keyClick(target, Qt::Key_Return);
    return focused;
}

// Unlike type_at_once, the id is read after the key, so it names the control the Tab moved to.
int DialogDriver::press_tab(bool back) {
    if (wait_for_focus() == 0) return 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return access_.focused_control();
}

class ScriptedAnswers::State {
public:
    enum class Kind { message_box, dialog, open_file, save_file, print, print_fails };
    // Only some fields matter for each kind: text_part and answer for message boxes, dialog_id and
    // script for dialogs, path for file dialogs and print.
    struct Expectation {
        Kind kind;
        std::string text_part;
        int answer = 0;
        int dialog_id = 0;
        std::function<void(DialogDriver&)> script;
        std::optional<std::string> path;
    };

    // Guards every field below. The hooks and the test's readers both take it, and it is mutable
    // so const readers can lock it.
    mutable std::mutex mutex;
    std::deque<Expectation> expected;
    std::vector<MessageBoxShown> boxes;
    std::vector<FileDialogRequest> file_requests;
    std::vector<std::string> documents;
    int beep_count = 0;

    // The next expectation when it is of this kind; a failure naming `what` otherwise.
    std::optional<Expectation> take(Kind kind, const std::string& what) {
        // Pops only on a match, so a wrong modal leaves the queue as it was. For example, with
        // [dialog 5, message box] queued, an arriving message box fails and dialog 5 stays at the
        // front.
        std::lock_guard lock(mutex);
        if (expected.empty() || expected.front().kind != kind) {
            ADD_FAILURE() << "Unexpected " << what
                          << (expected.empty() ? " (no modal expected)" : " (another modal expected)");
            return std::nullopt;
        }
        Expectation next = std::move(expected.front());
        expected.pop_front();
        return next;
    }

    int answer_message_box(const std::string& text, const std::string& caption, int type) {
        const std::string what = "message box [" + caption + "] \"" + text + "\" type " + std::to_string(type);
        // take() releases the lock before the text check, so the EXPECT runs unlocked and the
        // record below locks again.
        const auto expectation = take(Kind::message_box, what);
        // Unexpected: the answer that changes least (OK, or No to a question).
        int answer = (type & 0xF) == MB_YESNO ? MB_RESULT_NO : MB_RESULT_OK;
        // A matching kind always gives the scripted answer, even when the text lacks text_part;
        // that mismatch only adds a failure.
        if (expectation) {
            EXPECT_NE(text.find(expectation->text_part), std::string::npos)
                << "message box text \"" << text << "\" lacks \"" << expectation->text_part << "\"";
            answer = expectation->answer;
        }
        std::lock_guard lock(mutex);
        // Unexpected boxes are recorded too, with the default answer they were given.
        boxes.push_back({text, caption, type, answer});
        return answer;
    }

    void run_dialog(test_hooks::ModalDialogAccess& access) {
        DialogDriver driver(access);
        const auto expectation = take(Kind::dialog, access.describe());
        // An unexpected dialog is escaped so its modal loop ends instead of waiting for a user.
        if (!expectation) {
            driver.escape();
            return;
        }
        // Checked after take(), so a dialog with the wrong resource id still uses up the queued
        // expectation.
        if (expectation->dialog_id != access.resource_id()) {
            ADD_FAILURE() << "Dialog " << expectation->dialog_id << " expected, got " << access.describe();
            driver.escape();
            return;
        }
        expectation->script(driver);
        // The script may press a button or escape. A dialog left open is escaped here and counted
        // as a failure.
        if (driver.is_open()) {
            ADD_FAILURE() << "The script left the dialog open (cancelled): " << access.describe();
            driver.escape();
        }
    }

    std::optional<std::string> answer_file_dialog(test_hooks::FileDialogKind kind,
                                                  const FileDialogRequest& request) {
        {
            // Recorded before matching, so file_dialogs() also lists requests that were
            // unexpected.
            std::lock_guard lock(mutex);
            file_requests.push_back(request);
        }
        const bool open = kind == test_hooks::FileDialogKind::open;
        const auto expectation = take(open ? Kind::open_file : Kind::save_file,
                                      std::string(open ? "open" : "save") + " file dialog \"" +
                                          request.title + "\" in \"" + request.initial_folder + "\"");
        // No expectation answers as Cancel does: nullopt.
        return expectation ? expectation->path : std::nullopt;
    }

    test_hooks::PrintAnswer answer_print() {
        using Answer = test_hooks::PrintAnswer;
        // The front is checked first because print() and print_fails() both answer the same
        // dialog. Only the queued kind decides which one take() asks for.
        const bool fails = [&] {
            std::lock_guard lock(mutex);
            return !expected.empty() && expected.front().kind == Kind::print_fails;
        }();
        const auto expectation = take(fails ? Kind::print_fails : Kind::print, "print dialog");
        // An unexpected dialog and print(nullopt) both return the default-constructed answer.
        if (!expectation) return {};
        if (fails) return {Answer::Kind::printer_fails, {}};
        if (!expectation->path) return {};
        return {Answer::Kind::print_to_pdf, *expectation->path};
    }
};

ScriptedAnswers::ScriptedAnswers() : state_(std::make_shared<State>()) {
    std::shared_ptr<State> state = state_;
    test_hooks::set_message_box_script([state](const std::string& text, const std::string& caption,
                                               int type) {
        return state->answer_message_box(text, caption, type);
    });
    test_hooks::set_dialog_handler(
        [state](test_hooks::ModalDialogAccess& access) { state->run_dialog(access); });
    test_hooks::set_file_dialog_handler(
        [state](test_hooks::FileDialogKind kind, const FileDialogRequest& request) {
            return state->answer_file_dialog(kind, request);
        });
    test_hooks::set_print_handler([state] { return state->answer_print(); });
    // Records the target and always reports that it was opened.
    test_hooks::set_open_document_handler([state](const std::string& target) {
        std::lock_guard lock(state->mutex);
        state->documents.push_back(target);
        return true;
    });
    // The beep's two arguments are ignored; only the count is kept.
    test_hooks::set_beep_handler([state](int, int) {
        std::lock_guard lock(state->mutex);
        ++state->beep_count;
    });
}

ScriptedAnswers::~ScriptedAnswers() {
    // Hooks are removed before the check, so no modal can arrive while the queue is inspected.
    test_hooks::set_message_box_script(nullptr);
    test_hooks::set_dialog_handler(nullptr);
    test_hooks::set_file_dialog_handler(nullptr);
    test_hooks::set_print_handler(nullptr);
    test_hooks::set_open_document_handler(nullptr);
    test_hooks::set_beep_handler(nullptr);
    std::lock_guard lock(state_->mutex);
    EXPECT_TRUE(state_->expected.empty())
        << state_->expected.size() << " scripted answer(s) never asked for";
}

ScriptedAnswers& ScriptedAnswers::message_box(std::string text_part, int answer) {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::message_box, std::move(text_part), answer, 0, {}, {}});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::message_box_fails(std::string text_part) {
    // The answer recorded in message_boxes() is then MESSAGE_BOX_NOT_SHOWN.
    return message_box(std::move(text_part), test_hooks::MESSAGE_BOX_NOT_SHOWN);
}

ScriptedAnswers& ScriptedAnswers::dialog(int resource_id, std::function<void(DialogDriver&)> script) {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::dialog, {}, 0, resource_id, std::move(script), {}});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::open_file(std::optional<std::string> path) {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::open_file, {}, 0, 0, {}, std::move(path)});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::save_file(std::optional<std::string> path) {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::save_file, {}, 0, 0, {}, std::move(path)});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::print(std::optional<std::string> pdf_path) {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::print, {}, 0, 0, {}, std::move(pdf_path)});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::print_fails() {
    std::lock_guard lock(state_->mutex);
    state_->expected.push_back({State::Kind::print_fails, {}, 0, 0, {}, {}});
    return *this;
}

std::vector<MessageBoxShown> ScriptedAnswers::message_boxes() const {
    std::lock_guard lock(state_->mutex);
    return state_->boxes;
}

std::vector<FileDialogRequest> ScriptedAnswers::file_dialogs() const {
    std::lock_guard lock(state_->mutex);
    return state_->file_requests;
}

std::vector<std::string> ScriptedAnswers::documents_opened() const {
    std::lock_guard lock(state_->mutex);
    return state_->documents;
}

int ScriptedAnswers::beeps() const {
    std::lock_guard lock(state_->mutex);
    return state_->beep_count;
}

int ScriptedAnswers::pending() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->expected.size());
}

}  // namespace platform::testing
