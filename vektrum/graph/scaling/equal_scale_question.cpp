/*
 * Decides whether the 1:1 scale question is due and builds its text. The check saves both scales
 * and tests them, the start lists the two scales, and the full text adds the request and a closing
 * NUL.
 */
#include "vektrum/graph/scaling/equal_scale_question.h"

#include "platform/runtime/number_format.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

constexpr float kRatioLimit = 5.0f;

float ratio(float larger, float smaller) {
    // The division is done in double and the result rounded to single: X 10 and Y 2 give 5.0,
    // which is not above the limit, so the question is still asked.
    return static_cast<float>(static_cast<double>(larger) / smaller);
}

}  // namespace

bool equal_scale_question_due() {
    auto& f = PLOT_FRAME;
    f.X_SCALE_SAVED = f.X_SCALE;
    f.Y_SCALE_SAVED = f.Y_SCALE;
    if (f.X_SCALE == f.Y_SCALE) return false;
    // The stored single-precision ratio is the one tested: exactly 5.0 still asks.
    if (f.X_SCALE >= f.Y_SCALE) f.SCALE_RATIO = ratio(f.X_SCALE, f.Y_SCALE);
    // Equal scales have already returned, so exactly one of the two branches sets SCALE_RATIO, and
    // the ratio is always at least 1.
    if (f.Y_SCALE >= f.X_SCALE) f.SCALE_RATIO = ratio(f.Y_SCALE, f.X_SCALE);
    if (f.SCALE_RATIO > kRatioLimit) return false;
    if (AXES_1TO1_OPTION != 1) return false;
    return QUESTION_1TO1_ASKED == 0;
}

std::string equal_scale_question_start() {
    const auto& f = PLOT_FRAME;
    // WORK_TEXT is shared and is overwritten here with both scales.
    GRAPH_TEXTS.WORK_TEXT = platform::list_record({f.X_SCALE, std::string_view("and "), f.Y_SCALE});
    return "The x and y scales are:" + GRAPH_TEXTS.WORK_TEXT.str();
}

std::string equal_scale_question_text(const std::string& question_start) {
    static constexpr char kTail[] =
        ".\n\n     Do you want to impose the same value for both?"
        "\n\n     Suggestion: answer yes just for contour of maps.";
    std::string text = question_start + kTail;
    text.push_back('\0');
    return text;
}

}  // namespace vektrum
