// The extrapolation stage of a full run: when the user asked for it, the Extrapolation dialog
// until its entry passes the checks or is cancelled; then the curve rebuild.
#include <optional>
#include <string>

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

// Reads all three fields, so that one message covers several bad ones. A field that could not
// be read gets the missing marker, and comes back empty.
IntervalEntry read_fields(Dialog& dlg) {
    const IntervalEntry entry{read_x_field(field_text(dlg, IDC_NEW_INITIAL_X)),
                              read_x_field(field_text(dlg, IDC_NEW_FINAL_X)),
                              read_point_count_field(field_text(dlg, IDC_POINT_COUNT))};
    GraphOptions& o = GRAPH_OPTIONS;
    o.NEW_INITIAL_X = entry.initial.value_or(MISSING_X_VALUE);
    o.NEW_FINAL_X = entry.final.value_or(MISSING_X_VALUE);
    o.NEW_POINT_COUNT = entry.point_count.value_or(MISSING_POINT_COUNT);
    return entry;
}

int field_id(IntervalField field) {
    switch (field) {
        case IntervalField::initial: return IDC_NEW_INITIAL_X;
        case IntervalField::final: return IDC_NEW_FINAL_X;
        case IntervalField::point_count: return IDC_POINT_COUNT;
    }
    return IDC_NEW_INITIAL_X;
}

// One showing of the dialog, the focus in `focus` with its text selected, so that what the
// user types at once replaces that value. None on Cancel; otherwise the fields as read.
std::optional<IntervalEntry> dialog_pass(const XInterval& old, int focus) {
    Dialog dlg;
    platform::DLGINIT(IDD_EXTRAPOLATION, dlg);
    fill_fields(dlg, old);
    platform::DLGSETFOCUS(dlg, focus);
    if (platform::DLGMODAL(dlg) == platform::IDCANCEL) {
        platform::DLGUNINIT(dlg);
        focus_refresh();
        return std::nullopt;
    }
    const IntervalEntry entry = read_fields(dlg);
    platform::DLGUNINIT(dlg);
    focus_refresh();
    return entry;
}

// Shows the dialog until the entry passes the checks (true) or the user cancels (false). After
// a refusal the field it is about takes the focus: a correction typed at once must not replace
// a value that was right.
bool ask_interval() {
    const XInterval old = data_x_interval();
    GraphOptions& o = GRAPH_OPTIONS;
    o.NEW_INITIAL_X = old.initial;
    o.NEW_FINAL_X = old.final;
    int focus = IDC_NEW_INITIAL_X;
    for (;;) {
        const std::optional<IntervalEntry> entry = dialog_pass(old, focus);
        if (!entry) return false;
        const std::optional<IntervalRefusal> refusal = interval_refusal(*entry, old);
        if (!refusal) return true;
        platform::MESSAGEBOXQQ(refusal->message, "Attention", platform::MB_ICONEXCLAMATION);
        focus_refresh();
        focus = field_id(refusal->field);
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
