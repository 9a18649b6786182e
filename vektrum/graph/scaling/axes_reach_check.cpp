#include "vektrum/graph/scaling/axes_reach_check.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/graph/drawing/value_to_pixel.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

// A value beyond single precision (an error bar's end that overflowed) lies beyond every axis,
// whatever pixel the arithmetic would give it.
bool finite(float low, float high) { return std::isfinite(low) && std::isfinite(high); }

}  // namespace

// Columns grow to the right; the drawing's own rule places the values and the axis ends alike.
bool x_axis_places(float low, float high) {
    if (!finite(low, high)) return false;
    const auto& f = PLOT_FRAME;
    const PixelValue leftmost = std::min<PixelValue>(f.PLOT_LEFT, column_of(f.X_LOW));
    const PixelValue rightmost = std::max<PixelValue>(f.PLOT_RIGHT, column_of(f.X_HIGH));
    return column_of(low) >= leftmost && column_of(high) <= rightmost;
}

// Rows grow downward: the low end is at the bottom.
bool y_axis_places(float low, float high) {
    if (!finite(low, high)) return false;
    const auto& f = PLOT_FRAME;
    const PixelValue lowest = std::max<PixelValue>(f.PLOT_BOTTOM, row_of(f.Y_LOW));
    const PixelValue highest = std::min<PixelValue>(f.PLOT_TOP, row_of(f.Y_HIGH));
    return row_of(low) <= lowest && row_of(high) >= highest;
}

void check_axes_reach(const SeriesExtremes& series) {
    if (x_axis_places(series.x_low, series.x_high) && y_axis_places(series.y_low, series.y_high))
        return;
    platform::MESSAGEBOXQQ("Values out of the range that the axes can show. Modify the data and "
                           "try again!",
                           "Attention", platform::MB_ICONEXCLAMATION);
    platform::EXIT(1);
}

}  // namespace vektrum
