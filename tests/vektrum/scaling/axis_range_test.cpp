// The rounded x and y axes: variant, tick step, ticks, scale, axis pixel and offset flag.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/axes_reach_check.h"
#include "vektrum/graph/scaling/series_extremes.h"
#include "vektrum/graph/scaling/tick_step_rounding.h"
#include "vektrum/graph/drawing/value_to_pixel.h"
#include "vektrum/graph/scaling/x_axis_range.h"
#include "vektrum/graph/scaling/y_axis_range.h"

namespace vektrum {
namespace {

using Ticks = std::vector<float>;

// Ticks as the stages store them: each the stored previous tick plus the stored step.
Ticks upward(float start, float step, int count) {
    Ticks ticks{start};
    while (static_cast<int>(ticks.size()) < count) ticks.push_back(ticks.back() + step);
    return ticks;
}
// A downward run from `start`, listed in ascending order.
Ticks downward(float start, float step, int count) {
    Ticks ticks{start};
    while (static_cast<int>(ticks.size()) < count)
        ticks.insert(ticks.begin(), ticks.front() - step);
    return ticks;
}
// Case 21: down from zero, then up from zero.
Ticks through_zero(float step, int below, int above) {
    Ticks ticks = downward(0.0f, step, below + 1);
    const Ticks up = upward(0.0f, step, above + 1);
    ticks.insert(ticks.end(), up.begin() + 1, up.end());
    return ticks;
}

Ticks x_ticks() {
    Ticks t;
    for (int i = 1; i <= PLOT_FRAME.X_TICK_COUNT; ++i) t.push_back(PLOT_FRAME.X_TICK(i));
    return t;
}
Ticks y_ticks() {
    Ticks t;
    for (int i = 1; i <= PLOT_FRAME.Y_TICK_COUNT; ++i) t.push_back(PLOT_FRAME.Y_TICK(i));
    return t;
}

// Pixels per unit over the rounded ends.
float scale_over(int pixels, const Ticks& ticks) {
    return static_cast<float>(pixels / (static_cast<double>(ticks.back()) - ticks.front()));
}

constexpr std::int32_t kUnchanged = 7;  // an offset flag case 21 must leave alone

struct AxisCase {
    float low, high;
    std::int32_t axis_case, offset_flag;  // kUnchanged in case 21
    float step;
    Ticks ticks;
    std::int32_t axis_pixel;
};

TEST(TickStepRounding, OneSignificantDigitTiesToEven) {
    const std::pair<float, float> cases[] = {
        {1.825f, 2.0f}, {2.5f, 2.0f},  {13.75f, 10.0f}, {3.975f, 4.0f},       {62.5f, 60.0f},
        {0.96f, 1.0f},  {3.5f, 4.0f},  {1.375f, 1.0f},  {9.6f, 10.0f},        {0.005025f, 0.005f},
        {1.5f, 2.0f},   {0.25f, 0.2f}, {7.5e6f, 8.0e6f}, {1.7e38f, 2.0e38f}, {0.0f, 0.0f},
    };
    for (const auto& [step, rounded] : cases) EXPECT_EQ(round_tick_step(step), rounded) << step;
}

// The 800 x 600 box: columns 160 to 729.
TEST(XAxisRange, WorkedCases) {
    const float s2 = 0.2f;
    const float k9 = static_cast<float>(9 * static_cast<double>(s2));
    const float k4 = static_cast<float>(4 * static_cast<double>(0.1f));
    const AxisCase cases[] = {
        {0, 7.3f, 11, 0, 2, {0, 2, 4, 6, 8}, 160},
        {-0.0042f, 0.0159f, 21, kUnchanged, 0.005f, through_zero(0.005f, 1, 4), 273},
        {1234, 1289, 11, 1, 10, {1230, 1240, 1250, 1260, 1270, 1280, 1290}, 160},
        {2.5f, 7.5f, 11, 0, 2, {0, 2, 4, 6, 8}, 160},
        {-2, 2, 21, kUnchanged, 1, {-2, -1, 0, 1, 2}, 444},
        {-7.5f, -2.5f, 22, 0, 2, {-8, -6, -4, -2, 0}, 729},
        {0, 10, 11, 0, 2, {0, 2, 4, 6, 8, 10}, 160},
        {-5, 5, 21, kUnchanged, 2, {-6, -4, -2, 0, 2, 4, 6}, 444},
        {0, 6, 11, 0, 2, {0, 2, 4, 6}, 160},
        {100, 250, 11, 0, 60, {0, 60, 120, 180, 240, 300}, 160},
        {2, 3, 11, 1, s2, upward(k9, s2, 7), 160},
        {0.5f, 0.9f, 11, 1, 0.1f, upward(k4, 0.1f, 6), 160},
        {5, 10, 11, 1, 1, {5, 6, 7, 8, 9, 10}, 160},
        {4.9f, 10, 11, 0, 2, {0, 2, 4, 6, 8, 10}, 160},
        {-10, -6, 22, 1, 1, {-10, -9, -8, -7, -6}, 729},
        {-10, -5, 22, 1, 1, {-10, -9, -8, -7, -6, -5}, 729},
        {-10, -4.9f, 22, 0, 2, {-10, -8, -6, -4, -2, 0}, 729},
        {-7.3f, 0, 22, 0, 2, {-8, -6, -4, -2, 0}, 729},
        {-3, -2, 22, 1, s2, downward(-k9, s2, 7), 729},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.low << " to " << c.high);
        reset_graph_statics();
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.X_LOW = c.low;
        f.X_HIGH = c.high;
        f.X_OFFSET_FLAG = kUnchanged;
        x_axis_range_stage();
        EXPECT_EQ(f.X_AXIS_CASE, c.axis_case);
        EXPECT_EQ(f.X_OFFSET_FLAG, c.offset_flag);
        EXPECT_EQ(f.X_TICK_STEP, c.step);
        EXPECT_EQ(x_ticks(), c.ticks);
        EXPECT_EQ(f.X_LOW, c.ticks.front());
        EXPECT_EQ(f.X_HIGH, c.ticks.back());
        EXPECT_EQ(f.X_SCALE, scale_over(569, c.ticks));
        EXPECT_EQ(f.X_AXIS_PIXEL, c.axis_pixel);
    }
}

TEST(XAxisRange, WorkedScalesAndEnds) {
    struct Case {
        float low, high, scale;
    };
    for (const Case& c : {Case{0, 7.3f, 71.125f}, Case{-2, 2, 142.25f}}) {
        reset_graph_statics();
        PLOT_FRAME.PLOT_LEFT = 160;
        PLOT_FRAME.PLOT_RIGHT = 729;
        PLOT_FRAME.X_LOW = c.low;
        PLOT_FRAME.X_HIGH = c.high;
        x_axis_range_stage();
        EXPECT_EQ(PLOT_FRAME.X_SCALE, c.scale);
    }
    // 2 / 0.2 lies just below 10: the axis starts at 1.8; -2 / 0.2 just above -10: the downward
    // run ends a little beyond -3.
    reset_graph_statics();
    PLOT_FRAME.PLOT_RIGHT = 569;
    PLOT_FRAME.X_LOW = -3;
    PLOT_FRAME.X_HIGH = -2;
    x_axis_range_stage();
    EXPECT_EQ(PLOT_FRAME.X_LOW, -3.0000002f);
    EXPECT_FLOAT_EQ(PLOT_FRAME.X_HIGH, -1.8f);
    // -0.0042 .. 0.0159: about 22760 pixels per unit.
    PLOT_FRAME.X_LOW = -0.0042f;
    PLOT_FRAME.X_HIGH = 0.0159f;
    x_axis_range_stage();
    EXPECT_NEAR(PLOT_FRAME.X_SCALE, 22760.0, 1.0);
}

// A box from row 40 to row 440.
TEST(YAxisRange, WorkedCases) {
    const float s2 = 0.2f;
    const float k14 = static_cast<float>(14 * static_cast<double>(s2));
    const AxisCase cases[] = {
        {0, 7.3f, 11, 0, 2, {0, 2, 4, 6, 8}, 440},
        {-0.0042f, 0.0159f, 21, kUnchanged, 0.005f, through_zero(0.005f, 1, 4), 359},
        {5, 5, 11, 0, 1, {0, 1, 2, 3, 4, 5, 6}, 440},
        {0, 0, 11, 0, 1, {0, 1, 2, 3, 4}, 440},
        {-3, -3, 22, 0, 0.8f, downward(0.0f, 0.8f, 6), 40},
        {-2.7f, 8.1f, 21, kUnchanged, 3, {-3, 0, 3, 6, 9}, 339},
        {0, 10, 11, 0, 2, {0, 2, 4, 6, 8, 10}, 440},
        {-5, 5, 21, kUnchanged, 2, {-6, -4, -2, 0, 2, 4, 6}, 239},
        {0, 6, 11, 0, 2, {0, 2, 4, 6}, 440},
        {12.3f, 17.9f, 11, 1, 1, {12, 13, 14, 15, 16, 17, 18}, 440},
        {-17.9f, -12.3f, 22, 1, 1, {-18, -17, -16, -15, -14, -13, -12}, 40},
        {3, 4, 11, 1, s2, upward(k14, s2, 7), 440},
        {5, 10, 11, 1, 1, {5, 6, 7, 8, 9, 10}, 440},
        {4.9f, 10, 11, 0, 2, {0, 2, 4, 6, 8, 10}, 440},
        {-10, -5, 22, 1, 1, {-10, -9, -8, -7, -6, -5}, 40},
        {-10, -4.9f, 22, 0, 2, {-10, -8, -6, -4, -2, 0}, 40},
        {-7.3f, 0, 22, 0, 2, {-8, -6, -4, -2, 0}, 40},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.low << " to " << c.high);
        reset_graph_statics();
        auto& f = PLOT_FRAME;
        f.PLOT_TOP = 40;
        f.PLOT_BOTTOM = 440;
        f.Y_LOW = c.low;
        f.Y_HIGH = c.high;
        f.Y_OFFSET_FLAG = kUnchanged;
        y_axis_range_stage();
        EXPECT_EQ(f.Y_AXIS_CASE, c.axis_case);
        EXPECT_EQ(f.Y_OFFSET_FLAG, c.offset_flag);
        EXPECT_EQ(f.Y_TICK_STEP, c.step);
        EXPECT_EQ(y_ticks(), c.ticks);
        EXPECT_EQ(f.Y_LOW, c.ticks.front());
        EXPECT_EQ(f.Y_HIGH, c.ticks.back());
        EXPECT_EQ(f.Y_SCALE, scale_over(400, c.ticks));
        EXPECT_EQ(f.Y_AXIS_PIXEL, c.axis_pixel);
    }
}

