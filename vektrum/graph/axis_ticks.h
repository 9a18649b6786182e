#pragma once
// The ticks of one axis: the five variants that the x and the y axis share, from the tick step
// to the list of ticks.
#include <cstdint>

#include "platform/runtime/array1.h"

namespace vektrum {

constexpr int kMaxTicks = 15;
using TickArray = platform::Array1<float, kMaxTicks>;

// The fields of PLOT_FRAME that one axis works on.
struct AxisTicks {
    float& low;
    float& high;
    float& tick_step;
    TickArray& tick;
    std::int32_t& tick_count;
    TickArray& work;
};

// Named by the axis case and offset flag they leave: 11/1, 11/0, 22/1, 22/0 and 21.
enum class AxisVariant { PositiveOffset, FromZero, NegativeOffset, ToZero, Mixed };

// 11 both ends at or above zero, 22 both at or below, 21 zero strictly inside.
std::int32_t axis_case(AxisVariant variant);
// 1 when the axis is measured from its rounded data end, 0 from zero; -1 for 21, which
// leaves the offset flag as it was.
std::int32_t offset_flag(AxisVariant variant);

// The variant by the signs and the spread of the ends, as the x axis chooses it (the y axis
// adds its handling of a narrow range).
AxisVariant choose_variant(float low, float high);

// The step from the ends, rounded to one digit; the end moved out to a whole step or to zero;
// the ticks in ascending order, the first equal to `low` and the last to `high`, each the
// previous one plus the step as stored in single precision.
//
// False when a run cannot reach its end: adding the step leaves a tick unchanged (ends a few
// units in the last place apart, or a step that rounds to zero), a tick overflows, or the end
// lies more than 15 ticks away. The fields then hold no usable axis.
bool build_axis_ticks(const AxisTicks& axis, AxisVariant variant);

// Ends closer than a tick can resolve, spread around the low end as equal x extremes are:
// 0.5 v to 1.5 v, or 1.5 v to 0.5 v below zero. False for v = 0, which has no spread of its own.
bool spread_around_low_end(float& low, float& high);

}  // namespace vektrum
