#pragma once
// The single-line edit of the dialogs built from resource tables. It takes the focus as the edits
// of the dialogs these programs were written for do: given the focus by the dialog or by the
// keyboard (the dialog opening, the dialog shown again after a refusal, Tab, Shift+Tab, an access
// key) it selects its whole text, so that what the user types at once replaces the value shown
// instead of going in front of it. A mouse click puts the cursor where it clicks, and coming back
// to the dialog's window from another one leaves the selection as it was.
#include <QLineEdit>

namespace platform::detail {

class DialogLineEdit : public QLineEdit {
public:
    explicit DialogLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool had_focus_ = false;  // in this showing of the dialog
};

}  // namespace platform::detail
