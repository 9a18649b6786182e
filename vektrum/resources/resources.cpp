/*
 * Builds the templates of the Settings, Extrapolation and Options dialogs and embeds the two XPM
 * icons, whose arrays live in the anonymous namespace and are reached only through the two
 * accessors. Registration hands all four dialogs, the Caption dialog included, and the two icon
 * images to the platform. The icon controls name their picture as "CHILDICON" or "FRAMEICON", the
 * same names the images are registered under, so the two sets of names must match.
 */
#include "vektrum/resources/resources.h"

#include <array>

#include "platform/gui/dialogs.h"
#include "vektrum/resources/caption_dialog.h"

namespace vektrum {

namespace {

#include "vektrum/resources/childicon.xpm"
#include "vektrum/resources/frameicon.xpm"

using platform::ControlKind;
namespace style = platform::control_style;

// Gives the Settings and Options icons a border and a sunken frame, while the Extrapolation icon
// is only sunken.
constexpr unsigned kIconStyle = style::border | style::sunken;

// The six check boxes are stacked at x = 41, 14 units apart from y = 20 to y = 90. OK sits on the
// right at x = 181 and Cancel on the left at x = 19.
platform::DialogResource settings_dialog() {
    return {IDD_SETTINGS,
            "Korvane - 2D Graph (Settings)",
            247,
            151,
            "MS Sans Serif",
            8,
            {{IDC_ERROR_BAR, ControlKind::check_box, "Include &Error Bar", 41, 20, 72, 10},
             {IDC_BANDS, ControlKind::check_box, "Include Confidence and Predict &Bands (95.4%)",
              41, 34, 163, 10},
             {IDC_GRID, ControlKind::check_box, "&Show Grid", 41, 48, 49, 10},
             {IDC_EXTRAPOLATE, ControlKind::check_box,
              "E&xtrapolate: Interval and Number of Points", 41, 62, 152, 10},
             {IDC_COLOUR_LINES, ControlKind::check_box, "&Lines: Different Colors", 41, 76, 90,
              9},
             {IDC_AXES_1TO1, ControlKind::check_box, "Si&ze of the Axes -> 1 : 1", 41, 90, 110,
              9},
             {platform::IDOK, ControlKind::push_button, "&OK", 181, 124, 50, 14},
             {platform::IDCANCEL, ControlKind::push_button, "&Cancel", 19, 124, 50, 14},
             {platform::IDC_STATIC, ControlKind::group_box, "Decision", 7, 3, 233, 141},
             {platform::IDC_STATIC, ControlKind::icon, "CHILDICON", 113, 117, 20, 20,
              kIconStyle}},
            platform::dialog_style::no_close_box};
}

// The old interval is on row y = 20 and the new one on row y = 35, with the initial x at x = 46
// and the final x at x = 170. The range 41 to 500 for the point count is only printed as a label.
platform::DialogResource extrapolation_dialog() {
    using platform::IDC_STATIC;
    return {IDD_EXTRAPOLATION,
            "Korvane - 2D Graph (Extrapolation)",
            267,
            118,
            "MS Sans Serif",
            8,
            {{IDC_OLD_INITIAL_X, ControlKind::edit, "", 46, 20, 80, 12},
             {IDC_OLD_FINAL_X, ControlKind::edit, "", 170, 20, 80, 12},
             {IDC_NEW_INITIAL_X, ControlKind::edit, "", 46, 35, 80, 12},
             {IDC_NEW_FINAL_X, ControlKind::edit, "", 170, 35, 80, 12},
             {IDC_POINT_COUNT, ControlKind::edit, "", 104, 64, 49, 12},
             {platform::IDOK, ControlKind::push_button, "&OK", 194, 92, 50, 14},
             {platform::IDCANCEL, ControlKind::push_button, "&Cancel", 25, 92, 50, 14},
             {IDC_STATIC, ControlKind::group_box, "Extrapolation", 7, 3, 253, 108},
             {IDC_STATIC, ControlKind::static_text, "Initial", 12, 31, 17, 8},
             {IDC_STATIC, ControlKind::static_text, "Final", 138, 31, 16, 8},
             {IDC_STATIC, ControlKind::static_text, "old", 31, 22, 10, 8},
             {IDC_STATIC, ControlKind::static_text, "new", 31, 37, 14, 8},
             {IDC_STATIC, ControlKind::static_text, "old", 155, 22, 10, 8},
             {IDC_STATIC, ControlKind::static_text, "new", 155, 37, 14, 8},
             {IDC_STATIC, ControlKind::static_text, "# of points =", 63, 66, 39, 8},
             {IDC_STATIC, ControlKind::static_text, "(from 41 up to 500)", 158, 66, 64, 8},
             {IDC_STATIC, ControlKind::icon, "CHILDICON", 120, 83, 21, 20, style::sunken}},
            platform::dialog_style::no_close_box};
}

// Holds three of the Settings choices. Its check box ids 1006, 1012 and 1014 equal those of the
// Settings dialog's error bar, bands and grid boxes, which is allowed because ids only need to be
// unique within one dialog.
platform::DialogResource options_dialog() {
    return {IDD_OPTIONS,
            "Korvane - Tools: 2D Graph (Options)",
            187,
            104,
            "MS Sans Serif",
            8,
            {{IDC_OPTIONS_GRID, ControlKind::check_box, "&Show Grid", 33, 19, 49, 10},
             {IDC_OPTIONS_COLOUR_LINES, ControlKind::check_box, "&Lines: Different Colors", 33,
              34, 85, 10},
             {IDC_OPTIONS_AXES_1TO1, ControlKind::check_box, "Si&ze of the Axes -> 1 : 1", 33,
              49, 91, 10},
             {platform::IDOK, ControlKind::push_button, "&OK", 119, 77, 50, 14},
             {platform::IDCANCEL, ControlKind::push_button, "&Cancel", 17, 77, 50, 14},
             {platform::IDC_STATIC, ControlKind::group_box, "Decision", 7, 3, 173, 94},
             {platform::IDC_STATIC, ControlKind::icon, "FRAMEICON", 81, 69, 20, 20,
              kIconStyle}},
            platform::dialog_style::no_close_box};
}

}  // namespace

// The XPM arrays are defined at namespace scope, so these pointers stay valid for the whole run.
const char* const* child_icon() { return childicon_xpm; }
const char* const* frame_icon() { return frameicon_xpm; }

void register_vektrum_resources() {
    // Static, so the four templates are built on the first call only and outlive it.
    static const std::array dialogs{caption_dialog(), settings_dialog(), extrapolation_dialog(),
                                    options_dialog()};
    platform::register_dialog_resources(dialogs);
    // These names must match the picture names in the icon controls above.
    platform::register_resource_image("CHILDICON", ":/vektrum/childicon.xpm");
    platform::register_resource_image("FRAMEICON", ":/vektrum/frameicon.xpm");
}

}  // namespace vektrum
