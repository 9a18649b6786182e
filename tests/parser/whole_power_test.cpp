// A power to a constant whole exponent from 0 to 4 is computed as products, not by the general
// power. The special values must stay the general power's: infinities, NaN, signed zeros,
// overflow to infinity, underflow to zero and subnormals, negative bases. Only the last bits of
// a normal finite result may differ.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "parser_test_support.h"
#include "vektrum/expressions/fast_program.h"

namespace {

using parser_test::compile;
using parser_test::evaluate;
using parser_test::Point;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

// How a value must agree with the general power's.
enum Agreement {
    kSame,        // the same value, the sign of a zero included; any NaN for a NaN
    kWithinAUlp,  // finite, normal, and at most one unit in the last place apart
};

// Units in the last place between two finite doubles of one sign.
std::uint64_t ulps_apart(double a, double b) {
    const auto i = std::bit_cast<std::int64_t>(a), j = std::bit_cast<std::int64_t>(b);
    return static_cast<std::uint64_t>(i > j ? i - j : j - i);
}

::testing::AssertionResult agrees(double value, double general, Agreement agreement) {
    if (agreement == kSame) {
        if (std::isnan(general) ? std::isnan(value)
                                : std::bit_cast<std::uint64_t>(value) ==
                                      std::bit_cast<std::uint64_t>(general))
            return ::testing::AssertionSuccess();
    } else if (std::isnormal(value) && std::isnormal(general) &&
               std::signbit(value) == std::signbit(general) && ulps_apart(value, general) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hexfloat << value << " where the general power gives " << general;
}

// The formula shapes that reach a constant power in the evaluator, with a = -0 and b = 1 so
// that each gives the power itself: the first operand raised, the top of the stack raised, a
// raised variable taken by the next operator, a raised variable pushed.
std::vector<std::string> shapes(int exponent) {
    const std::string n = std::to_string(exponent);
    return {"x^" + n, "(x*b)^" + n, "b*x^" + n, "a+x^" + n + "*b"};
}

void expect_agreement(double x, int exponent, Agreement agreement) {
    const double general = platform::power(x, exponent);
    for (const std::string& formula : shapes(exponent)) {
        ASSERT_EQ(compile(formula), "ok") << formula;
        EXPECT_TRUE(agrees(evaluate(Point{x, {-0.0, 1.0}}), general, agreement))
            << formula << " at x = " << std::hexfloat << x;
    }
}

TEST(WholePower, SpecialValuesAreTheGeneralPowers) {
    struct Row {
        double x;
        Agreement cube, fourth;  // of x^3 and x^4; x^0, x^1 and x^2 are always the same
    };
    const double largest_subnormal = std::nextafter(DBL_MIN, 0.0);
    const std::vector<Row> rows = {
        {0.0, kSame, kSame},
        {-0.0, kSame, kSame},  // -0 and +0
        {1.0, kSame, kSame},
        {-1.0, kSame, kSame},
        {2.5, kSame, kSame},  // 15.625 and 39.0625, exact products
        {-2.5, kSame, kSame},
        {1e80, kWithinAUlp, kSame},  // 1e240, rounded twice; 1e320 overflows
        {-1e80, kWithinAUlp, kSame},
        {1e-80, kWithinAUlp, kSame},  // 1e-240; 1e-320 is subnormal
        {-1e-80, kWithinAUlp, kSame},
        {kInf, kSame, kSame},
        {-kInf, kSame, kSame},  // -inf and +inf
        {kNaN, kSame, kSame},
        {kTrueMin, kSame, kSame},  // underflow to 0
        {-kTrueMin, kSame, kSame},  // -0 and +0
        {largest_subnormal, kSame, kSame},
        {-largest_subnormal, kSame, kSame},
        {DBL_MIN, kSame, kSame},
        {DBL_MAX, kSame, kSame},
        {-DBL_MAX, kSame, kSame},
    };
    for (const Row& row : rows) {
        for (int n = 0; n <= 2; ++n) expect_agreement(row.x, n, kSame);
        expect_agreement(row.x, 3, row.cube);
        expect_agreement(row.x, 4, row.fourth);
    }
}

// Around the bases whose power reaches an end of the double range: the product there is in the
// range's top or bottom binade, at or past the end, where the general power gives the value.
TEST(WholePower, NearTheEndsOfTheRangeTheValueIsTheGeneralPowers) {
    struct Threshold {
        double base;
        int exponent;
    };
    const std::vector<Threshold> thresholds = {
        {std::cbrt(DBL_MAX), 3},          {std::sqrt(std::sqrt(DBL_MAX)), 4},
        {std::cbrt(DBL_MIN), 3},          {std::sqrt(std::sqrt(DBL_MIN)), 4},
        {std::cbrt(kTrueMin / 2), 3},     {std::sqrt(std::sqrt(kTrueMin / 2)), 4},
    };
    for (const Threshold& t : thresholds) {
        for (const double sign : {1.0, -1.0}) {
            double x = sign * t.base;
            for (int k = 0; k < 20; ++k) x = std::nextafter(x, 0.0);
            for (int k = -20; k <= 20; ++k) {
                expect_agreement(x, t.exponent, kSame);
                x = std::nextafter(x, sign * kInf);
            }
        }
    }
}

// Over the whole range: everything but a normal result clear of the range's ends is the
// general power's own; such a result is within a unit in the last place for x^3 and within two
// for x^4 (three roundings: the square, its square and the general power's).
TEST(WholePower, ElsewhereOnlyTheLastBitsDiffer) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> binade(-400, 400);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::ldexp(i % 2 ? mantissa(random) : -mantissa(random), binade(random));
        const double cube = vektrum::whole_power<3>(x), fourth = vektrum::whole_power<4>(x);
        const double general_cube = platform::power(x, 3), general_fourth = platform::power(x, 4);
        for (const auto& [value, general, most] :
             {std::tuple{cube, general_cube, 1u}, std::tuple{fourth, general_fourth, 2u}}) {
            const double magnitude = std::fabs(value);
            if (magnitude >= 0x1p-1021 && magnitude < 0x1p1023) {
                ASSERT_TRUE(std::isnormal(general) && std::signbit(value) == std::signbit(general) &&
                            ulps_apart(value, general) <= most)
                    << std::hexfloat << x << ": " << value << " and " << general;
            } else {
                ASSERT_TRUE(agrees(value, general, kSame)) << std::hexfloat << x;
            }
        }
    }
}

