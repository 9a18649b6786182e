#include "tessara/export/calibration_checks.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"

namespace tessara {

LimitsFault limits_fault(float low, float high, bool logarithmic) {
    if (!std::isfinite(low) || !std::isfinite(high)) return LimitsFault::not_finite;
    if (low >= high) return LimitsFault::not_greater;
    if (logarithmic && (low <= 0.0f || high <= 0.0f)) return LimitsFault::log_values;
    return LimitsFault::none;
}

const Bilingual* limits_refusal(LimitsFault fault, const LimitsTexts& texts) {
    switch (fault) {
        case LimitsFault::none: return nullptr;
        case LimitsFault::not_finite: return &texts.not_finite;
        case LimitsFault::not_greater: return &texts.not_greater;
        case LimitsFault::log_values: return &texts.log_values;
    }
    return nullptr;
}

AxisLimit faulty_limit(LimitsFault fault, float low) {
    switch (fault) {
        // The order check names the maximum ("Xmax must be GREATER than Xmin").
        case LimitsFault::not_greater: return AxisLimit::high;
        // The others may hold for both values: the first that breaks the rule.
        case LimitsFault::not_finite: return std::isfinite(low) ? AxisLimit::high : AxisLimit::low;
        case LimitsFault::log_values: return low <= 0.0f ? AxisLimit::low : AxisLimit::high;
        case LimitsFault::none: break;
    }
    return AxisLimit::low;
}

MarksFault marks_fault(const AxisCalibration& calibration) {
    const auto& m = calibration.axis_marks;
    // In doubles: marks read from a file may lie anywhere in 32 bits.
    const auto difference = [](std::int32_t to, std::int32_t from) {
        return static_cast<double>(to) - static_cast<double>(from);
    };
    const double xdx = difference(m[1].x, m[0].x);
    const double xdy = difference(m[1].y, m[0].y);
    const double ydx = difference(m[3].x, m[2].x);
    const double ydy = difference(m[3].y, m[2].y);
    if ((xdx == 0 && xdy == 0) || (ydx == 0 && ydy == 0)) return MarksFault::one_pixel;
    // A mark stands on a whole pixel, so the direction of an axis of length L is known to about
    // 1/L radians: one pixel more or less at either of its marks turns it that much. Two axes
    // are told apart only when the angle between them exceeds what both can turn together,
    // 1/|x| + 1/|y|. With sin(angle) = |x cross y| / (|x| |y|) that is |x cross y| > |x| + |y|,
    // a bound in pixels. Axes closer than that may be one line for all the marks can show, and
    // they send points off the line to values without bound, infinite on a log axis.
    const double cross = xdx * ydy - xdy * ydx;
    if (std::fabs(cross) <= std::hypot(xdx, xdy) + std::hypot(ydx, ydy))
        return MarksFault::along_one_line;
    return MarksFault::none;
}

float saved_value(float value) {
    float read = 0.0f;
    if (platform::read_list_from_text(platform::list_single(value), {&read}) != 0)
        return std::numeric_limits<float>::quiet_NaN();
    return read;
}

AxisCalibration as_saved(const AxisCalibration& calibration) {
    AxisCalibration saved = calibration;
    for (float* value : {&saved.XMIN, &saved.XMAX, &saved.YMIN, &saved.YMAX})
        *value = saved_value(*value);
    return saved;
}

LimitsFault saved_limits_fault(float low, float high, bool logarithmic) {
    return limits_fault(saved_value(low), saved_value(high), logarithmic);
}

CalibrationFault calibration_fault(const AxisCalibration& c) {
    using Part = CalibrationFault::Part;
    if (const LimitsFault x = limits_fault(c.XMIN, c.XMAX, c.LOG_X); x != LimitsFault::none)
        return {Part::x_values, x};
    if (const LimitsFault y = limits_fault(c.YMIN, c.YMAX, c.LOG_Y); y != LimitsFault::none)
        return {Part::y_values, y};
    if (const MarksFault marks = marks_fault(c); marks != MarksFault::none)
        return {Part::marks, LimitsFault::none, marks};
    return {};
}

CalibrationFault saved_calibration_fault(const DigitizingState& state) {
    return calibration_fault(as_saved(calibration_of(state)));
}

const Bilingual* calibration_refusal(const CalibrationFault& fault, const CalibrationTexts& texts) {
    switch (fault.part) {
        case CalibrationFault::Part::none: return nullptr;
        case CalibrationFault::Part::x_values: return limits_refusal(fault.limits, texts.x);
        case CalibrationFault::Part::y_values: return limits_refusal(fault.limits, texts.y);
        case CalibrationFault::Part::marks: break;
    }
    switch (fault.marks) {
        case MarksFault::none: return nullptr;
        case MarksFault::one_pixel: return &texts.one_pixel;
        case MarksFault::along_one_line: return &texts.along_one_line;
    }
    return nullptr;
}

}  // namespace tessara
