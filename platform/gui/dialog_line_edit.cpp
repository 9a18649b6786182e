#include "platform/gui/dialog_line_edit.h"

#include <QFocusEvent>

namespace platform::detail {

namespace {

// Whether focus coming for this reason selects the whole text. The window taking the focus when
// it becomes active is the dialog opening only for the edit's first focus; later it is the user
// coming back, who finds the edit as it was left.
bool selects_all(Qt::FocusReason reason, bool first_focus) {
    switch (reason) {
    case Qt::MouseFocusReason: return false;  // the click places the cursor
    case Qt::PopupFocusReason: return false;  // back from the edit's own context menu
    case Qt::ActiveWindowFocusReason: return first_focus;
    default: return true;
    }
}

}  // namespace

void DialogLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selects_all(event->reason(), !had_focus_)) selectAll();
    had_focus_ = true;
}

}  // namespace platform::detail
