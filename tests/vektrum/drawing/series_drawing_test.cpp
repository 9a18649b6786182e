// The curves and bands: colours by the two "Different Colors" boxes, dashed prediction bands,
// thickness by window width, the pauses, and far points.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "vektrum/graph/drawing/series_drawing.h"

namespace vektrum {
namespace {

using Lines = std::vector<std::vector<int>>;

// Default palette entries as 0xBBGGRR.
constexpr std::int32_t kBlackRgb = 0x000000, kPurpleRgb = 0x800080, kBlueRgb = 0xFF0000,
                       kRedRgb = 0x0000FF, kDarkRedRgb = 0x000080, kGreenRgb = 0x008000,
                       kGreyRgb = 0x808080;

// The eight series in drawing order; each is given its own y value, 40 apart, so that its
// lines can be told by their rows.
enum SeriesId { kFit, kUpperConf, kLowerConf, kUpperPred, kLowerPred, kExtra4, kExtra5, kExtra6 };
constexpr int kSeriesCount = 8;

float series_y(int id) { return 20.0f + 40.0f * static_cast<float>(id); }
int series_row(int id) { return 424 - static_cast<int>(series_y(id)); }

class SeriesDrawing : public DrawingOnSetStatics {
protected:
    // Every series with `count` points at x = 10, 20, ... and its own y; the bands chosen.
    static void all_series(int count, int data_count) {
        auto& s = GRAPH_SERIES;
        s.DATA_COUNT = data_count;
        auto fill = [count](PointArray& x, PointArray& y, float value) {
            for (int i = 1; i <= count; ++i) {
                x(i) = 10.0f * static_cast<float>(i);
                y(i) = value;
            }
        };
        fill(s.CURVE_X, s.CURVE_Y, series_y(kFit));
        fill(s.UPPER_X, s.UPPER_Y, series_y(kUpperConf));
        fill(s.LOWER_X, s.LOWER_Y, series_y(kLowerConf));
        fill(s.UPPER_X, s.UPPER_PRED_Y, series_y(kUpperPred));
        fill(s.LOWER_X, s.LOWER_PRED_Y, series_y(kLowerPred));
        fill(s.EXTRA4_X, s.EXTRA4_Y, series_y(kExtra4));
        fill(s.EXTRA5_X, s.EXTRA5_Y, series_y(kExtra5));
        fill(s.EXTRA6_X, s.EXTRA6_Y, series_y(kExtra6));
        s.CURVE_COUNT = s.UPPER_COUNT = s.LOWER_COUNT = count;
        s.EXTRA4_COUNT = s.EXTRA5_COUNT = s.EXTRA6_COUNT = count;
        GRAPH_OPTIONS.UPPER_BAND_FLAG = GRAPH_OPTIONS.LOWER_BAND_FLAG = 1;
    }
    void draw() {
        clear();
        draw_all_series();
    }
    // The lines of each series, by the row they start within 3 pixels of.
    std::array<std::vector<platform::testing::DrawingRecord>, kSeriesCount> lines_by_series() {
        std::array<std::vector<platform::testing::DrawingRecord>, kSeriesCount> result;
        for (const auto& r : driver.journal().of("LINETO"))
            for (int id = 0; id < kSeriesCount; ++id)
                if (std::abs(r.args.at(1) - series_row(id)) <= 3)
                    result[static_cast<std::size_t>(id)].push_back(r);
        return result;
    }
};

// -1 for a series not drawn.
using Colours = std::array<std::int32_t, kSeriesCount>;

TEST_F(SeriesDrawing, ColoursByTheTwoBoxes) {
    constexpr std::int32_t none = -1;
    struct {
        const char* name;
        int settings, options, data_count;
        Colours expected;
    } const cases[] = {
        {"neither box, data points", 0, 0, 14,
         {kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb}},
        {"neither box, no data point", 0, 0, 0,
         {kBlackRgb, kBlackRgb, kBlackRgb, none, none, kBlackRgb, kBlackRgb, kBlackRgb}},
        {"Settings box", 1, 0, 14,
         {kPurpleRgb, kBlueRgb, kBlueRgb, kRedRgb, kRedRgb, kBlackRgb, kBlackRgb, kBlackRgb}},
        {"Options box, no data point", 0, 1, 0,
         {kPurpleRgb, kRedRgb, kBlueRgb, none, none, kDarkRedRgb, kGreenRgb, kGreyRgb}},
        {"Options box, one data point", 0, 1, 1,
         {kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb, kBlackRgb}},
        {"both boxes, no data point: Settings wins", 1, 1, 0,
         {kPurpleRgb, kBlueRgb, kBlueRgb, none, none, kDarkRedRgb, kGreenRgb, kGreyRgb}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        all_series(2, c.data_count);
        GRAPH_OPTIONS.COLOUR_LINES_FLAG = c.settings;
        GRAPH_OPTIONS.OPTIONS_COLOUR_LINES_FLAG = c.options;
        platform::SETCOLORRGB(0x00FFFF);
        draw();
        const auto lines = lines_by_series();
        for (int id = 0; id < kSeriesCount; ++id) {
            SCOPED_TRACE(id + 1);
            const auto& mine = lines[static_cast<std::size_t>(id)];
            if (c.expected[static_cast<std::size_t>(id)] == none) {
                EXPECT_TRUE(mine.empty());
                continue;
            }
            ASSERT_EQ(mine.size(), 1u);
            EXPECT_EQ(mine[0].rgb, c.expected[static_cast<std::size_t>(id)]);
        }
    }
}

// Only the segments from an odd point: N = 2 to 5 give {1}, {1}, {1, 3}, {1, 3}. Segment i
// starts at x = 10 i, column 160 + 10 i.
TEST_F(SeriesDrawing, PredictionBandsAreDashed) {
    struct {
        int count;
        std::vector<int> segments;
    } const cases[] = {{2, {1}}, {3, {1}}, {4, {1, 3}}, {5, {1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        all_series(c.count, 14);
        draw();
        const auto lines = lines_by_series();
        for (int id : {kUpperPred, kLowerPred}) {
            std::vector<int> starts;
            for (const auto& r : lines[static_cast<std::size_t>(id)])
                starts.push_back((r.args.at(0) - 160) / 10);
            EXPECT_EQ(starts, c.segments);
        }
        // The confidence bands beside them draw every segment.
        EXPECT_EQ(lines[kUpperConf].size(), static_cast<std::size_t>(c.count - 1));
    }
}

// A segment and its copies shifted by k = 1, 2, 3: down, left, right, up for each k.
TEST_F(SeriesDrawing, ThickSegmentIsItsLineAndFourShiftedCopiesPerOffset) {
    width(2401);
    all_series(2, 14);
    GRAPH_OPTIONS.UPPER_BAND_FLAG = GRAPH_OPTIONS.LOWER_BAND_FLAG = 0;
    GRAPH_SERIES.EXTRA4_COUNT = GRAPH_SERIES.EXTRA5_COUNT = GRAPH_SERIES.EXTRA6_COUNT = 0;
    draw();
    // The fitted curve from (10, 20) to (20, 20): columns 170 to 180, row 404.
    Lines expected{{170, 404, 180, 404}};
    for (int k = 1; k <= 3; ++k) {
        expected.push_back({170, 404 + k, 180, 404 + k});
        expected.push_back({170 - k, 404, 180 - k, 404});
        expected.push_back({170 + k, 404, 180 + k, 404});
        expected.push_back({170, 404 - k, 180, 404 - k});
    }
    EXPECT_EQ(args_of("LINETO"), expected);
}

// Lines per segment: 1, 5, 9 or 13 (no copy, offset 1, offsets 1 and 2, offsets 1 to 3).
TEST_F(SeriesDrawing, LinesPerSegmentByWidthAndDataPoints) {
    struct {
        std::int16_t width;
        int data_count;
        std::array<int, kSeriesCount> per_segment;  // 0: not drawn
    } const cases[] = {
        {640, 14, {1, 1, 1, 1, 1, 1, 1, 1}},
        {800, 0, {1, 1, 1, 0, 0, 1, 1, 1}},
        {801, 14, {5, 5, 5, 5, 5, 5, 5, 5}},
        {1001, 0, {5, 5, 5, 0, 0, 5, 5, 5}},
        {2401, 14, {13, 9, 9, 9, 9, 13, 9, 9}},
        {2401, 0, {13, 13, 13, 0, 0, 13, 13, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " with " << c.data_count << " points");
        width(c.width);
        // Three points: two segments each, one of them drawn in the dashed bands.
        all_series(3, c.data_count);
        draw();
        const auto lines = lines_by_series();
        for (int id = 0; id < kSeriesCount; ++id) {
            SCOPED_TRACE(id + 1);
            const bool dashed = id == kUpperPred || id == kLowerPred;
            const std::size_t segments = dashed ? 1 : 2;
            const auto per_segment =
                static_cast<std::size_t>(c.per_segment[static_cast<std::size_t>(id)]);
            EXPECT_EQ(lines[static_cast<std::size_t>(id)].size(), segments * per_segment);
        }
    }
}

// 500 ms before each of series 2 to 8 that is drawn, none before the fitted curve; a drawn
// series of one point still pauses.
TEST_F(SeriesDrawing, PausesOnlyBeforeTheSeriesDrawnAfterTheFittedCurve) {
    struct {
        const char* name;
        int data_count, upper, lower;
        int extra4, extra5, extra6;
        int pauses;
    } const cases[] = {
        {"four bands with data points", 14, 1, 1, 0, 0, 0, 4},
        {"no band", 14, 0, 0, 0, 0, 0, 0},
        {"upper bands only", 14, 1, 0, 0, 0, 0, 2},
        {"no data point: upper confidence and two extra curves", 0, 1, 0, 1, 0, 1, 3},
        {"no data point: everything", 0, 1, 1, 1, 1, 1, 5},
        {"extra curves need a count above 0", 0, 0, 0, -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        all_series(1, c.data_count);
        GRAPH_OPTIONS.UPPER_BAND_FLAG = c.upper;
        GRAPH_OPTIONS.LOWER_BAND_FLAG = c.lower;
        GRAPH_SERIES.EXTRA4_COUNT = c.extra4;
        GRAPH_SERIES.EXTRA5_COUNT = c.extra5;
        GRAPH_SERIES.EXTRA6_COUNT = c.extra6;
        GRAPH_SERIES.UPPER_COUNT = GRAPH_SERIES.LOWER_COUNT = 1;
        GRAPH_SERIES.CURVE_COUNT = -1;
        draw();
        EXPECT_EQ(message_pauses(), std::vector<int>(static_cast<std::size_t>(c.pauses), 500));
        EXPECT_TRUE(driver.journal().of("LINETO").empty()) << "one point draws no line";
    }
}

// A segment to a point far outside the axes runs to the edge of the coordinate range on its
// own side; wrapped to 16 bits its end would land back inside the window.
TEST_F(SeriesDrawing, FarPointsStayBeyondTheEdge) {
    all_series(3, 14);
    GRAPH_OPTIONS.UPPER_BAND_FLAG = GRAPH_OPTIONS.LOWER_BAND_FLAG = 0;
    GRAPH_SERIES.EXTRA4_COUNT = GRAPH_SERIES.EXTRA5_COUNT = GRAPH_SERIES.EXTRA6_COUNT = 0;
    GRAPH_SERIES.CURVE_X(2) = 1.0e6f;
    GRAPH_SERIES.CURVE_Y(3) = -1.0e9f;
    draw();
    EXPECT_EQ(args_of("LINETO"),
              (Lines{{170, 404, 32767, 404}, {32767, 404, 190, 32767}}));
}

// A value that is not finite (the builder writes Infinity or NaN for a band it cannot hold)
// leaves out the segments that meet it; the rest of the series is drawn. Curve at x 10 to 50
// and y 20 at scale 1: columns 170 to 210, row 404; only segment 3-4 has two finite ends.
TEST_F(SeriesDrawing, SegmentsMeetingANonFiniteValueAreLeftOut) {
    all_series(5, 14);
    GRAPH_OPTIONS.UPPER_BAND_FLAG = GRAPH_OPTIONS.LOWER_BAND_FLAG = 0;
    GRAPH_SERIES.EXTRA4_COUNT = GRAPH_SERIES.EXTRA5_COUNT = GRAPH_SERIES.EXTRA6_COUNT = 0;
    const float kinds[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float bad : kinds) {
        SCOPED_TRACE(bad);
        GRAPH_SERIES.CURVE_Y(2) = bad;
        GRAPH_SERIES.CURVE_X(5) = bad;
        draw();
        EXPECT_EQ(args_of("LINETO"), (Lines{{190, 404, 200, 404}}));
    }
}

}  // namespace
}  // namespace vektrum
