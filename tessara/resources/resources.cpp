/*
 * Builds Tessara's four dialog tables as function-local statics, each made on its first call and
 * then returned by reference. register_tessara_resources hands them, the arrow images and the
 * digitizing and export dialogs to the platform layer. Control identifiers repeat from one table
 * to the next.
 */
#include "tessara/resources/resources.h"

#include <array>

#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/export/export_dialogs.h"

namespace tessara {

using platform::ControlKind;
namespace style = platform::control_style;

namespace {
// The text of each of the four colour radios, so none carries a label of its own in the table.
constexpr const char* kEighteenBlanks = "                  ";
}

const platform::DialogResource& color_dialog() {
    // The group mark on IDC_STANDARD and the next one on OK bound the four colour radios; OK is
    // also the default button.
    static const platform::DialogResource dialog{
        IDD_COLOR, "Color", 151, 110, "MS Sans Serif", 8,
        {{IDC_STANDARD, ControlKind::radio_button, kEighteenBlanks, 59, 17, 52, 10, style::group},
         {IDC_BLUE, ControlKind::radio_button, kEighteenBlanks, 59, 32, 52, 10},
         {IDC_RED, ControlKind::radio_button, kEighteenBlanks, 59, 47, 52, 10},
         {IDC_YELLOW, ControlKind::radio_button, kEighteenBlanks, 59, 62, 52, 10},
         {platform::IDOK, ControlKind::push_button, "&OK", 86, 83, 50, 14,
          style::default_button | style::group},
         {platform::IDCANCEL, ControlKind::push_button, "", 14, 83, 50, 14},
         {IDC_COLOR_GROUP, ControlKind::group_box, "", 7, 3, 137, 100}}};
    return dialog;
}

const platform::DialogResource& language_dialog() {
    // Unlike the colour and bitmap radios, these carry fixed texts, each language named in its own
    // tongue; the group mark on cancel follows the last radio.
    static const platform::DialogResource dialog{
        IDD_LANGUAGE, "Language", 151, 95, "MS Sans Serif", 8,
        {{IDC_LANGUAGE_GROUP, ControlKind::group_box, "", 7, 3, 137, 85},
         {IDC_PORTUGUESE, ControlKind::radio_button, "Português", 60, 24, 48, 10, style::group},
         {IDC_ENGLISH, ControlKind::radio_button, "English", 60, 39, 39, 10},
         {platform::IDCANCEL, ControlKind::push_button, "", 15, 66, 50, 14, style::group},
         {platform::IDOK, ControlKind::push_button, "&OK", 84, 66, 50, 14,
          style::default_button}}};
    return dialog;
}

// The texts of the cancel button, the group box and the radios follow the language.
const platform::DialogResource& bitmap_dialog() {
    // IDC_NEW_PROJECT begins a group and cancel begins the next, leaving the two project radios
    // between them.
    static const platform::DialogResource dialog{
        IDD_BITMAP, "Bitmap", 139, 82, "MS Sans Serif", 8,
        {{IDC_BITMAP_GROUP, ControlKind::group_box, "", 6, 3, 126, 71},
         {IDC_NEW_PROJECT, ControlKind::radio_button, "", 45, 19, 75, 8, style::group},
         {IDC_EXISTING_PROJECT, ControlKind::radio_button, "", 45, 34, 75, 8},
         {platform::IDCANCEL, ControlKind::push_button, "", 14, 55, 50, 14, style::group},
         {platform::IDOK, ControlKind::push_button, "&OK", 76, 54, 50, 14,
          style::default_button}}};
    return dialog;
}

const platform::DialogResource& pixel_dialog() {
    // The four move buttons carry "+" or "-", and each has an arrow picture beside it, drawn from
    // the images registered by IDB id in register_tessara_resources.
    static const platform::DialogResource dialog{
        IDD_PIXEL, "Pixel", 113, 110, "MS Sans Serif", 8,
        {{platform::IDCANCEL, ControlKind::push_button, "", 31, 84, 50, 14},
         {IDC_MOVE_RIGHT, ControlKind::push_button, "+", 65, 43, 17, 12},
         {IDC_MOVE_LEFT, ControlKind::push_button, "-", 29, 43, 17, 12},
         {IDC_MOVE_UP, ControlKind::push_button, "+", 48, 34, 15, 15},
         {IDC_MOVE_DOWN, ControlKind::push_button, "-", 48, 50, 15, 15},
         {IDC_PIXEL_GROUP, ControlKind::group_box, "", 6, 3, 100, 100},
         {platform::IDC_STATIC, ControlKind::picture, IDB_ARROW_RIGHT, 84, 45, 13, 9},
         {platform::IDC_STATIC, ControlKind::picture, IDB_ARROW_LEFT, 15, 45, 13, 9},
         {platform::IDC_STATIC, ControlKind::picture, IDB_ARROW_UP, 50, 21, 10, 12},
         {platform::IDC_STATIC, ControlKind::picture, IDB_ARROW_DOWN, 51, 66, 10, 12},
         {platform::IDC_STATIC, ControlKind::group_box, "", 13, 15, 85, 65}}};
    return dialog;
}

void register_tessara_resources() {
    // Class template argument deduction makes this a std::array of DialogResource values, so the
    // four statics are copied into it for the call.
    const std::array resources{color_dialog(), language_dialog(), bitmap_dialog(),
                               pixel_dialog()};
    platform::register_dialog_resources(resources);
    // Each picture in pixel_dialog names its image by these same ids.
    platform::register_resource_image(IDB_ARROW_RIGHT, ":/tessara/arrow_right.bmp");
    platform::register_resource_image(IDB_ARROW_LEFT, ":/tessara/arrow_left.bmp");
    platform::register_resource_image(IDB_ARROW_UP, ":/tessara/arrow_up.bmp");
    platform::register_resource_image(IDB_ARROW_DOWN, ":/tessara/arrow_down.bmp");
    register_axis_value_dialogs();
    register_export_dialogs();
}

}  // namespace tessara
