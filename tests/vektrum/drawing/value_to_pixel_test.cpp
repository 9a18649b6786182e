// Where data values land in the window, and the one conversion of pixel values to the
// platform's 16-bit coordinates. Expected pixels are worked out by hand from the plot box of the
// 800 x 600 window (left 160, right 729, top 65, bottom 424).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/drawing/screen_coordinate.h"
#include "vektrum/graph/drawing/value_to_pixel.h"

namespace vektrum {
namespace {

class ValueToPixel : public ::testing::Test {
protected:
    void SetUp() override {
        reset_graph_statics();
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
    }
};

struct AxisCase {
    const char* name;
    std::int32_t axis_case;
    std::int32_t offset_flag;
    float low, high, scale;
    std::int32_t origin;  // column or row of the value 0 (used by case 21 only)
    float value;
    PixelValue expected;
};

TEST_F(ValueToPixel, ColumnsOfTheFiveXCases) {
    const AxisCase cases[] = {
        // 160 + 0.7f * 100 = 229.99999881: the product kept in double, then truncated. Rounded
        // to single precision on the way it would be 70 and the column 230.
        {"11/0", 11, 0, 0, 800, 0.7f, 0, 100.0f, 229},
        {"11/0 at zero", 11, 0, 0, 800, 0.7f, 0, 0.0f, 160},
        {"11/1", 11, 1, 100, 500, 0.5f, 0, 350.0f, 285},      // 160 + 250 * 0.5
        {"11/1 at the minimum", 11, 1, 100, 500, 0.5f, 0, 100.0f, 160},
        {"21", 21, 0, -50, 50, 4.0f, 300, -12.5f, 250},       // 300 - 50
        {"21 flag ignored", 21, 1, -50, 50, 4.0f, 300, -12.5f, 250},
        {"21 at zero", 21, 0, -50, 50, 4.0f, 300, 0.0f, 300},
        {"22/0", 22, 0, -400, 0, 0.25f, 0, -100.0f, 704},     // 729 - 25
        {"22/0 at zero", 22, 0, -400, 0, 0.25f, 0, 0.0f, 729},
        {"22/1", 22, 1, -300, -50, 2.0f, 0, -60.0f, 709},     // 729 + (-10) * 2
        {"22/1 at the maximum", 22, 1, -300, -50, 2.0f, 0, -50.0f, 729},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = PLOT_FRAME;
        f.X_AXIS_CASE = c.axis_case;
        f.X_OFFSET_FLAG = c.offset_flag;
        f.X_LOW = c.low;
        f.X_HIGH = c.high;
        f.X_SCALE = c.scale;
        f.X_AXIS_PIXEL = c.origin;
        EXPECT_EQ(column_of(c.value), c.expected);
    }
}

TEST_F(ValueToPixel, RowsOfTheFiveYCases) {
    const AxisCase cases[] = {
        {"11/0", 11, 0, 0, 100, 4.0f, 0, 20.5f, 342},         // 424 - 82
        {"11/0 at zero", 11, 0, 0, 100, 4.0f, 0, 0.0f, 424},
        {"11/1", 11, 1, 10, 130, 3.0f, 0, 30.0f, 364},        // 424 - 20 * 3
        {"11/1 at the minimum", 11, 1, 10, 130, 3.0f, 0, 10.0f, 424},
        {"21", 21, 0, -10, 10, 10.0f, 200, -3.25f, 232},      // 200 + 32.5, toward zero
        {"21 flag ignored", 21, 1, -10, 10, 10.0f, 200, -3.25f, 232},
        {"21 at zero", 21, 0, -10, 10, 10.0f, 200, 0.0f, 200},
        {"22/0", 22, 0, -150, 0, 2.0f, 0, -50.0f, 165},       // 65 + 100
        {"22/0 at zero", 22, 0, -150, 0, 2.0f, 0, 0.0f, 65},
        {"22/1", 22, 1, -40, -5, 8.0f, 0, -7.5f, 85},         // 65 - (-2.5) * 8
        {"22/1 at the maximum", 22, 1, -40, -5, 8.0f, 0, -5.0f, 65},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = PLOT_FRAME;
        f.Y_AXIS_CASE = c.axis_case;
        f.Y_OFFSET_FLAG = c.offset_flag;
        f.Y_LOW = c.low;
        f.Y_HIGH = c.high;
        f.Y_SCALE = c.scale;
        f.Y_AXIS_PIXEL = c.origin;
        EXPECT_EQ(row_of(c.value), c.expected);
    }
}

TEST_F(ValueToPixel, TruncatesTowardZero) {
    auto& f = PLOT_FRAME;
    f.X_AXIS_CASE = 11;
    f.X_OFFSET_FLAG = 0;
    f.X_SCALE = 1.0f;
    EXPECT_EQ(column_of(0.99f), 160);  // 160.99000001
    f.X_AXIS_CASE = 21;
    f.X_AXIS_PIXEL = 0;
    EXPECT_EQ(column_of(-0.5f), 0);    // not -1 as rounding down would give
    EXPECT_EQ(column_of(-1.75f), -1);
}

TEST_F(ValueToPixel, FarValuesStopAtTheEdgesOfTheCoordinateRange) {
    auto& f = PLOT_FRAME;
    f.X_AXIS_CASE = 11;
    f.X_OFFSET_FLAG = 0;
    f.X_SCALE = 1.0f;
    struct {
        float x;
        std::int16_t expected;
    } const cases[] = {
        {39840.0f, 32767},    // column 40000: its low 16 bits would be -25536
        {32607.0f, 32767},    // exactly the largest coordinate
        {32608.0f, 32767},
        {-32928.0f, -32768},  // exactly the smallest
        {-32929.0f, -32768},
        {3.0e9f, 32767},      // beyond 32 bits as well
        {-1.0e30f, -32768},
        {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32768},
        {100.5f, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(screen_coordinate(column_of(c.x)), c.expected);
    }
    // Offsets added to a far point stay exact until the final clamp.
    EXPECT_EQ(screen_coordinate(column_of(1.0e30f) + 3), 32767);
    EXPECT_EQ(screen_coordinate(PixelValue{-32768} - 7), -32768);
    EXPECT_EQ(screen_coordinate(PixelValue{32760} + 7), 32767);
    EXPECT_EQ(screen_coordinate(PixelValue{32760} + 8), 32767);
}

TEST_F(ValueToPixel, NotANumberLandsOnZero) {
    EXPECT_EQ(truncate_pixel(std::nan("")), 0);
    EXPECT_EQ(truncate_pixel(-7.9), -7);
    EXPECT_EQ(truncate_pixel(7.9), 7);
}

}  // namespace
}  // namespace vektrum
