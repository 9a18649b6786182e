#pragma once
// Model number 0: the user's formula from the model file, compiled once per run.
#include "vektrum/parser/model_types.h"

namespace vektrum {

// The value of the user's formula at x with parameters A to J. The first call of the run reads
// the model file and compiles the formula.
double user_model_value(double x, const ParameterVector& parameters);

}  // namespace vektrum
