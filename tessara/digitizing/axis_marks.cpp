#include "tessara/digitizing/axis_marks.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/dialogs.h"
#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/digitizing/axis_value_text.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/calibration_checks.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/step_texts.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kCancelText{"&Cancelar", "&Cancel"};
constexpr Bilingual kXminTitle{"Escala: valor de Xmin", "Scale: Xmin value"};
constexpr Bilingual kYminTitle{"Escala: valor de Ymin", "Scale: Ymin value"};
constexpr Bilingual kLimitsTitle{"Escala: valores limites", "Scale: limit values"};

constexpr Bilingual kWrongInformation{"Houve uma informação errada. Repita por favor!",
                                      "There was a wrong information. Please repeat!"};
constexpr Bilingual kXmaxNotGreater{"Xmax tem que ser MAIOR que Xmin. Repita por favor!",
                                    "Xmax must be GREATER than Xmin. Please repeat!"};
constexpr Bilingual kYmaxNotGreater{"Ymax tem que ser MAIOR que Ymin. Repita por favor!",
                                    "Ymax must be GREATER than Ymin. Please repeat!"};
constexpr Bilingual kIncompatibleLog{
    "Existe valores incompatíveis com a escala logarítmica. Repita por favor!",
    "It exists incompatible values with the logarithmic scale. Please repeat!"};
constexpr Bilingual kXminFirst{"Você deve clicar PRIMEIRO sobre a marca de Xmin. Repita por favor!",
                               "FIRST you must click on the mark of Xmin. Please repeat!"};
constexpr Bilingual kYminFirst{"Você deve clicar PRIMEIRO sobre a marca de Ymin. Repita por favor!",
                               "FIRST you must click on the mark of Ymin. Please repeat!"};
constexpr Bilingual kMarksOnOnePixel{
    "As duas marcas de um eixo estão sobre o mesmo pixel. Repita por favor!",
    "The two marks of one axis lie on the same pixel. Please repeat!"};
constexpr Bilingual kAxesAlongOneLine{"Os eixos X e Y estão sobre uma mesma linha. Repita por favor!",
                                      "The X and Y axes lie along one line. Please repeat!"};
constexpr Bilingual kXMarksErased{"Foram apagadas as marcas de Xmin e Xmax. Por favor refaça!",
                                  "The marks of Xmin and Xmax were erased. Please, redone!"};
constexpr Bilingual kYMarksErased{"Foram apagadas as marcas de Ymin e Ymax. Por favor refaça!",
                                  "The marks of Ymin and Ymax were erased. Please, redone!"};

// Read statuses of the dialog's two fields, kept from event to event: a field is prefilled
// only while its last read succeeded.
int low_field_status = 0;
int high_field_status = 0;

// What a dialog shows when it opens (the limits dialogs only).
struct FieldFill {
    std::optional<std::string> low;
    std::optional<std::string> high;
    bool log = false;
};

// What the user left in the dialog when pressing OK, whole: a text too long for its field is
// refused, not cut.
struct FieldTexts {
    std::string low;
    std::string high;
    bool log = false;
};

void set_language_texts(Dialog& dlg, const Bilingual& group_title) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto cancel = in_language(kCancelText, language);
    const auto title = in_language(group_title, language);
    if (!cancel || !title) return;
    DLGSET(dlg, IDCANCEL, *cancel);
    DLGSET(dlg, IDC_SCALE_GROUP, *title);
}

