/*
 * Draws the fitted curve, the bands and the extra curves as open polylines. draw_all_series builds
 * one Series record per curve and passes it to draw_series. draw_series takes its colour from
 * series_colour and its thickening offsets from thickness_offsets, then draws each segment between
 * consecutive points. The records only refer to the arrays in GRAPH_SERIES and live only for the
 * call.
 */
#include "vektrum/graph/drawing/series_drawing.h"

#include <cmath>

#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/drawing/value_to_pixel.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

// The points are indexed from 1, so count points give count - 1 segments.
struct Series {
    const PointArray& x;
    const PointArray& y;
    std::int32_t count;
    bool drawn;
    bool pause_before;
    std::optional<std::int16_t> options_colour;
    std::optional<std::int16_t> settings_colour;
    bool dashed;  // only the segments from an odd point: 1-2, 3-4, ...
    Thickness thickness;
};

void line(PixelValue x1, PixelValue y1, PixelValue x2, PixelValue y2) {
    platform::MOVETO(screen_coordinate(x1), screen_coordinate(y1));
    platform::LINETO(screen_coordinate(x2), screen_coordinate(y2));
}

bool finite_point(const Series& series, std::int32_t i) {
    return std::isfinite(series.x(i)) && std::isfinite(series.y(i));
}

void draw_series(const Series& series) {
    if (!series.drawn) return;
    if (series.pause_before) platform::SLEEPQQ(500);
    platform::SETCOLOR(series_colour(series.options_colour, series.settings_colour));
    const std::span<const int> offsets = thickness_offsets(
        series.thickness, WINDOW_STATE.plot_window.numxpixels, GRAPH_SERIES.DATA_COUNT);
    // A count of 0 or 1 gives no segment.
    for (std::int32_t i = 1; i <= series.count - 1; ++i) {
        // With dashing, count 6 draws the segments 1-2, 3-4 and 5-6.
        if (series.dashed && i % 2 == 0) continue;
        // A value the builder could not hold (Infinity, NaN) has no place on the graph: the
        // segments that meet it are left out, the rest of the series is drawn.
        if (!finite_point(series, i) || !finite_point(series, i + 1)) continue;
        const PixelValue x1 = column_of(series.x(i));
        const PixelValue y1 = row_of(series.y(i));
        const PixelValue x2 = column_of(series.x(i + 1));
        const PixelValue y2 = row_of(series.y(i + 1));
        line(x1, y1, x2, y2);
        // Each offset adds four copies shifted down, left, right and up; three offsets therefore
        // draw 13 lines per segment.
        for (int k : offsets) {
            line(x1, y1 + k, x2, y2 + k);
            line(x1 - k, y1, x2 - k, y2);
            line(x1 + k, y1, x2 + k, y2);
            line(x1, y1 - k, x2, y2 - k);
        }
    }
}

}  // namespace

// The zoom widths are checked first, so they get {1} whatever the rule; any other width but
// superzoom gets nothing. The static array keeps the returned span valid after the call.
std::span<const int> thickness_offsets(Thickness rule, std::int16_t width,
                                       std::int32_t data_count) {
    static constexpr int kOffsets[] = {1, 2, 3};
    const std::span<const int> offsets(kOffsets);
    if (width == kZoomFromSmallWidth || width == kZoomWidth) return offsets.first(1);
    if (width != kSuperzoomWidth) return {};
    if (rule == Thickness::Widest ||
        (rule == Thickness::WidestWithoutPoints && data_count == 0)) return offsets;
    return offsets.first(2);
}

// The Settings test comes second and so overrides the Options one; e.g. the upper band with no
// data points and both flags set is drawn red, then blue, so blue.
std::int16_t series_colour(std::optional<std::int16_t> options_colour,
                           std::optional<std::int16_t> settings_colour) {
    std::int16_t colour = kBlack;
    const auto& o = GRAPH_OPTIONS;
    if (GRAPH_SERIES.DATA_COUNT == 0 && o.OPTIONS_COLOUR_LINES_FLAG == 1 && options_colour)
        colour = *options_colour;
    if (o.COLOUR_LINES_FLAG == 1 && settings_colour) colour = *settings_colour;
    return colour;
}

// In drawing order; each condition is taken right before its series.
void draw_all_series() {
    const auto& s = GRAPH_SERIES;
    const auto& o = GRAPH_OPTIONS;
    const bool with_points = s.DATA_COUNT > 0;
    constexpr std::nullopt_t none = std::nullopt;
    using enum Thickness;
    // Each: arrays, count, drawn when; pause before, Options and Settings colours, dashed,
    // thickness.
    draw_series({s.CURVE_X, s.CURVE_Y, s.CURVE_COUNT, true,
                 false, kPurple, kPurple, false, Widest});
    // The confidence bands draw only when their Options flag is set.
    draw_series({s.UPPER_X, s.UPPER_Y, s.UPPER_COUNT, o.UPPER_BAND_FLAG == 1,
                 true, kRed, kBlue, false, WidestWithoutPoints});
    draw_series({s.LOWER_X, s.LOWER_Y, s.LOWER_COUNT, o.LOWER_BAND_FLAG == 1,
                 true, kBlue, kBlue, false, WidestWithoutPoints});
    // The prediction bands reuse the band x arrays and counts with their own y arrays. They draw
    // only when there are data points, so their Options colour is never used and only Settings can
    // make them red.
    draw_series({s.UPPER_X, s.UPPER_PRED_Y, s.UPPER_COUNT, o.UPPER_BAND_FLAG == 1 && with_points,
                 true, none, kRed, true, Wide});
    draw_series({s.LOWER_X, s.LOWER_PRED_Y, s.LOWER_COUNT, o.LOWER_BAND_FLAG == 1 && with_points,
                 true, none, kRed, true, Wide});
    // The extra curves have no Settings colour, so outside a plot without data points they are
    // always black.
    draw_series({s.EXTRA4_X, s.EXTRA4_Y, s.EXTRA4_COUNT, s.EXTRA4_COUNT > 0,
                 true, kDarkRed, none, false, Widest});
    draw_series({s.EXTRA5_X, s.EXTRA5_Y, s.EXTRA5_COUNT, s.EXTRA5_COUNT > 0,
                 true, kGreen, none, false, WidestWithoutPoints});
    draw_series({s.EXTRA6_X, s.EXTRA6_Y, s.EXTRA6_COUNT, s.EXTRA6_COUNT > 0,
                 true, kGrey, none, false, WidestWithoutPoints});
}

}  // namespace vektrum
