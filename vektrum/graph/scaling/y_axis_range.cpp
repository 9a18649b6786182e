/*
 * Rounds the y axis the way the x axis is rounded, with its own variant choice. choose_y_variant
 * may change Y_HIGH or Y_LOW before the ticks are built. The scale comes from the box height, and
 * the default case puts the axis row at PLOT_TOP plus the scaled Y_HIGH. The last fallback sets
 * both ends to zero, which the variant choice turns into 0 to 4.
 */
#include "vektrum/graph/scaling/y_axis_range.h"

#include <cmath>
#include <cstdint>

#include "vektrum/graph/scaling/axis_ticks.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

// Both constants are the single-precision values widened to double; 1.1f is slightly above 1.1.
constexpr double kNarrowRange = static_cast<double>(1.0e-25f);
constexpr double kWidening = static_cast<double>(1.1f);

AxisTicks y_axis(PlotFrame& f) {
    return {f.Y_LOW, f.Y_HIGH, f.Y_TICK_STEP, f.Y_TICK, f.Y_TICK_COUNT, f.TICK_WORK};
}

// The x axis's choice, with a narrow range (equal ends) drawn from or to zero, widened first.
AxisVariant choose_y_variant(PlotFrame& f) {
    if (f.Y_LOW >= 0 && f.Y_HIGH >= 0) {
        if (f.Y_LOW == 0 && f.Y_HIGH == 0) f.Y_HIGH = 4.0f;
        const double range = std::fabs(static_cast<double>(f.Y_HIGH) - f.Y_LOW);
        // A positive range is drawn from zero when Y_HIGH is more than twice Y_LOW. For 1 to 3,
        // 1.5 > 1 gives FromZero; for 2 to 3, 1.5 > 2 fails and gives PositiveOffset.
        if (range <= kNarrowRange || 0.5 * f.Y_HIGH > f.Y_LOW) {
            if (range < kNarrowRange) f.Y_HIGH = static_cast<float>(kWidening * f.Y_HIGH);
            return AxisVariant::FromZero;
        }
        return AxisVariant::PositiveOffset;
    }
    if (f.Y_LOW < 0 && f.Y_HIGH <= 0) {
        const double range = std::fabs(static_cast<double>(f.Y_HIGH) - f.Y_LOW);
        // This mirrors the positive case. For -3 to -1, -2 > -3 gives ToZero; for -3 to -2, -4 >
        // -3 fails and gives NegativeOffset.
        if (range < kNarrowRange || 2.0 * f.Y_HIGH > f.Y_LOW) {
            if (range < kNarrowRange) f.Y_LOW = static_cast<float>(kWidening * f.Y_LOW);
            return AxisVariant::ToZero;
        }
        return AxisVariant::NegativeOffset;
    }
    return AxisVariant::Mixed;
}

// One pass over the current extremes; false when it cannot make an axis of them.
bool round_y_axis(PlotFrame& f) {
    const AxisVariant variant = choose_y_variant(f);
    if (!build_axis_ticks(y_axis(f), variant)) return false;

    const std::int32_t height = f.PLOT_BOTTOM - f.PLOT_TOP;
    f.Y_SCALE = static_cast<float>(height / (static_cast<double>(f.Y_HIGH) - f.Y_LOW));
    if (!std::isfinite(f.Y_SCALE)) return false;

    switch (axis_case(variant)) {
        case 11: f.Y_AXIS_PIXEL = f.PLOT_BOTTOM; break;
        case 22: f.Y_AXIS_PIXEL = f.PLOT_TOP; break;
        default:
            f.Y_AXIS_PIXEL = static_cast<std::int32_t>(
                f.PLOT_TOP + static_cast<double>(f.Y_SCALE) * f.Y_HIGH);
            break;
    }
    if (variant != AxisVariant::Mixed) f.Y_OFFSET_FLAG = offset_flag(variant);
    f.Y_AXIS_CASE = axis_case(variant);
    return true;
}

}  // namespace

void y_axis_range_stage() {
    auto& f = PLOT_FRAME;
    const float low = f.Y_LOW;
    const float high = f.Y_HIGH;
    if (round_y_axis(f)) return;

    f.Y_LOW = low;
    f.Y_HIGH = high;
    if (spread_around_middle(f.Y_LOW, f.Y_HIGH) && round_y_axis(f)) return;

    f.Y_LOW = 0.0f;
    f.Y_HIGH = 0.0f;
    round_y_axis(f);
}

}  // namespace vektrum
