/*
 * Draws the tick marks, the optional dotted grid and the tick labels along the bottom and left
 * sides of the plot box, taking the tick counts, labels and box edges from PLOT_FRAME. mark_sizes
 * picks the mark lengths and label offsets for the window width, and draw_x_marks and draw_y_marks
 * then walk the ticks from the lower left corner. At each tick they draw a three-pixel-wide major
 * mark, the grid dashes, ten minor marks toward the next tick and the label. equal_scale_rule
 * lowers the larger scale before the marks are drawn, while draw_axis_marks decides which axes to
 * leave bare from the saved scales.
 */
#include "vektrum/graph/drawing/axis_marks.h"

#include <cstdint>

#include "platform/gui/drawing.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/drawing/screen_coordinate.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

constexpr std::int32_t kYes = 6;

// Lengths of the marks and where the labels start, relative to the box side and the tick.
struct MarkSizes {
    int major_tick;
    int minor_tick;
    int x_label_left;  // columns left of the tick
    int x_label_down;  // rows below the box
    int y_label_left;  // columns left of the box
    int y_label_up;    // rows above the tick
};

// The marks and offsets are larger only when the window has the superzoom width; the x label
// offset also depends on the equal-scale option.
MarkSizes mark_sizes() {
    const bool superzoom = WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth;
    // The equal-scale option writes shorter x labels, so they start nearer their tick.
    const bool short_labels = AXES_1TO1_OPTION == 1;
    if (superzoom) return {15, 13, short_labels ? 80 : 105, 30, 260, 20};
    return {7, 5, short_labels ? 30 : 40, 10, 90, 8};
}

void move_to(PixelValue x, PixelValue y) {
    platform::MOVETO(screen_coordinate(x), screen_coordinate(y));
}

void line(PixelValue x1, PixelValue y1, PixelValue x2, PixelValue y2) {
    move_to(x1, y1);
    platform::LINETO(screen_coordinate(x2), screen_coordinate(y2));
}

// Dashes three pixels long every ten pixels; each sets black itself.
void grid_dash(PixelValue x1, PixelValue y1, PixelValue x2, PixelValue y2) {
    move_to(x1, y1);
    platform::SETCOLORRGB(0);
    platform::LINETO(screen_coordinate(x2), screen_coordinate(y2));
}

// Tick k of n sits at this fraction of the side, rounded to single precision.
float tick_offset(int k, int n, std::int32_t side) {
    // The product k * side is formed in integers before the division, e.g. k = 1, n = 3, side =
    // 400 gives 200.0; callers only pass k < n, so n - 1 is never zero.
    return static_cast<float>(k * side) / static_cast<float>(n - 1);
}

void draw_x_marks(const MarkSizes& sizes) {
    const auto& f = PLOT_FRAME;
    const int n = f.X_TICK_COUNT;
    // With no ticks nothing is drawn for this axis, not even a label.
    if (n < 1) return;
    const std::int32_t width = f.PLOT_RIGHT - f.PLOT_LEFT;
    const PixelValue bottom = f.PLOT_BOTTOM;
    // Each gap between ticks gets ten minor steps, e.g. width 400 and 5 ticks give 400 / 40 = 10
    // pixels; a single tick gives 0, avoiding a division by zero.
    const float minor_step = n >= 2 ? static_cast<float>(width) / static_cast<float>(10 * n - 10)
                                    : 0.0f;
    // Each later tick is recomputed from PLOT_LEFT instead of adding a step, so truncation errors
    // do not pile up from tick to tick.
    PixelValue px = f.PLOT_LEFT;
    for (int k = 1; k <= n; ++k) {
        // Rows grow downward, so the major mark hangs below the box bottom.
        for (PixelValue column : {px - 1, px, px + 1})
            line(column, bottom, column, bottom + sizes.major_tick);
        if (GRAPH_OPTIONS.GRID_FLAG == 1) {
            // One dash per 10 rows from the bottom up to the top, e.g. height 200 gives 21 dashes,
            // the last at the top edge.
            const int dashes = (f.PLOT_BOTTOM - f.PLOT_TOP + 10) / 10;
            for (int j = 0; j < dashes; ++j) {
                const PixelValue row = bottom - 10 * j;
                grid_dash(px, row, px, row - 2);
            }
        }
        if (k < n) {
            float position = static_cast<float>(px);
            // The minor positions are summed in float from the current tick; with a step of 10
            // they fall on px + 10 up to px + 100, the last on or near the next tick.
            for (int minor = 1; minor <= 10; ++minor) {
                position += minor_step;
                const PixelValue column = truncate_pixel(position);
                line(column, bottom, column, bottom + sizes.minor_tick);
            }
        }
        move_to(px - sizes.x_label_left, bottom + sizes.x_label_down);
        platform::OUTGTEXT(f.X_LABEL(k).view());
        if (k < n)
            px = truncate_pixel(static_cast<float>(f.PLOT_LEFT) + tick_offset(k, n, width));
    }
}

