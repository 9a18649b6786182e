#include "vektrum/parser/fast_program.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/runtime/checked_math.h"
#include "vektrum/parser/parser_state.h"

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

// A step's function as it hands over to the next step, and as the last step.
struct StepVariants {
    StepFunction then_next;
    StepFunction last;
};

// Where an operator's right operand comes from.
enum Source { kFromStack, kFromVariable, kFromConstant };

template <Operator kOperator>
constexpr std::array<StepVariants, 3> kOperatorSteps = {{
    {with_stack<kOperator, false>, with_stack<kOperator, true>},
    {with_variable<kOperator, false>, with_variable<kOperator, true>},
    {with_constant<kOperator, false>, with_constant<kOperator, true>},
}};

// Indexed by opcode - kAdd, then by Source.
constexpr std::array<std::array<StepVariants, 3>, kPower - kAdd + 1> kBinarySteps = {
    kOperatorSteps<add>, kOperatorSteps<subtract>, kOperatorSteps<multiply>,
    kOperatorSteps<divide>, kOperatorSteps<platform::power>};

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

StepVariants binary_step(std::int32_t opcode, Source source) {
    return kBinarySteps[static_cast<std::size_t>(opcode - kAdd)][source];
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
            const bool is_constant = opcode == kPushConstant;
            if (is_constant) step.constant = constants[next_constant++];
            else step.variable = opcode - kFirstVariable;
            // An operand that the next opcode takes straight away never needs the stack.
            if (i + 1 < code.size() && is_binary_operator(code[i + 1]))
                variants = binary_step(code[++i], is_constant ? kFromConstant : kFromVariable);
            else
                variants = is_constant ? kPushConstantStep : kPushVariableStep;
        } else if (is_binary_operator(opcode)) {
            variants = binary_step(opcode, kFromStack);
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
