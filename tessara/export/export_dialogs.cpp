/*
 * Builds the Save Data File dialog templates in code: the Check dialog and two xy Data layouts.
 * Each is built once into a function-local static and handed out by reference.
 * register_export_dialogs passes all three to the platform together. Both xy Data layouts come
 * from one builder, which varies only the height, the group box height, the row of Cancel and OK,
 * and whether the page buttons are added.
 */
#include "tessara/export/export_dialogs.h"

#include <array>

namespace tessara {

using platform::ControlKind;
using platform::IDC_STATIC;
using platform::IDCANCEL;
using platform::IDOK;
namespace style = platform::control_style;

// Cancel's caption is left empty in the template; check_dialog.cpp sets it in the user's language
// each time the dialog is filled. OK keeps its fixed "&OK" text and is the only control given the
// default-button style.
const platform::DialogResource& check_dialog() {
    static const platform::DialogResource dialog{
        IDD_CHECK, "Check", 231, 95, "MS Sans Serif", 8,
        {{IDC_CHECK_GROUP, ControlKind::group_box, "", 6, 3, 218, 85},
         {IDC_STATIC, ControlKind::static_text, "Xmin =", 12, 24, 22, 8},
         {IDC_XMIN, ControlKind::edit, "", 38, 23, 54, 12},
         {IDC_STATIC, ControlKind::static_text, "Xmax =", 97, 24, 24, 8},
         {IDC_XMAX, ControlKind::edit, "", 125, 23, 54, 12},
         {IDC_X_LOG, ControlKind::check_box, "X Log", 185, 24, 33, 10},
         {IDC_STATIC, ControlKind::static_text, "Ymin =", 12, 47, 22, 8},
         {IDC_YMIN, ControlKind::edit, "", 38, 46, 54, 12},
         {IDC_STATIC, ControlKind::static_text, "Ymax =", 97, 47, 24, 8},
         {IDC_YMAX, ControlKind::edit, "", 125, 46, 54, 12},
         {IDC_Y_LOG, ControlKind::check_box, "Y Log", 185, 47, 33, 10},
         {IDCANCEL, ControlKind::push_button, "", 13, 68, 50, 14},
         {IDOK, ControlKind::push_button, "&OK", 167, 68, 50, 14, style::default_button}}};
    return dialog;
}

namespace {

// The two xy Data dialogs differ in height, in the page buttons and in where Cancel and Save sit.
platform::DialogResource xy_data(int id, int height, int group_height, int buttons_y,
                                 bool page_buttons) {
    // The read-only multi-line edit and the four option boxes are the same in both layouts. The
    // boxes have no caption here, and only the group box's height is passed in.
    platform::DialogResource dialog{
        id, "xy Data", 161, height, "MS Sans Serif", 8,
        {{IDC_XY_GROUP, ControlKind::group_box, "", 6, 3, 148, group_height},
         {IDC_XY_VALUES, ControlKind::edit, "", 15, 22, 129, 81,
          style::multi_line | style::read_only},
         {IDC_TAB, ControlKind::check_box, "", 12, 110, 136, 10},
         {IDC_COMMA, ControlKind::check_box, "", 12, 125, 136, 10},
         {IDC_LOG_X, ControlKind::check_box, "", 12, 140, 135, 10},
         {IDC_LOG_Y, ControlKind::check_box, "", 12, 155, 135, 10}}};
    // The "<<" and ">>" row sits at y 172, under the last option box at 155. The paged layout
    // lowers Cancel and OK to make room for it.
    if (page_buttons) {
        dialog.controls.push_back({IDC_PREVIOUS_PAGE, ControlKind::push_button, "<<", 47, 172, 30, 14});
        dialog.controls.push_back({IDC_NEXT_PAGE, ControlKind::push_button, ">>", 84, 172, 30, 14});
    }
    // In both layouts, Cancel and OK are appended after any page buttons. Their row is the one
    // position the caller chooses.
    dialog.controls.push_back({IDCANCEL, ControlKind::push_button, "", 14, buttons_y, 50, 14});
    dialog.controls.push_back(
        {IDOK, ControlKind::push_button, "", 97, buttons_y, 50, 14, style::default_button});
    return dialog;
}

}  // namespace

const platform::DialogResource& xy_data_dialog() {
    // Single page: 200 high, the group box 190 high, Cancel and OK at 174, and no page buttons.
    static const platform::DialogResource dialog = xy_data(IDD_XY_DATA, 200, 190, 174, false);
    return dialog;
}

const platform::DialogResource& xy_data_pages_dialog() {
    // Paged layout: 17 taller than the single page (217 against 200). Its group box grows by the
    // same 17, and Cancel and OK drop from 174 to 190, below the page-button row at 172.
    static const platform::DialogResource dialog =
        xy_data(IDD_XY_DATA_PAGES, 217, 207, 190, true);
    return dialog;
}

void register_export_dialogs() {
    // The deduced std::array holds copies of the three statics, in the order Check, xy Data, paged
    // xy Data.
    const std::array resources{check_dialog(), xy_data_dialog(), xy_data_pages_dialog()};
    platform::register_dialog_resources(resources);
}

}  // namespace tessara
