// Values of compiled formulas: arithmetic, the power, every function at its edges, and the
// math errors that reach the hook.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "parser_test_support.h"
#include "vektrum/expressions/math_error_handler.h"

namespace {

using parser_test::compile;
using parser_test::evaluate;
using parser_test::Point;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// The compile result is checked with a non-fatal EXPECT, so a formula that fails to compile is
// reported but is still evaluated.
double value_of(const std::string& formula, Point point = {}) {
    EXPECT_EQ(compile(formula), "ok") << formula;
    return evaluate(point);
}

struct ValueCase {
    std::string formula;
    double x;
    double expected;  // compared exactly, the sign of a zero included
};

// NaN is matched by isnan. Any other value must be equal and have the same sign bit, so -0.0 from
// "sqrt(-x)" at 0 does not pass as 0.0.
void expect_values(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        const double v = value_of(c.formula, {c.x, {}});
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v)) << c.formula << " at " << c.x << " gave " << v;
        else
            EXPECT_TRUE(v == c.expected && std::signbit(v) == std::signbit(c.expected))
                << c.formula << " at " << c.x << " gave " << v << ", not " << c.expected;
    }
}

TEST(Evaluator, VariablesConstantsAndArithmetic) {
    // x fills both x and x1, and the list gives a=1, b=2, c=3, d=4, up to j=10.
    Point p{3.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(value_of("x", p), 3.0);
    EXPECT_EQ(value_of("x1", p), 3.0);
    EXPECT_EQ(value_of("j", p), 10.0);
    EXPECT_EQ(value_of("7", p), 7.0);
    EXPECT_EQ(value_of("5-3", p), 2.0);    // left minus right
    EXPECT_EQ(value_of("1/4", p), 0.25);   // left divided by right
    // 1-2-3 = -4 and 1/2/4 = 0.125, which shows the code groups from the left.
    EXPECT_EQ(value_of("a-b-c", p), -4.0);
    EXPECT_EQ(value_of("a/b/d", p), 0.125);
    EXPECT_EQ(value_of("-a^b", p), -1.0);
    EXPECT_EQ(value_of("-c^b", p), -9.0);  // the sign applies to the whole power
    EXPECT_EQ(value_of("a--b", p), 3.0);
    EXPECT_EQ(value_of("2.5*x+a*b", p), 9.5);
    // Nested forms deeper than two waiting operators of one level.
    EXPECT_EQ(value_of("b+x*(c+x*(d+x*e))", {2.0, {0, 1, 2, 3, 4}}), 49.0);
    // With a to d = 1, 2, 3, 4: 3-4 = -1, 2-(-1) = 3, 1-3 = -2. The line above, with b to e = 1 to
    // 4 and x = 2, is 1+2*(2+2*(3+2*4)) = 49.
    EXPECT_EQ(value_of("a-(b-(c-d))", p), -2.0);
    // c/d = 0.5, b/0.5 = 4, a/4 = 0.25.
    EXPECT_EQ(value_of("a/(b/(c/d))", {0.0, {1, 2, 4, 8}}), 0.25);
}

// These are plain IEEE results that return a value: a division by zero gives a signed infinity,
// while 0/0 and a negative base raised to 1/3 give NaN.
TEST(Evaluator, ArithmeticAndPowerFollowIeeeWithoutReports) {
    expect_values({
        {"2^3", 0, 8.0},
        {"4^0.5", 0, 2.0},
        {"x^0", 0, 1.0},
        {"x^(-1)", 0, kInf},
        {"(-8)^(1/3)", 0, std::nan("")},
        {"(-2)^3", 0, -8.0},
        {"1/x", 0, kInf},
        {"-1/x", 0, -kInf},
        {"x/x", 0, std::nan("")},
        {"1e308*10", 0, kInf},
    });
}

// The degree functions take the remainder by 360 and are exact at 0, 90, 180 and 270. The
// remainder of -180 is negative, so it goes through the radian sine. nint and floor keep values
// beyond the 32-bit range, such as 3000000001.
TEST(Evaluator, FunctionsAtTheirEdges) {
    expect_values({
        {"sin(x)", 0.5, std::sin(0.5)},
        {"cos(x)", 0.5, std::cos(0.5)},
        {"tan(x)", 0.5, std::tan(0.5)},
        {"asin(x)", 1.0, kPi / 2},
        {"acos(x)", -1.0, kPi},
        {"atan(x)", 1e300, kPi / 2},
        {"sinh(x)", 1.0, std::sinh(1.0)},
        {"cosh(x)", 1.0, std::cosh(1.0)},
        {"tanh(x)", 50.0, 1.0},
        {"log(x)", 1.0, 0.0},
        {"log10(x)", 1000.0, 3.0},
        {"exp(x)", 0.0, 1.0},
        {"exp(x)", -800.0, 0.0},  // an underflow is no error
        {"sqrt(x)", 2.25, 1.5},
        {"sqrt(-x)", 0.0, -0.0},
        {"abs(x)", -3.5, 3.5},
        // Degrees: exact at the quarter turns of the remainder by 360.
        {"sind(x)", 90.0, 1.0},
        {"sind(x)", 450.0, 1.0},
        {"sind(x)", 180.0, 0.0},
        {"sind(x)", 270.0, -1.0},
        {"cosd(x)", 90.0, 0.0},
        {"cosd(x)", 0.0, 1.0},
        {"cosd(x)", 180.0, -1.0},
        {"sind(x)", -180.0, std::sin(-kPi)},  // a negative remainder is no quarter turn
        {"tand(x)", 45.0, std::tan(45.0 * 0.017453292519943295)},
        // Rounding: halves away from zero, and the whole value beyond the 32-bit range.
        {"nint(x)", 2.5, 3.0},
        {"nint(x)", -2.5, -3.0},
        {"nint(x)", 3.0e9 + 0.5, 3000000001.0},
        {"anint(x)", -0.5, -1.0},
        {"anint(x)", 0.49999999999999994, 0.0},
        {"anint(x/x)", 0.0, std::nan("")},
        {"aint(x)", -2.7, -2.0},
        {"aint(x)", 2.7, 2.0},
        {"floor(x)", -2.5, -3.0},
        {"floor(x)", -0.5, -1.0},
        {"floor(x)", 2.5, 2.0},
        {"floor(x)", -3.0e9 - 0.5, -3000000001.0},
    });
}

// No state carries over between evaluations. 3*2+1 = 7, 0.5*(-7)+9 = 5.5, and the first point
// gives 7 again.
TEST(Evaluator, RepeatedCallsAreIndependent) {
    ASSERT_EQ(compile("a*x+b"), "ok");
    const double first = evaluate({2.0, {3, 1}});
    EXPECT_EQ(evaluate({-7.0, {0.5, 9}}), 5.5);
    EXPECT_EQ(evaluate({2.0, {3, 1}}), first);
    EXPECT_EQ(first, 7.0);
}

class EvaluatorEnd : public parser_test::InterceptedEnd {};

TEST_F(EvaluatorEnd, RefusesCodeThatDidNotCompile) {
    // With nothing compiled, and again after a failed compilation, evaluating ends the program
    // through the fatal-report sink, which makes two reports in all.
    EXPECT_EQ(exit_status_of([] { evaluate({}); }), 1);  // nothing compiled yet
    ASSERT_EQ(compile("a*/b"), "error");
    EXPECT_EQ(exit_status_of([] { evaluate({}); }), 1);
    EXPECT_EQ(fatal_reports.size(), 2u);
}

struct MathErrorCase {
    std::string formula;
    double x;
    std::string name;
    std::string words;
};

TEST_F(EvaluatorEnd, FailingFunctionsEndTheProgramThroughTheHandler) {
    // Once the handler is installed, a failing function ends the program through its box. For
    // example, 1/x at 0 is infinity and the sine of it is a domain error, and x/x at 0 is NaN,
    // which floor and sqrt refuse.
    vektrum::install_math_error_handler();
    const std::vector<MathErrorCase> cases = {
        {"log(x)", 0.0, "log", "Argument singularity"},
        {"log(x)", -1.0, "log", "Argument domain"},
        {"log10(x)", 0.0, "log10", "Argument singularity"},
        {"sqrt(x)", -1.0, "sqrt", "Argument domain"},
        {"sqrt(x/x)", 0.0, "sqrt", "Argument domain"},
        {"acos(x)", 2.0, "acos", "Argument domain"},
        {"asin(x)", -2.0, "asin", "Argument domain"},
        {"exp(x)", 710.0, "exp", "Overflow range"},
        {"sinh(x)", 711.0, "sinh", "Overflow range"},
        {"cosh(x)", -711.0, "cosh", "Overflow range"},
        {"sin(1/x)", 0.0, "sin", "Argument domain"},
        {"tan(-1/x)", 0.0, "tan", "Argument domain"},
        {"floor(x/x)", 0.0, "floor", "Argument domain"},
    };
    for (const MathErrorCase& c : cases) {
        // Cleared for each case, so the single box belongs to this formula.
        boxes.clear();
        ASSERT_EQ(compile(c.formula), "ok") << c.formula;
        EXPECT_EQ(exit_status_of([&] { evaluate({c.x, {}}); }), 1) << c.formula;
        ASSERT_EQ(boxes.size(), 1u) << c.formula;
        EXPECT_EQ(boxes[0].text, "A error has occurred!  Function - " + c.name +
                                     " - \n       Error:  " + c.words)
            << c.formula;
        EXPECT_EQ(boxes[0].caption, "Attention");
        EXPECT_EQ(boxes[0].type, 48);
    }
}

}  // namespace
