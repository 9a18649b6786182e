/*
 * Tests the checked math wrappers, which pass each failure to a hook installed with MATHERRQQ. The
 * hook gets the function name with its length, a record holding kind, value type, argument and
 * default result, and a return code. The fixture installs capturing_hook before each test and
 * removes it afterwards; the hook and the tests share the file-level globals. A table of cases
 * checks each wrapper's returned bits and its single report, if any. Further tests check a result
 * replaced by the hook, the silent path with no hook, program exit on return code 0, and the
 * special cases of power, which never reports.
 */
#include "platform/runtime/checked_math.h"
#include "platform/runtime/program_exit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One captured report. The name is built from the pointer and the length together, so it need not
// end in a null.
struct HookCall {
    std::string name;
    std::int16_t length;
    std::int32_t kind;
    std::int32_t value_type;
    double argument;
    double result;
};

// These are globals because the hook is a plain function pointer with no context. SetUp resets
// them, so no test sees values left by an earlier test.
std::vector<HookCall> hook_calls;
double replacement_result = 0.0;
bool replace_result = false;
std::int16_t hook_return_code = 1;

// Copies the record before any change, so HookCall::result holds the wrapper's default. It may
// then overwrite the result. It hands back hook_return_code: with 1 the wrapper returns normally,
// and with 0 the program ends (see ReturnCodeZeroEndsTheProgramNamingFunctionAndKind).
void capturing_hook(const char* name, std::int16_t length, MathErrorRecord& record,
                    std::int16_t& return_code) {
    hook_calls.push_back({std::string(name, static_cast<std::size_t>(length)), length,
                          record.kind, record.value_type, record.argument_1_double(),
                          record.result_double()});
    if (replace_result) record.set_result_double(replacement_result);
    return_code = hook_return_code;
}

class CheckedMath : public ::testing::Test {
protected:
    void SetUp() override {
        hook_calls.clear();
        replace_result = false;
        hook_return_code = 1;
        MATHERRQQ(capturing_hook);
    }
    // Removes the hook so that later tests, or code run after the suite, never call into
    // capturing_hook and its globals.
    void TearDown() override { MATHERRQQ(nullptr); }
};

