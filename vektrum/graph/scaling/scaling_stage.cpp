// The scaling stage of every drawing: the plot box, the rounded axes with their labels (and the
// check that they reach every value), the axis lines and the box outline, the label font, and
// the once-per-run 1:1 question.
#include <string>

#include "platform/runtime/host.h"
#include "vektrum/graph/scaling/axes_reach_check.h"
#include "vektrum/graph/scaling/axis_lines.h"
#include "vektrum/graph/scaling/equal_scale_check.h"
#include "vektrum/graph/scaling/equal_scale_question.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/plot_box.h"
#include "vektrum/graph/scaling/series_extremes.h"
#include "vektrum/graph/scaling/tick_label_font.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/graph/scaling/x_axis_range.h"
#include "vektrum/graph/scaling/y_axis_range.h"

namespace vektrum {

namespace {

// The answer is kept for the rest of the run, and the flag set whatever it is, so the question
// comes at most once.
void ask_equal_scale_question(const std::string& question_start) {
    const std::string text = equal_scale_question_text(question_start);
    EQUAL_SCALE_ANSWER = platform::MESSAGEBOXQQ(text, "Attention", platform::MB_YESNO);
    QUESTION_1TO1_ASKED = 1;
}

}  // namespace

void scaling_stage() {
    plot_box_stage();
    const SeriesExtremes series = series_extremes_stage();
    x_axis_range_stage();
    y_axis_range_stage();
    check_axes_reach(series);
    tick_labels_and_axis_lines_stage();
    select_tick_label_font();
    if (auto question_start = equal_scale_check()) ask_equal_scale_question(*question_start);
}

}  // namespace vektrum
