#include "vektrum/expressions/fast_program.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/runtime/checked_math.h"
#include "vektrum/expressions/parser_state.h"

namespace vektrum {
namespace {

// Every step function but the last ends by calling the next step's function in tail position,
// which the optimiser turns into a jump: a step costs one indirect jump, and only the steps
// that call the library save registers. The last step returns the value. (Unoptimised builds
// nest one frame per step: a few hundred at most.)
template <bool kLast>
double next(const FastStep* step, const double* value, double* under, double top) {
    if constexpr (kLast) return top;
    else return step[1].run(step + 1, value, under, top);
}

// A push is never the last step: code that compiled ends with an operator or a function, or
// is a single operand, which the run starts with.
double push_variable(const FastStep* step, const double* value, double* under, double top) {
    *under = top;
    return next<false>(step, value, under + 1, value[step->variable]);
}

double push_constant(const FastStep* step, const double* value, double* under, double top) {
    *under = top;
    return next<false>(step, value, under + 1, step->constant);
}

// The only step of a formula that is a single operand.
double give_value(const FastStep*, const double*, double*, double top) { return top; }

template <bool kLast>
double negate(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under, -top);
}

template <bool kLast>
double call_function(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under, step->function(top));
}

// The binary operators, left operand first.
using Operator = double (*)(double, double);
double add(double left, double right) { return left + right; }
double subtract(double left, double right) { return left - right; }
double multiply(double left, double right) { return left * right; }
double divide(double left, double right) { return left / right; }

// An operator whose right operand is the top and whose left operand comes off the stack.
template <Operator kOperator, bool kLast>
double with_stack(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under - 1, kOperator(under[-1], top));
}

// An operator whose left operand is the top and whose right operand is a variable or a
// constant that the code pushed just before the operator.
template <Operator kOperator, bool kLast>
double with_variable(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under, kOperator(top, value[step->variable]));
}

template <Operator kOperator, bool kLast>
double with_constant(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under, kOperator(top, step->constant));
}

// Powers to a constant whole exponent from 0 to 4: of the top, of a variable pushed, and of a
// variable that is the right operand of the next operator (c*x^3).
constexpr int kWholeExponents = 5;

template <int kExponent, bool kLast>
double raise(const FastStep* step, const double* value, double* under, double top) {
    return next<kLast>(step, value, under, whole_power<kExponent>(top));
}

template <int kExponent>
double push_raised_variable(const FastStep* step, const double* value, double* under,
                            double top) {
    *under = top;
    return next<false>(step, value, under + 1, whole_power<kExponent>(value[step->variable]));
}

template <Operator kOperator, int kExponent, bool kLast>
double with_raised_variable(const FastStep* step, const double* value, double* under,
                            double top) {
    return next<kLast>(step, value, under,
                       kOperator(top, whole_power<kExponent>(value[step->variable])));
}

// A step's function as it hands over to the next step, and as the last step.
struct StepVariants {
    StepFunction then_next;
    StepFunction last;
};

// Where an operator's right operand comes from.
enum Source { kFromStack, kFromVariable, kFromConstant, kFromRaisedVariable };

struct OperatorSteps {
    std::array<StepVariants, 3> from_stack_variable_constant;
    std::array<StepVariants, kWholeExponents> from_raised_variable;  // by exponent
};

template <Operator kOperator, int... kExponent>
constexpr OperatorSteps operator_steps(std::integer_sequence<int, kExponent...>) {
    return {{{
                {with_stack<kOperator, false>, with_stack<kOperator, true>},
                {with_variable<kOperator, false>, with_variable<kOperator, true>},
                {with_constant<kOperator, false>, with_constant<kOperator, true>},
            }},
            {{{with_raised_variable<kOperator, kExponent, false>,
               with_raised_variable<kOperator, kExponent, true>}...}}};
}

template <Operator kOperator>
constexpr OperatorSteps kOperatorSteps =
    operator_steps<kOperator>(std::make_integer_sequence<int, kWholeExponents>());

// Indexed by opcode - kAdd.
constexpr std::array<OperatorSteps, kPower - kAdd + 1> kBinarySteps = {
    kOperatorSteps<add>, kOperatorSteps<subtract>, kOperatorSteps<multiply>,
    kOperatorSteps<divide>, kOperatorSteps<platform::power>};

template <int... kExponent>
constexpr std::array<StepVariants, kWholeExponents> raise_steps(
    std::integer_sequence<int, kExponent...>) {
    return {{{raise<kExponent, false>, raise<kExponent, true>}...}};
}
template <int... kExponent>
constexpr std::array<StepVariants, kWholeExponents> push_raised_steps(
    std::integer_sequence<int, kExponent...>) {
    return {{{push_raised_variable<kExponent>, nullptr}...}};  // never last, as a push
}
constexpr std::array<StepVariants, kWholeExponents> kRaiseSteps =
    raise_steps(std::make_integer_sequence<int, kWholeExponents>());
