// The extrapolation stage of a full run: when the user asked for it, the Extrapolation dialog
// until its entry passes the checks or is cancelled; then the curve rebuild.
#include <string>
#include <string_view>

#include "platform/gui/dialogs.h"
#include "platform/runtime/host.h"
#include "vektrum/graph/scaling/completion_marker.h"
#include "vektrum/graph/frame/focus_refresh.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/interval_checks.h"
#include "vektrum/resources/resources.h"

namespace vektrum {

namespace {

using platform::Dialog;

void fill_fields(Dialog& dlg, const XInterval& old) {
    const GraphOptions& o = GRAPH_OPTIONS;
    platform::DLGSET(dlg, IDC_OLD_INITIAL_X, old_x_field_text("X i = ", old.initial));
    platform::DLGSET(dlg, IDC_OLD_INITIAL_X, false);
    platform::DLGSET(dlg, IDC_OLD_FINAL_X, old_x_field_text("X f = ", old.final));
    platform::DLGSET(dlg, IDC_OLD_FINAL_X, false);
    // A field that could not be read comes back empty.
    if (o.NEW_INITIAL_X != MISSING_X_VALUE)
        platform::DLGSET(dlg, IDC_NEW_INITIAL_X, x_field_text(o.NEW_INITIAL_X));
    if (o.NEW_FINAL_X != MISSING_X_VALUE)
        platform::DLGSET(dlg, IDC_NEW_FINAL_X, x_field_text(o.NEW_FINAL_X));
    if (o.NEW_POINT_COUNT != MISSING_POINT_COUNT)
        platform::DLGSET(dlg, IDC_POINT_COUNT, point_count_field_text(o.NEW_POINT_COUNT));
}

std::string field_text(Dialog& dlg, int field) {
    std::string text;
    platform::DLGGET(dlg, field, text);
    return text;
}

// Reads all three fields, so that one message covers several bad ones; true when one could not
// be read. Its value becomes the missing marker, and the field comes back empty.
bool read_fields(Dialog& dlg) {
    GraphOptions& o = GRAPH_OPTIONS;
    const auto initial = read_x_field(field_text(dlg, IDC_NEW_INITIAL_X));
    const auto final = read_x_field(field_text(dlg, IDC_NEW_FINAL_X));
    const auto points = read_point_count_field(field_text(dlg, IDC_POINT_COUNT));
    o.NEW_INITIAL_X = initial.value_or(MISSING_X_VALUE);
    o.NEW_FINAL_X = final.value_or(MISSING_X_VALUE);
    o.NEW_POINT_COUNT = points.value_or(MISSING_POINT_COUNT);
    return !initial || !final || !points;
}

// One showing of the dialog. False on Cancel; otherwise the fields are read.
bool dialog_pass(const XInterval& old, bool& read_error) {
    Dialog dlg;
    platform::DLGINIT(IDD_EXTRAPOLATION, dlg);
    fill_fields(dlg, old);
    if (platform::DLGMODAL(dlg) == platform::IDCANCEL) {
        platform::DLGUNINIT(dlg);
        focus_refresh();
        return false;
    }
    read_error = read_fields(dlg);
    platform::DLGUNINIT(dlg);
    focus_refresh();
    return true;
}

// Shows the dialog until the entry passes the checks (true) or the user cancels (false).
bool ask_interval() {
    const XInterval old = data_x_interval();
    GraphOptions& o = GRAPH_OPTIONS;
    o.NEW_INITIAL_X = old.initial;
    o.NEW_FINAL_X = old.final;
    for (;;) {
        bool read_error = false;
        if (!dialog_pass(old, read_error)) return false;
        const std::string_view message = interval_check_message(
            read_error, old, o.NEW_INITIAL_X, o.NEW_FINAL_X, o.NEW_POINT_COUNT);
        if (message.empty()) return true;
        platform::MESSAGEBOXQQ(message, "Attention", platform::MB_ICONEXCLAMATION);
        focus_refresh();
    }
}

}  // namespace

void extrapolation_stage() {
    GraphOptions& o = GRAPH_OPTIONS;
    if (o.EXTRAPOLATE_OPTION == 1) {
        delete_completion_marker();
        if (!ask_interval()) o.EXTRAPOLATE_OPTION = 0;
    }
    curve_rebuild_stage();
}

}  // namespace vektrum
