// Random byte strings and random token sequences: the compiler always answers "ok" or
// "error", never reads outside its lists, and the code of every "ok" is a well-formed
// postfix program that the evaluator can run.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "parser_test_support.h"

namespace {

// Replays the code's stack effect: every pop finds a value, the stack never outgrows its
// list, and exactly one value is left.
void expect_well_formed_code(const std::string& formula) {
    const vektrum::ParserState& s = vektrum::PARSER_STATE;
    ASSERT_GE(s.next_opcode, 1) << formula;
    ASSERT_LE(s.next_opcode, s.token_count) << formula;
    int depth = 0;
    int numbers = 0;
    for (std::int32_t i = 1; i <= s.next_opcode; ++i) {
        const std::int32_t op = s.opcodes(i);
        ASSERT_GE(op, 1) << formula;
        ASSERT_LE(op, 28 + s.variable_count) << formula;
        if (op == 1 || op > 28) ++depth;
        if (op == 1) ++numbers;
        if (op >= 3 && op <= 7) --depth;
        ASSERT_GE(depth, 1) << formula;
        ASSERT_LE(depth, s.token_count) << formula;
    }
    EXPECT_EQ(depth, 1) << formula;
    EXPECT_EQ(numbers, s.next_constant - 1) << formula;
}

void check(const std::string& formula) {
    const std::string status = parser_test::compile(formula);
    ASSERT_TRUE(status == "ok" || status == "error") << "'" << formula << "' gave " << status;
    if (status != "ok") return;
    expect_well_formed_code(formula);
    parser_test::evaluate({0.5, {1, -2, 0, 3.5, 1e300, -1e-300, 7, 8, 9, 10}});
}

class ParserFuzz : public parser_test::InterceptedEnd {};

TEST_F(ParserFuzz, RandomBytes) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    // Half of the strings from the formula alphabet, so that many of them compile.
    const std::string alphabet = "xabj1.e+-*/^() ,";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    int ok = 0;
    for (int n = 0; n < 2000; ++n) {
        std::string formula(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : formula)
            c = n % 2 ? static_cast<char>(byte(random)) : alphabet[letter(random)];
        check(formula);
        if (vektrum::PARSER_STATE.status.str() == "ok") ++ok;
    }
    EXPECT_GT(ok, 0);  // the well-formed-code check did run
}

// Formulas drawn from the grammar, so that most of them compile, and then, for half of them,
// one to three tokens dropped, doubled or replaced, so that they fail near the valid ones.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    std::vector<std::string> formula() {
        tokens_.clear();
        sum(0);
        if (chance(2)) mutate();
        return tokens_;
    }

private:
    bool chance(int one_in) { return std::uniform_int_distribution<int>(1, one_in)(random_) == 1; }
    template <typename List>
    const std::string& any(const List& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random_)];
    }

    void sum(int depth) {
        product(depth);
        while (chance(3)) {
            tokens_.push_back(chance(2) ? "+" : "-");
            product(depth);
        }
    }
    void product(int depth) {
        signed_power(depth);
        while (chance(3)) {
            tokens_.push_back(chance(2) ? "*" : chance(2) ? "/" : "**");
            signed_power(depth);
        }
    }
    void signed_power(int depth) {
        if (chance(5)) tokens_.push_back(chance(2) ? "-" : "+");
        function_term(depth);
        if (chance(4)) {
            tokens_.push_back("^");
            function_term(depth);
        }
    }
    void function_term(int depth) {
        if (depth < 8 && chance(4)) {
            tokens_.push_back(any(kFunctions));
            group(depth);
        } else if (depth < 8 && chance(3)) {
            group(depth);
        } else {
            tokens_.push_back(any(kOperands));
        }
    }
    void group(int depth) {
        tokens_.push_back("(");
        sum(depth + 1);
        tokens_.push_back(")");
    }

    void mutate() {
        for (int n = std::uniform_int_distribution<int>(1, 3)(random_); n > 0; --n) {
            if (tokens_.empty()) return;
            const auto at = tokens_.begin() + std::uniform_int_distribution<std::ptrdiff_t>(
                                                  0, static_cast<std::ptrdiff_t>(tokens_.size()) - 1)(random_);
            switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
                case 0: tokens_.erase(at); break;
                case 1: tokens_.insert(at, *at); break;
                default: *at = any(kOddments); break;
            }
        }
    }

    const std::vector<std::string> kFunctions = {"sin", "cos", "log10", "nint", "floor",
                                                  "sqrt", "exp", "sind", "abs", "anint"};
    const std::vector<std::string> kOperands = {"x", "x1", "a", "b", "j", "2", "2.5", "1e-3",
                                                 "1d3", ".5", "7."};
    const std::vector<std::string> kOddments = {"pi", ",", " ", "\t", "Y", "_", "2e", "1,5",
                                                 "(", ")", "^", "-", "*", "sin", "y", ""};
    std::mt19937 random_;
    std::vector<std::string> tokens_;
};

TEST_F(ParserFuzz, RandomTokenSequences) {
    FormulaGenerator generator(7);
    int ok = 0;
    int error = 0;
    for (int n = 0; n < 4000; ++n) {
        std::string formula;
        for (const std::string& token : generator.formula()) formula += token;
        if (formula.size() > 247) continue;  // the user model's longest formula
        check(formula);
        (vektrum::PARSER_STATE.status.str() == "ok" ? ok : error)++;
    }
    // Both outcomes occur often, so the checks of the code did run.
    EXPECT_GT(ok, 600);
    EXPECT_GT(error, 600);
}

}  // namespace
