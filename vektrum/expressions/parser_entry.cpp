/*
 * Prepares a formula text in place and then compiles it with the given variable names.
 * PARSER_RELEASE frees the parser's lists so that the next PARSER_INIT can create them again. The
 * text's length never changes: each rewrite closes the characters up and fills the freed end with
 * blanks.
 */
#include "vektrum/expressions/parser_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vektrum/expressions/parser_tokenizer.h"

namespace vektrum {
namespace {

// An all-blank or empty text gives 0.
std::size_t length_without_trailing_blanks(std::span<const char> text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

void fold_to_lower_case(std::span<char> text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] + ('a' - 'A'));
}

// Each "**" becomes "^", from left to right, each match taking the two stars it covers
// ("***" gives "^*"); the text is closed up and padded with blanks to its length.
void rewrite_double_stars(std::span<char> text) {
    // The write position never passes the read position, so writing in place never overwrites a
    // character not yet read: "a**2" becomes "a^2 ".
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '*' && in + 1 < text.size() && text[in + 1] == '*') {
            text[out++] = '^';
            ++in;
        } else {
            text[out++] = text[in];
        }
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), ' ');
}

}  // namespace

// "a + b" becomes "a+b  ". The write position never runs ahead of the read position.
void REMOVE_BLANKS(std::span<char> text) {
    std::size_t out = 0;
    for (char c : text)
        if (c != ' ') text[out++] = c;
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), ' ');
}

void PARSER_SET_VARIABLES(std::span<char> formula, std::span<const VariableName> names) {
    ParserState& s = PARSER_STATE;
    s.variable_count = static_cast<std::int32_t>(names.size());
    // The names list must not be allocated yet, or the program ends; this is why a parser needs
    // PARSER_RELEASE before it is initialised again.
    s.variable_names.create(s.variable_count, "variable_names");
    for (std::int32_t j = 1; j <= s.variable_count; ++j)
        s.variable_names(j) = names[static_cast<std::size_t>(j - 1)];
    // The blank padding at the end goes along; the tokenizer leaves trailing blanks out.
    PARSER_COMPILE(std::string_view(formula.data(), formula.size()));
}

void PARSER_INIT(std::span<char> formula, std::span<const VariableName> names,
                 ParserStatus& status) {
    // The length is taken before the rewrites. Those only shorten the filled part, so the fold
    // needs no fresh length.
    const std::size_t n = length_without_trailing_blanks(formula);
    fold_to_lower_case(formula, n);
    // This runs before blanks are removed, so "* *" stays two separate stars and is not read as a
    // power.
    rewrite_double_stars(formula);
    REMOVE_BLANKS(formula);
    PARSER_SET_VARIABLES(formula, names);
    status = PARSER_STATE.status;
}

void PARSER_RELEASE() {
    ParserState& s = PARSER_STATE;
    s.tokens.release();
    s.sum_operators.release();
    s.product_operators.release();
    s.constants.release();
    s.value_stack.release();
    s.opcodes.release();
    s.variable_names.release();
    // Compiling can only set the status to "error", so only this reset makes it "ok" again.
    s.status = "ok";
}

}  // namespace vektrum
