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
bool code_is_runnable(const ParserState& s, std::size_t value_count) {
    return s.opcodes.allocated() && s.status.view() == "ok   " &&
           value_count >= static_cast<std::size_t>(s.variable_count);
}

[[noreturn, gnu::cold, gnu::noinline]] void refuse_to_run(const ParserState& s) {
    if (!s.opcodes.allocated() || s.status.view() != "ok   ")
        platform::fatal_runtime_error("the formula has not been compiled");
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

// Runs the code from `op` to `end`. The topmost value stays in `top`; the values under it lie
// in the value stack, the newest at under[-1]. A push first moves the old top down (at the first
// push a value that is never read), so the stack never holds more entries than there are
// operand tokens. Without kCallsLibrary the loop makes no call and so needs no saved registers,
// which short formulas feel; at the first power or function it hands the rest of the code to
// the variant that calls the library.
template <bool kCallsLibrary>
double run(const std::int32_t* op, const std::int32_t* const end, const double* constant,
           const double* const value, double* under, double top) {
    for (; op != end; ++op) {
        switch (*op) {
            case kPushConstant: *under++ = top; top = *constant++; break;
            case kNegate: top = -top; break;
            case kAdd: top = *--under + top; break;
            case kSubtract: top = *--under - top; break;
            case kMultiply: top = *--under * top; break;
            case kDivide: top = *--under / top; break;
            case kPower:
                if constexpr (!kCallsLibrary) return run<true>(op, end, constant, value, under, top);
                else top = platform::power(*--under, top);
                break;
            case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
            case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25:
            case 26: case 27: case 28:
                if constexpr (!kCallsLibrary) return run<true>(op, end, constant, value, under, top);
                else top = apply_function(*op, top);
                break;
            default: *under++ = top; top = value[*op - kFirstVariable]; break;
        }
    }
    return top;
}

}  // namespace

double PARSER_EVALUATE(std::span<const double> values) {
    const ParserState& s = PARSER_STATE;
    if (!code_is_runnable(s, values.size())) [[unlikely]]
        refuse_to_run(s);
    const std::int32_t* const code = s.opcodes.data();
    return run<false>(code, code + s.next_opcode, s.constants.data(), values.data(),
                      PARSER_STATE.value_stack.data(), 0.0);
}

}  // namespace vektrum