// One showing of a value dialog; true for OK, with the fields read before the release. The
// field `focus` takes the typing: the value the mark asks for, or the one just refused.
bool run_value_dialog(int id, const Bilingual& group_title, const FieldFill* fill, int focus,
                      FieldTexts& texts) {
    Dialog dlg;
    DLGINIT(id, dlg);
    set_language_texts(dlg, group_title);
    if (fill) {
        DLGSET(dlg, IDC_LOG_SCALE, fill->log);
        if (fill->low) DLGSET(dlg, IDC_LOW_VALUE, *fill->low);
        if (fill->high) DLGSET(dlg, IDC_HIGH_VALUE, *fill->high);
    }
    DLGSETFOCUS(dlg, focus);
    const bool accepted = DLGMODAL(dlg) == IDOK;
    if (accepted) {
        DLGGET(dlg, IDC_LOW_VALUE, texts.low);
        if (fill) {
            DLGGET(dlg, IDC_HIGH_VALUE, texts.high);
            DLGGET(dlg, IDC_LOG_SCALE, texts.log);
        }
    }
    DLGUNINIT(dlg);
    return accepted;
}

// The read status of a field: 0 when it gave a number, stored in `value`; 1 when it gave none,
// `value` left as it was.
int read_field(std::string_view text, float& value) {
    const std::optional<float> read = read_axis_value_text(text, kAxisDialogFieldLength);
    if (!read) return 1;
    value = *read;
    return 0;
}

// Dialog 109 or 110 until a number is read into `value`; false on Cancel.
bool ask_low_value(int id, const Bilingual& group_title, float& value) {
    for (;;) {
        FieldTexts texts;
        if (!run_value_dialog(id, group_title, nullptr, IDC_LOW_VALUE, texts)) return false;
        low_field_status = read_field(texts.low, value);
        if (low_field_status == 0) return true;
        warn(kWrongInformation);
    }
}

// The field a refusal of the limits dialog sends the user back to.
int refused_field(LimitsFault fault, float low) {
    if (low_field_status != 0) return IDC_LOW_VALUE;
    if (high_field_status != 0) return IDC_HIGH_VALUE;
    return faulty_limit(fault, low) == AxisLimit::low ? IDC_LOW_VALUE : IDC_HIGH_VALUE;
}

// Dialog 101 or 102 until both values are read, in order, and fit the scale; false on Cancel.
// The minimum comes prefilled from its own dialog: the mark just clicked asks for the maximum.
bool ask_limits(int id, float& low, float& high, bool& log, const Bilingual& not_greater) {
    low_field_status = 0;
    high_field_status = 1;
    log = false;
    int focus = IDC_HIGH_VALUE;
    for (;;) {
        FieldFill fill;
        fill.log = log;
        if (low_field_status == 0) fill.low = prefilled_value_text(low);
        if (high_field_status == 0) fill.high = prefilled_value_text(high);
        FieldTexts texts;
        if (!run_value_dialog(id, kLimitsTitle, &fill, focus, texts)) return false;
        low_field_status = read_field(texts.low, low);
        high_field_status = read_field(texts.high, high);
        log = texts.log;
        // Judged as a save will write them, so that a project file never holds what is refused
        // here. A read value is finite, yet may write as one too large to read back.
        const LimitsFault fault = saved_limits_fault(low, high, log);
        const Bilingual* refusal =
            low_field_status != 0 || high_field_status != 0
                ? &kWrongInformation
                : limits_refusal(fault, {kWrongInformation, not_greater, kIncompatibleLog});
        if (!refusal) return true;
        warn(*refusal);
        focus = refused_field(fault, saved_value(low));
    }
}

void erase_mark(int k) { erase_mark_dot(DIGITIZING_STATE.MARK_X(k), DIGITIZING_STATE.MARK_Y(k)); }

void draw_pixel_box_of_mark_2() {
    draw_pixel_box(2, DIGITIZING_STATE.MARK_X(2), DIGITIZING_STATE.MARK_Y(2));
}

// Back to no axis mark: the x marks go, the picture is drawn again over their dots.
void remove_x_marks() {
    DIGITIZING_STATE.MARK_COUNT = 0;
    erase_mark(1);
    erase_mark(2);
    redraw_bitmap_keeping_palette();
}

