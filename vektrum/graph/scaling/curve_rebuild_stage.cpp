// The curve rebuild of a full run: the curve builder over the accepted extrapolation or over
// the data's x interval, the check of its completion marker, then the range check and the
// loading of the curves.
#include <cstdint>

#include "platform/gui/drawing.h"
#include "platform/runtime/host.h"
#include "vektrum/graph/scaling/completion_marker.h"
#include "vektrum/graph/scaling/curve_range_check.h"
#include "vektrum/graph/frame/focus_refresh.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/interval_checks.h"
#include "vektrum/graph/scaling/point_files.h"
#include "vektrum/graph/frame/prompt_font.h"

namespace vektrum {

namespace {

constexpr std::int32_t kDataRangePointCount = 41;

// True when the builder left its completion marker.
bool run_builder(float initial_x, float final_x, std::int32_t point_count) {
    select_prompt_font();
    platform::SETCOLOR(0);
    platform::MOVETO(10, 10);
    platform::OUTGTEXT("Wait. Reading data!");
    build_curves_over(initial_x, final_x, point_count);
    return curve_builder_completed();
}

void rebuild_after_extrapolation() {
    const GraphOptions& o = GRAPH_OPTIONS;
    if (run_builder(o.NEW_INITIAL_X, o.NEW_FINAL_X, o.NEW_POINT_COUNT)) return;
    // The curve files stay as the failed run left them; the builder does not run again.
    platform::MESSAGEBOXQQ("Extrapolation with problems !  The original (or the last) graph will "
                           "be presented.",
                           "Attention", platform::MB_ICONEXCLAMATION);
    focus_refresh();
}

// Over the smallest to the largest data x: first and last in file order would cover only part
// of unsorted data.
void rebuild_over_data_range() {
    GraphOptions& o = GRAPH_OPTIONS;
    const XInterval data = data_x_interval();
    o.NEW_INITIAL_X = data.initial;
    o.NEW_FINAL_X = data.final;
    o.NEW_POINT_COUNT = kDataRangePointCount;
    run_builder(o.NEW_INITIAL_X, o.NEW_FINAL_X, o.NEW_POINT_COUNT);
}

}  // namespace

void curve_rebuild_stage() {
    if (GRAPH_OPTIONS.EXTRAPOLATE_OPTION == 1)
        rebuild_after_extrapolation();
    else if (GRAPH_SERIES.DATA_COUNT > 0)
        rebuild_over_data_range();
    CHECK_CURVE_RANGE();
    curve_loading_stage();
}

}  // namespace vektrum
