#include "vektrum/graph/scaling/plot_box.h"

#include <cstdint>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

// INT(factor * pixels + offset): the single-precision factor times the pixel count, plus the
// offset, in double precision, truncated toward zero. 0.7f and 0.9f lie just below their
// decimals, so 0.7 * 600 gives 419, not 420: the box depends on it.
std::int32_t scaled(float factor, int pixels, int offset) {
    return static_cast<std::int32_t>(static_cast<double>(factor) * pixels + offset);
}

// A square box: as wide as it is high, from its left side.
void make_square(PlotFrame& f) { f.PLOT_RIGHT = f.PLOT_LEFT + (f.PLOT_BOTTOM - f.PLOT_TOP); }

}  // namespace

void plot_box_stage() {
    const int W = WINDOW_STATE.plot_window.numxpixels;
    const int H = WINDOW_STATE.plot_window.numypixels;
    const bool square = AXES_1TO1_OPTION == 1;
    auto& f = PLOT_FRAME;

    if (W == kSmallWidth) {
        f.PLOT_BOTTOM = scaled(0.7f, H, -5);
        f.PLOT_TOP = scaled(0.1f, H, 15);
    } else {
        f.PLOT_BOTTOM = scaled(0.7f, H, 60);
        f.PLOT_TOP = scaled(0.1f, H, 60);
    }
    f.PLOT_LEFT = scaled(0.2f, W, 0);
    if (square)
        make_square(f);
    else
        f.PLOT_RIGHT = scaled(0.9f, W, 10);

    if (W == kSuperzoomWidth) {
        f.PLOT_BOTTOM = scaled(0.7f, H, 140);
        f.PLOT_TOP = scaled(0.1f, H, 140);
        if (square) make_square(f);
    }
    if (W == kNormalWidth) {
        f.PLOT_BOTTOM = scaled(0.7f, H, 5);
        f.PLOT_TOP = scaled(0.1f, H, 5);
        if (square) make_square(f);
    }
}

}  // namespace vektrum
