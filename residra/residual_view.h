#pragma once
// RESIDUAL_VIEW: the record through which the menu callbacks (message thread) ask the main loop
// (program thread) for drawings, and from which the renderers learn what to draw. The words both
// threads touch are atomic; the rest is written and read by the program thread only.
#include <atomic>
#include <cstdint>

#include "platform/gui/window.h"
#include "platform/runtime/fixed_text.h"

namespace residra {

constexpr int kNoView = 0;
constexpr int kNormalView = 1;
constexpr int kEnlargedView = 2;
// The redraw flag's value that asks the loop to choose the file again and redraw the last view.
constexpr int kRedrawRequested = 10;

// Where a view puts its plot box, relative to the window's pixel height H.
struct ViewGeometry {
    float right_fraction = 0.0f;
    float bottom_fraction = 0.0f;
    int vertical_offset = 0;
    int horizontal_offset = 0;
};

constexpr ViewGeometry kNormalGeometry{0.5f, 0.6f, 50, 220};
constexpr ViewGeometry kEnlargedGeometry{0.8f, 0.9f, 170, 120};

struct ResidualView {
    // True: residuals versus predicted values (RES_Y.DAT); false: versus point number (RES.DAT).
    std::atomic<bool> type_flag{true};
    platform::windowconfig window;
    ViewGeometry geometry;
    std::atomic<int> view_request{kNormalView};
    std::atomic<int> last_view{kNormalView};
    std::atomic<int> lines_flag{0};
    std::atomic<int> redraw_flag{kRedrawRequested};
    platform::FixedText<50> residual_file_name;
    // A file longer than the arrays is reported once per run, not at every drawing.
    std::atomic<bool> long_file_reported{false};
};

extern ResidualView RESIDUAL_VIEW;

// Puts every field back to its value at start-up (the main program's first step; tests).
void reset_residual_view();

}  // namespace residra
