#include "vektrum/graph/scaling/series_extremes.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "vektrum/graph/scaling/axis_ticks.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

// Running extremes of one series or one axis; empty until a finite value arrives.
struct Extremes {
    float low = 0.0f;
    float high = 0.0f;
    bool found = false;

    // A pass takes an equal value too; the passes over the extra curves only a strictly
    // greater or smaller one. Equal values never change the result either way.
    void take(float value, bool strict = false) {
        if (!std::isfinite(value)) return;
        if (!found) {
            low = high = value;
            found = true;
            return;
        }
        if (strict ? value > high : value >= high) high = value;
        if (strict ? value < low : value <= low) low = value;
    }
    // Merging into the axis extremes replaces only by a strictly greater or smaller value.
    void merge(const Extremes& series) {
        if (!series.found) return;
        if (!found) {
            *this = series;
            return;
        }
        if (series.high > high) high = series.high;
        if (series.low < low) low = series.low;
    }
};

// Elements 1 .. count; at least element 1 when `element_one_always` (the fitted curve stands
// for itself by its element 1 even when it has no points).
Extremes series_extremes(const PointArray& values, std::int32_t count,
                         bool element_one_always = false, bool strict = false) {
    Extremes e;
    const std::int32_t last = (element_one_always && count < 1) ? 1 : count;
    for (std::int32_t i = 1; i <= last; ++i) e.take(values(i), strict);
    return e;
}

// The data points' y reach: every point itself and both ends of its error bar, y - bar and
// y + bar, formed in single precision as the data are. Both ends count for both extremes, so a
// negative error bar (a bar drawn the other way round) cannot leave the low extreme above the
// high one. An end that overflows single precision has no place on any axis; it is noted by the
// side it runs out on, and the point with its other end still sets the range.
struct DataYReach {
    Extremes finite;
    bool beyond_high = false;
    bool beyond_low = false;

    void take(float value) {
        if (std::isinf(value)) (value > 0 ? beyond_high : beyond_low) = true;
        finite.take(value);
    }
};

DataYReach data_y_reach(const GraphSeries& s) {
    DataYReach reach;
    for (std::int32_t i = 1; i <= s.DATA_COUNT; ++i) {
        reach.take(s.DATA_Y(i));
        reach.take(s.DATA_Y(i) - s.ERROR_BAR(i));
        reach.take(s.DATA_Y(i) + s.ERROR_BAR(i));
    }
    return reach;
}

// Which y values of a band set the range. Without data points the prediction bands are not
// loaded (their arrays hold nothing meaningful), so the confidence band, which is drawn,
// counts then whatever the flag says.
const PointArray& band_range_y(const PointArray& confidence_y, const PointArray& prediction_y,
                               const GraphSeries& s, const GraphOptions& o) {
    return (o.PREDICTION_RANGE_FLAG != 0 && s.DATA_COUNT > 0) ? prediction_y : confidence_y;
}

// Extremes closer than 1.0E-25 are spread around their middle, or to -2 .. 2 around zero.
void widen_equal_x_extremes(PlotFrame& f) {
    if (std::fabs(static_cast<double>(f.X_HIGH) - f.X_LOW) >= static_cast<double>(1.0E-25f))
        return;
    if (spread_around_middle(f.X_LOW, f.X_HIGH)) return;
    f.X_LOW = -2.0f;
    f.X_HIGH = 2.0f;
}

}  // namespace

SeriesExtremes series_extremes_stage() {
    const auto& s = GRAPH_SERIES;
    auto& o = GRAPH_OPTIONS;
    auto& f = PLOT_FRAME;
    Extremes x, y;

    const DataYReach data_reach = data_y_reach(s);
    y.merge(data_reach.finite);
    y.merge(series_extremes(s.CURVE_Y, s.CURVE_COUNT, true));
    if (s.UPPER_COUNT > 0)
        y.merge(series_extremes(band_range_y(s.UPPER_Y, s.UPPER_PRED_Y, s, o), s.UPPER_COUNT));
    else
        o.UPPER_BAND_FLAG = 0;
    if (s.LOWER_COUNT > 0)
        y.merge(series_extremes(band_range_y(s.LOWER_Y, s.LOWER_PRED_Y, s, o), s.LOWER_COUNT));
    else
        o.LOWER_BAND_FLAG = 0;

    if (s.DATA_COUNT > 0) x.merge(series_extremes(s.DATA_X, s.DATA_COUNT));
    x.merge(series_extremes(s.CURVE_X, s.CURVE_COUNT, true));
    if (s.UPPER_COUNT > 0) x.merge(series_extremes(s.UPPER_X, s.UPPER_COUNT));
    if (s.LOWER_COUNT > 0) x.merge(series_extremes(s.LOWER_X, s.LOWER_COUNT));

    struct Extra {
        const PointArray& xs;
        const PointArray& ys;
        std::int32_t count;
    };
    for (const Extra& e : {Extra{s.EXTRA4_X, s.EXTRA4_Y, s.EXTRA4_COUNT},
                           Extra{s.EXTRA5_X, s.EXTRA5_Y, s.EXTRA5_COUNT},
                           Extra{s.EXTRA6_X, s.EXTRA6_Y, s.EXTRA6_COUNT}}) {
        if (e.count <= 0) continue;
        x.merge(series_extremes(e.xs, e.count, false, true));
        y.merge(series_extremes(e.ys, e.count, false, true));
    }

    // Nothing finite at all stands as zero, as an unread curve point would.
    f.X_LOW = x.low;
    f.X_HIGH = x.high;
    f.Y_LOW = y.low;
    f.Y_HIGH = y.high;
    SeriesExtremes found{f.X_LOW, f.X_HIGH, f.Y_LOW, f.Y_HIGH};
    constexpr float kBeyond = std::numeric_limits<float>::infinity();
    if (data_reach.beyond_high) found.y_high = kBeyond;
    if (data_reach.beyond_low) found.y_low = -kBeyond;
    widen_equal_x_extremes(f);
    return found;
}

}  // namespace vektrum
