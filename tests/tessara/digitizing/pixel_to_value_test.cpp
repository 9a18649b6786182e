// Conversion of mark pixels into data values: layouts worked by hand in every orientation, the
// axis angles, degenerate axis marks, the routine on the state record, and random layouts
// against a direct solve of the oblique coordinates.
#include "tessara/digitizing/pixel_to_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace tessara {
namespace {

AxisCalibration linear_axes(std::array<PixelMark, 4> marks, float xmin, float xmax, float ymin,
                            float ymax) {
    AxisCalibration calibration;
    calibration.axis_marks = marks;
    calibration.XMIN = xmin;
    calibration.XMAX = xmax;
    calibration.YMIN = ymin;
    calibration.YMAX = ymax;
    return calibration;
}

AxisCalibration log_axes(AxisCalibration calibration, bool log_x, bool log_y) {
    calibration.LOG_X = log_x;
    calibration.LOG_Y = log_y;
    return calibration;
}

// The allowed error of a value: a fraction of the value on a logarithmic axis, a fraction of
// the larger of the value and the axis range on a linear one.
double allowed_error(double tolerance, double value, float low, float high, bool logarithmic) {
    if (logarithmic) return tolerance * std::fabs(value);
    return tolerance * std::max(std::fabs(value), double{high} - low);
}

struct Point {
    PixelMark mark;
    double x;
    double y;
};

struct Layout {
    std::string name;
    AxisCalibration calibration;
    double tolerance;  // see allowed_error; 0 where every step is exact in single precision
    std::vector<Point> points;
};

// Upright: both axes 400 pixels long from one corner. Tilted oblique: x axis (800, 100 up),
// y axis (200, 500 up), 61 degrees apart, mark 3 at mark 1 - 0.1 x axis; the second one has its
// y axis (200, 500 down), clockwise of the x axis.
const std::array<PixelMark, 4> kUpright{{{100, 500}, {500, 500}, {100, 500}, {100, 100}}};
const std::array<PixelMark, 4> kTiltedOblique{{{150, 700}, {950, 600}, {70, 710}, {270, 210}}};
const std::array<PixelMark, 4> kTiltedObliqueDown{{{150, 300}, {950, 200}, {70, 310}, {270, 810}}};

// Expected values come from writing each mark as mark 1 + alpha * (x axis) + s * (y axis) and
// as mark 3 + t * (x axis) + beta * (y axis) by hand: x is interpolated at alpha, y at beta.
std::vector<Layout> hand_worked_layouts() {
    const double root10 = std::sqrt(10.0);
    return {
        {"upright linear", linear_axes(kUpright, 0, 10, 0, 100), 0.0,
         {{{300, 300}, 5, 50}, {{500, 100}, 10, 100}, {{100, 500}, 0, 0},
          {{101, 499}, 0.025, 0.25}, {{500, 500}, 10, 0}, {{100, 100}, 0, 100}}},
        {"upright log x and log y", log_axes(linear_axes(kUpright, 1, 1000, 0.1f, 10), true, true),
         1e-6,
         {{{300, 300}, 10 * root10, 1.0}, {{100, 500}, 1, 0.1}, {{500, 100}, 1000, 10},
          {{200, 400}, std::pow(10.0, 0.75), 0.1 * root10}}},
        {"upright log x only", log_axes(linear_axes(kUpright, 1, 1000, 0, 100), true, false), 1e-6,
         {{{300, 300}, 10 * root10, 50}, {{200, 400}, std::pow(10.0, 0.75), 25}}},
        {"upright log y only", log_axes(linear_axes(kUpright, 0, 10, 0.1f, 10), false, true), 1e-6,
         {{{300, 300}, 5, 1.0}, {{200, 400}, 2.5, 0.1 * root10}}},
        // Perpendicular axes in other orientations: the correction vanishes.
        {"x axis pointing left",
         linear_axes({{{500, 500}, {100, 500}, {500, 500}, {500, 100}}}, 0, 10, 0, 100), 1e-7,
         {{{100, 500}, 10, 0}, {{500, 100}, 0, 100}, {{300, 300}, 5, 50}}},
        {"y axis pointing down",
         linear_axes({{{100, 100}, {500, 100}, {100, 100}, {100, 500}}}, 0, 10, 0, 100), 1e-7,
         {{{500, 100}, 10, 0}, {{100, 500}, 0, 100}, {{300, 300}, 5, 50}, {{500, 500}, 10, 100}}},
        {"tilted picture",
         linear_axes({{{100, 500}, {494, 431}, {100, 500}, {31, 106}}}, 0, 10, 0, 100), 1e-6,
         {{{494, 431}, 10, 0}, {{31, 106}, 0, 100}, {{425, 37}, 10, 100}, {{100, 500}, 0, 0}}},
        {"vertical x axis",
         linear_axes({{{100, 500}, {100, 100}, {100, 500}, {500, 500}}}, 0, 10, 0, 100), 1e-6,
         {{{300, 300}, 5, 50}, {{100, 100}, 10, 0}, {{500, 500}, 0, 100}}},
        // Oblique axes, the usual orientation: (400, 327) is half way along both axes.
        {"oblique 59.97",
         linear_axes({{{100, 500}, {500, 500}, {100, 500}, {300, 154}}}, 0, 10, 0, 100), 1e-5,
         {{{400, 327}, 5, 50}, {{300, 327}, 2.5, 50}, {{300, 154}, 0, 100}, {{500, 500}, 10, 0},
          {{100, 500}, 0, 0}}},
        {"oblique 120.03",
         linear_axes({{{100, 500}, {500, 500}, {300, 500}, {100, 154}}}, 0, 10, 0, 100), 1e-5,
         {{{200, 327}, 5, 50}, {{100, 154}, 5, 100}, {{500, 500}, 10, 0}, {{300, 500}, 5, 0}}},
        // The y axis clockwise of the x axis: the correction changes sign.
        {"mirrored, x axis pointing left",
         linear_axes({{{500, 500}, {100, 500}, {500, 500}, {300, 154}}}, 0, 10, 0, 100), 1e-5,
         {{{300, 154}, 0, 100}, {{100, 500}, 10, 0}, {{200, 327}, 5, 50}, {{300, 327}, 2.5, 50}}},
        {"mirrored, y axis pointing down",
         linear_axes({{{100, 300}, {500, 300}, {100, 300}, {300, 646}}}, 0, 10, 0, 100), 1e-5,
         {{{300, 646}, 0, 100}, {{500, 300}, 10, 0}, {{400, 473}, 5, 50}}},
        // Both axes reversed is a half turn of the usual orientation: the usual sign.
        {"x axis left and y axis down",
         linear_axes({{{500, 300}, {100, 300}, {500, 300}, {300, 646}}}, 0, 10, 0, 100), 1e-5,
         {{{300, 646}, 0, 100}, {{100, 300}, 10, 0}, {{200, 473}, 5, 50}}},
        // Tilted and oblique, mark 3 apart from mark 1 (mark 1 - 0.1 x axis).
        {"tilted oblique", linear_axes(kTiltedOblique, 2, 6, -50, 150), 1e-5,
         {{{650, 400}, 4, 50}, {{500, 300}, 3, 100}, {{270, 210}, 1.6, 150}, {{70, 710}, 1.6, -50},
          {{950, 600}, 6, -50}}},
        {"tilted oblique, log x and log y",
         log_axes(linear_axes(kTiltedOblique, 1, 1000, 0.1f, 10), true, true), 1e-5,
         {{{650, 400}, 10 * root10, 1.0}, {{500, 300}, std::pow(10.0, 0.75), root10},
          {{270, 210}, std::pow(10.0, -0.3), 10}}},
        {"tilted oblique, y axis down (mirrored)",
         linear_axes(kTiltedObliqueDown, 2, 6, -50, 150), 1e-5,
         {{{650, 500}, 4, 50}, {{500, 650}, 3, 100}, {{270, 810}, 1.6, 150},
          {{70, 310}, 1.6, -50}}},
    };
}

TEST(PixelToValue, HandWorkedLayoutsInEveryOrientation) {
    for (const Layout& layout : hand_worked_layouts()) {
        const AxisScales scales = axis_scales(layout.calibration);
        const AxisCalibration& c = layout.calibration;
        for (const Point& point : layout.points) {
            SCOPED_TRACE(layout.name + " at (" + std::to_string(point.mark.x) + ", " +
                         std::to_string(point.mark.y) + ")");
            const DataValues values = convert_mark(scales, point.mark);
            // Expected values go through single precision first: the stored values are floats.
            EXPECT_NEAR(values.x, static_cast<float>(point.x),
                        allowed_error(layout.tolerance, point.x, c.XMIN, c.XMAX, c.LOG_X));
            EXPECT_NEAR(values.y, static_cast<float>(point.y),
                        allowed_error(layout.tolerance, point.y, c.YMIN, c.YMAX, c.LOG_Y));
        }
    }
}

TEST(PixelToValue, UprightScalesAreTheSinglePrecisionQuotients) {
    const AxisScales linear = axis_scales(linear_axes(kUpright, 0, 10, 0, 100));
    EXPECT_EQ(linear.Lx, 400.0f);
    EXPECT_EQ(linear.Ly, 400.0f);
    EXPECT_EQ(linear.sx, 0.025f);
    EXPECT_EQ(linear.sy, 0.25f);
    // One pixel off the origin gives the scales themselves, as floats.
    const DataValues one_pixel = convert_mark(linear, {101, 499});
    EXPECT_EQ(one_pixel.x, 0.025f);
    EXPECT_EQ(one_pixel.y, 0.25f);

    // Three and two decades over 400 pixels, rounded to single precision.
    const AxisScales logarithmic =
        axis_scales(log_axes(linear_axes(kUpright, 1, 1000, 0.1f, 10), true, true));
    EXPECT_EQ(logarithmic.sx, 0.0075f);
    EXPECT_EQ(logarithmic.sy, 0.005f);
}

TEST(PixelToValue, AxisAnglesForTheAngleBox) {
    struct Case {
        const char* name;
        std::array<PixelMark, 4> marks;
        float theta;  // radians
        float theta_tolerance;
        float tilt;  // degrees as the angle box computes them
        float tilt_tolerance;
        float phi;
        float phi_tolerance;
    };
    // atan(69 / 394) = 0.1733688; acos(200 / sqrt(159716)) = 59.970598 degrees. The vertical
    // x axis has theta = pi/2 rounded to single precision (1.5707964) and a tilt of
    // 1.5707964 * 180 / 3.1415929 = 89.999993, the box's pi being larger than pi.
    const Case cases[] = {
        {"upright", kUpright, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0.0f},
        {"tilted", {{{100, 500}, {494, 431}, {100, 500}, {31, 106}}}, 0.1733688f, 1e-7f, 9.9333f,
         1e-4f, 90.0f, 1e-4f},
        {"vertical x axis up", {{{100, 500}, {100, 100}, {100, 500}, {500, 500}}}, 1.5707964f, 0.0f,
         89.999993f, 2e-6f, 90.0f, 0.0f},
        {"vertical x axis down", {{{100, 100}, {100, 500}, {100, 100}, {500, 100}}}, -1.5707964f,
         0.0f, -89.999993f, 2e-6f, 90.0f, 0.0f},
        {"oblique", {{{100, 500}, {500, 500}, {100, 500}, {300, 154}}}, 0.0f, 0.0f, 0.0f, 0.0f,
         59.970598f, 1e-4f},
        {"obtuse", {{{100, 500}, {500, 500}, {300, 500}, {100, 154}}}, 0.0f, 0.0f, 0.0f, 0.0f,
         120.029402f, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisAngles angles = axis_angles(linear_axes(c.marks, 0, 10, 0, 100));
        EXPECT_NEAR(angles.theta, c.theta, c.theta_tolerance);
        EXPECT_NEAR(tilt_in_degrees(angles.theta), c.tilt, c.tilt_tolerance);
        EXPECT_NEAR(angles.phi, c.phi, c.phi_tolerance);
    }
}

TEST(PixelToValue, DegenerateAxisMarksGiveNaNOrUnboundedValues) {
    // Marks 1 and 2 on one pixel: a = b = 0, theta NaN, every value NaN.
    const AxisScales x_collapsed =
        axis_scales(linear_axes({{{100, 500}, {100, 500}, {100, 500}, {100, 100}}}, 0, 10, 0, 100));
    EXPECT_TRUE(std::isnan(x_collapsed.angles.theta));
    const DataValues a = convert_mark(x_collapsed, {300, 300});
    EXPECT_TRUE(std::isnan(a.x));
    EXPECT_TRUE(std::isnan(a.y));

    // Marks 3 and 4 on one pixel: phi NaN, every value NaN.
    const AxisScales y_collapsed =
        axis_scales(linear_axes({{{100, 500}, {500, 500}, {100, 500}, {100, 500}}}, 0, 10, 0, 100));
    EXPECT_TRUE(std::isnan(y_collapsed.angles.phi));
    const DataValues b = convert_mark(y_collapsed, {300, 300});
    EXPECT_TRUE(std::isnan(b.x));
    EXPECT_TRUE(std::isnan(b.y));

    // Parallel axes pointing the same way: phi 0, the y value divides by COSD(-90), zero or
    // all but zero, and the huge TAND(-90) throws the x value of a mark off the axis line far
    // beyond any axis value.
    const AxisScales parallel =
        axis_scales(linear_axes({{{100, 500}, {500, 500}, {100, 400}, {500, 400}}}, 0, 10, 0, 100));
    EXPECT_EQ(parallel.angles.phi, 0.0f);
    const DataValues c = convert_mark(parallel, {300, 300});
    EXPECT_FALSE(std::isfinite(c.y));
    EXPECT_GT(std::fabs(c.x), 1e10f);

    // Pointing opposite ways: phi 180, COSD(90) = 0 and the y value 0/0 or infinite.
    const AxisScales opposite =
        axis_scales(linear_axes({{{100, 500}, {500, 500}, {500, 400}, {100, 400}}}, 0, 10, 0, 100));
    EXPECT_EQ(opposite.angles.phi, 180.0f);
    const DataValues d = convert_mark(opposite, {300, 300});
    EXPECT_FALSE(std::isfinite(d.y));
    EXPECT_GT(std::fabs(d.x), 1e10f);
}

class PixelToValueOnState : public ::testing::Test {
protected:
    void SetUp() override { reset_digitizing_state(); }
    void TearDown() override { reset_digitizing_state(); }

    static void place(int i, PixelMark mark) {
        DIGITIZING_STATE.MARK_X(i) = mark.x;
        DIGITIZING_STATE.MARK_Y(i) = mark.y;
        DIGITIZING_STATE.MARK_COUNT = std::max(DIGITIZING_STATE.MARK_COUNT, i);
    }
    static void calibrate(const AxisCalibration& c) {
        for (int k = 1; k <= 4; ++k) place(k, c.axis_marks[k - 1]);
        DIGITIZING_STATE.XMIN = c.XMIN;
        DIGITIZING_STATE.XMAX = c.XMAX;
        DIGITIZING_STATE.YMIN = c.YMIN;
        DIGITIZING_STATE.YMAX = c.YMAX;
        DIGITIZING_STATE.LOG_X = c.LOG_X;
        DIGITIZING_STATE.LOG_Y = c.LOG_Y;
    }
};

TEST_F(PixelToValueOnState, StoresTheValuesOfOneMarkAndLeavesTheAxisMarksAlone) {
    calibrate(linear_axes({{{100, 500}, {500, 500}, {100, 500}, {300, 154}}}, 0, 10, 0, 100));
    for (int k = 1; k <= 4; ++k) DIGITIZING_STATE.VALUE_X(k) = DIGITIZING_STATE.VALUE_Y(k) = -7.0f;
    place(5, {400, 327});
    place(6, {300, 327});

    const AxisAngles angles = PIXEL_TO_VALUE(6);
    EXPECT_NEAR(angles.theta, 0.0f, 0.0f);
    EXPECT_NEAR(angles.phi, 59.970598f, 1e-4f);
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_X(6), 2.5f, 1e-4f);
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_Y(6), 50.0f, 1e-3f);
    // Only the mark asked for is written.
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 0.0f);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(DIGITIZING_STATE.VALUE_X(k), -7.0f);
        EXPECT_EQ(DIGITIZING_STATE.VALUE_Y(k), -7.0f);
    }
}

