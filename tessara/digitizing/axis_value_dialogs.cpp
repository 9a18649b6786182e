/*
 * Builds the four value dialogs of the axis marks from two layouts, a single-value one and a
 * limits one. Each dialog is a function-local static, built on its first request and kept for the
 * program's life. All four are then registered together. Both layouts use the same ids for the
 * minimum field, the group box and the buttons, so one routine can fill and read any of the four
 * dialogs.
 */
#include "tessara/digitizing/axis_value_dialogs.h"

#include <array>
#include <string>

namespace tessara {

using platform::ControlKind;
namespace style = platform::control_style;

namespace {

// The group box title and the Cancel text are set by language before each showing.
platform::DialogResource single_value_dialog(int id, const char* caption, const char* label) {
    // The only edit field uses IDC_LOW_VALUE, the same id as the minimum field of the limits
    // dialogs. Reading Xmin or Ymin therefore needs no check of which shape was shown.
    return {id,
            caption,
            131,
            66,
            "MS Sans Serif",
            8,
            {{IDC_SCALE_GROUP, ControlKind::group_box, "", 7, 3, 117, 56},
             {platform::IDC_STATIC, ControlKind::static_text, label, 24, 21, 24, 8},
             {IDC_LOW_VALUE, ControlKind::edit, "", 49, 19, 54, 12},
             {platform::IDCANCEL, ControlKind::push_button, "", 14, 38, 50, 14},
             {platform::IDOK, ControlKind::push_button, "&OK", 68, 38, 50, 14,
              style::default_button}}};
}

// This layout is wider and taller than the single-value one. It adds a second edit field for the
// maximum and a log check box set to the right of both fields, at a height between their two rows.
platform::DialogResource limits_dialog(int id, const char* caption, const char* low_label,
                                       const char* high_label, const char* log_label) {
    return {id,
            caption,
            151,
            95,
            "MS Sans Serif",
            8,
            {{IDC_SCALE_GROUP, ControlKind::group_box, "", 7, 3, 137, 85},
             {platform::IDC_STATIC, ControlKind::static_text, low_label, 18, 24, 25, 8},
             {IDC_LOW_VALUE, ControlKind::edit, "", 45, 22, 54, 12},
             {platform::IDC_STATIC, ControlKind::static_text, high_label, 18, 43, 25, 8},
             {IDC_HIGH_VALUE, ControlKind::edit, "", 45, 42, 54, 12},
             {IDC_LOG_SCALE, ControlKind::check_box, log_label, 103, 32, 34, 10},
             {platform::IDCANCEL, ControlKind::push_button, "", 14, 68, 50, 14},
             {platform::IDOK, ControlKind::push_button, "&OK", 86, 68, 50, 14,
              style::default_button}}};
}

}  // namespace

// Each accessor builds its dialog once; later calls return the same object.
const platform::DialogResource& x_limits_dialog() {
    static const auto dialog = limits_dialog(IDD_X_LIMITS, "X Axis", "Xmin =", "Xmax =", "X Log");
    return dialog;
}

const platform::DialogResource& y_limits_dialog() {
    static const auto dialog = limits_dialog(IDD_Y_LIMITS, "Y Axis", "Ymin =", "Ymax =", "Y Log");
    return dialog;
}

const platform::DialogResource& xmin_dialog() {
    static const auto dialog = single_value_dialog(IDD_XMIN, "X Axis", "Xmin =");
    return dialog;
}

const platform::DialogResource& ymin_dialog() {
    static const auto dialog = single_value_dialog(IDD_YMIN, "Y Axis", "Ymin =");
    return dialog;
}

void register_axis_value_dialogs() {
    // The four resources are copied into one array so that they register in a single call, in the
    // order 101, 102, 109, 110.
    const std::array dialogs{x_limits_dialog(), y_limits_dialog(), xmin_dialog(), ymin_dialog()};
    platform::register_dialog_resources(dialogs);
}

}  // namespace tessara
