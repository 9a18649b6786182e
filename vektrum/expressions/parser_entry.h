#pragma once
// The entry of the expression parser: prepares the formula text, stores the variable names,
// compiles, and reports "ok" or "error"; PARSER_RELEASE returns the parser to its state at
// program start.
#include <span>

#include "vektrum/expressions/parser_state.h"

namespace vektrum {

// Folds A to Z to lower case, turns each "**" into "^" and removes every blank of the formula
// text in place (its length stays), then compiles it with the given variable names (name k is
// variable k) and copies the parser's status into `status`. Needs a released parser.
void PARSER_INIT(std::span<char> formula, std::span<const VariableName> names,
                 ParserStatus& status);

// Stores the variable names and compiles the prepared formula.
void PARSER_SET_VARIABLES(std::span<char> formula, std::span<const VariableName> names);

// Closes up the text's non-blank characters from its first position; blanks fill the rest.
void REMOVE_BLANKS(std::span<char> text);

// Frees every list of the parser and sets the status back to "ok".
void PARSER_RELEASE();

}  // namespace vektrum
