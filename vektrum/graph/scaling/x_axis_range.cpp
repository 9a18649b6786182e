/*
 * Rounds the x axis from the series extremes in PLOT_FRAME. Each pass picks a variant, has
 * build_axis_ticks fill the frame's x tick fields, derives X_SCALE from the box width and places
 * the vertical axis column. x_axis_range_stage runs up to three passes: the extremes, then the
 * same extremes spread around their middle, then -2 to 2.
 */
#include "vektrum/graph/scaling/x_axis_range.h"

#include <cmath>
#include <cstdint>

#include "vektrum/graph/scaling/axis_ticks.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

AxisTicks x_axis(PlotFrame& f) {
    return {f.X_LOW, f.X_HIGH, f.X_TICK_STEP, f.X_TICK, f.X_TICK_COUNT, f.TICK_WORK};
}

// One pass over the current extremes; false when it cannot make an axis of them.
bool round_x_axis(PlotFrame& f) {
    const AxisVariant variant = choose_variant(f.X_LOW, f.X_HIGH);
    if (!build_axis_ticks(x_axis(f), variant)) return false;

    const std::int32_t width = f.PLOT_RIGHT - f.PLOT_LEFT;
    f.X_SCALE = static_cast<float>(width / (static_cast<double>(f.X_HIGH) - f.X_LOW));
    if (!std::isfinite(f.X_SCALE)) return false;

    switch (axis_case(variant)) {
        case 11: f.X_AXIS_PIXEL = f.PLOT_LEFT; break;
        case 22: f.X_AXIS_PIXEL = f.PLOT_RIGHT; break;
        default:
            f.X_AXIS_PIXEL = static_cast<std::int32_t>(
                f.PLOT_LEFT + (-static_cast<double>(f.X_LOW)) * f.X_SCALE);
            break;
    }
    if (variant != AxisVariant::Mixed) f.X_OFFSET_FLAG = offset_flag(variant);
    f.X_AXIS_CASE = axis_case(variant);
    return true;
}

}  // namespace

void x_axis_range_stage() {
    auto& f = PLOT_FRAME;
    const float low = f.X_LOW;
    const float high = f.X_HIGH;
    if (round_x_axis(f)) return;

    // The failed pass may have changed X_LOW or X_HIGH, so the spread starts again from the saved
    // extremes.
    f.X_LOW = low;
    f.X_HIGH = high;
    if (spread_around_middle(f.X_LOW, f.X_HIGH) && round_x_axis(f)) return;

    f.X_LOW = -2.0f;
    f.X_HIGH = 2.0f;
    round_x_axis(f);
}

}  // namespace vektrum
