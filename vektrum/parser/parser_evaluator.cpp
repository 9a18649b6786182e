#include "vektrum/parser/parser_evaluator.h"

#include <cmath>
#include <cstdint>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/parser/parser_state.h"

namespace vektrum {
namespace {

// Only the code of a compilation that reported "ok" is sound: the code of a refused formula
// may take more values off the stack than it pushed.
void require_compiled_code(const ParserState& s, std::size_t value_count) {
    if (!s.opcodes.allocated() || s.status.trimmed() != "ok")
        platform::fatal_runtime_error("the formula has not been compiled");
    if (value_count < static_cast<std::size_t>(s.variable_count))
        platform::fatal_runtime_error("too few values for the formula's variables");
}

double apply_function(std::int32_t opcode, double v) {
    namespace m = platform::checked;
    switch (opcode) {
        case 8: return m::sin(v);
        case 9: return m::cos(v);
        case 10: return m::tan(v);
        case 11: return m::asin(v);
        case 12: return m::acos(v);
        case 13: return m::atan(v);
        case 14: return m::sinh(v);
        case 15: return m::cosh(v);
        case 16: return m::tanh(v);
        case 17: return m::sind(v);
        case 18: return m::cosd(v);
        case 19: return m::tand(v);
        case 20: return m::log(v);
        case 21: return m::log10(v);
        case 22: return m::nint(v);
        case 23: return m::anint(v);
        case 24: return m::aint(v);
        case 25: return m::exp(v);
        case 26: return m::sqrt(v);
        case 27: return std::fabs(v);
        default: return m::floor(v);  // 28
    }
}

}  // namespace

double PARSER_EVALUATE(std::span<const double> values) {
    ParserState& s = PARSER_STATE;
    require_compiled_code(s, values.size());

    const std::int32_t* code = s.opcodes.data();
    const double* constant = s.constants.data();
    double* stack = s.value_stack.data();
    const double* value = values.data();
    const std::int32_t n = s.next_opcode;

    // stack[top] is the topmost value; top -1 is the empty stack.
    std::int32_t top = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t op = code[i];
        switch (op) {
            case kPushConstant: stack[++top] = *constant++; break;
            case kNegate: stack[top] = -stack[top]; break;
            case kAdd: --top; stack[top] = stack[top] + stack[top + 1]; break;
            case kSubtract: --top; stack[top] = stack[top] - stack[top + 1]; break;
            case kMultiply: --top; stack[top] = stack[top] * stack[top + 1]; break;
            case kDivide: --top; stack[top] = stack[top] / stack[top + 1]; break;
            case kPower: --top; stack[top] = platform::power(stack[top], stack[top + 1]); break;
            default:
                if (op <= kLastFunction)
                    stack[top] = apply_function(op, stack[top]);
                else
                    stack[++top] = value[op - kFirstVariable];
                break;
        }
    }
    return stack[0];
}

}  // namespace vektrum
