#pragma once
// The model library: the value of a fitting model at every point of an x array.
#include <cstdint>

#include "vektrum/model_types.h"

namespace vektrum {

// Y(i) := model K at x = X(i) with parameters A to J = P(1) to P(10), for i = 1 to N in
// order. K = 0 is the user's formula (compiled at its first point in the run), 1 to 208 the
// built-in formulas; any other K ends the program through the fatal run-time report. N of 0 or
// less does nothing. The two model extra values are carried for the caller and read nowhere.
// Nothing but Y(1) to Y(N) is written.
void EVAL_MODEL(std::int32_t n, std::int32_t k, float model_extra_1, float model_extra_2,
                const ParameterVector& p, CurveArray& y, const CurveArray& x);

}  // namespace vektrum
