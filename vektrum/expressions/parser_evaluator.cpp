#include "vektrum/expressions/parser_evaluator.h"

#include <cstdint>
#include <span>

#include "platform/runtime/program_exit.h"
#include "vektrum/expressions/fast_program.h"
#include "vektrum/expressions/parser_state.h"

namespace vektrum {
namespace {

// Only the code of a compilation that reported "ok" is sound: the code of a refused formula
// may take more values off the stack than it pushed.
bool code_is_runnable(const ParserState& s) {
    return s.opcodes.allocated() && s.status.view() == "ok   ";
}

bool enough_values(const ParserState& s, std::size_t value_count) {
    return value_count >= static_cast<std::size_t>(s.variable_count);
}

[[noreturn, gnu::cold, gnu::noinline]] void refuse_to_run(const ParserState& s) {
    if (!code_is_runnable(s)) platform::fatal_runtime_error("the formula has not been compiled");
    platform::fatal_runtime_error("too few values for the formula's variables");
}

// The address of no code: unlike a null pointer, it never equals the address of the parser's
// code, not even of an empty code list.
constexpr std::int32_t kNoCode = 0;

// The parser's code translated for running, and the address of the code it came from. Made
// at the first evaluation after a compilation that reported "ok". Only a compilation changes
// the code of an allocated parser, and the compile driver forgets the translation: so while
// the parser's allocated code lies at `code`, the translation is of that code and the code is
// runnable, and an evaluation needs no further check than that and the number of values.
struct Translation {
    FastProgram program;
    const std::int32_t* code = &kNoCode;
};

Translation translation;

// The first evaluation after a compilation, and every refused one.
[[gnu::noinline]] double translate_and_run(std::span<const double> values) {
    ParserState& s = PARSER_STATE;
    if (!code_is_runnable(s) || !enough_values(s, values.size())) refuse_to_run(s);
    const std::span<const std::int32_t> code(s.opcodes.data(),
                                             static_cast<std::size_t>(s.next_opcode));
    const std::span<const double> constants(s.constants.data(),
                                            static_cast<std::size_t>(s.next_constant - 1));
    translation.program = FastProgram(code, constants);
    translation.code = code.data();
    return translation.program.run(values.data(), s.value_stack.data());
}

}  // namespace

void forget_fast_program() { translation = Translation{}; }

double PARSER_EVALUATE(std::span<const double> values) {
    ParserState& s = PARSER_STATE;
    if (translation.code != s.opcodes.data() || !s.opcodes.allocated() ||
        !enough_values(s, values.size())) [[unlikely]]
        return translate_and_run(values);
    return translation.program.run(values.data(), s.value_stack.data());
}

}  // namespace vektrum
