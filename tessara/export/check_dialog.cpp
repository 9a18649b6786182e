#include "tessara/export/check_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/runtime/number_format.h"
#include "tessara/digitizing/axis_value_text.h"
#include "tessara/bilingual.h"
#include "tessara/export/calibration_checks.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/export/export_options.h"
#include "tessara/digitizing/status_panel.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kCancel{"&Cancelar", "&Cancel"};
constexpr Bilingual kGroupTitle{"Escalas - valores limites: por favor confira!",
                                "Scales - limit values: please check!"};
constexpr Bilingual kWrongInformation{"Houve uma informação errada. Repita por favor!",
                                      "There was a wrong information. Please repeat!"};
constexpr Bilingual kXOrder{"Xmax tem que ser MAIOR que Xmin. Repita por favor!",
                            "Xmax must be GREATER than Xmin. Please repeat!"};
constexpr Bilingual kXLog{
    "Existe valores incompatíveis com a escala logarítmica (X). Repita por favor!",
    "It exists incompatible values with the logarithmic scale (X). Please repeat!"};
constexpr Bilingual kYOrder{"Ymax tem que ser MAIOR que Ymin. Repita por favor!",
                            "Ymax must be GREATER than Ymin. Please repeat!"};
constexpr Bilingual kYLog{
    "Existe valores incompatíveis com a escala logarítmica (Y). Repita por favor!",
    "It exists incompatible values with the logarithmic scale (Y). Please repeat!"};

// The dialog's values, kept apart from the state until every check passes: refused values
// stored in the state would convert later clicks and saved projects with a bad calibration.
struct CheckValues {
    std::array<float, 4> limits{};      // XMIN, XMAX, YMIN, YMAX
    std::array<bool, 4> read_ok{true, true, true, true};
    bool log_x = false;
    bool log_y = false;
};

constexpr std::array<int, 4> kEdits{IDC_XMIN, IDC_XMAX, IDC_YMIN, IDC_YMAX};

CheckValues values_in_state() {
    CheckValues values;
    values.limits = {DIGITIZING_STATE.XMIN, DIGITIZING_STATE.XMAX, DIGITIZING_STATE.YMIN,
                     DIGITIZING_STATE.YMAX};
    values.log_x = DIGITIZING_STATE.LOG_X;
    values.log_y = DIGITIZING_STATE.LOG_Y;
    return values;
}

// 12.5 shows as 0.125000E+02.
std::string shown_value(float value) {
    const std::string field = format_E(value, 12, 6);
    return field.substr(field.find_first_not_of(' '));
}

void fill_dialog(Dialog& dlg, const CheckValues& values) {
    DLGSET(dlg, IDC_X_LOG, values.log_x);
    DLGSET(dlg, IDC_Y_LOG, values.log_y);
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    if (const auto text = in_language(kCancel, language)) DLGSET(dlg, IDCANCEL, *text);
    if (const auto text = in_language(kGroupTitle, language)) DLGSET(dlg, IDC_CHECK_GROUP, *text);
    // An edit whose last reading failed comes back empty.
    for (std::size_t k = 0; k < kEdits.size(); ++k)
        if (values.read_ok[k]) DLGSET(dlg, kEdits[k], shown_value(values.limits[k]));
}

void read_dialog(Dialog& dlg, CheckValues& values) {
    for (std::size_t k = 0; k < kEdits.size(); ++k) {
        std::string text;
        DLGGET(dlg, kEdits[k], text);
        // An edit left as shown keeps its value: the six digits shown would round it, and
        // values apart in the state may show as one.
        if (values.read_ok[k] && text == shown_value(values.limits[k])) continue;
        const std::optional<float> value = read_axis_value_text(text, kCheckFieldLength);
        values.read_ok[k] = value.has_value();
        if (value) values.limits[k] = *value;
    }
    DLGGET(dlg, IDC_X_LOG, values.log_x);
    DLGGET(dlg, IDC_Y_LOG, values.log_y);
}

// A refused showing: the message, and the field the correction goes into.
struct Refusal {
    const Bilingual& message;
    int field;
};

const LimitsTexts kXTexts{kWrongInformation, kXOrder, kXLog};
const LimitsTexts kYTexts{kWrongInformation, kYOrder, kYLog};

// The refusal of an axis's values, the correction going into the value it is about.
std::optional<Refusal> axis_refusal(float low, float high, bool logarithmic,
                                    const LimitsTexts& texts, int low_field, int high_field) {
    // Judged as a save of the project will write them: what is taken here reopens.
    const LimitsFault fault = saved_limits_fault(low, high, logarithmic);
    const Bilingual* message = limits_refusal(fault, texts);
    if (!message) return std::nullopt;
    return Refusal{*message, faulty_limit(fault, saved_value(low)) == AxisLimit::low ? low_field
                                                                                     : high_field};
}

// The axis marks placed, with the values shown.
AxisCalibration calibration_with(const CheckValues& values) {
    const auto& [xmin, xmax, ymin, ymax] = values.limits;
    return {calibration_of(DIGITIZING_STATE).axis_marks, xmin, xmax, ymin, ymax, values.log_x, values.log_y};
}

// The first check that fails, in the order the user is told about them. A value that could not
// be read comes back empty; the first of those takes the correction.
std::optional<Refusal> first_refusal(const CheckValues& values) {
    const auto& [xmin, xmax, ymin, ymax] = values.limits;
    for (std::size_t k = 0; k < kEdits.size(); ++k)
        if (!values.read_ok[k]) return Refusal{kWrongInformation, kEdits[k]};
    if (auto x = axis_refusal(xmin, xmax, values.log_x, kXTexts, IDC_XMIN, IDC_XMAX)) return x;
    return axis_refusal(ymin, ymax, values.log_y, kYTexts, IDC_YMIN, IDC_YMAX);
}

}  // namespace

void store_check_values(const AxisCalibration& calibration) {
    set_axis_values(calibration, DIGITIZING_STATE);
    // A Log option is never kept for a linear axis.
    if (!calibration.LOG_X) EXPORT_OPTIONS.LOG_X_KEPT = false;
    if (!calibration.LOG_Y) EXPORT_OPTIONS.LOG_Y_KEPT = false;
    draw_scale_box();
}

std::optional<AxisCalibration> run_check_dialog() {
    CheckValues values = values_in_state();
    int focus = IDC_XMIN;
    for (;;) {
        Dialog dlg;
        DLGINIT(IDD_CHECK, dlg);
        fill_dialog(dlg, values);
        DLGSETFOCUS(dlg, focus);
        if (DLGMODAL(dlg) != IDOK) {
            DLGUNINIT(dlg);
            return std::nullopt;
        }
        read_dialog(dlg, values);
        DLGUNINIT(dlg);
        if (const std::optional<Refusal> refusal = first_refusal(values)) {
            warn(refusal->message);
            focus = refusal->field;
            continue;
        }
        return calibration_with(values);
    }
}

}  // namespace tessara
