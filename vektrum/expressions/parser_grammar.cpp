#include "vektrum/expressions/parser_grammar.h"

#include "platform/runtime/list_io.h"
#include "vektrum/expressions/parser_functions.h"
#include "vektrum/expressions/parser_state.h"

namespace vektrum {

void step_to_next_token() {
    ParserState& s = PARSER_STATE;
    // The index stops one past the last token: nothing is ever read outside the list.
    if (s.token_index <= s.token_count) ++s.token_index;
    if (s.token_index <= s.token_count)
        s.token = s.tokens(s.token_index);
    else
        s.token = "";
}

std::string_view current_token() { return PARSER_STATE.token.trimmed(); }

bool current_token_is(char symbol) {
    const std::string_view t = current_token();
    return t.size() == 1 && t[0] == symbol;
}

void emit_opcode(std::int32_t opcode) {
    ParserState& s = PARSER_STATE;
    s.opcodes(s.next_opcode) = opcode;
    ++s.next_opcode;
}

void set_parser_error() { PARSER_STATE.status = "error"; }

namespace {

// The operator waits in the level's list until its right operand is complete.
void push_pending(ParserList<char>& operators, std::int32_t& depth) {
    operators(depth) = current_token()[0];
    ++depth;
}

char pop_pending(ParserList<char>& operators, std::int32_t& depth) {
    --depth;
    return operators(depth);
}

// A number token as the free-format read takes it. A separator of the read (comma, tab, blank,
// slash) would end the read early and silently drop the rest of the token ('2,5' as 2), so a
// token holding one is no number.
bool read_number(std::string_view text, double& value) {
    if (text.find_first_of(",\t /") != std::string_view::npos) return false;
    return platform::read_list_from_text(text, {&value}) == 0;
}

}  // namespace

void PARSE_SUM() {
    ParserState& s = PARSER_STATE;
    PARSE_PRODUCT();
    while (current_token_is('+') || current_token_is('-')) {
        push_pending(s.sum_operators, s.sum_depth);
        step_to_next_token();
        PARSE_PRODUCT();
        emit_opcode(pop_pending(s.sum_operators, s.sum_depth) == '+' ? kAdd : kSubtract);
    }
}

void PARSE_PRODUCT() {
    ParserState& s = PARSER_STATE;
    PARSE_SIGN();
    while (current_token_is('*') || current_token_is('/')) {
        push_pending(s.product_operators, s.product_depth);
        step_to_next_token();
        PARSE_SIGN();
        emit_opcode(pop_pending(s.product_operators, s.product_depth) == '*' ? kMultiply
                                                                              : kDivide);
    }
}

void PARSE_SIGN() {
    if (current_token_is('-')) {
        step_to_next_token();
        PARSE_POWER();
        emit_opcode(kNegate);
    } else if (current_token_is('+')) {
        step_to_next_token();
        PARSE_POWER();
    } else {
        PARSE_POWER();
    }
}

void PARSE_POWER() {
    PARSE_FUNCTION();
    if (current_token_is('^')) {
        step_to_next_token();
        PARSE_FUNCTION();
        emit_opcode(kPower);
    }
}

void PARSE_GROUP() {
    if (!current_token_is('(')) {
        PARSE_OPERAND();
        return;
    }
    step_to_next_token();
    PARSE_SUM();
    if (!current_token_is(')')) {
        set_parser_error();
        return;
    }
    step_to_next_token();
    // A group followed at once by another bracket, as in '(a)(b)', is refused.
    if (current_token_is('(')) set_parser_error();
}

void PARSE_OPERAND() {
    ParserState& s = PARSER_STATE;
    const std::string_view t = current_token();
    if (t.empty() || std::string_view("+-*/^()").find(t) != std::string_view::npos) {
        set_parser_error();
        return;
    }
    for (std::int32_t k = 1; k <= s.variable_count; ++k) {
        if (t == s.variable_names(k).trimmed()) {
            emit_opcode(kFirstVariable - 1 + k);
            step_to_next_token();
            return;
        }
    }
    double value = 0.0;
    if (!read_number(t, value)) {
        set_parser_error();
        return;
    }
    s.constants(s.next_constant) = value;
    emit_opcode(kPushConstant);
    step_to_next_token();
    ++s.next_constant;
}

}  // namespace vektrum
