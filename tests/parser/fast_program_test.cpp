// The evaluator runs its own translation of the compiled code: it must give the values, bit for
// bit, and the failing calls, in order, of the code run opcode by opcode (a power to a constant
// whole exponent from 0 to 4 by whole_power, whose agreement with the general power
// whole_power_test checks), and it must follow the parser to each new compilation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "parser_test_support.h"
#include "vektrum/expressions/fast_program.h"

namespace {

using parser_test::compile;
using parser_test::evaluate;
using parser_test::Point;

double function_of(std::int32_t opcode, double v) {
    namespace m = platform::checked;
    switch (opcode) {
        case 8: return m::sin(v);
        case 9: return m::cos(v);
        case 10: return m::tan(v);
        case 11: return m::asin(v);
        case 12: return m::acos(v);
        case 13: return m::atan(v);
        case 14: return m::sinh(v);
        case 15: return m::cosh(v);
        case 16: return m::tanh(v);
        case 17: return m::sind(v);
        case 18: return m::cosd(v);
        case 19: return m::tand(v);
        case 20: return m::log(v);
        case 21: return m::log10(v);
        case 22: return m::nint(v);
        case 23: return m::anint(v);
        case 24: return m::aint(v);
        case 25: return m::exp(v);
        case 26: return m::sqrt(v);
        case 27: return std::fabs(v);
        default: return m::floor(v);
    }
}

// A power whose exponent the code pushed as a constant just before it.
double constant_power(double base, double exponent) {
    if (exponent == 0) return vektrum::whole_power<0>(base);
    if (exponent == 1) return vektrum::whole_power<1>(base);
    if (exponent == 2) return vektrum::whole_power<2>(base);
    if (exponent == 3) return vektrum::whole_power<3>(base);
    if (exponent == 4) return vektrum::whole_power<4>(base);
    return platform::power(base, exponent);
}

// The parser's code as it stands, one opcode after the other on a plain stack.
double run_opcode_by_opcode(const Point& point) {
    const vektrum::ParserState& s = vektrum::PARSER_STATE;
    std::vector<double> values = {point.x, point.x};
    values.insert(values.end(), point.p.begin(), point.p.end());
    std::vector<double> stack;
    std::int32_t constant = 1;
    for (std::int32_t i = 1; i <= s.next_opcode; ++i) {
        const std::int32_t op = s.opcodes(i);
        if (op == vektrum::kPushConstant) {
            stack.push_back(s.constants(constant++));
        } else if (op >= vektrum::kFirstVariable) {
            stack.push_back(values[static_cast<std::size_t>(op - vektrum::kFirstVariable)]);
        } else if (op == vektrum::kNegate) {
            stack.back() = -stack.back();
        } else if (op >= vektrum::kFirstFunction) {
            stack.back() = function_of(op, stack.back());
        } else {
            const double right = stack.back();
            stack.pop_back();
            double& left = stack.back();
            switch (op) {
                case vektrum::kAdd: left = left + right; break;
                case vektrum::kSubtract: left = left - right; break;
                case vektrum::kMultiply: left = left * right; break;
                case vektrum::kDivide: left = left / right; break;
                default:
                    left = s.opcodes(i - 1) == vektrum::kPushConstant
                               ? constant_power(left, right)
                               : platform::power(left, right);
                    break;
            }
        }
    }
    return stack.back();
}

// Equal to the last bit, the sign of a zero included. Any NaN equals any NaN: which operand's
// NaN an addition passes on follows the compiler's order of the operands, and no writer shows
// a NaN's sign or payload.
bool same_bits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every failing call, in order; the call then goes on with the library's result.
std::vector<std::string> failing_calls;

void record_and_go_on(const char* name, std::int16_t, platform::MathErrorRecord& record,
                      std::int16_t& return_code) {
    failing_calls.push_back(std::string(name) + " " + std::to_string(record.kind));
    return_code = 1;
}

// Formulas from the grammar's pieces: operands next to operators (the folded steps), nested
// groups (the stack), signs, powers and every function.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    std::string sum(int depth) {
        std::string text = product(depth);
        while (chance(3)) text += (chance(2) ? "+" : "-") + product(depth);
        return text;
    }

