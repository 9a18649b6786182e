#include "vektrum/graph/scaling/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "vektrum/graph/scaling/tick_step_rounding.h"

namespace vektrum {

namespace {

// A quarter of the span, measured from zero in the variants that start or end there.
float unrounded_step(const AxisTicks& a, AxisVariant variant) {
    double span = 0.0;
    switch (variant) {
        case AxisVariant::FromZero: span = a.high; break;
        case AxisVariant::ToZero: span = -static_cast<double>(a.low); break;
        default: span = static_cast<double>(a.high) - a.low; break;
    }
    return static_cast<float>(span / 4.0);
}

// The end as a whole number of steps, truncated toward zero (so 11/1 moves its low end down
// and 22/1 its high end up). The quotient stays in double: it may exceed every integer type.
float whole_steps(float end, float step) {
    const double k = std::trunc(static_cast<double>(end) / step);
    return static_cast<float>(k * step);
}

void start_run(const AxisTicks& a, float value) {
    a.tick_count = 1;
    a.tick(1) = value;
}

// The next tick, or false when it would not move on, would overflow or has no room.
bool next_tick(const AxisTicks& a, double direction) {
    const float last = a.tick(a.tick_count);
    const float next = static_cast<float>(last + direction * a.tick_step);
    const bool moves_on = direction > 0 ? next > last : next < last;
    if (!moves_on || !std::isfinite(next) || a.tick_count == kMaxTicks) return false;
    a.tick_count += 1;
    a.tick(a.tick_count) = next;
    return true;
}

// From the last tick up until a tick reaches the high end, which then becomes that tick.
bool run_upward(const AxisTicks& a) {
    while (a.tick(a.tick_count) < a.high)
        if (!next_tick(a, +1.0)) return false;
    a.high = a.tick(a.tick_count);
    return true;
}

// From the last tick down until a tick reaches the low end, which then becomes that tick;
// the run is then put in ascending order through the work array.
bool run_downward(const AxisTicks& a) {
    while (a.tick(a.tick_count) > a.low)
        if (!next_tick(a, -1.0)) return false;
    a.low = a.tick(a.tick_count);
    const std::int32_t n = a.tick_count;
    for (std::int32_t j = 1; j <= n; ++j) a.work(j) = a.tick(n - j + 1);
    for (std::int32_t j = 1; j <= n; ++j) a.tick(j) = a.work(j);
    return true;
}

}  // namespace

std::int32_t axis_case(AxisVariant variant) {
    switch (variant) {
        case AxisVariant::PositiveOffset:
        case AxisVariant::FromZero: return 11;
        case AxisVariant::NegativeOffset:
        case AxisVariant::ToZero: return 22;
        case AxisVariant::Mixed: break;
    }
    return 21;
}

std::int32_t offset_flag(AxisVariant variant) {
    switch (variant) {
        case AxisVariant::PositiveOffset:
        case AxisVariant::NegativeOffset: return 1;
        case AxisVariant::FromZero:
        case AxisVariant::ToZero: return 0;
        case AxisVariant::Mixed: break;
    }
    return -1;
}

AxisVariant choose_variant(float low, float high) {
    if (low >= 0 && high >= 0)
        return 0.5 * high > low ? AxisVariant::FromZero : AxisVariant::PositiveOffset;
    if (low < 0 && high <= 0)
        return 2.0 * high > low ? AxisVariant::ToZero : AxisVariant::NegativeOffset;
    return AxisVariant::Mixed;
}

bool build_axis_ticks(const AxisTicks& a, AxisVariant variant) {
    a.tick_step = unrounded_step(a, variant);
    a.tick_step = round_tick_step(a.tick_step);
    if (!(a.tick_step > 0.0f)) return false;
    switch (variant) {
        case AxisVariant::PositiveOffset:
            a.low = whole_steps(a.low, a.tick_step);
            start_run(a, a.low);
            return run_upward(a);
        case AxisVariant::FromZero:
            a.low = 0.0f;
            start_run(a, a.low);
            return run_upward(a);
        case AxisVariant::NegativeOffset:
            a.high = whole_steps(a.high, a.tick_step);
            start_run(a, a.high);
            return run_downward(a);
        case AxisVariant::ToZero:
            a.high = 0.0f;
            start_run(a, a.high);
            return run_downward(a);
        case AxisVariant::Mixed:
            start_run(a, 0.0f);
            return run_downward(a) && run_upward(a);
    }
    return false;
}

bool spread_around_middle(float& low, float& high) {
    const double middle = (static_cast<double>(low) + high) / 2.0;
    if (middle == 0.0) return false;
    const auto half = static_cast<float>(0.5 * middle);
    const auto one_and_a_half = static_cast<float>(1.5 * middle);
    const float new_low = std::min(low, middle > 0 ? half : one_and_a_half);
    const float new_high = std::max(high, middle > 0 ? one_and_a_half : half);
    if (!std::isfinite(new_low) || !std::isfinite(new_high)) return false;
    low = new_low;
    high = new_high;
    return true;
}

}  // namespace vektrum
