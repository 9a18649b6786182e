#pragma once
// The evaluator's own form of the compiled postfix code, made once per compilation, since a
// fitted model evaluates one formula many times. The same operations in the same order, but an
// operand that is pushed only to be taken by the next operator is folded into that operator
// ("a+5" becomes: start with a, add the constant 5; instead of push a, push 5, add), and each
// step is a small function that jumps straight to the next one. The values, bit for bit, and
// the order in which functions may fail are exactly those of the code run opcode by opcode:
// nothing is reordered or computed ahead.
#include <cstdint>
#include <span>
#include <vector>

namespace vektrum {

struct FastStep;

// A step's work on the value stack. The topmost value is `top`; the values under it lie below
// `under`, the newest at under[-1]. A step function ends by calling the next step's, and the
// last one returns the formula's value.
using StepFunction = double (*)(const FastStep* step, const double* value, double* under,
                                double top);

struct FastStep {
    StepFunction run = nullptr;
    std::int32_t variable = 0;  // index into the variable values, from 0
    double constant = 0.0;
    double (*function)(double) = nullptr;
};

class FastProgram {
public:
    FastProgram() = default;  // no program: not to be run
    // Translates postfix code (opcodes as compiled, constants in the order the code pushes
    // them) of a formula that compiled "ok".
    FastProgram(std::span<const std::int32_t> code, std::span<const double> constants);

    // The formula's value with variable k's value at value[k - 1]. The code always starts with
    // a variable or a constant: that operand is the first top, and the steps do the rest.
    // `stack` needs room for one entry per operand of the code.
    double run(const double* value, double* stack) const {
        const double first = first_variable_ >= 0 ? value[first_variable_] : first_constant_;
        return steps_.front().run(steps_.data(), value, stack, first);
    }

private:
    std::int32_t first_variable_ = -1;  // -1: the code starts with a constant
    double first_constant_ = 0.0;
    std::vector<FastStep> steps_;
};

}  // namespace vektrum
