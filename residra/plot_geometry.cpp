#include "residra/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace residra {

int truncate_pixel(double value) {
    if (std::isnan(value)) return 0;
    const double limited = std::clamp(value, double{std::numeric_limits<std::int16_t>::min()},
                                      double{std::numeric_limits<std::int16_t>::max()});
    return static_cast<int>(std::trunc(limited));
}

std::int16_t pixel16(int value) {
    return static_cast<std::int16_t>(std::clamp(value, int{std::numeric_limits<std::int16_t>::min()},
                                                int{std::numeric_limits<std::int16_t>::max()}));
}

PlotBox plot_box(int H, const ViewGeometry& geometry) {
    // The fractions are single-precision constants; the products are formed in double, so
    // 600 x 0.9f - 170 lies just below 370 and truncates to 369.
    const double h = H;
    PlotBox box;
    box.L = truncate_pixel(h * double{0.2f} + geometry.horizontal_offset);
    box.R = truncate_pixel(h * double{geometry.right_fraction} + geometry.horizontal_offset);
    box.B = truncate_pixel(h * double{geometry.bottom_fraction} - geometry.vertical_offset);
    box.T = truncate_pixel(h * double{0.3f} - geometry.vertical_offset);
    return box;
}

Extremes find_extremes(const ResidualData& data) {
    Extremes e;
    e.xmin = data.X(1);
    e.xmax = data.X(data.N);
    e.ymin = data.Y(1);
    e.ymax = data.Y(1);
    for (int i = 2; i <= data.N; ++i) {
        e.ymin = std::min(e.ymin, data.Y(i));
        e.ymax = std::max(e.ymax, data.Y(i));
    }
    return e;
}

namespace {

// A box span over a value span. Only x values that are all zero give a zero span; their points
// then all lie on the axis origin instead of at an undefined pixel. A span too small for single
// precision (1E-39 over 240 pixels) gives no finite scale and counts as a zero span too.
float pixels_per_unit(int box_span, float value_span) {
    if (value_span == 0.0f) return 0.0f;
    const float scale = static_cast<float>(box_span) / value_span;
    return std::isfinite(scale) ? scale : 0.0f;
}

bool all_at_least_zero(const platform::Array1<float, kMaxPoints>& values, int n) {
    for (int i = 1; i <= n; ++i)
        if (values(i) < 0.0f) return false;
    return true;
}

bool all_at_most_zero(const platform::Array1<float, kMaxPoints>& values, int n) {
    for (int i = 1; i <= n; ++i)
        if (values(i) > 0.0f) return false;
    return true;
}

// The pixels an axis spans in screen order (left to right, top to bottom), and whether its
// values rise in that order (the x axis) or fall (the y axis).
struct AxisPixels {
    int first = 0;
    int last = 0;
    bool values_rise = true;
};

// Whether the axis starts at its lowest value instead of zero when no value is below zero, and
// whether it ends at its highest instead of zero when no value is above zero.
struct AxisOffsets {
    bool from_low = false;
    bool to_high = false;
};

AxisScale choose_axis(const platform::Array1<float, kMaxPoints>& values, int n, float low, float high,
                      const AxisPixels& pixels, const AxisOffsets& offsets) {
    const int span = pixels.last - pixels.first;
    AxisScale axis;
    axis.low = low;
    axis.high = high;
    if (all_at_least_zero(values, n)) {
        axis.axis_case = kAxisAtLowEnd;
        axis.origin = pixels.values_rise ? pixels.first : pixels.last;
        axis.offset_flag = offsets.from_low ? 1 : 0;
        axis.scale = pixels_per_unit(span, offsets.from_low ? high - low : high);
    } else if (all_at_most_zero(values, n)) {
        axis.axis_case = kAxisAtHighEnd;
        axis.origin = pixels.values_rise ? pixels.last : pixels.first;
        axis.offset_flag = offsets.to_high ? 1 : 0;
        axis.scale = pixels_per_unit(span, std::fabs(offsets.to_high ? high - low : low));
    } else {
        // Zero lies as far from the first pixel as the value there is from zero.
        axis.axis_case = kAxisInside;
        axis.scale = pixels_per_unit(span, high - low);
        const float value_at_first = pixels.values_rise ? low : high;
        axis.origin = truncate_pixel(static_cast<float>(pixels.first) + std::fabs(value_at_first) * axis.scale);
    }
    return axis;
}

}  // namespace

AxisScale choose_x_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box) {
    const float xmin = extremes.xmin;
    const float xmax = extremes.xmax;
    const AxisOffsets offsets{xmin != xmax && 0.2f * xmax <= xmin, xmin != xmax && 5.0f * xmax <= xmin};
    return choose_axis(data.X, data.N, xmin, xmax, AxisPixels{box.L, box.R, true}, offsets);
}

AxisScale choose_y_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box) {
    const float ymin = extremes.ymin;
    float ymax = extremes.ymax;
    // A flat line of residuals still gets an axis of some height.
    if (ymax == 0.0f && ymin == 0.0f) ymax = 4.0f;
    if (ymax < 0.0f && ymax == ymin) ymax = 0.0f;

    // Ending at ymax is what is left when the axis does not run down to zero: extremes that
    // do not compare (a NaN read from the file) end it at ymax, where the x axis runs to zero.
    const AxisOffsets offsets{ymin != ymax && 0.5f * ymax <= ymin, !(ymin != ymax && 2.0f * ymax > ymin)};
    return choose_axis(data.Y, data.N, ymin, ymax, AxisPixels{box.T, box.B, false}, offsets);
}

namespace {

// The value that sits on the axis origin.
float origin_value(const AxisScale& axis) {
    if (axis.axis_case == kAxisAtLowEnd && axis.offset_flag == 1) return axis.low;
    if (axis.axis_case == kAxisAtHighEnd && axis.offset_flag == 1) return axis.high;
    return 0.0f;
}

}  // namespace

int x_pixel(const AxisScale& axis, float x) {
    return truncate_pixel(static_cast<float>(axis.origin) + (x - origin_value(axis)) * axis.scale);
}

int y_pixel(const AxisScale& axis, float y) {
    return truncate_pixel(static_cast<float>(axis.origin) - (y - origin_value(axis)) * axis.scale);
}

float average_error(const ResidualData& data) {
    float sum = 0.0f;
    for (int i = 1; i <= data.N; ++i) sum += data.Y(i);
    return sum / static_cast<float>(data.N);
}

}  // namespace residra
