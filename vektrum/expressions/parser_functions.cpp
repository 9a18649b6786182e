#include "vektrum/expressions/parser_functions.h"

#include "vektrum/expressions/parser_grammar.h"

namespace vektrum {

void PARSE_FUNCTION() {
    const std::string_view name = current_token();
    for (std::size_t row = 0; row < kFunctionNames.size(); ++row) {
        if (name == kFunctionNames[row]) {
            step_to_next_token();
            PARSE_GROUP();
            // Stored even when the argument failed: the status alone says whether the code
            // may run.
            emit_opcode(kFirstFunction + static_cast<std::int32_t>(row));
            return;
        }
    }
    PARSE_GROUP();
}

}  // namespace vektrum