void draw_y_marks(const MarkSizes& sizes) {
    const auto& f = PLOT_FRAME;
    const int n = f.Y_TICK_COUNT;
    if (n < 1) return;
    const std::int32_t height = f.PLOT_BOTTOM - f.PLOT_TOP;
    const PixelValue left = f.PLOT_LEFT;
    const float minor_step = n >= 2 ? static_cast<float>(height) / static_cast<float>(10 * n - 10)
                                    : 0.0f;
    PixelValue py = f.PLOT_BOTTOM;
    for (int k = 1; k <= n; ++k) {
        // The mark is three rows thick and points left out of the box.
        for (PixelValue row : {py + 1, py, py - 1}) line(left, row, left - sizes.major_tick, row);
        if (GRAPH_OPTIONS.GRID_FLAG == 1) {
            const int dashes = (f.PLOT_RIGHT - f.PLOT_LEFT + 10) / 10;
            // Horizontal dashes start at the left side and run rightward every 10 columns.
            for (int j = 0; j < dashes; ++j) grid_dash(left + 10 * j, py, left + 10 * j + 2, py);
        }
        if (k < n) {
            float position = static_cast<float>(py);
            for (int minor = 1; minor <= 10; ++minor) {
                // Rows decrease going up, so the y ticks climb from the bottom edge.
                position -= minor_step;
                const PixelValue row = truncate_pixel(position);
                line(left, row, left - sizes.minor_tick, row);
            }
        }
        move_to(left - sizes.y_label_left, py - sizes.y_label_up);
        platform::OUTGTEXT(f.Y_LABEL(k).view());
        if (k < n)
            py = truncate_pixel(static_cast<float>(f.PLOT_BOTTOM) - tick_offset(k, n, height));
    }
}

}  // namespace

// Afterwards both scales hold the smaller one, e.g. X 3 and Y 2: X becomes 2, then Y >= X holds
// and Y is set to 2 again. A NaN scale fails both comparisons and changes nothing.
void equal_scale_rule() {
    if (QUESTION_1TO1_ASKED != 1 || EQUAL_SCALE_ANSWER != kYes) return;
    auto& f = PLOT_FRAME;
    if (f.X_SCALE >= f.Y_SCALE) f.X_SCALE = f.Y_SCALE;
    if (f.Y_SCALE >= f.X_SCALE) f.Y_SCALE = f.X_SCALE;
}

void draw_axis_marks() {
    const auto& f = PLOT_FRAME;
    const MarkSizes sizes = mark_sizes();
    const bool equalised = EQUAL_SCALE_ANSWER == kYes;
    // The test uses the saved scales, not the ones the rule just lowered; equal saved scales draw
    // both axes.
    if (!(equalised && f.X_SCALE_SAVED > f.Y_SCALE_SAVED)) draw_x_marks(sizes);
    if (!(equalised && f.Y_SCALE_SAVED > f.X_SCALE_SAVED)) draw_y_marks(sizes);
}

}  // namespace vektrum