// Compares bits rather than using ==, so -0.0 and +0.0 count as different: sqrt(-0) must stay
// -0.0, and nint(-0.4) must be +0.0. Any two NaNs count as equal, whatever their sign or payload.
bool same_double(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using Fn = double (*)(double);

// The library's value at run time: the compiler folds std:: calls on constants with its own,
// correctly rounded arithmetic, which may differ from the library in the last bit.
double library(double (*f)(double), double v) {
    volatile double argument = v;
    return f(argument);
}

// One table row. With reported_name set, exactly one hook call with that name and kind is
// expected. With nullptr, no call is expected.
struct Case {
    const char* label;
    Fn fn;
    double argument;
    const char* reported_name;  // nullptr: no report
    std::int32_t kind;
    double result;  // the value returned (the library's default when reported)
};

// The rows below probe this value and std::nextafter of it toward +inf, one step above.
const double kExpLimit = 709.782712893384;

// Rows built with library() take their expected value from the run-time library where the last bit
// depends on it; the other rows give exact values. For example, sind(90), sind(180) and cosd(720)
// come out exact, while sind(-180) and cosd(-90) equal the library sin or cos of the degrees times
// the factor the row spells out.
const Case kCases[] = {
    {"log(0)", checked::log, 0.0, "log", kSingularity, -kInf},
    {"log(-0)", checked::log, -0.0, "log", kSingularity, -kInf},
    {"log(-1)", checked::log, -1.0, "log", kArgumentDomain, kNaN},
    {"log(-inf)", checked::log, -kInf, "log", kArgumentDomain, kNaN},
    {"log(NaN)", checked::log, kNaN, "log", kArgumentDomain, kNaN},
    {"log(+inf)", checked::log, kInf, nullptr, 0, kInf},
    {"log(min subnormal)", checked::log, 4.9406564584124654e-324, nullptr, 0,
     library(std::log, 4.9406564584124654e-324)},
    {"log10(0)", checked::log10, 0.0, "log10", kSingularity, -kInf},
    {"log10(-2)", checked::log10, -2.0, "log10", kArgumentDomain, kNaN},
    {"log10(1000)", checked::log10, 1000.0, nullptr, 0, 3.0},
    {"sqrt(-0)", checked::sqrt, -0.0, nullptr, 0, -0.0},
    {"sqrt(-min subnormal)", checked::sqrt, -4.9406564584124654e-324, "sqrt", kArgumentDomain,
     kNaN},
    {"sqrt(-1)", checked::sqrt, -1.0, "sqrt", kArgumentDomain, kNaN},
    {"sqrt(NaN)", checked::sqrt, kNaN, "sqrt", kArgumentDomain, kNaN},
    {"sqrt(+inf)", checked::sqrt, kInf, nullptr, 0, kInf},
    {"exp at the limit", checked::exp, kExpLimit, nullptr, 0, library(std::exp, kExpLimit)},
    {"exp above the limit", checked::exp, std::nextafter(kExpLimit, kInf), "exp", kOverflow,
     kInf},
    {"exp(710)", checked::exp, 710.0, "exp", kOverflow, kInf},
    {"exp(-800) underflows silently", checked::exp, -800.0, nullptr, 0, 0.0},
    {"exp(-740) subnormal", checked::exp, -740.0, nullptr, 0, library(std::exp, -740.0)},
    {"exp(-inf)", checked::exp, -kInf, nullptr, 0, 0.0},
    {"exp(+inf) is its limit", checked::exp, kInf, nullptr, 0, kInf},
    {"exp(NaN)", checked::exp, kNaN, "exp", kArgumentDomain, kNaN},
    {"sin(+inf)", checked::sin, kInf, "sin", kArgumentDomain, kNaN},
    {"sin(NaN)", checked::sin, kNaN, "sin", kArgumentDomain, kNaN},
    {"sin(1e300)", checked::sin, 1e300, nullptr, 0, library(std::sin, 1e300)},
    {"cos(-inf)", checked::cos, -kInf, "cos", kArgumentDomain, kNaN},
    {"tan(NaN)", checked::tan, kNaN, "tan", kArgumentDomain, kNaN},
    {"tan near pi/2 is large, not an error", checked::tan, 1.5707963267948966, nullptr, 0,
     library(std::tan, 1.5707963267948966)},
    {"asin(1)", checked::asin, 1.0, nullptr, 0, library(std::asin, 1.0)},
    {"asin just above 1", checked::asin, std::nextafter(1.0, 2.0), "asin", kArgumentDomain, kNaN},
    {"asin(-inf)", checked::asin, -kInf, "asin", kArgumentDomain, kNaN},
    {"acos(-1)", checked::acos, -1.0, nullptr, 0, library(std::acos, -1.0)},
    {"acos(2)", checked::acos, 2.0, "acos", kArgumentDomain, kNaN},
    {"acos(NaN)", checked::acos, kNaN, "acos", kArgumentDomain, kNaN},
    {"atan(+inf)", checked::atan, kInf, nullptr, 0, library(std::atan, kInf)},
    {"atan(NaN)", checked::atan, kNaN, "atan", kArgumentDomain, kNaN},
    {"sinh(710.47)", checked::sinh, 710.47, nullptr, 0, library(std::sinh, 710.47)},
    {"sinh(710.48)", checked::sinh, 710.48, "sinh", kOverflow, kInf},
    {"sinh(-710.48)", checked::sinh, -710.48, "sinh", kOverflow, -kInf},
    {"cosh(-710.47)", checked::cosh, -710.47, nullptr, 0, library(std::cosh, -710.47)},
    {"cosh(-710.48)", checked::cosh, -710.48, "cosh", kOverflow, kInf},
    {"sinh(-inf) is its limit", checked::sinh, -kInf, nullptr, 0, -kInf},
    {"cosh(-inf) is its limit", checked::cosh, -kInf, nullptr, 0, kInf},
    {"sinh(NaN)", checked::sinh, kNaN, "sinh", kArgumentDomain, kNaN},
    {"tanh(NaN)", checked::tanh, kNaN, "tanh", kArgumentDomain, kNaN},
    {"tanh(1000)", checked::tanh, 1000.0, nullptr, 0, 1.0},
    {"sind(90)", checked::sind, 90.0, nullptr, 0, 1.0},
    {"sind(180)", checked::sind, 180.0, nullptr, 0, 0.0},
    {"sind(270)", checked::sind, 270.0, nullptr, 0, -1.0},
    {"sind(450)", checked::sind, 450.0, nullptr, 0, 1.0},
    {"sind(360)", checked::sind, 360.0, nullptr, 0, 0.0},
    {"sind(-180) is not reduced to an exact zero", checked::sind, -180.0, nullptr, 0,
     library(std::sin, -180.0 * 0.017453292519943295)},
    {"sind(30)", checked::sind, 30.0, nullptr, 0, library(std::sin, 30.0 * 0.017453292519943295)},
    {"sind(+inf)", checked::sind, kInf, "sind", kArgumentDomain, kNaN},
    {"cosd(90)", checked::cosd, 90.0, nullptr, 0, 0.0},
    {"cosd(180)", checked::cosd, 180.0, nullptr, 0, -1.0},
    {"cosd(270)", checked::cosd, 270.0, nullptr, 0, 0.0},
    {"cosd(720)", checked::cosd, 720.0, nullptr, 0, 1.0},
    {"cosd(-90)", checked::cosd, -90.0, nullptr, 0, library(std::cos, -90.0 * 0.017453292519943295)},
    {"tand(90) is large, not an error", checked::tand, 90.0, nullptr, 0,
     library(std::tan, 90.0 * 0.017453292519943295)},
    {"atand(1)", checked::atand, 1.0, nullptr, 0, 45.0},
    {"floor(-2.5)", checked::floor, -2.5, nullptr, 0, -3.0},
    {"floor(-0.5)", checked::floor, -0.5, nullptr, 0, -1.0},
    {"floor(2.5)", checked::floor, 2.5, nullptr, 0, 2.0},
    {"floor beyond 32 bits", checked::floor, -1e10 - 0.5, nullptr, 0, -1e10 - 1.0},
    {"floor(+inf)", checked::floor, kInf, nullptr, 0, kInf},
    {"floor(NaN)", checked::floor, kNaN, "floor", kArgumentDomain, kNaN},
    {"nint(2.5)", checked::nint, 2.5, nullptr, 0, 3.0},
    {"nint(-2.5)", checked::nint, -2.5, nullptr, 0, -3.0},
    {"nint(3e9) beyond 32 bits", checked::nint, 3e9, nullptr, 0, 3e9},
    {"nint(-3e9 - 0.5)", checked::nint, -3e9 - 0.5, nullptr, 0, -3e9 - 1.0},
    // nint and floor give whole numbers, which have no sign of zero: 1/nint(-0.4) is +inf.
    {"nint(-0.4) is +0", checked::nint, -0.4, nullptr, 0, 0.0},
    {"nint(-0) is +0", checked::nint, -0.0, nullptr, 0, 0.0},
    {"nint(-0.5)", checked::nint, -0.5, nullptr, 0, -1.0},
    {"nint(NaN) passes", checked::nint, kNaN, nullptr, 0, kNaN},
    {"nint(+inf) passes", checked::nint, kInf, nullptr, 0, kInf},
    {"nint(-inf) passes", checked::nint, -kInf, nullptr, 0, -kInf},
    {"floor(-0) is +0", checked::floor, -0.0, nullptr, 0, 0.0},
    {"floor(-inf) passes", checked::floor, -kInf, nullptr, 0, -kInf},
    {"floor(0.7)", checked::floor, 0.7, nullptr, 0, 0.0},
    {"anint(0.5)", checked::anint, 0.5, nullptr, 0, 1.0},
    {"anint(-0.5)", checked::anint, -0.5, nullptr, 0, -1.0},
    {"anint below a half", checked::anint, 0.49999999999999994, nullptr, 0, 0.0},
    {"anint of 2^52 + 1 stays", checked::anint, 4503599627370497.0, nullptr, 0,
     4503599627370497.0},
    {"anint(NaN)", checked::anint, kNaN, nullptr, 0, kNaN},
    {"anint(-inf)", checked::anint, -kInf, nullptr, 0, -kInf},
    {"aint(2.7)", checked::aint, 2.7, nullptr, 0, 2.0},
    {"aint(-2.7)", checked::aint, -2.7, nullptr, 0, -2.0},
    {"aint(+inf)", checked::aint, kInf, nullptr, 0, kInf},
};

TEST_F(CheckedMath, WrappersAtTheirThresholds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // Cleared for each row, so the size check below counts only this row's reports.
        hook_calls.clear();
        const double result = c.fn(c.argument);
        EXPECT_TRUE(same_double(result, c.result)) << result << " expected " << c.result;
        if (c.reported_name == nullptr) {
            EXPECT_TRUE(hook_calls.empty()) << "reported " << hook_calls.front().name;
            continue;
        }
        // ASSERT returns from the whole test, so a row with the wrong report count skips every
        // later row.
        ASSERT_EQ(hook_calls.size(), 1u);
        const HookCall& call = hook_calls.front();
        EXPECT_EQ(call.name, c.reported_name);
        // The wrapper passes the name's length explicitly, and it must match the name exactly.
        EXPECT_EQ(call.length, static_cast<std::int16_t>(std::strlen(c.reported_name)));
        EXPECT_EQ(call.kind, c.kind);
        // Every reported row expects value type 2.
        EXPECT_EQ(call.value_type, 2);
        EXPECT_TRUE(same_double(call.argument, c.argument));
        // The hook leaves the result unchanged here, so the record's result must equal the value
        // the wrapper returned.
        EXPECT_TRUE(same_double(call.result, c.result));
    }
    // The overflow threshold is the last argument with a finite exponential.
    EXPECT_TRUE(std::isfinite(checked::exp(kExpLimit)));
    // Uses std::exp rather than checked::exp, so this check adds no hook call.
    EXPECT_FALSE(std::isfinite(std::exp(std::nextafter(kExpLimit, kInf))));
}

