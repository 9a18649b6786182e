// The formula language as the compiler sees it: tokens, postfix code and constants, and the
// formulas it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_test_support.h"
#include "vektrum/expressions/parser_tokenizer.h"

namespace {

using parser_test::compile;
using parser_test::constants;
using parser_test::opcodes;

// Calls PARSER_COMPILE directly, without PARSER_INIT, so the text is neither folded nor stripped
// of blanks. The three blanks give the tokenizer room to end. Tokens are read from place 1 to
// token_count.
std::vector<std::string> tokens_of(const std::string& text) {
    vektrum::PARSER_STATE = {};
    vektrum::PARSER_COMPILE(text + "   ");
    std::vector<std::string> tokens;
    for (std::int32_t n = 1; n <= vektrum::PARSER_STATE.token_count; ++n)
        tokens.push_back(vektrum::PARSER_STATE.tokens(n).str());
    return tokens;
}

struct TokenCase {
    std::string text;
    std::vector<std::string> tokens;
};

// The cases show these rules. After "e" or "d" in a number, the next character joins it, a sign
// included ("2e-3", "2e(3"), but a second sign does not ("2e--3"). A token that starts with a
// digit or letter runs on through letters, digits, dots, commas and underscores ("10log", "x,y",
// "a_b"). A lone "_" is a token of its own.
TEST(Tokenizer, SplitsNamesNumbersAndOneCharacterTokens) {
    const std::vector<TokenCase> cases = {
        {"2e-3", {"2e-3"}},
        {"2d+3", {"2d+3"}},
        {"2e--3", {"2e-", "-", "3"}},
        {"x+1e", {"x", "+", "1e"}},
        {"x1+x2", {"x1", "+", "x2"}},
        {"a_b*x.5", {"a_b", "*", "x.5"}},
        {"x,y", {"x,y"}},
        {"10log", {"10log"}},
        {"1.5.2", {"1.5.2"}},
        {"2x-3,5", {"2x", "-", "3,5"}},
        {"x-e-1", {"x", "-", "e", "-", "1"}},
        {"2.5*sin(x)+a", {"2.5", "*", "sin", "(", "x", ")", "+", "a"}},
        {"-x", {"-", "x"}},
        {"x^-2", {"x", "^", "-", "2"}},
        {"2e(3)+1", {"2e(3", ")", "+", "1"}},
        {"(2e)", {"(", "2e)"}},
        {"A+_b", {"A", "+", "_", "b"}},
        {"a b", {"a", "", "b"}},  // a blank left in the text is a token of its own
        {"2e 3", {"2e3"}},        // the blank taken after "e" is dropped again
        {"", {}},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

// With no blank after it, the last token "1e" still ends at the end of the text, and the count
// stays 3.
TEST(Tokenizer, FormulaFillingTheWholeTextEndsAtTheTextsEnd) {
    vektrum::PARSER_STATE = {};
    vektrum::PARSER_COMPILE("a+1e");
    ASSERT_EQ(vektrum::PARSER_STATE.token_count, 3);
    EXPECT_EQ(vektrum::PARSER_STATE.tokens(3).str(), "1e");
}

// "(2e)" counts as unbalanced because "2e)" swallows its closing bracket. The bracket check
// refuses the formula once the tokens exist, before any of the later lists are made.
TEST(Tokenizer, UnbalancedBracketsStopBeforeAnyCodeListExists) {
    for (const std::string formula : {"(a", "a)", "(2e)", "((a)"}) {
        vektrum::PARSER_STATE = {};
        vektrum::PARSER_COMPILE(formula + " ");
        EXPECT_EQ(vektrum::PARSER_STATE.status.str(), "error") << formula;
        EXPECT_TRUE(vektrum::PARSER_STATE.tokens.allocated());
        EXPECT_FALSE(vektrum::PARSER_STATE.opcodes.allocated()) << formula;
        EXPECT_FALSE(vektrum::PARSER_STATE.constants.allocated()) << formula;
        EXPECT_FALSE(vektrum::PARSER_STATE.value_stack.allocated()) << formula;
        EXPECT_FALSE(vektrum::PARSER_STATE.sum_operators.allocated()) << formula;
    }
    // The tokens stay readable after the refusal.
    EXPECT_EQ(tokens_of("(a"), (std::vector<std::string>{"(", "a"}));
}

struct CompileCase {
    std::string formula;
    std::vector<std::int32_t> code;
    std::vector<double> numbers;
};

// The opcodes read from these cases are: 1 pushes the next constant, 2 negates, 3 to 7 are + - * /
// ^, 8 to 28 are the functions, and 29 onward are the names in kUserNames order (x 29, x1 30, a
// 31, and so on to j 40). Unary minus binds looser than "^" ("-a^b" gives 31 32 7 2) but tighter
// than "*". "-2" stays a constant and a negation, and a leading "+" leaves no code.
TEST(Grammar, CompilesToPostfixCodeAndConstants) {
    const std::vector<CompileCase> cases = {
        {"x", {29}, {}},
        {"x1", {30}, {}},
        {"a-b-c", {31, 32, 4, 33, 4}, {}},
        {"a/b/c", {31, 32, 6, 33, 6}, {}},
        {"a+b*c", {31, 32, 33, 5, 3}, {}},
        {"(a+b)*c", {31, 32, 3, 33, 5}, {}},
        {"-a^b", {31, 32, 7, 2}, {}},
        {"-a*b", {31, 2, 32, 5}, {}},
        {"a*-b", {31, 32, 2, 5}, {}},
        {"a--b", {31, 32, 2, 4}, {}},
        {"-(-a)", {31, 2, 2}, {}},
        {"+x", {29}, {}},
        {"-2", {1, 2}, {2}},
        {"2^(-3)", {1, 1, 2, 7}, {2, 3}},
        {"x1*1d3", {30, 1, 5}, {1000}},
        {"2.5e-1*x", {1, 29, 5}, {0.25}},
        {"2e-3+2d+3", {1, 1, 3}, {0.002, 2000}},
        {"a+(b+c)", {31, 32, 33, 3, 3}, {}},
        {"a+x*(b+x*c)", {31, 29, 32, 29, 33, 5, 3, 5, 3}, {}},
        {"j^x", {40, 29, 7}, {}},
        {"2.5*sin(x)+a", {1, 29, 8, 5, 31, 3}, {2.5}},
        // Deeper nesting than two waiting operators of one level.
        {"a+x*(b+x*(c+x*d))", {31, 29, 32, 29, 33, 29, 34, 5, 3, 5, 3, 5, 3}, {}},
        {"a-(b-(c-d))", {31, 32, 33, 34, 4, 4, 4}, {}},
        {"a/(b/(c/(d/e)))", {31, 32, 33, 34, 35, 6, 6, 6, 6}, {}},
        // Functions.
        {"sin(x)", {29, 8}, {}},
        {"sinh(x)", {29, 14}, {}},
        {"log(x)", {29, 20}, {}},
        {"log10(x)", {29, 21}, {}},
        {"sin(x)^2", {29, 8, 1, 7}, {2}},
        {"2^sin(x)", {1, 29, 8, 7}, {2}},
        {"-sin(x)", {29, 8, 2}, {}},
        {"sin(x)^cos(x)", {29, 8, 29, 9, 7}, {}},
        {"sin(cos(x))", {29, 9, 8}, {}},
        {"exp(-x)", {29, 2, 25}, {}},
        {"log10(a*x)", {31, 29, 5, 21}, {}},
        {"SIN(X)", {29, 8}, {}},
        {"tan(asin(acos(atan(cosh(tanh(sind(cosd(tand(x)))))))))",
         {29, 19, 18, 17, 16, 15, 13, 12, 11, 10}, {}},
        {"nint(anint(aint(exp(sqrt(abs(floor(x)))))))", {29, 28, 27, 26, 25, 24, 23, 22}, {}},
    };
    for (const CompileCase& c : cases) {
        ASSERT_EQ(compile(c.formula), "ok") << c.formula;
        EXPECT_EQ(opcodes(), c.code) << c.formula;
        EXPECT_EQ(constants(), c.numbers) << c.formula;
        // Each successful compilation leaves both nesting depths back at 1, even after the
        // three-level cases.
        EXPECT_EQ(vektrum::PARSER_STATE.sum_depth, 1) << c.formula;
        EXPECT_EQ(vektrum::PARSER_STATE.product_depth, 1) << c.formula;
    }
}

// The language allows no sign right after "^" without brackets, and only one "^" per level. The
// only names are those of kUserNames, so "y", "pi" and "x2" are unknown words. A number may not
// run into letters.
TEST(Grammar, RefusesWhatTheLanguageDoesNotHold) {
    const std::vector<std::string> refused = {
        // Signs and operators where an operand is due.
        "2^-3", "--a", "a^-b", "a^+b", "a*/b", "()", "-", "+",
        // Unknown words and malformed numbers.
        "y", "pi", "2x", "x2", "10log", "1.5.2", "2e--3", "ln(x)", "sqr(x)", "log2(x)",
        // Function names without a bracketed argument.
        "sin x", "sinx", "sin2", "sin.5", "sin()", "sin+x", "sin-x", "a*sin",
        // Brackets.
        "(a)(b)", "sin(x)(y)", "(a^b^c)", "(a(b))", ")a(", "(a", "a)", "(2e)",
        // Tokens left over after the whole formula.
        "a^b^c", "(a+b)c", "x(2)", "a(b)", "sin(x)(2)", "a)+(b",
        // The formula ends where an operand is due, or has no token at all.
        "a+", "x^", "a*", "sin", "x+sin", "", "        ",
        // A comma or a tab inside a number, and a lone comma.
        "2,5*x", "3,5", ",", ",*x", "x*,", "x,y", "2\t5*x",
    };
    for (const std::string& formula : refused) {
        EXPECT_EQ(compile(formula), "error") << "'" << formula << "'";
        // Refusals from the bracket check stop before the code list exists, so the depths are
        // checked only when it was made.
        if (vektrum::PARSER_STATE.opcodes.allocated()) {
            EXPECT_EQ(vektrum::PARSER_STATE.sum_depth, 1) << formula;
            EXPECT_EQ(vektrum::PARSER_STATE.product_depth, 1) << formula;
        }
    }
}

// The cases show the order of the steps. "**" is replaced left to right ("a***b" gives "a^*b"),
// then spaces are removed, so "x* *2" keeps "**". Capitals are folded, and tabs are left in the
// text.
TEST(ParserInit, PreparesTheTextInPlace) {
    struct Case {
        std::string typed, prepared;
    };
    const std::vector<Case> cases = {
        {"   2 * X ** 2 + Sin( X )", "2*x^2+sin(x)"},
        {"a***b", "a^*b"},
        {"a****b", "a^^b"},
        {"x**", "x^"},
        {"x* *2", "x**2"},
        {"2.5E-1*X", "2.5e-1*x"},
        {"a\t+ b", "a\t+b"},  // only the space is a blank
        {" a b c d ", "abcd"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string prepared;
        compile(c.typed, &prepared);
        EXPECT_EQ(prepared, c.prepared) << c.typed;
    }
    EXPECT_EQ(compile("2*X**2"), "ok");
    EXPECT_EQ(opcodes(), (std::vector<std::int32_t>{1, 29, 1, 7, 5}));
}

TEST(ParserInit, NamesAreComparedExactlyAndInTheCallersOrder) {
    const std::array<vektrum::VariableName, 3> names = {
        vektrum::VariableName("t"), vektrum::VariableName("Rate"), vektrum::VariableName("t")};
    vektrum::PARSER_STATE = {};
    std::string text = "t*rate";
    vektrum::ParserStatus status;
    // The text "t*rate" is folded but the names are not, so "rate" never matches "Rate".
    vektrum::PARSER_INIT(text, names, status);
    // The text is folded; the names are not, so "Rate" can never match.
    EXPECT_EQ(status.str(), "error");

    // After an error a release is needed before the next PARSER_INIT, as ErrorStaysUntilRelease
    // shows.
    vektrum::PARSER_RELEASE();
    text = "t*t   ";
    vektrum::PARSER_INIT(text, names, status);
    EXPECT_EQ(status.str(), "ok");
    // Both "t"s compile to 29, the first of the duplicate names.
    EXPECT_EQ(parser_test::opcodes(), (std::vector<std::int32_t>{29, 29, 5}));  // the first wins
}

class ParserLifecycle : public parser_test::InterceptedEnd {};

TEST_F(ParserLifecycle, ReleaseReturnsToTheStartState) {
    ASSERT_EQ(compile("a*/b"), "error");
    vektrum::PARSER_RELEASE();
    // The status is a fixed five-place text, so "ok" is padded with three blanks here, and str()
    // trims them.
    EXPECT_EQ(vektrum::PARSER_STATE.status.view(), "ok   ");
    EXPECT_FALSE(vektrum::PARSER_STATE.tokens.allocated());
    EXPECT_FALSE(vektrum::PARSER_STATE.opcodes.allocated());
    EXPECT_FALSE(vektrum::PARSER_STATE.variable_names.allocated());
    vektrum::PARSER_RELEASE();  // a second release does nothing more
    EXPECT_EQ(vektrum::PARSER_STATE.status.str(), "ok");

    // A fresh compilation after the release, without resetting the record.
    std::string text = "a*b";
    vektrum::ParserStatus status;
    // The release alone is enough for a new compilation, with no `PARSER_STATE = {}`.
    vektrum::PARSER_INIT(text, parser_test::kUserNames, status);
    EXPECT_EQ(status.str(), "ok");
    EXPECT_EQ(opcodes(), (std::vector<std::int32_t>{31, 32, 5}));
}

TEST_F(ParserLifecycle, ErrorStaysUntilRelease) {
    ASSERT_EQ(compile("y"), "error");
    // A second formula needs a release; without one the run-time report ends the program.
    std::string text = "x";
    vektrum::ParserStatus status;
    // The run-time report goes to the fatal-report sink, not to a message box, and ends with
    // status 1.
    EXPECT_EQ(exit_status_of([&] { vektrum::PARSER_INIT(text, parser_test::kUserNames, status); }),
              1);
    EXPECT_EQ(fatal_reports.size(), 1u);
}

}  // namespace
