#pragma once
// The arithmetic of a residual plot: the plot box, the axis cases with their scales and
// origins, the pixel of a point and the average error. Single precision where the plot stores
// single-precision values; every pixel is truncated toward zero.
#include <cstdint>

#include "residra/residual_data.h"
#include "residra/residual_view.h"

namespace residra {

struct PlotBox {
    int L = 0;  // left
    int R = 0;  // right
    int B = 0;  // bottom
    int T = 0;  // top
};

PlotBox plot_box(int H, const ViewGeometry& geometry);

// Axis cases.
constexpr int kAxisAtLowEnd = 11;   // every value >= 0: the axis lies at the left / bottom edge
constexpr int kAxisAtHighEnd = 22;  // every value <= 0: the axis lies at the right / top edge
constexpr int kAxisInside = 21;     // mixed signs: the axis runs through zero inside the box

struct AxisScale {
    int axis_case = kAxisAtLowEnd;
    // 1: the axis starts at `low` (case 11) or ends at `high` (case 22) instead of at zero.
    int offset_flag = 0;
    float scale = 0.0f;  // pixels per unit
    int origin = 0;      // x0 (column of the vertical axis) or y0 (row of the horizontal axis)
    float low = 0.0f;    // xmin or ymin
    float high = 0.0f;   // xmax, or ymax after its adjustments
};

// xmin and xmax of the sorted points, the smallest and largest residual.
struct Extremes {
    float xmin = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float ymax = 0.0f;
};

// The data must be sorted by x and hold at least one point.
Extremes find_extremes(const ResidualData& data);
AxisScale choose_x_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box);
AxisScale choose_y_axis(const ResidualData& data, const Extremes& extremes, const PlotBox& box);

int x_pixel(const AxisScale& axis, float x);
int y_pixel(const AxisScale& axis, float y);

// The mean of the residuals, summed in single precision in the order of the sorted points.
float average_error(const ResidualData& data);

// Truncation toward zero into the 16-bit range the drawing takes; NaN gives 0.
int truncate_pixel(double value);
// A pixel computed from others (a dot's corner, a row beside a line) as the drawing takes it:
// beyond the 16-bit range it stays at the nearest end instead of wrapping to the other side.
std::int16_t pixel16(int value);

}  // namespace residra
