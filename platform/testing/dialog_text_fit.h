#pragma once
// Whether the texts of a running dialog show whole: each static text, check box and radio label
// measured with its widget's font against the room its control leaves it (beside the box or
// radio indicator that the widget style draws), and against the neighbouring controls it must
// not run under.
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/testing/scripted_answers.h"

namespace platform::testing {

// One line per text that does not show whole, naming the dialog, the control and the widths in
// pixels; empty when every text fits. `table` is the table the dialog was initialised from.
std::vector<std::string> texts_cut_off(const DialogDriver& dialog, const DialogResource& table);

}  // namespace platform::testing