TEST_F(PixelToValueOnState, ReadsTheCurrentAxisMarksValuesAndFlagsOnEveryRun) {
    calibrate(linear_axes(kUpright, 0, 10, 0, 100));
    place(5, {300, 300});
    PIXEL_TO_VALUE(5);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 5.0f);

    DIGITIZING_STATE.XMAX = 20;  // a corrected axis value
    PIXEL_TO_VALUE(5);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 10.0f);

    DIGITIZING_STATE.MARK_X(2) = 300;  // the Xmax mark moved onto the data mark's x
    PIXEL_TO_VALUE(5);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 20.0f);

    DIGITIZING_STATE.YMIN = 1;
    DIGITIZING_STATE.LOG_Y = true;  // half way between 1 and 100 on a log axis
    PIXEL_TO_VALUE(5);
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_Y(5), 10.0f, 1e-5f);
}

TEST_F(PixelToValueOnState, ManyMarksAtOnceGiveTheValuesOfOneByOne) {
    calibrate(log_axes(linear_axes(kTiltedObliqueDown, 1, 1000, 0.1f, 10), true, false));
    const PixelMark marks[] = {{650, 500}, {500, 650}, {13, 889}, {1179, 67}, {600, 400}};
    int n = 4;
    for (PixelMark mark : marks) place(++n, mark);

    std::vector<float> one_by_one;
    for (int i = 5; i <= n; ++i) {
        PIXEL_TO_VALUE(i);
        one_by_one.push_back(DIGITIZING_STATE.VALUE_X(i));
        one_by_one.push_back(DIGITIZING_STATE.VALUE_Y(i));
        DIGITIZING_STATE.VALUE_X(i) = DIGITIZING_STATE.VALUE_Y(i) = 0.0f;
    }
    convert_marks(5, n);
    for (int i = 5; i <= n; ++i) {
        EXPECT_EQ(DIGITIZING_STATE.VALUE_X(i), one_by_one[2 * (i - 5)]) << "mark " << i;
        EXPECT_EQ(DIGITIZING_STATE.VALUE_Y(i), one_by_one[2 * (i - 5) + 1]) << "mark " << i;
    }
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_X(5), 31.622777f, 1e-5f * 31.622777f);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(n + 1), 0.0f);
}

