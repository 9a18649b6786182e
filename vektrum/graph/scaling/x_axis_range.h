#pragma once
// The x axis: the rounded range, its ticks, the x scale and the column of the vertical axis.
namespace vektrum {

// From the series extremes X_LOW < X_HIGH and the box width: X_TICK_STEP, X_TICK and
// X_TICK_COUNT, the rounded X_LOW and X_HIGH, X_SCALE, X_AXIS_PIXEL, X_AXIS_CASE and (not in
// case 21) X_OFFSET_FLAG.
//
// The rounding always ends: when the ticks cannot reach the end of the range (ends a few units
// in the last place apart, a step that rounds to zero, a scale beyond single precision), the
// extremes are spread around their middle as equal extremes are and the rounding runs once
// more; when that cannot work either, the axis runs from -2 to 2 as for zero.
void x_axis_range_stage();

}  // namespace vektrum
