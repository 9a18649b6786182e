// The data points: discs by window width, error bars in their two forms, and the pauses.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "drawing_fixture.h"
#include "vektrum/graph/drawing/data_points.h"

namespace vektrum {
namespace {

using Lines = std::vector<std::vector<int>>;

class DataPoints : public DrawingOnSetStatics {
protected:
    static void points(int count) {
        auto& s = GRAPH_SERIES;
        s.DATA_COUNT = count;
        for (int i = 1; i <= count && i <= kMaxPoints; ++i) {
            s.DATA_X(i) = static_cast<float>(i);
            s.DATA_Y(i) = 100.0f;
        }
    }
    // One point at (40, 100): column 200, row 324.
    static void one_point(float bar) {
        points(1);
        GRAPH_SERIES.DATA_X(1) = 40.0f;
        GRAPH_SERIES.ERROR_BAR(1) = bar;
    }
    void draw() {
        clear();
        draw_data_points();
    }
};

// 500 ms before the points, the pause of the table after each point, 500 ms after them.
TEST_F(DataPoints, PauseAfterEachPointByTheNumberOfPoints) {
    struct {
        int count;
        int pause;
    } const cases[] = {{1, 100},   {25, 100}, {26, 50},  {50, 50},  {51, 25},
                       {100, 25},  {101, 10}, {250, 10}, {251, 5},  {500, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        points(c.count);
        draw();
        std::vector<int> expected(static_cast<std::size_t>(c.count), c.pause);
        expected.insert(expected.begin(), 500);
        expected.push_back(500);
        EXPECT_EQ(message_pauses(), expected);
        EXPECT_EQ(driver.journal().of("ELLIPSE").size(), static_cast<std::size_t>(c.count));
    }
}

TEST_F(DataPoints, NoPointsOnlyTheTwoPausesAndNoPausePerPointInTheSuperzoomCanvas) {
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        points(count);
        draw();
        EXPECT_EQ(message_pauses(), (std::vector<int>{500, 500}));
        EXPECT_TRUE(driver.journal().of("ELLIPSE").empty());
    }
    width(2401);
    points(25);
    draw();
    EXPECT_EQ(message_pauses(), (std::vector<int>{500, 500}));
    EXPECT_EQ(driver.journal().of("ELLIPSE").size(), 25u);
}

TEST_F(DataPoints, FilledBlackDiscOfHalfSizeByWidth) {
    struct {
        std::int16_t width;
        int h;
    } const cases[] = {{640, 2}, {800, 2}, {801, 2}, {1001, 4}, {2401, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        width(c.width);
        one_point(0.0f);
        platform::SETCOLORRGB(0x00FF00);
        draw();
        const auto discs = driver.journal().of("ELLIPSE");
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_EQ(discs[0].args, (std::vector<int>{platform::GFILLINTERIOR, 200 - c.h, 324 - c.h,
                                                   200 + c.h, 324 + c.h}));
        EXPECT_EQ(discs[0].rgb, 0x000000);
    }
    EXPECT_EQ(driver.pixel(200, 324), 0x000000);
}

// Bar of size 20 at y 100: from the row of 120 (304) to the row of 80 (344).
TEST_F(DataPoints, ErrorBarsWideInTheLargerWindowsAndNarrowElsewhere) {
    const Lines narrow{{199, 304, 201, 304}, {200, 304, 200, 344}, {199, 344, 201, 344}};
    const Lines wide{{197, 304, 203, 304}, {200, 304, 200, 344}, {197, 344, 203, 344},
                     {199, 304, 199, 344}, {201, 304, 201, 344}};
    // A negative size puts the upper end below the lower one; zero puts all on the point's row.
    const Lines negative{{199, 344, 201, 344}, {200, 344, 200, 304}, {199, 304, 201, 304}};
    const Lines zero{{199, 324, 201, 324}, {200, 324, 200, 324}, {199, 324, 201, 324}};
    struct {
        std::int16_t width;
        float bar;
        const Lines& expected;
    } const cases[] = {{640, 20, narrow},   {800, 20, narrow},  {801, 20, narrow},
                       {1001, 20, wide},    {2401, 20, wide},   {800, -20, negative},
                       {800, 0, zero}};
    GRAPH_OPTIONS.ERROR_BAR_OPTION = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " bar " << c.bar);
        width(c.width);
        one_point(c.bar);
        draw();
        EXPECT_EQ(args_of("LINETO"), c.expected);
        for (const auto& r : driver.journal().of("LINETO")) EXPECT_EQ(r.rgb, 0x000000);
    }
}

TEST_F(DataPoints, NoBarsWithTheOptionOff) {
    for (int option : {0, 2}) {
        GRAPH_OPTIONS.ERROR_BAR_OPTION = option;
        one_point(20.0f);
        draw();
        EXPECT_EQ(driver.journal().of("ELLIPSE").size(), 1u);
        EXPECT_TRUE(driver.journal().of("LINETO").empty());
    }
}

// A point far outside the axes stays beyond the window's edge: wrapped to 16 bits, a column of
// 40160 would become -25376 and a row of -39576 would become 25960, both back in range.
TEST_F(DataPoints, AFarPointStaysOutsideTheWindow) {
    GRAPH_OPTIONS.ERROR_BAR_OPTION = 1;
    points(1);
    GRAPH_SERIES.DATA_X(1) = 40000.0f;
    GRAPH_SERIES.DATA_Y(1) = 40000.0f;
    GRAPH_SERIES.ERROR_BAR(1) = 1.0f;
    draw();
    EXPECT_EQ(args_of("ELLIPSE"),
              (Lines{{platform::GFILLINTERIOR, 32767, -32768, 32767, -32768}}));
    for (const auto& line : args_of("LINETO"))
        EXPECT_EQ(line, (std::vector<int>{32767, -32768, 32767, -32768}));
}

// A point or a bar end that is not finite has no place in the window: it is left out, and the
// finite point beside it is drawn as usual.
TEST_F(DataPoints, PointsAndBarEndsThatAreNotFiniteAreLeftOut) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kLargest = std::numeric_limits<float>::max();
    const Lines narrow{{199, 304, 201, 304}, {200, 304, 200, 344}, {199, 344, 201, 344}};
    struct {
        const char* name;
        float x, y, bar;
        std::size_t discs;  // of the point under test; none of them gets its bar
    } const cases[] = {
        {"x NaN", kNaN, 100, 20, 0},          {"y NaN", 40, kNaN, 20, 0},
        {"x Infinity", kInf, 100, 20, 0},     {"y -Infinity", 40, -kInf, 20, 0},
        {"bar NaN", 40, 100, kNaN, 1},        {"bar Infinity", 40, 100, kInf, 1},
        {"upper end overflows", 40, kLargest, kLargest, 1},
    };
    GRAPH_OPTIONS.ERROR_BAR_OPTION = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        points(2);
        auto& s = GRAPH_SERIES;
        s.DATA_X(1) = c.x;
        s.DATA_Y(1) = c.y;
        s.ERROR_BAR(1) = c.bar;
        s.DATA_X(2) = 40.0f;
        s.ERROR_BAR(2) = 20.0f;
        draw();
        const auto discs = args_of("ELLIPSE");
        ASSERT_EQ(discs.size(), c.discs + 1);
        EXPECT_EQ(discs.back(),
                  (std::vector<int>{platform::GFILLINTERIOR, 198, 322, 202, 326}));
        EXPECT_EQ(args_of("LINETO"), narrow) << "only the bar of the finite point";
    }
}

}  // namespace
}  // namespace vektrum