private:
    bool chance(int one_in) { return std::uniform_int_distribution<int>(1, one_in)(random_) == 1; }
    const std::string& any(const std::vector<std::string>& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random_)];
    }

    std::string product(int depth) {
        std::string text = signed_power(depth);
        while (chance(2)) text += (chance(2) ? "*" : "/") + signed_power(depth);
        return text;
    }
    std::string signed_power(int depth) {
        std::string text = chance(6) ? "-" : "";
        text += term(depth);
        if (chance(5)) text += "^" + term(depth);
        return text;
    }
    std::string term(int depth) {
        if (depth < 5 && chance(4)) return any(kFunctions) + "(" + sum(depth + 1) + ")";
        if (depth < 5 && chance(4)) return "(" + sum(depth + 1) + ")";
        return any(kOperands);
    }

    std::mt19937 random_;
    const std::vector<std::string> kFunctions = {
        "sin",  "cos",  "tan",   "asin", "acos",  "atan",  "sinh", "cosh", "tanh", "sind", "cosd",
        "tand", "log",  "log10", "nint", "anint", "aint",  "exp",  "sqrt", "abs",  "floor"};
    const std::vector<std::string> kOperands = {"x", "x1", "a", "b", "c", "j", "2",
                                                 "0.5", "3", "1e-3", "0", "1", "4"};
};

class FastProgram : public parser_test::InterceptedEnd {};

TEST_F(FastProgram, GivesTheValuesAndFailingCallsOfTheCodeRunOpcodeByOpcode) {
    platform::MATHERRQQ(record_and_go_on);
    const std::vector<Point> points = {
        {0.5, {1, -2, 3.25}},
        {0.0, {0, 0, 0}},
        {-1.5, {1e300, -1e-300, -7}},
        {2.759, {-9.072, 4.536, 1.7}},  // squares where std::pow is a unit off
        {std::nan(""), {-0.0, 710, -1}},
    };
    FormulaGenerator generator(20261214);
    int compared = 0;
    for (int n = 0; n < 600; ++n) {
        const std::string formula = generator.sum(0);
        if (compile(formula) != "ok") continue;
        for (const Point& point : points) {
            failing_calls.clear();
            const double expected = run_opcode_by_opcode(point);
            const std::vector<std::string> expected_calls = failing_calls;
            failing_calls.clear();
            const double value = evaluate(point);
            ASSERT_TRUE(same_bits(value, expected))
                << formula << " at x = " << point.x << ": " << value << " against " << expected;
            ASSERT_EQ(failing_calls, expected_calls) << formula << " at x = " << point.x;
            ++compared;
        }
    }
    EXPECT_GE(compared, 1000);  // most generated formulas compile
}

TEST_F(FastProgram, FollowsEachNewCompilation) {
    const Point point{2.0, {3, 5}};
    // Formulas of the same length, compiled one after the other into a reset parser: the new
    // code may well lie where the old code lay.
    const std::vector<std::pair<std::string, double>> formulas = {
        {"a+b", 8.0}, {"a*b", 15.0}, {"a-b", -2.0}, {"a+x", 5.0}, {"a+7", 10.0}, {"a+9", 12.0},
        {"a", 3.0},   {"7", 7.0},    {"-a", -3.0},  {"a^x", 9.0}};
    for (const auto& [formula, expected] : formulas) {
        ASSERT_EQ(compile(formula), "ok");
        EXPECT_EQ(evaluate(point), expected) << formula;
        EXPECT_EQ(evaluate(point), expected) << formula << ", evaluated again";
    }
}

TEST_F(FastProgram, RefusesReleasedCodeAndAFailedRecompilation) {
    ASSERT_EQ(compile("a*x+b"), "ok");
    EXPECT_EQ(evaluate({2.0, {3, 1}}), 7.0);
    vektrum::PARSER_RELEASE();
    EXPECT_EQ(exit_status_of([] { evaluate({}); }), 1);

    ASSERT_EQ(compile("a*x+b"), "ok");
    EXPECT_EQ(evaluate({2.0, {3, 1}}), 7.0);
    ASSERT_EQ(compile("a*/b"), "error");
    EXPECT_EQ(exit_status_of([] { evaluate({}); }), 1);
    EXPECT_EQ(fatal_reports.size(), 2u);
}

}  // namespace
