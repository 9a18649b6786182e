#pragma once
// Runs the compiled postfix code on the value stack for one set of variable values.
#include <span>

namespace vektrum {

// The formula's value with values[k - 1] for variable k. Needs a compilation that reported
// "ok" and at least one value per variable name; a failing function ends the program through
// the math-error hook.
double PARSER_EVALUATE(std::span<const double> values);

// Drops the evaluator's translation of the code it last ran (see fast_program.h). The compile
// driver calls it: the new code may lie where the old code lay.
void forget_fast_program();

}  // namespace vektrum
