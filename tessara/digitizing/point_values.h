#pragma once
// Whether a data point can stand at a pixel. Axes whose marks and values are sound still send a
// pixel far enough from their marks past the largest float (more decades on a log axis than the
// marks spread over the work area), or on a log axis below the smallest one, to 0, which has no
// logarithm. The calibration is not refused for that: the point is, where it would be placed (a
// click, a data point's mark moved), and nothing of it is recorded.
namespace tessara {

// With the calibration in the state, both values of a point at (x, y) are finite numbers, and
// above 0 on a logarithmic axis.
bool point_values_computable(int x, int y);

// The refusal of a point whose values cannot be computed, in the program's language.
void warn_point_values_not_computable();

}  // namespace tessara
