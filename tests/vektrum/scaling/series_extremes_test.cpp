// The raw axis extremes over the series the graph shows.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/series_extremes.h"

namespace vektrum {
namespace {

using Points = std::initializer_list<std::pair<float, float>>;

// Stores the points at indices 1 to n of the two arrays and returns n. An empty list writes
// nothing and returns 0, so whatever the arrays already held stays in place.
std::int32_t fill(PointArray& xs, PointArray& ys, Points points) {
    std::int32_t n = 0;
    for (const auto& [x, y] : points) {
        ++n;
        xs(n) = x;
        ys(n) = y;
    }
    return n;
}

// Sets DATA_COUNT to the number of points. Error bars go into ERROR_BAR from index 1 without
// changing any count or option, so a list shorter than the points leaves the remaining bars as the
// reset left them.
void data(Points points, std::initializer_list<float> error_bars = {}) {
    auto& s = GRAPH_SERIES;
    s.DATA_COUNT = fill(s.DATA_X, s.DATA_Y, points);
    std::int32_t i = 0;
    for (float e : error_bars) s.ERROR_BAR(++i) = e;
}
// Sets CURVE_COUNT from the same 1-based fill that the data use.
void curve(Points points) {
    GRAPH_SERIES.CURVE_COUNT = fill(GRAPH_SERIES.CURVE_X, GRAPH_SERIES.CURVE_Y, points);
}
// A band: x, confidence y, prediction y.
struct BandPoint {
    // pred_y goes into the band's *_PRED_Y array. The cases show it counts only when
    // PREDICTION_RANGE_FLAG is set and data points are present.
    float x, y, pred_y;
};
// Works like fill, with a third array for the prediction y, and returns the number of points
// stored.
std::int32_t band(PointArray& xs, PointArray& ys, PointArray& pred,
                  std::initializer_list<BandPoint> points) {
    std::int32_t n = 0;
    for (const BandPoint& p : points) {
        ++n;
        xs(n) = p.x;
        ys(n) = p.y;
        pred(n) = p.pred_y;
    }
    return n;
}
void upper(std::initializer_list<BandPoint> points) {
    auto& s = GRAPH_SERIES;
    s.UPPER_COUNT = band(s.UPPER_X, s.UPPER_Y, s.UPPER_PRED_Y, points);
}
void lower(std::initializer_list<BandPoint> points) {
    auto& s = GRAPH_SERIES;
    s.LOWER_COUNT = band(s.LOWER_X, s.LOWER_Y, s.LOWER_PRED_Y, points);
}

// These feed curve and band points that must be skipped, so that neither infinity nor NaN reaches
// the extremes.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Worked example for the first case: point (1, 5) with bar 2 spans 3 to 7, and (2, 6) with bar 1
// spans 5 to 7. The curve's 5.5 and 5.8 lie inside, so y runs from 3 to 7.
TEST(SeriesExtremes, OverEverySeriesThatTakesPart) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        float x_low, x_high, y_low, y_high;
    };
    const Case cases[] = {
        {"error bars widen the data y", [] {
             data({{1, 5}, {2, 6}}, {2, 1});
             curve({{1, 5.5f}, {2, 5.8f}});
         }, 1, 2, 3, 7},
        {"error bars off: the point counts as itself", [] {
             data({{1, 5}, {2, 6}});
             curve({{1, 5.5f}, {2, 5.8f}});
         }, 1, 2, 5, 6},
        {"no data: from the curve, bands merged", [] {
             curve({{0, 1}, {10, 3}});
             upper({{-1, 4, 90}, {11, 5, 90}});
         }, -1, 11, 1, 5},
        {"prediction flag: the prediction band y", [] {
             data({{2, 2}, {3, 3}});
             curve({{2, 2}, {3, 3}});
             upper({{2, 4, 8}, {3, 4, 8}});
             lower({{2, 1, -5}, {3, 1, -5}});
             // The prediction y of the upper band gives the high of 8, and that of the lower band
             // gives the low of -5. Without the flag, the confidence y of 4 and 1 are used
             // instead.
             GRAPH_OPTIONS.PREDICTION_RANGE_FLAG = 1;
         }, 2, 3, -5, 8},
        {"no prediction flag: the confidence band y", [] {
             data({{2, 2}, {3, 3}});
             curve({{2, 2}, {3, 3}});
             upper({{2, 4, 8}, {3, 4, 8}});
             lower({{2, 1, -5}, {3, 1, -5}});
         }, 2, 3, 1, 4},
        {"band x widens the range with the prediction flag too", [] {
             data({{2, 2}, {3, 3}});
             curve({{2, 2}, {3, 3}});
             upper({{0, 3, 3}, {9, 3, 3}});
             GRAPH_OPTIONS.PREDICTION_RANGE_FLAG = 1;
         }, 0, 9, 2, 3},
        {"no data and the prediction flag: the drawn confidence band", [] {
             curve({{0, 1}, {1, 2}});
             upper({{0, 4, 0}, {1, 4, 0}});
             GRAPH_OPTIONS.PREDICTION_RANGE_FLAG = 1;
         }, 0, 1, 1, 4},
        {"nothing at all", [] {}, -2, 2, 0, 0},
        {"a single data point", [] {
             data({{7, 50}});
             curve({{0, 0}, {1, 1}});
         }, 0, 7, 0, 50},
        {"an upper band below zero gives a negative high", [] {
             curve({{0, -10}, {1, -8}});
             upper({{0, -3, 0}, {1, -2, 0}});
         }, 0, 1, -10, -2},
        {"a lower band shorter than the upper one", [] {
             curve({{0, 0}, {1, 1}});
             upper({{0, 2, 0}, {1, 2, 0}});
             lower({{0, -1, 0}, {100, -50, 0}});
             // The count is cut after lower has stored two points, so (100, -50) is left out. Only
             // (0, -1) counts, which keeps x high at 1 and sets y low to -1.
             GRAPH_SERIES.LOWER_COUNT = 1;
         }, 0, 1, -1, 2},
        {"extra curves count with data points too", [] {
             data({{1, 1}, {2, 2}});
             curve({{1, 1}, {2, 2}});
             auto& s = GRAPH_SERIES;
             s.EXTRA4_COUNT = fill(s.EXTRA4_X, s.EXTRA4_Y, {{50, 60}});
             s.EXTRA6_COUNT = fill(s.EXTRA6_X, s.EXTRA6_Y, {{-3, -4}, {0, 0}});
         }, -3, 50, -4, 60},
        {"a data count of -1 counts as no data", [] {
             data({{1000, 1000}});
             // A negative count is treated like zero, so the stored point at 1000 never reaches
             // the extremes.
             GRAPH_SERIES.DATA_COUNT = -1;
             curve({{1, 2}, {3, 4}});
         }, 1, 3, 2, 4},
        {"an empty curve stands by its element 1", [] {
             data({{1, 1}, {2, 2}});
             curve({{4, 9}});
             // Although the count is 0, element 1 (4, 9) still widens the data's ranges to 4 in x
             // and 9 in y.
             GRAPH_SERIES.CURVE_COUNT = 0;
         }, 1, 4, 1, 9},
        {"values that are not finite take no part", [] {
             curve({{kNaN, kInf}, {1, 1}, {kInf, kNaN}, {3, 2}, {-kInf, -kInf}});
             upper({{kNaN, kNaN, 0}, {2, 5, 0}});
         }, 1, 3, 1, 5},
        {"a negative error bar still spans both sides", [] {
             data({{1, 5}, {2, 5}}, {-2, 0});
             curve({{1, 5}, {2, 5}});
         }, 1, 2, 3, 7},
        // A bar's end beyond single precision cannot stand for the point: the point itself
        // counts always, with the end of its bar that can be stored.
        {"y 3.28e38 with a bar of 1e38, whose top overflows", [] {
             // 3.28e38 + 1e38 exceeds the float maximum of about 3.40e38, so the high is the
             // point's own 3.28e38. Its bottom, 2.28e38, lies above the low of 1 set by the first
             // point.
             data({{1, 1}, {2, 3.28e38f}, {3, 2e38f}}, {0, 1e38f, 1e37f});
             curve({{1, 1}, {3, 1}});
         }, 1, 3, 1, 3.28e38f},
        {"y 1e38 with a bar of 3e38, whose top overflows", [] {
             // The top, 4e38, cannot be stored, but the bottom, 1e38 - 3e38 = -2e38, can, and it
             // becomes the low.
             data({{1, 1}, {2, 1e38f}}, {0, 3e38f});
             curve({{1, 1}, {2, 1}});
         }, 1, 2, 1e38f - 3e38f, 1e38f},
        {"y -3.28e38 with a bar of 1e38, whose bottom overflows", [] {
             data({{1, -1}, {2, -3.28e38f}}, {0, 1e38f});
             curve({{1, -1}, {2, -1}});
         }, 1, 2, -3.28e38f, -1},
        {"all x 3", [] { curve({{3, 1}, {3, 2}, {3, 3}}); }, 1.5f, 4.5f, 1, 3},
        {"all x -4", [] { curve({{-4, 1}, {-4, 2}}); }, -6, -2, 1, 2},
        {"all x 0", [] { curve({{0, 1}, {0, 2}}); }, -2, 2, 1, 2},
        {"x 1.0E-25 apart stay", [] { curve({{0, 1}, {1.0E-25f, 2}}); }, 0, 1.0E-25f, 1, 2},
        // Narrower ranges spread around their middle (2^-85 here, about 2.6E-26), and never
        // cut a point off.
        {"x 2^-85 +- 2^-89", [] { curve({{0xfp-89f, 1}, {0x11p-89f, 2}}); }, 0x1p-86f,
         0x3p-86f, 1, 2},
        {"x 2^-85 +- 2^-86", [] { curve({{0x1p-86f, 1}, {0x3p-86f, 2}}); }, 0x1p-86f, 0x3p-86f,
         1, 2},
        {"x -2^-85 +- 2^-86", [] { curve({{-0x3p-86f, 1}, {-0x1p-86f, 2}}); }, -0x3p-86f,
         -0x1p-86f, 1, 2},
        {"x 2^-85 - 2^-86 to 2^-85 + 2^-84", [] { curve({{0x1p-86f, 1}, {0x6p-86f, 2}}); },
         0x1p-86f, 0x6p-86f, 1, 2},
        {"x -1.0E-26 to 1.0E-26", [] { curve({{-1e-26f, 1}, {1e-26f, 2}}); }, -2, 2, 1, 2},
    };
    // Each case starts from reset statics, so options such as PREDICTION_RANGE_FLAG never carry
    // over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        c.setup();
        // Writes X_LOW, X_HIGH, Y_LOW and Y_HIGH of PLOT_FRAME, which are compared exactly because
        // the expected values are ones a float can hold. A zero-width x range is spread by half
        // its value on each side (3 becomes 1.5 to 4.5), or to -2 to 2 around zero.
        series_extremes_stage();
        const auto& f = PLOT_FRAME;
        EXPECT_EQ(f.X_LOW, c.x_low);
        EXPECT_EQ(f.X_HIGH, c.x_high);
        EXPECT_EQ(f.Y_LOW, c.y_low);
        EXPECT_EQ(f.Y_HIGH, c.y_high);
    }
}

