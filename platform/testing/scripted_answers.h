#pragma once
// Scripted answers for everything modal: message boxes, dialogs, file dialogs and print.
// Expectations are met in the order they were given. A modal that comes when none of its kind
// is expected next fails the test (with its contents) and is cancelled -- never a hang.
// While the object lives its handlers are installed; at its end, expectations never met fail.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/test_hooks.h"

namespace platform::testing {

// A dialog while the script runs.
class DialogDriver {
public:
    explicit DialogDriver(test_hooks::ModalDialogAccess& access) : access_(access) {}
    int resource_id() const { return access_.resource_id(); }
    std::string caption() const { return access_.caption(); }
    std::string text(int id) const { return access_.text(id); }
    bool checked(int id) const { return access_.checked(id); }
    bool enabled(int id) const { return access_.enabled(id); }
    void set_text(int id, const std::string& text) { access_.set_text(id, text); }
    void set_checked(int id, bool checked) { access_.set_checked(id, checked); }
    void press(int id) { access_.press(id); }
    void escape() { access_.escape(); }
    void close_box() { access_.close_box(); }  // a dialog without close box stays open
    bool is_open() const { return access_.is_open(); }
    std::string describe() const { return access_.describe(); }
    std::vector<QWidget*> control_widgets() const { return access_.control_widgets(); }
    // The control that has the keyboard focus once the dialog's window has taken it; 0 when it
    // never comes to one of the dialog's controls. The wait ends as soon as it has.
    int wait_for_focus() const;
    // A user who types at once: the keys go to the control that has the focus, then Enter.
    // Returns that control's id; 0: no control had the focus and nothing was typed.
    int type_at_once(const std::string& keys);
    // Tab (or Shift+Tab for `back`) pressed in the control that has the focus, once the dialog
    // has it; returns the control that has the focus then (0: none of the dialog's).
    int press_tab(bool back = false);

private:
    test_hooks::ModalDialogAccess& access_;
};

struct MessageBoxShown {
    std::string text;
    std::string caption;
    int type = 0;
    int answer = 0;  // 0: the box could not be shown
};

class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The next modal is a message box whose text contains `text_part` (empty: any); it is
    // answered with `answer` (1 OK, 6 Yes, 7 No).
    ScriptedAnswers& message_box(std::string text_part, int answer = 1);
    // The next modal is a message box whose text contains `text_part` and which cannot be shown:
    // MESSAGEBOXQQ returns 0, as the run-time does when it fails to show one.
    ScriptedAnswers& message_box_fails(std::string text_part);
    // The next modal is dialog `resource_id`; the script runs on its real widgets inside the
    // modal loop (check texts, set controls, press a button).
    ScriptedAnswers& dialog(int resource_id, std::function<void(DialogDriver&)> script);
    // The next modal is an open / save file dialog, answered with a path or Cancel (nullopt).
    ScriptedAnswers& open_file(std::optional<std::string> path);
    ScriptedAnswers& save_file(std::optional<std::string> path);
    // The next modal is the print dialog: print to this PDF file, or Cancel.
    ScriptedAnswers& print(std::optional<std::string> pdf_path);
    // The next modal is the print dialog, answered with OK, and the printer then fails: the print
    // reports its failure in a warning box (expect it with message_box) and prints nothing.
    ScriptedAnswers& print_fails();

    // What was shown, in order.
    std::vector<MessageBoxShown> message_boxes() const;
    std::vector<FileDialogRequest> file_dialogs() const;
    std::vector<std::string> documents_opened() const;
    int beeps() const;
    // Expectations not yet met.
    int pending() const;

    class State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::testing