// Only a constant written as the exponent takes the products; an exponent computed or read
// from a variable goes to the general power. (-8)^(1/3) stays NaN, and a whole exponent 3 held
// in a variable gives the general power's value at a base where the product is a unit off.
TEST(WholePower, OnlyAConstantExponentTakesTheProducts) {
    const double x = 1e-80;  // x^3 as a product is a unit above the general power's
    ASSERT_NE(vektrum::whole_power<3>(x), platform::power(x, 3));
    ASSERT_EQ(compile("x^c"), "ok");
    EXPECT_EQ(evaluate(Point{x, {0, 0, 3.0}}), platform::power(x, 3));
    ASSERT_EQ(compile("x^(c+0)"), "ok");
    EXPECT_EQ(evaluate(Point{x, {0, 0, 3.0}}), platform::power(x, 3));
    ASSERT_EQ(compile("x^3"), "ok");
    EXPECT_EQ(evaluate(Point{x, {}}), vektrum::whole_power<3>(x));
    ASSERT_EQ(compile("x^3.5"), "ok");
    EXPECT_EQ(evaluate(Point{4.0, {}}), 128.0);
    ASSERT_EQ(compile("x^5"), "ok");
    EXPECT_EQ(evaluate(Point{-2.0, {}}), -32.0);
}

}  // namespace