// When a band holds no points, the stage clears that band's flag, whatever the flag's earlier
// value.
TEST(SeriesExtremes, ABandWithoutPointsLosesItsFlag) {
    struct Case {
        std::int32_t upper_count, lower_count;
        std::int32_t upper_flag, lower_flag;
    };
    // Each case gives the upper count, the lower count, and the flags expected afterwards. A count
    // of -1 clears the flag just as 0 does.
    const Case cases[] = {{0, 0, 0, 0}, {2, 0, 1, 0}, {0, 2, 0, 1}, {-1, 2, 0, 1}, {2, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper_count << " " << c.lower_count);
        reset_graph_statics();
        curve({{0, 0}, {1, 1}});
        GRAPH_SERIES.UPPER_COUNT = c.upper_count;
        GRAPH_SERIES.LOWER_COUNT = c.lower_count;
        GRAPH_OPTIONS.UPPER_BAND_FLAG = 1;
        GRAPH_OPTIONS.LOWER_BAND_FLAG = 1;
        series_extremes_stage();
        EXPECT_EQ(GRAPH_OPTIONS.UPPER_BAND_FLAG, c.upper_flag);
        EXPECT_EQ(GRAPH_OPTIONS.LOWER_BAND_FLAG, c.lower_flag);
    }
}

TEST(SeriesExtremes, ARedrawStartsFromTheRawSeriesAgain) {
    reset_graph_statics();
    curve({{0.3f, 1}, {7.3f, 2}});
    series_extremes_stage();
    PLOT_FRAME.X_LOW = 0;  // as a rounding stage leaves them
    PLOT_FRAME.X_HIGH = 8;
    // The second call must rebuild the range from the curve's 0.3 and 7.3, not keep the 0 and 8
    // written into the frame.
    series_extremes_stage();
    EXPECT_EQ(PLOT_FRAME.X_LOW, 0.3f);
    EXPECT_EQ(PLOT_FRAME.X_HIGH, 7.3f);
}

}  // namespace
}  // namespace vektrum
