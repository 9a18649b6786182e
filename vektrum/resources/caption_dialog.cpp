/*
 * Builds the Caption dialog's template: one framed group holding seven edits for the graph texts
 * with their labels, two unlabelled frames around the two title lines and the two legend lines,
 * and OK and Cancel. Each control is given with its position and size.
 */
#include "vektrum/resources/caption_dialog.h"

namespace vektrum {

// The edits all start at x = 43. The title and legend edits are 240 wide, while the axis and
// function edits are only 181 wide, ending at 224. This leaves room for OK and Cancel at x = 237
// beside them.
platform::DialogResource caption_dialog() {
    using platform::ControlKind;
    using platform::IDC_STATIC;
    // Every text label carries the group style. The edits and buttons use no extra style.
    constexpr unsigned kLabel = platform::control_style::group;
    // Controls in template order, which is also the tab order.
    return {IDD_CAPTION,
            "Korvane - 2D Graph (Caption)",
            301,
            135,
            "MS Sans Serif",
            8,
            {{IDC_STATIC, ControlKind::group_box, "General information", 7, 3, 287, 125},
             {IDC_STATIC, ControlKind::static_text, "Title", 13, 24, 14, 8, kLabel},
             {IDC_TITLE_LINE_1, ControlKind::edit, "", 43, 16, 240, 12},
             {IDC_STATIC, ControlKind::static_text, "X axis", 13, 90, 20, 8, kLabel},
             {IDC_TITLE_LINE_2, ControlKind::edit, "", 43, 29, 240, 12},
             {IDC_STATIC, ControlKind::static_text, "Y axis", 13, 101, 20, 8, kLabel},
             {IDC_LEGEND_LINE_1, ControlKind::edit, "", 43, 53, 240, 12},
             {IDC_STATIC, ControlKind::static_text, "Legend", 13, 60, 25, 8, kLabel},
             {IDC_LEGEND_LINE_2, ControlKind::edit, "", 43, 65, 240, 12},
             {IDC_STATIC, ControlKind::static_text, "Function", 13, 112, 28, 8, kLabel},
             {IDC_X_AXIS_LABEL, ControlKind::edit, "", 43, 87, 181, 12},
             {IDC_Y_AXIS_LABEL, ControlKind::edit, "", 43, 99, 181, 12},
             {IDC_FUNCTION_LINE, ControlKind::edit, "", 43, 111, 181, 12},
             {IDC_STATIC, ControlKind::group_box, "", 40, 9, 247, 35},
             {IDC_STATIC, ControlKind::group_box, "", 40, 46, 247, 35},
             {platform::IDOK, ControlKind::push_button, "&OK", 237, 88, 50, 14},
             {platform::IDCANCEL, ControlKind::push_button, "&Cancel", 237, 109, 50, 14}},
            platform::dialog_style::no_close_box};
}

}  // namespace vektrum
