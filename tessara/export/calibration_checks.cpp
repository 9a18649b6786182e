#include "tessara/export/calibration_checks.h"

#include <cmath>
#include <cstdint>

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

}  // namespace tessara
