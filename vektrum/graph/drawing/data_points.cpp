/*
 * Draws each data point as a filled black disc at the pixel that column_of and row_of give, with a
 * vertical error bar when that option is on, pausing after each point. The disc size and the bar
 * style follow the window width. The colour is set once before the loop, and the bars are drawn in
 * it.
 */
#include "vektrum/graph/drawing/data_points.h"

#include <cmath>

#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/drawing/value_to_pixel.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

void line(PixelValue x1, PixelValue y1, PixelValue x2, PixelValue y2) {
    platform::MOVETO(screen_coordinate(x1), screen_coordinate(y1));
    platform::LINETO(screen_coordinate(x2), screen_coordinate(y2));
}

// The disc's bounding box runs from c - h to c + h, e.g. 15 pixels across in the superzoom canvas.
int marker_half_size(std::int16_t width) {
    if (width == kSuperzoomWidth) return 7;
    if (width == kZoomWidth) return 4;
    return 2;
}

// The larger windows get wider caps and a bar three lines thick. A bar whose end is not a
// finite value is left out, as a point is.
void draw_error_bar(PixelValue c, float y, float bar, bool wide) {
    // Both ends are checked before row_of, which would otherwise pin an infinite end at the edge
    // of the working range.
    if (!std::isfinite(y + bar) || !std::isfinite(y - bar)) return;
    const PixelValue top = row_of(y + bar);
    const PixelValue bottom = row_of(y - bar);
    const int cap = wide ? 3 : 1;
    line(c - cap, top, c + cap, top);
    line(c, top, c, bottom);
    line(c - cap, bottom, c + cap, bottom);
    if (!wide) return;
    // The two extra lines beside the centre line make the bar three pixels thick.
    line(c - 1, top, c - 1, bottom);
    line(c + 1, top, c + 1, bottom);
}

}  // namespace

// Up to 250 points, count times pause is at most 2500 ms, e.g. 40 points get 50 ms each, 2 s in
// all.
int pause_after_point_ms(std::int32_t point_count) {
    if (point_count <= 25) return 100;
    if (point_count <= 50) return 50;
    if (point_count <= 100) return 25;
    if (point_count <= 250) return 10;
    return 5;
}

void draw_data_points() {
    const auto& s = GRAPH_SERIES;
    const std::int16_t width = WINDOW_STATE.plot_window.numxpixels;
    const int h = marker_half_size(width);
    const bool wide_bars = width == kZoomWidth || width == kSuperzoomWidth;
    platform::SLEEPQQ(500);
    platform::SETCOLORRGB(0);
    for (std::int32_t i = 1; i <= s.DATA_COUNT; ++i) {
        // A point that is not finite has no place in the window.
        if (!std::isfinite(s.DATA_X(i)) || !std::isfinite(s.DATA_Y(i))) continue;
        const PixelValue c = column_of(s.DATA_X(i));
        const PixelValue r = row_of(s.DATA_Y(i));
        platform::ELLIPSE(platform::GFILLINTERIOR, screen_coordinate(c - h),
                          screen_coordinate(r - h), screen_coordinate(c + h),
                          screen_coordinate(r + h));
        // The bar spans ERROR_BAR above and below the point's y value.
        if (GRAPH_OPTIONS.ERROR_BAR_OPTION == 1)
            draw_error_bar(c, s.DATA_Y(i), s.ERROR_BAR(i), wide_bars);
        if (width != kSuperzoomWidth) platform::SLEEPQQ(pause_after_point_ms(s.DATA_COUNT));
    }
    platform::SLEEPQQ(500);
}

}  // namespace vektrum
