// The arithmetic of the plot: boxes, axis cases, pixels and the average error.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

#include "residra/plot_geometry.h"
#include "residra/residual_view.h"

namespace residra {
namespace {

ResidualData points(std::initializer_list<float> xs, std::initializer_list<float> ys) {
    ResidualData data;
    data.N = static_cast<int>(xs.size());
    int i = 0;
    for (float x : xs) data.X(++i) = x;
    i = 0;
    for (float y : ys) data.Y(++i) = y;
    return data;
}

TEST(PlotBox, FollowsTheWindowHeightWithSinglePrecisionFractions) {
    struct Case {
        int H;
        ViewGeometry geometry;
        int L, R, B, T;
    };
    const Case cases[] = {
        {600, kNormalGeometry, 340, 520, 310, 130},
        // 600 x 0.9f - 170 lies just below 370.
        {600, kEnlargedGeometry, 240, 600, 369, 10},
        {480, kNormalGeometry, 316, 460, 238, 94},
    };
    for (const Case& c : cases) {
        const PlotBox box = plot_box(c.H, c.geometry);
        EXPECT_EQ(box.L, c.L) << "H " << c.H;
        EXPECT_EQ(box.R, c.R) << "H " << c.H;
        EXPECT_EQ(box.B, c.B) << "H " << c.H;
        EXPECT_EQ(box.T, c.T) << "H " << c.H;
    }
}

// The normal box at H = 600: 180 pixels wide (340 to 520) and high (130 to 310).
const PlotBox kBox{340, 520, 310, 130};

// What a file reads for "NaN".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct AxisCase {
    const char* what;
    std::vector<float> values;  // sorted ascending
    int axis_case;
    int offset_flag;
    float scale;
    int origin;
    int first_pixel;  // of the first and the last value
    int last_pixel;
};

ResidualData with_x(const std::vector<float>& xs) {
    ResidualData data;
    data.N = static_cast<int>(xs.size());
    for (int i = 1; i <= data.N; ++i) {
        data.X(i) = xs[i - 1];
        data.Y(i) = 1.0f;
    }
    return data;
}

TEST(XAxis, ChoosesItsCaseOffsetAndScale) {
    const AxisCase cases[] = {
        {"points 1 to 20: from zero", {1, 2, 10, 20}, 11, 0, 9.0f, 340, 349, 520},
        {"all >= 0, xmin above 0.2 xmax: from xmin", {10, 11, 12}, 11, 1, 90.0f, 340, 340, 520},
        // Between the x axis's and the y axis's bounds: the x bounds decide.
        {"all >= 0, xmin 0.4 xmax: from xmin", {4, 10}, 11, 1, 30.0f, 340, 340, 520},
        {"all equal and positive", {5, 5}, 11, 0, 36.0f, 340, 520, 520},
        {"all zero: no division by zero", {0, 0}, 11, 0, 0.0f, 340, 340, 340},
        {"all <= 0, 5 xmax above xmin: to zero", {-20, -2}, 22, 0, 9.0f, 520, 340, 502},
        {"all <= 0, 5 xmax at most xmin: to xmax", {-20, -10}, 22, 1, 18.0f, 520, 340, 520},
        {"all <= 0, xmax 0.4 xmin: to xmax", {-10, -4}, 22, 1, 30.0f, 520, 340, 520},
        // 5 x NaN compares with nothing: the axis runs to zero.
        {"all <= 0 but NaN last: to zero", {-1, kNaN}, 22, 0, 180.0f, 520, 340, 0},
        {"all equal and negative: dots at the left edge", {-5, -5}, 22, 0, 36.0f, 520, 340, 340},
        {"mixed signs: through zero", {-10, 5, 50}, 21, 0, 3.0f, 370, 340, 520},
        // 180 / 1E-39 is beyond single precision: counted as a zero span.
        {"span too small for single precision", {0, 1e-39f}, 11, 0, 0.0f, 340, 340, 340},
        {"tiny negative span", {-1e-39f, 0}, 22, 0, 0.0f, 520, 520, 520},
        {"tiny mixed span: the axis at the left edge", {-1e-39f, 1e-39f}, 21, 0, 0.0f, 340,
         340, 340},
    };
    for (const AxisCase& c : cases) {
        const ResidualData data = with_x(c.values);
        const AxisScale axis = choose_x_axis(data, find_extremes(data), kBox);
        EXPECT_EQ(axis.axis_case, c.axis_case) << c.what;
        EXPECT_EQ(axis.offset_flag, c.offset_flag) << c.what;
        EXPECT_FLOAT_EQ(axis.scale, c.scale) << c.what;
        EXPECT_EQ(axis.origin, c.origin) << c.what;
        EXPECT_EQ(x_pixel(axis, c.values.front()), c.first_pixel) << c.what;
        EXPECT_EQ(x_pixel(axis, c.values.back()), c.last_pixel) << c.what;
    }
}

ResidualData with_y(const std::vector<float>& ys) {
    ResidualData data;
    data.N = static_cast<int>(ys.size());
    for (int i = 1; i <= data.N; ++i) {
        data.X(i) = static_cast<float>(i);
        data.Y(i) = ys[i - 1];
    }
    return data;
}

TEST(YAxis, ChoosesItsCaseOffsetAndScale) {
    const AxisCase cases[] = {
        {"mixed signs: through zero", {-1, 3}, 21, 0, 45.0f, 265, 310, 130},
        // Zero lies 120 pixels below the top, 60 above the bottom; in single precision
        // 3.4 x (180 / 5.1) is just below 120, so counted from the top each pixel is one short.
        {"mixed signs, counted from the top", {-1.7f, 3.4f}, 21, 0, 180.0f / 5.1f, 249, 309, 129},
        {"all >= 0, ymin at least half ymax: from ymin", {2, 3}, 11, 1, 180.0f, 310, 310, 130},
        {"all >= 0, ymin below half ymax: from zero", {1, 4}, 11, 0, 45.0f, 310, 265, 130},
        {"all zero: the axis runs up to 4", {0, 0}, 11, 0, 45.0f, 310, 310, 310},
        {"all <= 0, 2 ymax above ymin: down to zero", {-4, -1}, 22, 0, 45.0f, 130, 310, 175},
        {"all <= 0, 2 ymax at most ymin: down to ymax", {-4, -3}, 22, 1, 180.0f, 130, 310, 130},
        // A NaN first is both extremes; 2 x NaN compares with nothing: the axis ends at ymax,
        // with no scale, and every point lies at the pixel of NaN, 0.
        {"all <= 0 but NaN first: to ymax", {kNaN, -1}, 22, 1, 0.0f, 130, 0, 0},
        {"all equal and negative: from that value to zero", {-2, -2}, 22, 0, 90.0f, 130, 310,
         310},
        // 180 / 1E-39 is beyond single precision: counted as a zero span.
        {"span too small for single precision", {0, 1e-39f, 0}, 11, 0, 0.0f, 310, 310, 310},
        {"tiny negative span", {-1e-39f, 0}, 22, 0, 0.0f, 130, 130, 130},
        {"tiny mixed span: the axis at the top edge", {-1e-39f, 1e-39f}, 21, 0, 0.0f, 130, 130,
         130},
    };
    for (const AxisCase& c : cases) {
        const ResidualData data = with_y(c.values);
        const AxisScale axis = choose_y_axis(data, find_extremes(data), kBox);
        EXPECT_EQ(axis.axis_case, c.axis_case) << c.what;
        EXPECT_EQ(axis.offset_flag, c.offset_flag) << c.what;
        EXPECT_FLOAT_EQ(axis.scale, c.scale) << c.what;
        EXPECT_EQ(axis.origin, c.origin) << c.what;
        EXPECT_EQ(y_pixel(axis, c.values.front()), c.first_pixel) << c.what;
        EXPECT_EQ(y_pixel(axis, c.values.back()), c.last_pixel) << c.what;
    }
}

TEST(YAxis, TheAdjustmentsOfYmaxLeaveTheExtremesForTheLabels) {
    const ResidualData zeros = with_y({0, 0});
    const Extremes extremes = find_extremes(zeros);
    EXPECT_EQ(extremes.ymax, 0.0f);
    EXPECT_EQ(choose_y_axis(zeros, extremes, kBox).high, 4.0f);
}

TEST(Pixel16, SaturatesInsteadOfWrapping) {
    const struct {
        int value;
        int expected;
    } cases[] = {{0, 0},           {-5, -5},          {32767, 32767}, {32768, 32767},
                 {100000, 32767},  {-32768, -32768},  {-32769, -32768}, {-100000, -32768}};
    for (const auto& c : cases) EXPECT_EQ(pixel16(c.value), c.expected) << c.value;
}

TEST(AverageError, IsSummedInSinglePrecision) {
    // In double the mean would be 1/3; in single precision 1.0E8 + 1 is 1.0E8.
    EXPECT_EQ(average_error(points({1, 2, 3}, {1.0e8f, 1.0f, -1.0e8f})), 0.0f);
    EXPECT_FLOAT_EQ(average_error(points({1, 2, 3, 4}, {0.5f, -0.25f, 1.0f, 0.75f})), 0.5f);
}

}  // namespace
}  // namespace residra
