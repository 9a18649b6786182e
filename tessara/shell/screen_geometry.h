#pragma once
// The arithmetic of the start-up and the start screens, apart from drawing so that it can be
// checked number by number. Single-precision factors are kept as the screens use them.
#include <array>
#include <string_view>

namespace tessara {

// Drawing offsets that centre the 800 x 600 layout on a wider screen (0 and 0 otherwise; the
// height is not tested, so a low screen gives a negative y offset).
struct Offsets {
    int x = 0;
    int y = 0;
};
Offsets drawing_offsets(int screen_width, int screen_height);

// A frame dimension: the largest one times the single-precision factor, the product taken in
// double precision and truncated (0.89f lies below 0.89, so 100 gives 88).
int scaled_frame_dimension(int largest, float factor);

// The Tesslo screen's grey stripes: the half margin d and the stripe width w.
struct TessloStripes {
    int margin = 0;
    int width = 0;
};
TessloStripes tesslo_stripes(int window_width);

// The suite screen's window frame (r, s, c, d, e) for its clamped width and height.
struct SuiteFrame {
    int r = 0;
    int s = 0;
    int c = 0;
    int d = 0;
    int e = 0;
};
SuiteFrame suite_frame(int width, int height);

// The suite screen's central panel edges.
struct SuitePanel {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
};
SuitePanel suite_panel(int height);

// The top-left corner of the suite screen's title band.
Offsets suite_title_origin(int width);

// The pictured buttons of the suite screen: 28 buttons in five framed groups.
struct PicturedButton {
    int group = 0;  // 1..5
    bool right_column = false;
    int x = 0;      // column x
    int top = 0;    // row top
    std::string_view label;
    int label_dx = 0;
};
constexpr int kPicturedButtons = 28;
using PicturedButtonColumn = std::array<PicturedButton, kPicturedButtons>;
// The compact layout when the window is exactly 640 pixels wide, the full one otherwise.
bool compact_suite_layout(int window_width);
PicturedButtonColumn pictured_buttons(int window_width);

}  // namespace tessara
