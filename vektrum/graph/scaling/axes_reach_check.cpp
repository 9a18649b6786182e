#include "vektrum/graph/scaling/axes_reach_check.h"

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

// A value lands `(end - value) * scale` pixels beyond an end of its axis; less than one pixel
// is still on the box side. In double precision: the distances may exceed the single range.
bool places(float low, float high, float axis_low, float axis_high, float scale) {
    const double before = (static_cast<double>(axis_low) - low) * scale;
    const double after = (static_cast<double>(high) - axis_high) * scale;
    return before < 1.0 && after < 1.0;
}

}  // namespace

SeriesExtremes series_extremes_of_frame() {
    const auto& f = PLOT_FRAME;
    return {f.X_LOW, f.X_HIGH, f.Y_LOW, f.Y_HIGH};
}

bool x_axis_places(float low, float high) {
    const auto& f = PLOT_FRAME;
    return places(low, high, f.X_LOW, f.X_HIGH, f.X_SCALE);
}

bool y_axis_places(float low, float high) {
    const auto& f = PLOT_FRAME;
    return places(low, high, f.Y_LOW, f.Y_HIGH, f.Y_SCALE);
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