// Back to the x calibration alone.
void remove_y_marks() {
    DIGITIZING_STATE.MARK_COUNT = 2;
    erase_mark(3);
    erase_mark(4);
    redraw_bitmap_keeping_palette();
    draw_all_marks();
    draw_pixel_box_of_mark_2();
}

AxisMarkOutcome xmin_mark() {
    DigitizingState& s = DIGITIZING_STATE;
    if (!ask_low_value(IDD_XMIN, kXminTitle, s.XMIN)) {
        erase_pixel_box();
        erase_mark(1);
        s.MARK_COUNT = 0;
        repaint_work_area();
        return AxisMarkOutcome::end_event;
    }
    warn(kXmaxPrompt);
    return AxisMarkOutcome::go_on;
}

AxisMarkOutcome xmax_mark() {
    DigitizingState& s = DIGITIZING_STATE;
    if (s.MARK_X(1) >= s.MARK_X(2)) {
        warn(kXminFirst);
        remove_x_marks();
        erase_pixel_box();
        draw_frame_lines();
        return AxisMarkOutcome::go_on;
    }
    if (!ask_limits(IDD_X_LIMITS, s.XMIN, s.XMAX, s.LOG_X, kXmaxNotGreater)) {
        remove_x_marks();
        low_field_status = 0;
        high_field_status = 0;
        erase_pixel_box();
        warn(kXMarksErased);
        draw_frame_lines();
        return AxisMarkOutcome::go_on;
    }
    warn(kYminPrompt);
    return AxisMarkOutcome::go_on;
}

AxisMarkOutcome ymin_mark() {
    DigitizingState& s = DIGITIZING_STATE;
    if (!ask_low_value(IDD_YMIN, kYminTitle, s.YMIN)) {
        draw_pixel_box_of_mark_2();
        erase_mark(3);
        s.MARK_COUNT = 2;
        repaint_work_area();
        draw_all_marks();
        return AxisMarkOutcome::end_event;
    }
    warn(kYmaxPrompt);
    return AxisMarkOutcome::go_on;
}

AxisMarkOutcome ymax_mark() {
    DigitizingState& s = DIGITIZING_STATE;
    // y grows downwards: the Ymax mark must lie above the Ymin mark.
    if (s.MARK_Y(4) >= s.MARK_Y(3)) {
        warn(kYminFirst);
        remove_y_marks();
        draw_frame_lines();
        return AxisMarkOutcome::go_on;
    }
    if (!ask_limits(IDD_Y_LIMITS, s.YMIN, s.YMAX, s.LOG_Y, kYmaxNotGreater)) {
        remove_y_marks();
        low_field_status = 0;
        high_field_status = 0;
        warn(kYMarksErased);
        draw_frame_lines();
        return AxisMarkOutcome::go_on;
    }
    // The calibration is whole: the rule Step 1 applies to a project file decides whether it
    // is taken. The y marks, just placed, are placed again, as after a wrong order.
    if (const Bilingual* refusal = axis_marks_refusal(calibration_of(s))) {
        warn(*refusal);
        remove_y_marks();
        draw_frame_lines();
        return AxisMarkOutcome::go_on;
    }
    warn(kPointsPrompt);
    return AxisMarkOutcome::go_on;
}

}  // namespace

const Bilingual* axis_marks_refusal(const AxisCalibration& calibration) {
    return calibration_refusal(calibration_fault(as_saved(calibration)),
                               {{kWrongInformation, kXmaxNotGreater, kIncompatibleLog},
                                {kWrongInformation, kYmaxNotGreater, kIncompatibleLog},
                                kMarksOnOnePixel,
                                kAxesAlongOneLine});
}

AxisMarkOutcome axis_mark_step(int n) {
    switch (n) {
        case 1: return xmin_mark();
        case 2: return xmax_mark();
        case 3: return ymin_mark();
        case 4: return ymax_mark();
        default: return AxisMarkOutcome::go_on;
    }
}

}  // namespace tessara
