#pragma once
// The check after the rounding of the axes that every value of the graph lands inside the plot
// box. Near the ends of single precision an axis may fall back to a range of its own (-2 to 2,
// 0 to 4) that leaves the series far outside it, and an error bar's end that overflows single
// precision lies beyond every axis; the program then says so and ends, as the range check of
// the curves does, rather than draw points or bars out of sight.
#include "vektrum/graph/scaling/series_extremes.h"

namespace vektrum {

// Whether the values from low to high land inside the box on the rounded x (y) axis of
// PLOT_FRAME, by the columns (rows) the drawing gives them. The ends of the axis themselves
// may land a pixel past the box side (the column of zero is truncated before the values are
// measured from it); a value may land as far out as they do, no farther. An infinite value is
// never placed.
bool x_axis_places(float low, float high);
bool y_axis_places(float low, float high);

// When the rounded axes cannot place every value: a warning, then the program ends with
// status 1 (the window closing as the curves' range check has set). Otherwise returns.
void check_axes_reach(const SeriesExtremes& series);

}  // namespace vektrum
