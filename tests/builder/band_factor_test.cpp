// The band factor against values computed independently (data/make_fixtures.py prints them)
// and the worked values of the method's description.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "vektrum/curves/curve_builder.h"

namespace {

struct BandFactorCase {
    std::int32_t n;
    float t;            // the single-precision approximation
    double worked;      // to four decimals, where the method gives it (0: not given)
};

TEST(BandFactor, ApproximationAndSwitchToTwo) {
    const BandFactorCase cases[] = {
        {0, 1.7045999765396118f, 1.7046},  {1, 9.14938735961914f, 9.1494},
        {2, 14.00306224822998f, 14.0031},  {3, 4.528301239013672f, 4.5283},
        {4, 3.3140923976898193f, 0.0},     {5, 2.8748762607574463f, 0.0},
        {10, 2.313297986984253f, 2.3133},  {20, 2.1167736053466797f, 0.0},
        {29, 2.059497356414795f, 0.0},     {30, 2.0552124977111816f, 2.0552},
        {31, 2.0511910915374756f, 0.0},
    };
    for (const BandFactorCase& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(vektrum::band_factor_approximation(c.n), c.t);
        if (c.worked != 0.0) {
            EXPECT_NEAR(vektrum::band_factor_approximation(c.n), c.worked, 5e-5);
        }
        EXPECT_EQ(vektrum::band_factor(c.n), c.n > 30 ? 2.0f : c.t);
    }
    EXPECT_EQ(vektrum::band_factor(500), 2.0f);
}

TEST(BandFactor, NegativeDegreesOfFreedomGiveNoNumber) {
    EXPECT_TRUE(std::isnan(vektrum::band_factor(-1)));
    EXPECT_TRUE(std::isnan(vektrum::band_factor(-9)));
}

}  // namespace