TEST(YAxisRange, ARunJustShortOfItsEndTakesOneMoreTick) {
    // 3.2 .. 3.3 are stored a little less than 0.1 apart: step 0.02, and the sixth tick lies
    // just below the stored 3.3.
    reset_graph_statics();
    PLOT_FRAME.PLOT_BOTTOM = 400;
    PLOT_FRAME.Y_LOW = 3.2f;
    PLOT_FRAME.Y_HIGH = 3.3f;
    y_axis_range_stage();
    EXPECT_EQ(PLOT_FRAME.Y_TICK_STEP, 0.02f);
    EXPECT_EQ(PLOT_FRAME.Y_TICK_COUNT, 7);
    EXPECT_NEAR(PLOT_FRAME.Y_HIGH, 3.32, 1e-6);
    EXPECT_LT(PLOT_FRAME.Y_TICK(6), 3.3f);
}

// Ranges whose ticks cannot reach their end in single precision, or that lie at its limits:
// the rounding ends, with at most 15 ascending ticks. Where the axis it ends with leaves values
// more than a pixel outside the box, the check after the rounding says so (and the program
// ends) instead of drawing them out of sight.
TEST(AxisRange, RangesBeyondSinglePrecisionEnd) {
    struct Case {
        const char* name;
        bool x_axis;
        float low, high;
        Ticks ticks;  // empty: only the general rules
        bool covers;
        bool placed;  // every value within a pixel of the box
    };
    const Case cases[] = {
        {"x 2.0E7 to 2.0E7 + 2", true, 2.0e7f, 2.0e7f + 2, {0, 8e6f, 1.6e7f, 2.4e7f, 3.2e7f}, true,
         true},
        {"x 5 to 5.00000095", true, 5.0f, 5.00000095f, {0, 2, 4, 6, 8}, true, true},
        {"y 1.0E7 to 1.0E7 + 1", false, 1.0e7f, 1.0e7f + 1, {0, 4e6f, 8e6f, 1.2e7f, 1.6e7f}, true,
         true},
        {"y all 1.0E-45", false, 1.0e-45f, 1.0e-45f, {0, 1, 2, 3, 4}, true, true},
        // The low end lies below the axis, but far less than a pixel.
        {"y -1.0E-45 to 0", false, -1.0e-45f, 0.0f, {0, 1, 2, 3, 4}, false, true},
        {"x tiny around zero", true, -1.0e-45f, 1.0e-45f, {-2, -1, 0, 1, 2}, true, true},
        {"x 1.0E-30 to 3.0E-30", true, 1.0e-30f, 3.0e-30f, {}, true, true},
        {"y -1.0E-30 to -1.0E-30", false, -1.0e-30f, -1.0e-30f, {}, true, true},
        {"x 0 to 2.0E38", true, 0.0f, 2.0e38f, {}, true, true},
        {"x 0 to 3.0E38", true, 0.0f, 3.0e38f, {0, 8e37f, 1.6e38f, 2.4e38f, 3.2e38f}, true, true},
        // Ticks beyond the largest single value cannot be stored: the axis still ends, but on
        // a range of its own that leaves the values out of the box.
        {"y -3.0E38 to 3.0E38", false, -3.0e38f, 3.0e38f, {0, 1, 2, 3, 4}, false, false},
        {"y -3.3E38 to 3.3E38", false, -3.3e38f, 3.3e38f, {0, 1, 2, 3, 4}, false, false},
        {"x 1.0E38 to 3.35E38", true, 1.0e38f, 3.35e38f, {-2, -1, 0, 1, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
        float* low = c.x_axis ? &f.X_LOW : &f.Y_LOW;
        float* high = c.x_axis ? &f.X_HIGH : &f.Y_HIGH;
        *low = c.low;
        *high = c.high;
        if (c.x_axis)
            x_axis_range_stage();
        else
            y_axis_range_stage();
        const Ticks ticks = c.x_axis ? x_ticks() : y_ticks();
        if (!c.ticks.empty()) {
            EXPECT_EQ(ticks, c.ticks);
        }
        ASSERT_GE(ticks.size(), 2u);
        ASSERT_LE(ticks.size(), 15u);
        for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LT(ticks[i - 1], ticks[i]);
        EXPECT_EQ(*low, ticks.front());
        EXPECT_EQ(*high, ticks.back());
        if (c.covers) {
            EXPECT_LE(ticks.front(), c.low);
            EXPECT_GE(ticks.back(), c.high);
        }
        const float scale = c.x_axis ? f.X_SCALE : f.Y_SCALE;
        EXPECT_TRUE(std::isfinite(scale) && scale > 0) << scale;
        EXPECT_EQ(c.x_axis ? x_axis_places(c.low, c.high) : y_axis_places(c.low, c.high),
                  c.placed);
    }
}

// The reach check places a value as the drawing does: by its truncated column or row, which
// lies inside the box or no farther out than the axis's own end. In the 800 x 600 box
// (columns 160 to 729, rows 65 to 424): x -3 to 7 and y -3 to 7 round to -4 to 8 through zero,
// whose column 349 and row 304 are truncated, so -4 lands on column 159 and 8 on row 64, a pixel
// past the box; x and y 10 to 82 round to 0 to 100 from the box sides. Half a pixel past the end
// of -4 lands on column 158, two pixels past the box; half a pixel above y 100 on row 64.
TEST(AxisRange, AValueLandsNoFartherOutThanTheAxisEnd) {
    struct Case {
        const char* name;
        bool x_axis;
        float low, high;   // given to the rounding
        bool low_end;      // the value lies beyond the low end, else beyond the high end
        double pixels;     // how far beyond it, in pixels of the axis
        bool placed;
    };
    const Case cases[] = {
        {"x -4, through zero", true, -3, 7, true, 0.0, true},
        {"x half a pixel below -4", true, -3, 7, true, 0.5, false},
        {"x 0.9 pixels above 8", true, -3, 7, false, 0.9, true},
        {"x 1.0 pixel above 8, on the box side", true, -3, 7, false, 1.0, true},
        {"x 1.7 pixels above 8", true, -3, 7, false, 1.7, false},
        {"x 0, from the box side", true, 10, 82, true, 0.0, true},
        {"x half a pixel below 0", true, 10, 82, true, 0.5, false},
        {"x half a pixel above 100", true, 10, 82, false, 0.5, true},
        {"x 1.5 pixels above 100", true, 10, 82, false, 1.5, false},
        {"y -4, through zero", false, -3, 7, true, 0.0, true},
        {"y half a pixel below -4", false, -3, 7, true, 0.5, true},
        {"y 8", false, -3, 7, false, 0.0, true},
        {"y 0.2 pixels above 8", false, -3, 7, false, 0.2, true},
        {"y 0.8 pixels above 8", false, -3, 7, false, 0.8, false},
        {"y half a pixel below 0", false, 10, 82, true, 0.5, true},
        {"y 1.2 pixels below 0", false, 10, 82, true, 1.2, false},
        {"y half a pixel above 100", false, 10, 82, false, 0.5, false},
        {"y 1.5 pixels above 100", false, 10, 82, false, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
        f.X_LOW = f.Y_LOW = c.low;
        f.X_HIGH = f.Y_HIGH = c.high;
        x_axis_range_stage();
        y_axis_range_stage();
        const float end = c.x_axis ? (c.low_end ? f.X_LOW : f.X_HIGH)
                                   : (c.low_end ? f.Y_LOW : f.Y_HIGH);
        const double scale = c.x_axis ? f.X_SCALE : f.Y_SCALE;
        const auto value = static_cast<float>(end + (c.low_end ? -c.pixels : c.pixels) / scale);
        const bool placed = c.x_axis ? x_axis_places(value, value) : y_axis_places(value, value);
        EXPECT_EQ(placed, c.placed) << "value " << value << ", column " << column_of(value)
                                    << ", row " << row_of(value);
    }
}

// The check takes the values themselves, not the extremes that stand for them: x all equal
// beyond about 2.27e38 cannot be spread to 0.5 and 1.5 times their value, so the extremes
// become -2 to 2 and so does the axis, which does not reach the values.
TEST(AxisRange, EqualXAreCheckedByTheirOwnValues) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        bool placed;
    };
    const Case cases[] = {
        {"one point at 3e38", {3e38f}, false},
        {"all at -2.5e38", {-2.5e38f, -2.5e38f, -2.5e38f}, false},
        {"all at 2e38, spread to 1e38 and 3e38", {2e38f, 2e38f}, true},
        {"all at 0, spread to -2 and 2", {0.0f, 0.0f}, true},
        {"one point at 3", {3.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        auto& s = GRAPH_SERIES;
        auto& f = PLOT_FRAME;
        s.CURVE_COUNT = static_cast<std::int32_t>(c.xs.size());
        for (std::int32_t i = 1; i <= s.CURVE_COUNT; ++i) {
            s.CURVE_X(i) = c.xs[static_cast<std::size_t>(i - 1)];
            s.CURVE_Y(i) = static_cast<float>(i);
        }
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
        const SeriesExtremes found = series_extremes_stage();
        x_axis_range_stage();
        y_axis_range_stage();
        EXPECT_EQ(x_axis_places(found.x_low, found.x_high), c.placed)
            << "axis " << f.X_LOW << " to " << f.X_HIGH << ", columns " << column_of(found.x_low)
            << " to " << column_of(found.x_high);
        EXPECT_TRUE(y_axis_places(found.y_low, found.y_high));
    }
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

// The bundled exponential fit at 800 x 600: x 77.6 to 760, y from about 10 to about 82.
TEST(AxisRange, ExampleFitInTheStartWindow) {
    reset_graph_statics();
    auto& f = PLOT_FRAME;
    f.PLOT_LEFT = 160;
    f.PLOT_RIGHT = 729;
    f.PLOT_TOP = 65;
    f.PLOT_BOTTOM = 424;
    f.X_LOW = 77.6f;
    f.X_HIGH = 760.0f;
    f.Y_LOW = 10.07f;
    f.Y_HIGH = 81.78f;
    x_axis_range_stage();
    y_axis_range_stage();
    EXPECT_EQ(x_ticks(), (Ticks{0, 200, 400, 600, 800}));
    EXPECT_EQ(y_ticks(), (Ticks{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(f.X_AXIS_PIXEL, 160);
    EXPECT_EQ(f.Y_AXIS_PIXEL, 424);
    EXPECT_EQ(f.X_SCALE, 569.0f / 800.0f);
    EXPECT_EQ(f.Y_SCALE, 359.0f / 100.0f);
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

// Series narrower than 1.0E-25, from their extremes to their pixels: every point lands in the
// plot box, whichever axis is narrow and on whichever side of zero it lies.
TEST(AxisRange, NarrowSeriesStayInsideTheBox) {
    struct Case {
        const char* name;
        std::vector<float> values;
        bool x_narrow;  // the values are the x of the points, else their y
    };
    const std::vector<float> above_zero{1e-26f, 2e-26f, 3e-26f, 4e-26f, 5e-26f};
    const std::vector<float> around_zero{-1e-26f, -5e-27f, 0.0f, 5e-27f, 1e-26f};
    const std::vector<float> below_zero{-5e-26f, -4e-26f, -3e-26f, -2e-26f, -1e-26f};
    const std::vector<float> nearly_zero{-1e-26f, 1.0001e-26f};
    const Case cases[] = {
        {"x above zero", above_zero, true},   {"x around zero", around_zero, true},
        {"x below zero", below_zero, true},   {"x nearly around zero", nearly_zero, true},
        {"y above zero", above_zero, false},  {"y around zero", around_zero, false},
        {"y below zero", below_zero, false},  {"y nearly around zero", nearly_zero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        auto& s = GRAPH_SERIES;
        auto& f = PLOT_FRAME;
        s.CURVE_COUNT = static_cast<std::int32_t>(c.values.size());
        for (std::int32_t i = 1; i <= s.CURVE_COUNT; ++i) {
            const float value = c.values[static_cast<std::size_t>(i - 1)];
            s.CURVE_X(i) = c.x_narrow ? value : static_cast<float>(i);
            s.CURVE_Y(i) = c.x_narrow ? static_cast<float>(i) : value;
        }
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
        series_extremes_stage();
        x_axis_range_stage();
        y_axis_range_stage();
        // A point on an end of an axis may land one pixel past its side, as the scale's
        // rounding and the truncation to pixels leave it.
        for (std::int32_t i = 1; i <= s.CURVE_COUNT; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(column_of(s.CURVE_X(i)), f.PLOT_LEFT - 1);
            EXPECT_LE(column_of(s.CURVE_X(i)), f.PLOT_RIGHT + 1);
            EXPECT_GE(row_of(s.CURVE_Y(i)), f.PLOT_TOP - 1);
            EXPECT_LE(row_of(s.CURVE_Y(i)), f.PLOT_BOTTOM + 1);
        }
    }
}

}  // namespace
}  // namespace vektrum
