#pragma once
// The expression grammar: recursive descent over PARSER_STATE, loosest level first. Each
// routine starts at the first token of what it takes, leaves the next token current and
// appends its opcodes after those of its operands, so the code comes out in postfix order.
#include <cstdint>
#include <string_view>

namespace vektrum {

void PARSE_SUM();
void PARSE_PRODUCT();
void PARSE_SIGN();
void PARSE_POWER();
void PARSE_GROUP();
void PARSE_OPERAND();

// Shared by the grammar levels and PARSE_FUNCTION.
// Makes the next token current; past the last token the current token is empty, which no
// level takes for an operator or an operand.
void step_to_next_token();
// The current token without its trailing blanks.
std::string_view current_token();
// True when the current token is exactly the one-character text `symbol`.
bool current_token_is(char symbol);
void emit_opcode(std::int32_t opcode);
void set_parser_error();

}  // namespace vektrum
