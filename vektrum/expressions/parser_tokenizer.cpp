#include "vektrum/expressions/parser_tokenizer.h"

#include <cstdint>
#include <string>

#include "vektrum/expressions/parser_evaluator.h"
#include "vektrum/expressions/parser_grammar.h"
#include "vektrum/expressions/parser_state.h"

namespace vektrum {
namespace {

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
bool is_number_start(char c) { return c == '.' || (c >= '0' && c <= '9'); }
bool is_operator(char c) { return std::string_view("+-*/^()").find(c) != std::string_view::npos; }

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Runs the token scan over the formula and hands each token to `take`. A token's text grows
// by appending each character to the text without its trailing blanks, so a blank that a
// number takes after "e" or "d" is dropped again.
template <typename TakeToken>
void scan_tokens(std::string_view text, TakeToken take) {
    const std::string_view formula = without_trailing_blanks(text);
    // Past the end of the text the look-ahead reads a blank, which ends every token.
    auto char_at = [&](std::size_t i) { return i < text.size() ? text[i] : ' '; };
    std::size_t position = 0;
    while (position < formula.size()) {
        const char first = formula[position];
        std::string token(1, first);
        bool one_character = true;
        if (is_letter(first) || is_number_start(first)) {
            one_character = false;
            const bool number = is_number_start(first);
            while (position + 1 < text.size()) {
                const char next = char_at(position + 1);
                const bool ends_name = next == ' ' || is_operator(next);
                const char last_taken = token.back();
                const bool exponent_sign = number && (last_taken == 'e' || last_taken == 'd');
                if (ends_name && !exponent_sign) break;
                token = std::string(without_trailing_blanks(token)) + next;
                ++position;
            }
        }
        take(without_trailing_blanks(token), one_character);
        ++position;
    }
}

}  // namespace

void PARSER_COMPILE(std::string_view text) {
    ParserState& s = PARSER_STATE;
    forget_fast_program();

    std::int32_t count = 0;
    scan_tokens(text, [&](std::string_view, bool) { ++count; });
    s.token_count = count;
    s.tokens.create(count, "tokens");

    std::int32_t n = 0;
    std::int32_t opening = 0;
    std::int32_t closing = 0;
    scan_tokens(text, [&](std::string_view token, bool one_character) {
        s.tokens(++n) = token;
        if (one_character && token == "(") ++opening;
        if (one_character && token == ")") ++closing;
    });
    if (opening != closing) {
        set_parser_error();
        return;
    }

    s.token_index = 1;
    s.sum_depth = 1;
    s.product_depth = 1;
    s.next_opcode = 1;
    s.next_constant = 1;
    s.token = count > 0 ? s.tokens(1) : Token{};
    // Every pending operator is a token of its own, so token_count entries always suffice,
    // however deeply the formula nests.
    s.sum_operators.create(count, "sum_operators");
    s.product_operators.create(count, "product_operators");
    s.constants.create(count, "constants");
    s.value_stack.create(count, "value_stack");
    s.opcodes.create(count, "opcodes");

    PARSE_SUM();
    // Tokens that no rule took, as in 'a^b^c' or '(a+b)c', would otherwise compile silently
    // to a prefix of the formula.
    if (s.token_index <= s.token_count) set_parser_error();

    --s.next_opcode;
}

}  // namespace vektrum
