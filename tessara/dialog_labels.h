#pragma once
// The labels Tessara's dialogs put on their radio buttons and check boxes when they show, in
// place of the tables' own, in either language. Each table is the one its dialog sets the
// labels from, so that whoever checks how they show sees what the user sees.
#include <span>

#include "tessara/bilingual.h"

namespace tessara {

// A control and the text a dialog gives it.
struct ControlText {
    int control;
    Bilingual text;
};

std::span<const ControlText> colour_dialog_labels();        // Color of the Points (IDD_COLOR)
std::span<const ControlText> project_kind_dialog_labels();  // new or existing project (IDD_BITMAP)
std::span<const ControlText> xy_data_dialog_labels();       // xy Data, one page or several

}  // namespace tessara
