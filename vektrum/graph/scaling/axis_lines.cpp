#include "vektrum/graph/scaling/axis_lines.h"

#include <cstdint>

#include "platform/gui/drawing.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/drawing/screen_coordinate.h"
#include "vektrum/graph/scaling/tick_labels.h"

namespace vektrum {

namespace {

// Narrows each 32-bit pixel value through screen_coordinate before it reaches a drawing call.
std::int16_t px(std::int32_t value) { return screen_coordinate(value); }

}  // namespace

void tick_labels_and_axis_lines_stage() {
    const auto& f = PLOT_FRAME;
    platform::SETCOLOR(0);
    make_tick_labels();
    // The rows from Y_AXIS_PIXEL - 1 to + 1 make the axis three pixels thick. For example, 300
    // draws rows 299, 300 and 301 from PLOT_LEFT to PLOT_RIGHT.
    for (std::int32_t row = f.Y_AXIS_PIXEL - 1; row <= f.Y_AXIS_PIXEL + 1; ++row) {
        platform::MOVETO(px(f.PLOT_LEFT), px(row));
        platform::LINETO(px(f.PLOT_RIGHT), px(row));
    }
    for (std::int32_t column = f.X_AXIS_PIXEL - 1; column <= f.X_AXIS_PIXEL + 1; ++column) {
        platform::MOVETO(px(column), px(f.PLOT_BOTTOM));
        platform::LINETO(px(column), px(f.PLOT_TOP));
    }
    platform::RECTANGLE(platform::GBORDER, px(f.PLOT_LEFT), px(f.PLOT_BOTTOM), px(f.PLOT_RIGHT),
                        px(f.PLOT_TOP));
    platform::SETCOLOR(0);
}

}  // namespace vektrum
