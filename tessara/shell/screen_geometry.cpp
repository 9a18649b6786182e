/*
 * Pure arithmetic behind the start-up and start screens, with no drawing calls: the screen code
 * calls these functions and draws at the results. Float factors are multiplied in single precision
 * and truncated toward zero, so a result can fall one below the exact product. A fixed table lists
 * the 28 pictured buttons, and pictured_buttons moves it into the compact or the full layout by
 * the window width.
 */
#include "tessara/shell/screen_geometry.h"

#include <cmath>
#include <cstdlib>

namespace tessara {

namespace {

// The cast drops the fraction toward zero, so 119.99f gives 119 and -2.7f gives -2.
int truncated(float value) { return static_cast<int>(value); }

// One table entry per pictured button: row is its top before the layout's vertical shift, and
// label_dx is passed through unchanged.
struct ButtonRow {
    int group;
    bool right_column;
    int row;
    std::string_view label;
    int label_dx;
};

// The entries are in the order pictured_buttons returns them, and the table length must equal
// kPicturedButtons.
constexpr std::array<ButtonRow, kPicturedButtons> kButtonRows{{
    {1, false, 65, "New", 3},    {1, false, 83, "Open", 2},   {1, false, 101, "Imp", 6},
    {1, false, 119, "Edit", 5},  {1, false, 137, "Appl", 5},  {1, false, 155, "Expl", 5},
    {1, false, 173, "Exit", 5},  {2, false, 217, "Find", 4},  {2, false, 235, "Libr", 6},
    {2, false, 253, "User", 4},  {2, false, 271, "R Fin", 2}, {2, false, 289, "R Fit", 3},
    {2, false, 307, "R Gr", 4},  {2, false, 325, "Files", 3}, {3, true, 65, "Treat", 3},
    {3, true, 83, "Non", 5},     {3, true, 101, "Prop", 4},   {4, true, 132, "S Eq", 4},
    {4, true, 150, "I D", 9},    {4, true, 168, "Root", 5},   {4, true, 186, "G 2D", 4},
    {4, true, 204, "G 3D", 4},   {4, true, 222, "Note", 4},   {4, true, 240, "Calc", 4},
    {5, true, 271, "About", 2},  {5, true, 289, "Help", 4},   {5, true, 307, "Tip", 8},
    {5, true, 325, "Home", 2},
}};

}  // namespace

Offsets drawing_offsets(int screen_width, int screen_height) {
    // Screens 800 pixels wide or narrower get no offset, whatever their height.
    if (screen_width <= 800) return {};
    return {(screen_width - 800) / 2, (screen_height - 600) / 2};
}

int scaled_frame_dimension(int largest, float factor) {
    return static_cast<int>(largest * static_cast<double>(factor));
}

TessloStripes tesslo_stripes(int window_width) {
    // Only a width of exactly 800 takes the fixed margin. 1024 gives 74 / 2 + 5 = 42, and 640
    // gives 310 / 2 + 5 = 160, because the absolute value also covers widths below 950.
    const int margin = window_width == 800 ? 5 : std::abs(window_width - 950) / 2 + 5;
    // Nearest integer, halves away from zero.
    const int width = static_cast<int>(std::lround((margin + 219) / 8.0));
    return {margin, width};
}

SuiteFrame suite_frame(int width, int height) {
    SuiteFrame frame;
    frame.r = width - 135;
    // Only a width of exactly 640 uses the smaller inset.
    frame.s = width == 640 ? width - 118 : width - 160;
    frame.c = truncated(static_cast<float>(height) * 0.6f);
    // Height 600 gives c 360, then 360 / 1.7f truncates to 211, so d = 360 - 211 - 67 = 82 and e =
    // 420.
    frame.d = frame.c - truncated(static_cast<float>(frame.c) / 1.7f) - 67;
    frame.e = frame.c + 60;
    return frame;
}

SuitePanel suite_panel(int height) {
    const float h = static_cast<float>(height);
    // Height 600 gives left 140, right 540, bottom 372 and top 127. A height of 0 gives a top of
    // -23.
    return {truncated(h * 0.2f + 20.0f), truncated(h * 0.8f + 60.0f), truncated(h * 0.6f + 12.0f),
            truncated(h * 0.25f - 23.0f)};
}

Offsets suite_title_origin(int width) {
    const int xo = (width - 640) / 2;
    // Widths 640 and 641 both give 0 through integer division and take the origin (0, 0). 800
    // gives (58, 15), and a width below 640 gives a negative x.
    if (xo == 0) return {0, 0};
    return {xo - 22, 15};
}

bool compact_suite_layout(int window_width) { return window_width == 640; }

PicturedButtonColumn pictured_buttons(int window_width) {
    const bool compact = compact_suite_layout(window_width);
    // The full layout shifts every button 13 right and 53 down, and moves the right column a
    // further 96. The left x is then 5 or 18, and the right x 482 or 591.
    const int dx = compact ? 0 : 13;
    const int dy = compact ? 0 : 53;
    const int dw = compact ? 0 : 96;
    const int left_x = dx + 5;
    const int right_x = left_x + dw + 477;
    PicturedButtonColumn buttons;
    for (int i = 0; i < kPicturedButtons; ++i) {
        const ButtonRow& row = kButtonRows[static_cast<std::size_t>(i)];
        // In the full layout, New lands at (18, 118), the spot press_first_button draws pressed.
        buttons[static_cast<std::size_t>(i)] = {row.group, row.right_column,
                                                row.right_column ? right_x : left_x,
                                                dy + row.row, row.label, row.label_dx};
    }
    return buttons;
}

}  // namespace tessara
