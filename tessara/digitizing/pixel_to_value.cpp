#include "tessara/digitizing/pixel_to_value.h"

#include <cmath>

#include "platform/runtime/checked_math.h"

namespace tessara {

namespace checked = platform::checked;

namespace {

// Vertical differences are taken as the earlier y minus the later y, so that a direction drawn
// upwards on the screen counts as positive.
struct Offset {
    float dx = 0.0f;
    float dy = 0.0f;
};

Offset offset(PixelMark from, PixelMark to) {
    return {static_cast<float>(to.x - from.x), static_cast<float>(from.y - to.y)};
}

Offset x_axis_vector(const AxisCalibration& calibration) {
    return offset(calibration.axis_marks[0], calibration.axis_marks[1]);
}

Offset y_axis_vector(const AxisCalibration& calibration) {
    return offset(calibration.axis_marks[2], calibration.axis_marks[3]);
}

// The y axis clockwise of the x axis (a negative cross product, in exact integers): the
// oblique correction then has to enter with the opposite sign.
bool y_axis_clockwise(const AxisCalibration& calibration) {
    const auto& m = calibration.axis_marks;
    const std::int64_t a = m[1].x - m[0].x;
    const std::int64_t b = m[0].y - m[1].y;
    return a * (m[2].y - m[3].y) - b * (m[3].x - m[2].x) < 0;
}

// The offset rotated by the tilt theta, which lays the x axis on the u direction.
struct Rotated {
    float u = 0.0f;
    float v = 0.0f;
};

Rotated rotate(float theta, Offset d) {
    const double cos_theta = checked::cos(theta);
    const double sin_theta = checked::sin(theta);
    return {static_cast<float>(cos_theta * d.dx + sin_theta * d.dy),
            static_cast<float>(cos_theta * d.dy - sin_theta * d.dx)};
}

// u' of the oblique correction: the coordinate along the x axis, taken parallel to the y axis.
float along_x(const AxisScales& scales, Rotated r) {
    return static_cast<float>(r.u + scales.correction_sign * r.v * checked::tand(scales.skew));
}

// v' of the oblique correction: the coordinate along the y axis, taken parallel to the x axis.
float along_y(const AxisScales& scales, Rotated r) {
    return static_cast<float>(r.v / checked::cosd(scales.skew));
}

float scale_of(float low, float high, bool logarithmic, float length) {
    if (logarithmic) return static_cast<float>(checked::log10(double{high} / low) / length);
    return static_cast<float>((double{high} - low) / length);
}

float value_at(float low, float scale, bool logarithmic, float distance) {
    if (logarithmic)
        return static_cast<float>(low * platform::power(10.0, double{scale} * distance));
    return static_cast<float>(low + double{scale} * distance);
}

}  // namespace

AxisAngles axis_angles(const AxisCalibration& calibration) {
    const Offset x_axis = x_axis_vector(calibration);
    const Offset y_axis = y_axis_vector(calibration);
    const float a = x_axis.dx;
    const float b = x_axis.dy;

    // With a = 0 the quotient is an infinity and theta +pi/2 or -pi/2 by the sign of b.
    const float theta = static_cast<float>(checked::atan(double{b} / a));

    const float dot = static_cast<float>(double{y_axis.dx} * a + double{y_axis.dy} * b);
    const float lengths = static_cast<float>(
        checked::sqrt(double{a} * a + double{b} * b) *
        checked::sqrt(double{y_axis.dx} * y_axis.dx + double{y_axis.dy} * y_axis.dy));
    const float c = static_cast<float>(double{dot} / lengths);

    // Perpendicular axes: c = 0, r = +infinity and phi exactly 90.
    const float r = static_cast<float>(checked::sqrt(1.0 - double{c} * c) / std::fabs(c));
    float phi = static_cast<float>(checked::atand(r));
    if (c < 0.0f) phi = 180.0f - phi;
    return {theta, phi};
}

AxisScales axis_scales(const AxisCalibration& calibration) {
    AxisScales scales;
    scales.calibration = calibration;
    scales.angles = axis_angles(calibration);
    scales.skew = scales.angles.phi - 90.0f;
    scales.correction_sign = y_axis_clockwise(calibration) ? -1.0f : 1.0f;

    const float theta = scales.angles.theta;
    scales.Lx = along_x(scales, rotate(theta, x_axis_vector(calibration)));
    scales.sx = scale_of(calibration.XMIN, calibration.XMAX, calibration.LOG_X, scales.Lx);
    scales.Ly = along_y(scales, rotate(theta, y_axis_vector(calibration)));
    scales.sy = scale_of(calibration.YMIN, calibration.YMAX, calibration.LOG_Y, scales.Ly);
    return scales;
}

DataValues convert_mark(const AxisScales& scales, PixelMark mark) {
    const AxisCalibration& calibration = scales.calibration;
    const float theta = scales.angles.theta;

    // The x value is measured from mark 1, the y value from mark 3.
    const float p = along_x(scales, rotate(theta, offset(calibration.axis_marks[0], mark)));
    const float x = value_at(calibration.XMIN, scales.sx, calibration.LOG_X, p);
    const float q = along_y(scales, rotate(theta, offset(calibration.axis_marks[2], mark)));
    const float y = value_at(calibration.YMIN, scales.sy, calibration.LOG_Y, q);
    return {x, y};
}

float tilt_in_degrees(float theta) {
    // The angle box's own pi (bits 0x40490FDC), not the library's.
    constexpr float kBoxPi = 3.1415929f;
    return static_cast<float>(double{theta} * 180.0f / kBoxPi);
}

AxisCalibration calibration_of(const DigitizingState& state) {
    AxisCalibration calibration;
    for (int k = 1; k <= 4; ++k)
        calibration.axis_marks[k - 1] = {state.MARK_X(k), state.MARK_Y(k)};
    calibration.XMIN = state.XMIN;
    calibration.XMAX = state.XMAX;
    calibration.YMIN = state.YMIN;
    calibration.YMAX = state.YMAX;
    calibration.LOG_X = state.LOG_X;
    calibration.LOG_Y = state.LOG_Y;
    return calibration;
}

void set_axis_values(const AxisCalibration& calibration, DigitizingState& state) {
    state.XMIN = calibration.XMIN;
    state.XMAX = calibration.XMAX;
    state.YMIN = calibration.YMIN;
    state.YMAX = calibration.YMAX;
    state.LOG_X = calibration.LOG_X;
    state.LOG_Y = calibration.LOG_Y;
}

namespace {

void store_values(const AxisScales& scales, int i, DigitizingState& state) {
    const DataValues values = convert_mark(scales, {state.MARK_X(i), state.MARK_Y(i)});
    state.VALUE_X(i) = values.x;
    state.VALUE_Y(i) = values.y;
}

}  // namespace

AxisAngles PIXEL_TO_VALUE(int i, DigitizingState& state) {
    const AxisScales scales = axis_scales(calibration_of(state));
    store_values(scales, i, state);
    return scales.angles;
}

void convert_marks(int first, int last, DigitizingState& state) {
    const AxisScales scales = axis_scales(calibration_of(state));
    for (int i = first; i <= last; ++i) store_values(scales, i, state);
}

}  // namespace tessara
