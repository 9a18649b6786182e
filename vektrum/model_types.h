#pragma once
// Types shared by the curve builder, the model library and the user model.
#include <cstdint>

#include "platform/runtime/array1.h"

namespace vektrum {

// Parameters A to J.
using ParameterVector = platform::Array1<double, 10>;

// Capacity of every curve and data series.
constexpr int kMaxPoints = 500;
using CurveArray = platform::Array1<double, kMaxPoints>;

}  // namespace vektrum
