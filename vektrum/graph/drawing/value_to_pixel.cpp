/*
 * Converts data values to pixel columns and rows from the scale, axis case, offset flag and box
 * edges in PLOT_FRAME. Rows run opposite to y, so larger values land higher. Any axis case other
 * than 11 and 22 takes the default branch, which measures from the axis pixel.
 */
#include "vektrum/graph/drawing/value_to_pixel.h"

#include "vektrum/graph/graph_statics.h"

namespace vektrum {

// All in double precision on the single-precision fields, with no rounding in between: only
// the final result is truncated.
PixelValue column_of(float x) {
    const auto& f = PLOT_FRAME;
    const double value = x;
    const double scale = f.X_SCALE;
    switch (f.X_AXIS_CASE) {
        case 11:
            if (f.X_OFFSET_FLAG == 1)
                return truncate_pixel(f.PLOT_LEFT + (value - f.X_LOW) * scale);
            return truncate_pixel(f.PLOT_LEFT + scale * value);
        case 22:
            if (f.X_OFFSET_FLAG == 1)
                return truncate_pixel(f.PLOT_RIGHT + (value - f.X_HIGH) * scale);
            // In case 22 the values are at most 0, e.g. x = -3 with scale 10 and PLOT_RIGHT 500
            // gives column 470.
            return truncate_pixel(f.PLOT_RIGHT + scale * value);
        default:
            return truncate_pixel(f.X_AXIS_PIXEL + scale * value);
    }
}

PixelValue row_of(float y) {
    const auto& f = PLOT_FRAME;
    const double value = y;
    const double scale = f.Y_SCALE;
    switch (f.Y_AXIS_CASE) {
        case 11:
            if (f.Y_OFFSET_FLAG == 1)
                return truncate_pixel(f.PLOT_BOTTOM - (value - f.Y_LOW) * scale);
            return truncate_pixel(f.PLOT_BOTTOM - scale * value);
        case 22:
            if (f.Y_OFFSET_FLAG == 1)
                return truncate_pixel(f.PLOT_TOP - (value - f.Y_HIGH) * scale);
            return truncate_pixel(f.PLOT_TOP - scale * value);
        default:
            return truncate_pixel(f.Y_AXIS_PIXEL - scale * value);
    }
}

}  // namespace vektrum
