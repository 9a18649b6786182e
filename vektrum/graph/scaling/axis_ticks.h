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

// Ends too close together, spread around their middle m to 0.5 m .. 1.5 m (1.5 m .. 0.5 m below
// zero), never so little that an end falls outside: equal ends v give 0.5 v .. 1.5 v. False,
// the ends unchanged, when m is 0, which has no spread of its own, or when the spread ends lie
// beyond single precision.
bool spread_around_middle(float& low, float& high);

}  // namespace vektrum