// Both failing calls return what the hook wrote into the record. sqrt(4) succeeds and never
// reaches the hook, which leaves two recorded calls.
TEST_F(CheckedMath, ReturnsTheResultTheHookLeavesInTheRecord) {
    replace_result = true;
    replacement_result = 42.5;
    EXPECT_EQ(checked::log(0.0), 42.5);
    EXPECT_EQ(checked::sqrt(-4.0), 42.5);
    EXPECT_EQ(checked::sqrt(4.0), 2.0);  // no failure, no hook
    EXPECT_EQ(hook_calls.size(), 2u);
}

// Removes the hook that SetUp installed. Each failure then returns the same default the table
// expects, and capturing_hook never runs.
TEST_F(CheckedMath, WithoutAHookTheDefaultResultComesBackSilently) {
    MATHERRQQ(nullptr);
    EXPECT_EQ(checked::log(0.0), -kInf);
    EXPECT_TRUE(std::isnan(checked::acos(2.0)));
    EXPECT_EQ(checked::exp(710.0), kInf);
    EXPECT_TRUE(hook_calls.empty());
}

// The exit hook throws ProgramExit instead of ending the process, so the test can read the status.
// If log10(0) returned without throwing, status would stay -1 and the check would fail. The sink
// keeps the message text, which must name both the function and the kind of failure.
TEST_F(CheckedMath, ReturnCodeZeroEndsTheProgramNamingFunctionAndKind) {
    hook_return_code = 0;
    std::string reported;
    set_fatal_report_sink([&](const std::string&, const std::string& text) { reported = text; });
    set_exit_hook([](int status) { throw ProgramExit{status}; });
    int status = -1;
    try {
        checked::log10(0.0);
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    // Both hooks are cleared before the checks, so later tests run with the normal exit and report
    // paths.
    set_exit_hook(nullptr);
    set_fatal_report_sink(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_NE(reported.find("log10"), std::string::npos) << reported;
    EXPECT_NE(reported.find("singularity"), std::string::npos) << reported;
}

struct PowerCase {
    double u;
    double v;
    double result;
};

// Every row returns a value without a report, even where the result is NaN. A huge finite exponent
// such as 1e20 counts as an even whole number, so (-2)^1e20 and (-inf)^1e20 are +inf. In (1, inf)
// and (1, NaN), NaN replaces the 1 that std::pow gives. -inf to a finite exponent that is not
// whole takes its result from the exponent's sign alone, for example (-inf)^0.5 = inf and
// (-inf)^-2.5 = 0.
TEST_F(CheckedMath, PowerSpecialCasesNeverReport) {
    const PowerCase cases[] = {
        {2.0, 3.0, 8.0},
        {4.0, 0.5, 2.0},
        {2.0, 1024.0, kInf},
        {2.0, -1080.0, 0.0},
        {0.0, 0.0, 1.0},
        {-0.0, 0.0, 1.0},
        {0.0, 2.5, 0.0},
        {0.0, -1.0, kInf},
        {-0.0, -1.0, -kInf},
        {-0.0, -2.0, kInf},
        {-0.0, 3.0, -0.0},
        {-0.0, 2.0, 0.0},
        {0.0, kInf, 0.0},
        {0.0, -kInf, kInf},
        {-2.0, 3.0, -8.0},
        {-2.0, -3.0, -0.125},
        {-2.0, 4.0, 16.0},
        {-1e300, 2.0, kInf},
        {-1e300, 3.0, -kInf},
        {-2.0, 1e20, kInf},  // a huge whole exponent is even
        {-8.0, 1.0 / 3.0, kNaN},
        {-2.0, 0.5, kNaN},
        {-2.0, kInf, kInf},  // an infinite exponent acts on the magnitude
        {-0.5, -kInf, kInf},
        {-0.5, kInf, 0.0},
        {3.0, -kInf, 0.0},
        {1.0, kInf, kNaN},  // no limit: std::pow gives 1
        {-1.0, -kInf, kNaN},
        {-kInf, 3.0, -kInf},
        {-kInf, 2.0, kInf},
        // -inf to a finite exponent that is not whole: by the sign of the exponent alone.
        {-kInf, 0.5, kInf},
        {-kInf, 2.5, kInf},
        {-kInf, 1e-300, kInf},
        {-kInf, -0.5, 0.0},
        {-kInf, -2.5, 0.0},
        {-kInf, -1.0, -0.0},
        {-kInf, -2.0, 0.0},
        {-kInf, 0.0, 1.0},
        {-kInf, -0.0, 1.0},
        {-kInf, 1e20, kInf},  // a huge exponent is even
        {kInf, 0.5, kInf},
        {kInf, -0.5, 0.0},
        {1.0, kNaN, kNaN},   // std::pow gives 1 here
        {kNaN, 0.0, kNaN},   // and here
        {0.0, kNaN, kNaN},
        {-1.0, kNaN, kNaN},
        {kNaN, 1.0, kNaN},
        {kInf, 2.0, kInf},
        {kInf, -1.0, 0.0},
        {1.5, 2.0, std::pow(1.5, 2.0)},
        {10.0, -0.3, std::pow(10.0, -0.3)},
    };
    for (const PowerCase& c : cases) {
        // same_double makes the sign of zero matter: (-inf)^-1 must give -0.0, but (-inf)^-2 must
        // give +0.0.
        const double result = power(c.u, c.v);
        EXPECT_TRUE(same_double(result, c.result))
            << c.u << "^" << c.v << " gave " << result << " expected " << c.result;
    }
    // The check runs once after all rows, covering every call made above.
    EXPECT_TRUE(hook_calls.empty());
}

// Each value must equal the single rounded product u*u exactly.
TEST_F(CheckedMath, PowerTwoIsTheCorrectlyRoundedSquare) {
    // glibc's std::pow(u, 2.0) is one unit off the exact square's rounding for these.
    for (double u : {2.759, 4.536, 7.964, -9.072, 13.871})
        EXPECT_EQ(power(u, 2.0), u * u) << u;
}

}  // namespace
