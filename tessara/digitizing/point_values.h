#pragma once
// Whether a data point can stand at a pixel. Axes whose marks and values are sound still send a
// pixel far enough from their marks past the largest float (more decades on a log axis than the
// marks spread over the work area), or on a log axis below the smallest one, to 0, which has no
// logarithm. The calibration is not refused for that: the point is, where it would be placed (a
// click, a data point's mark moved), and nothing of it is recorded. A save writes no point this
// rule refuses.
#include <optional>

#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

// With the calibration in the state, both values of a point at (x, y) are finite numbers, and
// above 0 on a logarithmic axis.
bool point_values_computable(int x, int y);

// The refusal of a point whose values cannot be computed, in the program's language.
void warn_point_values_not_computable();

// A data point whose values cannot be computed: its mark (5 on) and those values.
struct PointNotComputable {
    int mark = 0;
    DataValues values;
};

// With this calibration, the first data point (marks 5 to MARK_COUNT) that the rule of
// point_values_computable refuses; nothing when every point's values can be computed.
std::optional<PointNotComputable> first_point_not_computable(const AxisCalibration& calibration);

}  // namespace tessara