// Random layouts in the work area, axes at least 5 degrees from parallel and 40 pixels long,
// in every orientation, against a direct solve of the two oblique decompositions in double
// precision. Marks are taken within three axis lengths of the calibration: farther out, with
// axes near 5 degrees apart, the single-precision cosine of the angle alone moves a value by
// more than the tolerance. A linear value is compared with the larger of the value and the axis
// range, a logarithmic one on the axis's own scale, in decades against the axis's decades.
TEST(PixelToValue, RandomLayoutsMatchADirectSolveOfTheObliqueCoordinates) {
    std::mt19937 random(20261214);
    auto pick = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto pixel = [&]() {
        return PixelMark{std::uniform_int_distribution<int>(0, 1179)(random),
                         std::uniform_int_distribution<int>(67, 889)(random)};
    };
    auto axis_values = [&](bool logarithmic, float& low, float& high) {
        if (logarithmic) {
            low = static_cast<float>(std::pow(10.0, pick(-5, 5)));
            high = static_cast<float>(low * std::pow(10.0, pick(0.3, 4)));
        } else {
            low = static_cast<float>(pick(-1000, 1000));
            high = static_cast<float>(low + std::pow(10.0, pick(-2, 4)));
        }
    };
    // f: the fraction of the axis from its first mark, solved directly.
    auto expected = [](double f, float low, float high, bool logarithmic) {
        if (logarithmic) return low * std::pow(double{high} / low, f);
        return low + f * (double{high} - low);
    };
    auto relative_error = [](float got, double want, float low, float high, bool logarithmic) {
        if (logarithmic) return std::fabs(std::log10(got / want)) / std::log10(double{high} / low);
        return std::fabs(got - want) / std::max(std::fabs(want), double{high} - low);
    };

    int layouts = 0;
    int marks = 0;
    while (layouts < 4000) {
        AxisCalibration c;
        for (PixelMark& mark : c.axis_marks) mark = pixel();
        const double ax = c.axis_marks[1].x - c.axis_marks[0].x;
        const double ay = c.axis_marks[0].y - c.axis_marks[1].y;
        const double bx = c.axis_marks[3].x - c.axis_marks[2].x;
        const double by = c.axis_marks[2].y - c.axis_marks[3].y;
        const double det = ax * by - ay * bx;
        const double length_a = std::hypot(ax, ay);
        const double length_b = std::hypot(bx, by);
        if (length_a < 40 || length_b < 40) continue;
        if (std::fabs(det) / (length_a * length_b) < std::sin(5.0 * std::numbers::pi / 180.0))
            continue;
        ++layouts;
        c.LOG_X = layouts % 4 == 1 || layouts % 4 == 3;
        c.LOG_Y = layouts % 4 == 2 || layouts % 4 == 3;
        axis_values(c.LOG_X, c.XMIN, c.XMAX);
        axis_values(c.LOG_Y, c.YMIN, c.YMAX);

        const AxisScales scales = axis_scales(c);
        for (int n = 0; n < 5; ++n) {
            const PixelMark mark = pixel();
            // mark - mark 1 = alpha A + s B;  mark - mark 3 = t A + beta B.
            const double px = mark.x - c.axis_marks[0].x;
            const double py = c.axis_marks[0].y - mark.y;
            const double alpha = (px * by - py * bx) / det;
            const double qx = mark.x - c.axis_marks[2].x;
            const double qy = c.axis_marks[2].y - mark.y;
            const double beta = (ax * qy - ay * qx) / det;
            if (std::fabs(alpha) > 3 || std::fabs(beta) > 3) continue;
            ++marks;

            const DataValues got = convert_mark(scales, mark);
            const double want_x = expected(alpha, c.XMIN, c.XMAX, c.LOG_X);
            const double want_y = expected(beta, c.YMIN, c.YMAX, c.LOG_Y);
            ASSERT_LE(relative_error(got.x, want_x, c.XMIN, c.XMAX, c.LOG_X), 1e-4)
                << "layout " << layouts << ", x " << got.x << " for " << want_x;
            ASSERT_LE(relative_error(got.y, want_y, c.YMIN, c.YMAX, c.LOG_Y), 1e-4)
                << "layout " << layouts << ", y " << got.y << " for " << want_y;
        }
    }
    // Most random marks lie within reach: the comparison ran on thousands of them.
    EXPECT_GT(marks, 5000);
}

}  // namespace
}  // namespace tessara
