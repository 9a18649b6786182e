#pragma once
// The tokenizer and compile driver: splits a prepared formula into PARSER_STATE's token list,
// checks its brackets, sizes the lists of the code and runs the grammar.
#include <string_view>

namespace vektrum {

// Compiles the formula text (a text of any length, blank-padded) into the postfix code of
// PARSER_STATE; only sets the status to "error", never back to "ok".
void PARSER_COMPILE(std::string_view text);

}  // namespace vektrum
