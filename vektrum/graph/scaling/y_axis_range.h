#pragma once
// The y axis: the rounded range, its ticks, the y scale and the row of the horizontal axis.
namespace vektrum {

// From the series extremes Y_LOW <= Y_HIGH and the box height: Y_TICK_STEP, Y_TICK and
// Y_TICK_COUNT, the rounded Y_LOW and Y_HIGH, Y_SCALE, Y_AXIS_PIXEL, Y_AXIS_CASE and (not in
// case 21) Y_OFFSET_FLAG. Both ends zero give the axis 0 to 4; other equal ends are widened by
// the factor 1.1 away from zero.
//
// The rounding always ends, as the x axis's does; what cannot make an axis of its own counts as
// zero (0 to 4).
void y_axis_range_stage();

}  // namespace vektrum
