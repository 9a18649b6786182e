#pragma once
// Modal dialogs built from resource tables, as the programs' resources/ folders hold them.
//
//   const platform::DialogResource type_of_graph{
//       102, "Korvane  -  Residuals", 187, 90, "MS Sans Serif", 8,
//       {{1, ControlKind::push_button, "&OK", 66, 63, 50, 14, control_style::default_button},
//        {IDC_STATIC, ControlKind::group_box, "Type of graph", 7, 3, 172, 79},
//        {1000, ControlKind::radio_button, "Residuals versus &Predicted Values", 25, 23, 125, 10,
//         control_style::group},
//        {1001, ControlKind::radio_button, "Residuals versus &Number of the points", 25, 37,
//         137, 10}}};
//   platform::register_dialog_resources({&type_of_graph, 1});
//
//   platform::Dialog dlg;
//   DLGINIT(102, dlg);  DLGSET(dlg, 1000, true);  DLGMODAL(dlg);
//   bool predicted = false;  DLGGET(dlg, 1000, predicted);  DLGUNINIT(dlg);
//
// Positions and sizes are dialog units, converted with the dialog font's average character
// width (x / 4) and character cell height (y / 8). A face that is not installed, such as
// "MS Sans Serif", is drawn in Arial's stand-in. Dialogs are application-modal and centred on
// the frame.
// A single-line edit that the dialog or the keyboard gives the focus to (the dialog opening or
// shown again, Tab, Shift+Tab) has its whole text selected, so that what the user types at once
// replaces the value shown instead of going in front of it; a mouse click puts the cursor where
// it clicks.
// A table whose dialog has no system menu ends with the style `dialog_style::no_close_box`:
//
//   const platform::DialogResource busy{107, "Wait", 120, 40, "MS Sans Serif", 8,
//                                       {{1, ControlKind::push_button, "&OK", 35, 20, 50, 14}},
//                                       platform::dialog_style::no_close_box};
#include <memory>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/fixed_text.h"

namespace platform {

constexpr int IDC_STATIC = -1;  // a control with no id of its own
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;  // also what Escape and the close box give

enum class ControlKind {
    push_button,
    edit,          // single line with auto-scroll; multi_line style: read-only text with scroll bar
    check_box,
    radio_button,  // groups: a radio with style `group` starts one (the first is checked at init)
    group_box,
    static_text,
    icon,          // text: an image name (register_resource_image) or file path
    picture,       // bitmap picture; text as for icon
};

namespace control_style {
constexpr unsigned default_button = 1u << 0;
constexpr unsigned group = 1u << 1;        // starts a group (radio buttons, tab order)
constexpr unsigned multi_line = 1u << 2;   // edit: multi-line, word wrap, vertical scroll bar
constexpr unsigned read_only = 1u << 3;
constexpr unsigned disabled = 1u << 4;
constexpr unsigned sunken = 1u << 5;       // icon, picture, static: sunken border
constexpr unsigned border = 1u << 6;
constexpr unsigned centre = 1u << 7;       // static text centred
constexpr unsigned right = 1u << 8;        // static text right-aligned
}  // namespace control_style

struct ControlResource {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::static_text;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    unsigned style = 0;
};

namespace dialog_style {
// No system menu: the title bar has no close box and the window system's request to close the
// dialog is refused, so only its buttons (and Escape, which gives 2) close it.
constexpr unsigned no_close_box = 1u << 0;
}  // namespace dialog_style

struct DialogResource {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::string font_face = "MS Sans Serif";
    int font_points = 8;
    std::vector<ControlResource> controls;  // in tab order
    unsigned style = 0;                     // dialog_style flags; 0: with a close box
};

// Makes the tables known to DLGINIT by id (a later table with the same id replaces the earlier).
void register_dialog_resources(std::span<const DialogResource> resources);
// Images named by icon and picture controls (e.g. "CHILDICON" -> a file path or ":/..." path).
void register_resource_image(std::string_view name, std::string_view file);

class DialogState;  // the platform's record of one initialised dialog

// The dialog record of the program. Movable, not copyable; DLGUNINIT releases it.
class Dialog {
public:
    Dialog();
    ~Dialog();
    Dialog(Dialog&&) noexcept;
    Dialog& operator=(Dialog&&) noexcept;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    DialogState* state() const { return state_.get(); }
    void reset(std::unique_ptr<DialogState> state);

private:
    std::unique_ptr<DialogState> state_;
};

// What a DLGSET/DLGGET touches. The default is the text for texts; for logicals, the checked
// state of check boxes and radio buttons and the enabled state of every other control.
constexpr int DLG_DEFAULT = 0;
constexpr int DLG_STATE = 1;   // text, or checked state
constexpr int DLG_ENABLE = 2;  // enabled state

// A routine attached to a control with DLGSETSUB: dialog, control id, callback kind.
constexpr int DLG_CLICKED = 1;
using DialogRoutine = std::function<void(Dialog& dlg, int control_id, int callback_kind)>;

// Initialises the dialog from the resource table with this id; false when there is none.
bool DLGINIT(int resource_id, Dialog& dlg);
bool DLGINIT(const DialogResource& resource, Dialog& dlg);

bool DLGSET(Dialog& dlg, int control_id, std::string_view text, int index = DLG_DEFAULT);
bool DLGSET(Dialog& dlg, int control_id, const char* text, int index = DLG_DEFAULT);
bool DLGSET(Dialog& dlg, int control_id, bool value, int index = DLG_DEFAULT);

bool DLGGET(Dialog& dlg, int control_id, std::string& text, int index = DLG_DEFAULT);
bool DLGGET(Dialog& dlg, int control_id, bool& value, int index = DLG_DEFAULT);
// The text into a fixed-length text: cut to its length or padded with blanks.
template <std::size_t N>
bool DLGGET(Dialog& dlg, int control_id, FixedText<N>& text, int index = DLG_DEFAULT) {
    std::string value;
    const bool ok = DLGGET(dlg, control_id, value, index);
    if (ok) text = value;
    return ok;
}

// Attaches a routine to a control: pressing the control runs it inside the modal loop instead
// of closing the dialog.
bool DLGSETSUB(Dialog& dlg, int control_id, DialogRoutine routine);

// The control that has the focus when DLGMODAL shows the dialog; without this call it is the
// first control in tab order that takes the focus. False when the dialog has no such control.
bool DLGSETFOCUS(Dialog& dlg, int control_id);

// Runs the dialog modally in the calling thread's view and returns the id of the control that
// closed it: a push button with no routine closes with its own id; Escape and the close box
// give 2. Enter presses the default push button or, when there is none, the push button with
// id 1 if the dialog has one (a disabled one is not pressed). Texts and states set by the user
// stay readable with DLGGET until DLGUNINIT.
int DLGMODAL(Dialog& dlg);

// Releases the dialog.
void DLGUNINIT(Dialog& dlg);

}  // namespace platform
