// The order of a formula's function calls, which decides the failure reported when two calls
// of one point would fail: with a hook that lets each failing call return, every report of the
// point shows up in call order.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "model_test_support.h"

namespace {

using namespace models_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kDomain = platform::kArgumentDomain;
constexpr std::int32_t kPole = platform::kSingularity;
constexpr std::int32_t kOverflow = platform::kOverflow;

struct Expected {
    const char* name;
    std::int32_t kind;
    double argument;
};

struct CallOrder {
    std::int32_t model;
    std::array<double, 7> p;  // A to G
    double x;
    std::vector<Expected> reports;
};

const std::vector<CallOrder> kCallOrders = {
    // The right operand of a sum is computed before the left one.
    {198, {1, 1, 1, 1}, -1.0, {{"sqrt", kDomain, -1}, {"exp", kDomain, kNaN}, {"log", kDomain, -1}}},
    {204, {1, 5, 1}, -1.0, {{"sqrt", kDomain, -35}, {"log", kDomain, -1}}},
    {205, {1, 1, 5, 1}, -1.0, {{"sqrt", kDomain, -35}, {"log", kDomain, -1}}},
    {208, {1, 1, 5, 1}, -1.0, {{"log", kDomain, -1}, {"log", kDomain, -1}, {"sqrt", kDomain, -35}}},
    {54, {1, 800, 1, 710}, 1.0, {{"exp", kOverflow, 710}, {"exp", kOverflow, 800}}},
    {55, {1, 800, 710}, 1.0, {{"exp", kOverflow, 710}, {"exp", kOverflow, 800}}},
    {76, {1, 800, 1, 710, 0}, 1.0, {{"exp", kOverflow, 710}, {"exp", kOverflow, 800}}},
    {185, {1, -1, 1, 1}, 0.0, {{"log", kPole, 0}, {"log", kDomain, -1}}},
    {186, {1, -1, 1, 1}, 0.0, {{"log", kPole, 0}, {"log", kPole, 0}, {"log", kDomain, -1}}},
    {189, {1, 0, 1, 1}, -1.0,
     {{"log", kDomain, -1}, {"log", kDomain, -1}, {"exp", kDomain, kNaN}, {"log", kDomain, -1}}},
    {191, {1, 0, 1, 1}, 0.0, {{"exp", kDomain, kNaN}, {"log", kPole, 0}}},
    {192, {1, 0, 0, 1}, 0.0, {{"exp", kDomain, kNaN}, {"log", kPole, 0}}},
    {199, {1, 0, 1, 1}, 0.0, {{"exp", kDomain, kNaN}, {"log", kPole, 0}}},
    {202, {1, 800, 1}, -1.0, {{"log", kDomain, -1}, {"sinh", kOverflow, -800}}},
    {203, {1, 800, 1}, -1.0, {{"log", kDomain, -1}, {"cosh", kOverflow, -800}}},
    {206, {1, 800, 1}, -1.0,
     {{"log", kDomain, -1}, {"log", kDomain, -1}, {"cosh", kOverflow, -800}}},
    {207, {1, 800, 1}, -1.0,
     {{"log", kDomain, -1}, {"log", kDomain, -1}, {"sinh", kOverflow, -800}}},
    // A call inside another's argument comes first.
    {46, {1, 1, 1}, -1.0, {{"sqrt", kDomain, -1}, {"exp", kDomain, kNaN}}},
    {95, {1, 1, 1}, 0.0, {{"log", kPole, 0}, {"exp", kDomain, kNaN}}},
    {30, {1, 1, 1}, 0.0, {{"log", kPole, 0}, {"log", kPole, 0}}},  // exp(+infinity) is no failure
    // The second harmonic's cosine first; the first harmonic's argument is finite.
    {71, {1, 1, 1, 1e308}, 1.0, {{"cos", kDomain, kInf}, {"cos", kDomain, kInf}}},
    // The power reports nothing, whatever its operands.
    {32, {1, 1, 0.5}, 2.0, {}},
    {161, {1, 0, 1, 0}, -1.0, {}},
};

TEST(CallOrder, ReportsInTheOrderOfTheCalls) {
    for (const CallOrder& c : kCallOrders) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " at x = " << c.x);
        vektrum::ParameterVector p;
        for (std::size_t i = 0; i < c.p.size(); ++i) p(static_cast<std::ptrdiff_t>(i + 1)) = c.p[i];
        RecordingHook hook(HookMode::kContinue);
        model_value(c.model, p, c.x);
        ASSERT_EQ(reports.size(), c.reports.size());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].name, c.reports[i].name) << "report " << i;
            EXPECT_EQ(reports[i].kind, c.reports[i].kind) << "report " << i;
            EXPECT_TRUE(same_double(reports[i].argument, c.reports[i].argument))
                << "report " << i << " argument " << reports[i].argument;
        }
    }
}

}  // namespace
