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

}  // namespace

AxisScale choose_x_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box) {
    const float xmin = extremes.xmin;
    const float xmax = extremes.xmax;
    const int width = box.R - box.L;
    AxisScale axis;
    axis.low = xmin;
    axis.high = xmax;
    if (all_at_least_zero(data.X, data.N)) {
        axis.axis_case = kAxisAtLowEnd;
        axis.origin = box.L;
        if (xmin != xmax && 0.2f * xmax <= xmin) {
            axis.offset_flag = 1;
            axis.scale = pixels_per_unit(width, xmax - xmin);
        } else {
            axis.offset_flag = 0;
            axis.scale = pixels_per_unit(width, xmax);
        }
    } else if (all_at_most_zero(data.X, data.N)) {
        axis.axis_case = kAxisAtHighEnd;
        axis.origin = box.R;
        if (xmin != xmax && 5.0f * xmax <= xmin) {
            axis.offset_flag = 1;
            axis.scale = pixels_per_unit(width, std::fabs(xmax - xmin));
        } else {
            axis.offset_flag = 0;
            axis.scale = pixels_per_unit(width, std::fabs(xmin));
        }
    } else {
        axis.axis_case = kAxisInside;
        axis.scale = pixels_per_unit(width, xmax - xmin);
        axis.origin = truncate_pixel(static_cast<float>(box.L) + std::fabs(xmin) * axis.scale);
    }
    return axis;
}

AxisScale choose_y_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box) {
    const float ymin = extremes.ymin;
    float ymax = extremes.ymax;
    // A flat line of residuals still gets an axis of some height.
    if (ymax == 0.0f && ymin == 0.0f) ymax = 4.0f;
    if (ymax < 0.0f && ymax == ymin) ymax = 0.0f;

    const int height = box.B - box.T;
    AxisScale axis;
    axis.low = ymin;
    axis.high = ymax;
    if (all_at_least_zero(data.Y, data.N)) {
        axis.axis_case = kAxisAtLowEnd;
        axis.origin = box.B;
        if (ymin != ymax && 0.5f * ymax <= ymin) {
            axis.offset_flag = 1;
            axis.scale = pixels_per_unit(height, ymax - ymin);
        } else {
            axis.offset_flag = 0;
            axis.scale = pixels_per_unit(height, ymax);
        }
    } else if (all_at_most_zero(data.Y, data.N)) {
        axis.axis_case = kAxisAtHighEnd;
        axis.origin = box.T;
        if (ymin != ymax && 2.0f * ymax > ymin) {
            axis.offset_flag = 0;
            axis.scale = pixels_per_unit(height, std::fabs(ymin));
        } else {
            axis.offset_flag = 1;
            axis.scale = pixels_per_unit(height, std::fabs(ymin - ymax));
        }
    } else {
        axis.axis_case = kAxisInside;
        axis.scale = pixels_per_unit(height, ymax - ymin);
        axis.origin = truncate_pixel(static_cast<float>(box.T) + axis.scale * ymax);
    }
    return axis;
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
