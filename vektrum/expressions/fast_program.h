#pragma once
// The evaluator's own form of the compiled postfix code, made once per compilation, since a
// fitted model evaluates one formula many times. The same operations in the same order, but an
// operand that is pushed only to be taken by the next operator is folded into that operator
// ("a+5" becomes: start with a, add the constant 5; instead of push a, push 5, add), and each
// step is a small function that jumps straight to the next one. The values, bit for bit, and
// the order in which functions may fail are exactly those of the code run opcode by opcode:
// nothing is reordered or computed ahead. The one exception: a power whose exponent is a
// constant whole number from 0 to 4 is computed by `whole_power`, as products.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/checked_math.h"

namespace vektrum {

// base^kExponent for a whole exponent from 0 to 4, without the general power's call: squares and
// cubes in polynomials are the common case. The products are those of the built-in formulas
// (x^3 = x^2 * x, x^4 = x^2 * x^2); their roundings may leave the last bits apart from the
// general power's, which is free to differ there. Every special value is the general power's:
// 0 and 1 follow its rules (NaN^0 is NaN), 2 is its own square, and for 3 and 4 a product that
// is not clear of the ends of the double range hands over to it.
template <int kExponent>
double whole_power(double base) {
    static_assert(kExponent >= 0 && kExponent <= 4);
    if constexpr (kExponent == 0) {
        return std::isnan(base) ? base : 1.0;
    } else if constexpr (kExponent == 1) {
        return base;
    } else if constexpr (kExponent == 2) {
        return base * base;
    } else {
        const double square = base * base;
        const double product = kExponent == 3 ? square * base : square * square;
        // Two or three roundings put the product within 2^-51 of the exact power, relatively.
        // So a product between 2^-1021 and 2^1023 leaves the power a normal finite number, as
        // the product is. Outside that band lie overflow, underflow, subnormals, zeros and the
        // infinite and NaN bases: there the general power gives the value.
        const double magnitude = std::fabs(product);
        if (magnitude >= 0x1p-1021 && magnitude < 0x1p1023) [[likely]]
            return product;
        return platform::power(base, kExponent);
    }
}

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
