// The worked values of the model descriptions: values at chosen points, and the function and
// kind reported where a point ends the program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "model_test_support.h"

namespace {

using namespace models_test;
using Params = std::array<double, 7>;  // A to G

// Expected NaNs match any NaN through same_double, so neither sign nor payload is checked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Expected for a nonzero value divided by zero, e.g. model 4 with A = 2 at x = 0, which the table
// expects to give +inf with no report.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;
// Written to full double precision: entries such as 2.0 * kHalfPi + 0.5 for model 67 at x = 1 are
// compared at tolerance 0, so this product must equal the model's result bit for bit.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kLnHalfSquared = 0.4804530139182014;  // ln(0.5)^2

// Copies A to G into positions 1 to 7; a Params written with fewer values, such as {2}, holds
// zeros in the rest, so there A = 2 and B to G are 0.
vektrum::ParameterVector vector_of(const Params& p) {
    vektrum::ParameterVector v;
    for (std::size_t i = 0; i < p.size(); ++i) v(static_cast<std::ptrdiff_t>(i + 1)) = p[i];
    return v;
}

// One point expected to give a value without any report: the model number, its parameters A to G,
// the x it is evaluated at, and the value.
struct Worked {
    std::int32_t model;
    Params p;
    double x;
    double expected;
    double relative_tolerance;  // 0: to the last bit, a NaN matching any NaN
};

// At run time, so the library's own last bit is the expected one.
double atan_1_5() { return at_run_time(std::atan, 1.5); }
// Each passes its argument through at_run_time, so the expected sine, cosine and tangent are the
// library's own values, not ones folded by the compiler.
double cos_of(double v) { return at_run_time(std::cos, v); }
double sin_of(double v) { return at_run_time(std::sin, v); }
double tan_of(double v) { return at_run_time(std::tan, v); }

// Entries whose expected value is exact use tolerance 0; the rest allow a relative error, e.g.
// 1e-12 of 8.218407461554972e+307 for model 76 at x = 709. Every entry must pass without a report,
// infinities and NaNs included: {4, {0}, 0.0, kNaN, 0} expects a NaN, not a failing call.
const Worked kWorked[] = {
    // Reciprocals and powers of x: divisions by zero and the power's special cases, unreported.
    {4, {2}, 0.0, kInf, 0},
    {4, {-2}, 0.0, -kInf, 0},
    {4, {0}, 0.0, kNaN, 0},
    {10, {1, 3}, -2.0, -8.0, 0},
    {10, {1, 2}, -2.0, 4.0, 0},
    {10, {1, 1.0 / 3.0}, -8.0, kNaN, 0},
    {10, {1, 0}, 0.0, 1.0, 0},
    {10, {1, -1}, 0.0, kInf, 0},
    // x*x overflows, the base is -inf, and -inf^0.5 is +inf: 1/inf + D.
    {120, {1e300, -2, 0.5, 3}, 1e300, 3.0, 0},
    {24, {1, 2}, 3.0, 21.0, 0},
    {25, {1, 0}, 1.0, 0.0, 0},
    {39, {4, 1, 0}, 2.0, 0.0, 0},  // zero under the root
    {53, {1, 1, 1, 1, 1, 1, 1}, 2.0, 127.0, 0},
    {32, {3, 3, 0.5}, 2.0, kNaN, 0},
    {32, {3, 3, 2}, 2.0, 24.0, 0},  // A*2^B
    {12, {1, 0.5}, 0.5, kNaN, 0},
    {12, {1, 2}, 0.5, kLnHalfSquared, 1e-15},
    // The added terms of 156, 179 and 182 at x = 2 with D = 1, the root being 1.
    {156, {1, 0, 0, 1}, 2.0, 3.0, 0},
    {179, {1, 0, 0, 1}, 2.0, 9.0, 0},
    {182, {1, 0, 0, 1}, 2.0, 5.0, 0},
    // Exponentials: no underflow failure, the tiny or zero value is kept.
    {11, {1, -1}, 700.0, 9.85967654375977e-305, 1e-13},
    {11, {1, -1}, 800.0, 0.0, 0},
    {76, {1, 1, 0, 0, 0}, 709.0, 8.218407461554972e+307, 1e-12},
    {76, {1, 1, 0, 0, 0}, -708.0, 3.307553003638408e-308, 1e-12},
    {76, {1, 1, 0, 0, 0}, -709.0, 1.216780750623423e-308, 1e-12},
    {76, {1, 1, 0, 0, 0}, -1000.0, 0.0, 0},
    {76, {1.5, 0, 2.25, 0, -0.5}, 3.0, 3.25, 0},
    {57, {1, 2, 0}, 5.0, 3.0, 0},
    {58, {5, 0}, 5.0, 0.0, 0},
    {58, {1, -1}, 708.0, 1.0, 0},
    {58, {1, -1}, 709.0, 1.0, 0},
    {57, {0, 1e300, 1}, 700.0, kInf, 0},
    {81, {3, 2, -1}, 800.0, 3.0, 0},
    {113, {1, 1, -10}, 0.01, 100.0, 0},
    {140, {1, 0, -1, 0}, 0.0, 1.0, 0},
    {140, {1, 0, -1, 0}, 30.0, 0.0, 0},
    // Powers with zero and negative bases.
    {77, {2, 0, 3, 1}, 0.0, 5.0, 0},
    {78, {2, 0, 3, 1, 0.5}, 0.0, 5.5, 0},
    {77, {2, 1, 3, 1}, 0.0, 3.0, 0},
    {78, {2, 1, 3, 1, 0.5}, 0.0, 3.5, 0},
    {79, {3, 2, 2, 0}, 2.0, 12.0, 0},  // A*C^B
    {79, {1, 1, 1, 3}, 3.0, -24.0, 0},
    {79, {1, 1, 1, 2}, 3.0, 12.0, 0},
    {77, {1, 0.5, 1, 1}, -1.0, kNaN, 0},
    {74, {1, 0.5, 0}, -1.0, kNaN, 0},
    {79, {1, 1, 2, -1}, 2.0, kInf, 0},
    {79, {-1, 1, 2, -1}, 2.0, -kInf, 0},
    {79, {0, 1, 2, -1}, 2.0, kNaN, 0},
    {74, {1, kInf, 0}, 1.0, kNaN, 0},  // 1 to an infinite power
    {85, {-2, 0, 2}, 1.0, 4.0, 0},
    {85, {-2, 0, 3}, 1.0, -8.0, 0},
    {85, {-2, 0, 0.5}, 1.0, kNaN, 0},
    {79, {1, 1, 1, 0.5}, 2.0, kNaN, 0},
    {92, {1, 1, 1, 0.5, 1}, 2.0, kNaN, 0},
    {101, {-2, 0, 1, 0.5, 1}, 1.0, kNaN, 0},
    {80, {2.5, 0, 1}, 3.0, 2.5, 0},
    {89, {2, 1, 1}, 0.0, kInf, 0},
    {89, {-2, 1, 1}, 0.0, -kInf, 0},
    {89, {2, -1, 1.25}, 0.0, 1.25, 0},
    {90, {0, 0, 1}, 5.0, kInf, 0},
    {91, {0, 1, 1}, 0.0, kNaN, 0},
    {104, {2.5, 1, 1, 1}, 0.0, 2.5, 0},
    {105, {2.5, 3, 2}, 0.0, 2.5, 0},
    {82, {2, 1, -1}, 0.0, 0.0, 0},
    {97, {1, 2, -1, 1, 0}, 0.0, kNaN, 0},
    {83, {2, -1, 3}, 1.0, kInf, 0},
    {83, {0, -1, 3}, 1.0, kNaN, 0},
    {107, {-4, 1, 1}, 2.0, kInf, 0},
    {107, {-4, 1, -1}, 2.0, 0.0, 0},
    {107, {-4, 1, 0}, 2.0, 1.0, 0},
    {120, {-4, 1, 1, 0.5}, 2.0, kInf, 0},
    {120, {-4, 1, -1, 0.5}, 2.0, 0.5, 0},
    {120, {-4, 1, 0, 0.5}, 2.0, 1.5, 0},
    {130, {2, 5, 0.5}, 0.0, 2.5, 0},
    {128, {2, 0, 0.5}, 0.0, 2.5, 0},
    {128, {2, -3, 0.5}, 0.0, 2.5, 0},
    {128, {1, -2, 10}, 3.0, 2.0, 0},  // C - 8A
    {128, {1, -2, 10}, 0.5, kNaN, 0},
    {118, {2, 3, 2, 0.5}, 1.0, 2.5, 0},
    {118, {2, 3, 2, 0.5}, 0.0, 2.5, 0},
    {121, {2, 3}, 1.0, 0.0, 0},
    {122, {2, 1.5}, 1.0, kInf, 0},
    {122, {-2, 1.5}, 1.0, -kInf, 0},
    {122, {0, 1.5}, 1.0, kNaN, 0},
    {108, {1, 0.5, 0}, 0.5, kNaN, 0},
    {108, {1, 2, 0.25}, 0.5, kLnHalfSquared + 0.25, 1e-15},
    {112, {1, 1, 2}, 0.0, kInf, 0},
    {125, {1, 1, 2, 0.5}, 0.0, kInf, 0},
    {117, {1, 1}, 0.0, kInf, 0},
    {117, {1, -1}, 0.0, kNaN, 0},
    {152, {4, 0, 1}, 2.0, 1.0, 0},
    {141, {1, 2, 3, 0.5}, 0.0, 0.5, 0},
    {141, {1, 2, 0, 0.5}, 0.0, kNaN, 0},
    {145, {2, 1, 1, 0.5}, 0.0, 2.5, 0},
    {142, {2, 0, 1, 0.5}, 0.0, 2.5, 0},
    {142, {2, 1, 1, 0.5}, 0.0, 0.5, 0},
    {132, {0, 2, 0.5}, 1.0, kInf, 0},
    {133, {1, -0.5, 0.5}, 1.0, kNaN, 0},
    {133, {3, -0.5, 2}, 1.0, 3.0 * kLnHalfSquared, 1e-15},
    {135, {1, 2, 3, 0.5}, -2.0, -1.5, 0},  // (0.25*A)*(-8) + D
    {147, {1, -1, 1, 0.5}, 0.0, 0.5, 0},
    {147, {1, 1, 1, 0.5}, 0.0, kInf, 0},
    {147, {0, 1, 1, 0.5}, 0.0, kNaN, 0},
    {150, {1, 1}, 710.0, 1.1169973830808557e+308, 1e-12},
    {155, {1, -1}, 710.0, -1.1169973830808557e+308, 1e-12},
    {151, {1, -1}, 710.0, 1.1169973830808557e+308, 1e-12},
    {154, {1, 1, 2}, 710.0, 1.1169973830808557e+308, 1e-12},
    {161, {1, 0, 1, 0}, -1.0, -kInf, 0},
    {185, {1, -1, -1, 0}, 2.0, kInf, 0},  // ln(x + B) = 0 as the power's base
    {185, {1, -1, 0, 0}, 2.0, 1.0, 0},
    {185, {1, -1, 1, 0}, 2.0, 0.0, 0},
    {186, {1, -1, -1, 0}, 2.0, kInf, 0},
    {185, {1, -1.5, 0.5, 0}, 2.0, kNaN, 0},
    {172, {2.5, 1, 1, 1}, 0.0, 2.5, 0},
    {171, {2.5, 1, 1, 1}, 0.0, 2.5, 0},
    {168, {1, 0.5, 0, 1}, -1.0, kNaN, 0},
    {169, {1, 0.5, 0, 1}, -1.0, kNaN, 0},
    {167, {1, 2, 3, 1}, 0.0, 0.0, 0},
    {167, {1, 2, 0, 1}, 0.0, kNaN, 0},
    {169, {1, 1, 1, 1}, 0.0, 0.0, 0},
    {169, {1, 1, -1, 1}, 0.0, kInf, 0},
    {169, {1, 1, 0, 1}, 0.0, kNaN, 0},
    {188, {1, -2, 1, 0}, 2.0, kNaN, 0},
    {162, {1, 1, 1, 0}, 0.0, kNaN, 0},
    {162, {1, -1, 1, 0}, 0.0, kNaN, 0},
    {178, {1, 0, 0}, 1.0, 0.0, 0},
    {178, {1, 0, 0}, -1.0, 0.0, 0},
    // Trigonometric models.
    {71, {1, 1, 1, 0}, 0.7, 3.0, 0},
    {71, {1, 1, 1, 0}, -5.0, 3.0, 0},
    {71, {1, 2, 4, 5}, 0.0, 7.0, 0},
    {72, {1e16, 3, -1e16, 0, 1}, 0.0, 4.0, 0},  // the first two harmonics are summed first
    {73, {1e16, 3, -1e16, 0, 1, 0.25}, 0.0, 4.25, 0},
    {73, {1e16, 3, -1e16, 0, 1, 0}, 0.0, 4.0, 0},
    {66, {2, 1.5, 0.5}, 1.0, 2.0 * atan_1_5() + 0.5, 0},
    {66, {2, 1e300, 0.5}, 1e300, 2.0 * kHalfPi + 0.5, 0},
    {65, {2, 1, 0.5}, 1.0, 0.5, 0},
    {65, {2, 1, 0.5}, -1.0, 2.0 * kPi + 0.5, 0},
    {67, {2, 1, 0.5}, 1.0, 2.0 * kHalfPi + 0.5, 0},
    {67, {2, 1, 0.5}, -1.0, 2.0 * -kHalfPi + 0.5, 0},
    {61, {2, 0}, 3.0, 0.0, 0},
    {63, {2, 0}, 3.0, 0.0, 0},
    {60, {2, 0, 0.7}, 3.0, 2.0 * cos_of(0.7), 0},
    {62, {2, 0, 0.7}, 3.0, 2.0 * sin_of(0.7), 0},
    {64, {2, 0, 0.7}, 3.0, 2.0 * tan_of(0.7), 0},
    {69, {2, 0, 0.7, 0.5}, 3.0, 2.0 * sin_of(0.7) + 0.5, 0},
    {70, {2, 0, 0.7, 0.5}, 3.0, 2.0 * cos_of(0.7) + 0.5, 0},
    {68, {1, 1, 0, 0}, kHalfPi, 1.633123935319537e+16, 1e-12},
    // x = 90 and 45 degrees turned into radians with the single-precision pi.
    {59, {1, 1}, 1.5707963705062866, -4.371139000186241e-08, 1e-9},
    {63, {1, 1}, 0.7853981852531433, 1.000000043711391, 1e-15},
};

// kStop makes the first report throw MathFailure; the catch turns it into a failure naming the
// function and kind, and the loop goes on to the next entry, so one bad entry does not hide the
// rest.
TEST(WorkedValues, ValuesAtChosenPoints) {
    RecordingHook hook(HookMode::kStop);
    for (const Worked& w : kWorked) {
        SCOPED_TRACE(testing::Message() << "model " << w.model << " at x = " << w.x);
        double y = 0;
        try {
            // vector_of fills positions 1 to 7; model_value puts w.x at the only point and returns
            // that point's value.
            y = model_value(w.model, vector_of(w.p), w.x);
        } catch (const MathFailure& failure) {
            ADD_FAILURE() << "reported " << failure.report.name << " kind "
                          << failure.report.kind;
            continue;
        }
        // A nonzero tolerance is relative: EXPECT_NEAR gets |expected| times it, so for 3 *
        // kLnHalfSquared, about 1.441, a tolerance of 1e-15 allows a difference of about 1.4e-15.
        if (w.relative_tolerance == 0)
            EXPECT_TRUE(same_double(y, w.expected)) << y << " expected " << w.expected;
        else
            EXPECT_NEAR(y, w.expected, std::fabs(w.expected) * w.relative_tolerance);
    }
}

// Arguments of 1e300 must neither report (kStop would throw MathFailure out of the test) nor leave
// the range: the first value stays within 3, the value given as A, the second within 3 of 0.5, the
// value given as D, and the third is only required to be finite.
TEST(WorkedValues, LargeTrigonometricArgumentsGiveBoundedValues) {
    RecordingHook hook(HookMode::kStop);
    const double cosine = model_value(59, parameters({3, 1e300}), 1.0);
    EXPECT_LE(std::fabs(cosine), 3.0);
    const double sine = model_value(69, parameters({3, 1, 1e300, 0.5}), 0.0);
    EXPECT_LE(std::fabs(sine - 0.5), 3.0);
    EXPECT_TRUE(std::isfinite(model_value(68, parameters({1, 1, 1e300, 0}), 0.0)));
}

// A point expected to be reported: the model, parameters A to G, x, and the name and kind of the
// first failing call.
struct Failing {
    std::int32_t model;
    Params p;
    double x;
    const char* name;
    std::int32_t kind;
};

// Short names for the platform's kinds, compared with the kind the hook records.
constexpr std::int32_t kDomain = platform::kArgumentDomain;
constexpr std::int32_t kPole = platform::kSingularity;
constexpr std::int32_t kOverflow = platform::kOverflow;

// Because kStop throws at the first report, each name and kind is that of the first failing call
// at the point; a later failing call of the same formula is never reached. Zero-filled parameters
// matter here too: {37, {1, 0, 1}, 0.0, ...} sets A = 1, B = 0, C = 1 and D to G to 0.
const Failing kFailing[] = {
    {22, {1, 1}, 0.0, "log", kPole},
    {22, {1, 1}, -1.0, "log", kDomain},
    {12, {1, 2}, 0.0, "log", kPole},
    {23, {1, 1}, 0.0, "log", kPole},
    {30, {1, 1, -1}, 0.0, "log", kPole},
    {44, {1, 1, 1}, -1.0, "log", kDomain},
    {25, {1, 0}, 2.0, "sqrt", kDomain},
    {39, {1, 1, 0}, 2.0, "sqrt", kDomain},
    {65, {1, 1.5, 0}, 1.0, "acos", kDomain},
    {65, {1, 1.0000000000000002, 0}, 1.0, "acos", kDomain},
    {67, {1, 1.0000000000000002, 0}, 1.0, "asin", kDomain},
    {11, {1, 1}, 710.0, "exp", kOverflow},
    {37, {1, 0, 1}, 0.0, "exp", kDomain},  // 0/0 reaches exp
    {76, {1, 1, 0, 0, 0}, 710.0, "exp", kOverflow},
    {76, {0, 1, 0, 0, 0}, 800.0, "exp", kOverflow},  // even with a zero coefficient
    {71, {1, 1, 1, 1e308}, 1.0, "cos", kDomain},
    {59, {1, 1e300}, 1e10, "cos", kDomain},
    {62, {1, 1, kNaN}, 1.0, "sin", kDomain},
    {66, {1, kNaN, 0}, 1.0, "atan", kDomain},
    {95, {1, 1, 1}, 0.0, "log", kPole},
    {95, {1, 1, 1}, -1.0, "log", kDomain},
    {86, {1, 1, 2}, -1.0, "sqrt", kDomain},
    {99, {1, 1, 2, 0}, -1.0, "sqrt", kDomain},
    {106, {1, 1, 1}, -1.0, "sqrt", kDomain},
    {102, {1, 1, 0.5}, -1.0, "exp", kDomain},
    {81, {1, 1, 1}, 800.0, "exp", kOverflow},
    {89, {1, 0, 1}, 0.0, "exp", kDomain},
    {132, {1, 1, 0}, 0.0, "log", kPole},
    {132, {1, 1, 0}, -1.0, "log", kDomain},
    {109, {1, -2}, 2.0, "log", kPole},
    {110, {1, -2, 0}, 1.0, "log", kDomain},
    {127, {1, 1, 71, 0}, 10.0, "exp", kOverflow},
    {117, {1, 0}, 0.0, "exp", kDomain},
    {119, {1, 1, 1, 0}, -1.0, "sqrt", kDomain},
    {152, {4, 0, 1}, 2.5, "sqrt", kDomain},
    {137, {1, 1, -1, 0}, 0.0, "log", kPole},
    {147, {1, 0, 1, 0}, 0.0, "exp", kDomain},
    {150, {1, 1}, 711.0, "sinh", kOverflow},
    {155, {1, -1}, 711.0, "sinh", kOverflow},
    {151, {1, 1}, -711.0, "cosh", kOverflow},
    {154, {1, 1, 0}, 711.0, "cosh", kOverflow},
    {183, {1, 1, 1}, 0.0, "log", kPole},  // the power runs first and reports nothing
    {184, {1, 1, 1}, -1.0, "log", kDomain},
    {187, {1, 2, 1, 1}, 0.0, "log", kPole},
    {188, {1, 2, 1, 1}, -1.0, "log", kDomain},
    {190, {1, 1, 1, 1}, 0.0, "log", kPole},
    {163, {1, 1, -1, 1}, 0.0, "log", kPole},
    {170, {1, 1, 1, 1}, -2.0, "log", kDomain},
    {185, {1, -1, 1, 1}, 1.0, "log", kPole},  // ln(x + B) at x + B = 0
    {186, {1, -2, 1, 1}, 1.0, "log", kDomain},
    {166, {1, 2, 0, 0}, 2.0, "exp", kDomain},  // 0/0 at x = B with C = 0
    {166, {1, 0, 1, 0}, 30.0, "exp", kOverflow},
    {172, {1, 1, 1, 1}, -1.0, "sqrt", kDomain},
    {176, {1, 1, 1}, 710.5, "sinh", kOverflow},
    {177, {1, 1, 1}, -710.5, "cosh", kOverflow},
    {180, {1, 1, 1}, 710.5, "cosh", kOverflow},
    {181, {1, -1, 1}, 710.5, "sinh", kOverflow},
    {178, {1, 0, 0}, 1.5, "sqrt", kDomain},
    {179, {1, 1, 0, 1}, 2.0, "sqrt", kDomain},
    {182, {1, 1, 0, 1}, -2.0, "sqrt", kDomain},
};

// A point passes only if evaluation ends in MathFailure; a value returned normally is itself a
// failure, printed with the value.
TEST(WorkedValues, PointsThatEndTheProgram) {
    RecordingHook hook(HookMode::kStop);
    for (const Failing& f : kFailing) {
        SCOPED_TRACE(testing::Message() << "model " << f.model << " at x = " << f.x);
        try {
            const double y = model_value(f.model, vector_of(f.p), f.x);
            ADD_FAILURE() << "no report, value " << y;
        } catch (const MathFailure& failure) {
            // The name compared is the hook's copy of the first length characters of the reported
            // name, e.g. exp or sqrt.
            EXPECT_EQ(failure.report.name, f.name);
            // Checked separately from the name, so a wrong function and a wrong kind each show up.
            EXPECT_EQ(failure.report.kind, f.kind);
        }
    }
}

}  // namespace