constexpr std::array<StepVariants, kWholeExponents> kPushRaisedSteps =
    push_raised_steps(std::make_integer_sequence<int, kWholeExponents>());

constexpr StepVariants kNegateStep = {negate<false>, negate<true>};
constexpr StepVariants kFunctionStep = {call_function<false>, call_function<true>};
constexpr StepVariants kPushVariableStep = {push_variable, nullptr};  // never last
constexpr StepVariants kPushConstantStep = {push_constant, nullptr};

double absolute_value(double v) { return std::fabs(v); }

// Indexed by opcode - kFirstFunction.
constexpr std::array<double (*)(double), kLastFunction - kFirstFunction + 1> kFunctions = {
    platform::checked::sin,   platform::checked::cos,   platform::checked::tan,
    platform::checked::asin,  platform::checked::acos,  platform::checked::atan,
    platform::checked::sinh,  platform::checked::cosh,  platform::checked::tanh,
    platform::checked::sind,  platform::checked::cosd,  platform::checked::tand,
    platform::checked::log,   platform::checked::log10, platform::checked::nint,
    platform::checked::anint, platform::checked::aint,  platform::checked::exp,
    platform::checked::sqrt,  absolute_value,           platform::checked::floor};

bool is_binary_operator(std::int32_t opcode) { return opcode >= kAdd && opcode <= kPower; }

bool is_operand(std::int32_t opcode) {
    return opcode == kPushConstant || opcode >= kFirstVariable;
}

// The exponent n if `v` is a whole number from 0 to 4, else -1.
int whole_exponent(double v) {
    for (int n = 0; n < kWholeExponents; ++n)
        if (v == n) return n;
    return -1;
}

// The operator's step with its right operand from `source`. `exponent`: a raised variable's
// exponent; for a constant, its value as a whole exponent, or -1.
StepVariants binary_step(std::int32_t opcode, Source source, int exponent) {
    const OperatorSteps& steps = kBinarySteps[static_cast<std::size_t>(opcode - kAdd)];
    if (source == kFromRaisedVariable)
        return steps.from_raised_variable[static_cast<std::size_t>(exponent)];
    if (opcode == kPower && source == kFromConstant && exponent >= 0)
        return kRaiseSteps[static_cast<std::size_t>(exponent)];
    return steps.from_stack_variable_constant[source];
}

}  // namespace

FastProgram::FastProgram(std::span<const std::int32_t> code, std::span<const double> constants) {
    std::size_t next_constant = 0;
    if (code.front() == kPushConstant) first_constant_ = constants[next_constant++];
    else first_variable_ = code.front() - kFirstVariable;

    steps_.reserve(code.size());
    StepVariants variants{};
    for (std::size_t i = 1; i < code.size(); ++i) {
        const std::int32_t opcode = code[i];
        FastStep step;
        if (is_operand(opcode)) {
            Source source = kFromConstant;
            int exponent = -1;
            if (opcode == kPushConstant) {
                step.constant = constants[next_constant++];
                exponent = whole_exponent(step.constant);
            } else {
                source = kFromVariable;
                step.variable = opcode - kFirstVariable;
                // A variable raised to a whole constant exponent is an operand of its own.
                if (i + 2 < code.size() && code[i + 1] == kPushConstant &&
                    code[i + 2] == kPower) {
                    exponent = whole_exponent(constants[next_constant]);
                    if (exponent >= 0) {
                        source = kFromRaisedVariable;
                        ++next_constant;
                        i += 2;
                    }
                }
            }
            // An operand that the next opcode takes straight away never needs the stack.
            if (i + 1 < code.size() && is_binary_operator(code[i + 1]))
                variants = binary_step(code[++i], source, exponent);
            else if (source == kFromRaisedVariable)
                variants = kPushRaisedSteps[static_cast<std::size_t>(exponent)];
            else
                variants = source == kFromConstant ? kPushConstantStep : kPushVariableStep;
        } else if (is_binary_operator(opcode)) {
            variants = binary_step(opcode, kFromStack, -1);
        } else if (opcode == kNegate) {
            variants = kNegateStep;
        } else {
            variants = kFunctionStep;
            step.function = kFunctions[static_cast<std::size_t>(opcode - kFirstFunction)];
        }
        step.run = variants.then_next;
        steps_.push_back(step);
    }
    if (steps_.empty() || variants.last == nullptr) steps_.push_back(FastStep{give_value});
    else steps_.back().run = variants.last;
}

}  // namespace vektrum
