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
    const std::int64_t xdx = m[1].x - m[0].x;
    const std::int64_t xdy = m[1].y - m[0].y;
    const std::int64_t ydx = m[3].x - m[2].x;
    const std::int64_t ydy = m[3].y - m[2].y;
    if ((xdx == 0 && xdy == 0) || (ydx == 0 && ydy == 0)) return MarksFault::one_pixel;
    // Exact in integers: a zero cross product is a zero angle between the axes.
    if (xdx * ydy - xdy * ydx == 0) return MarksFault::along_one_line;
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
