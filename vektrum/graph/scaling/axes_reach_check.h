#pragma once
// The check after the rounding of the axes that every value of the graph lands inside the plot
// box. Near the ends of single precision an axis may fall back to a range of its own (-2 to 2,
// 0 to 4) that leaves the series far outside it; the program then says so and ends, as the
// range check of the curves does, rather than draw points out of sight.
namespace vektrum {

// The series extremes as series_extremes_stage leaves them, before the rounding replaces them.
struct SeriesExtremes {
    float x_low = 0, x_high = 0, y_low = 0, y_high = 0;
};
SeriesExtremes series_extremes_of_frame();

// Whether the values from low to high land inside the box on the rounded x (y) axis of
// PLOT_FRAME: a value less than one pixel beyond an end of the axis lands on the box side.
bool x_axis_places(float low, float high);
bool y_axis_places(float low, float high);

// When the rounded axes cannot place every value: a warning, then the program ends with
// status 1 (the window closing as the curves' range check has set). Otherwise returns.
void check_axes_reach(const SeriesExtremes& series);

}  // namespace vektrum
