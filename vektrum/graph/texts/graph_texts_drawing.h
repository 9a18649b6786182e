#pragma once
// The seven graph texts around the plot: title lines, function line and X-axis label on white
// blocks, the legend lines, and the Y-axis label upright in a white strip. The drawing of the
// graph and the redraw after the Caption dialog's OK draw them with the same steps; the redraw's
// blocks reach further, so that they cover whatever the drawing left.
#include <cstdint>
#include <string_view>

namespace vektrum {

// How far the white blocks reach, in pixels from the plot's edges.
struct TextBlockReach {
    std::int32_t right_end;            // past the right edge: title, function line, X-axis label
    std::int32_t superzoom_right_end;  // the same in the superzoom window
    std::int32_t superzoom_strip_top;  // the Y-axis label's strip, above the top edge (superzoom)
};
constexpr TextBlockReach kDrawingReach{110, 240, 140};
constexpr TextBlockReach kRedrawReach{360, 840, 340};

// Every text with its font, block and place for the current window width and plot frame.
void draw_graph_texts(const TextBlockReach& reach);

// The steps of draw_graph_texts. The first blanks and draws the title lines, the function line
// and the X-axis label and leaves the legend font selected; the second draws the legend lines
// and the Y-axis label in that font.
void draw_text_blocks(const TextBlockReach& reach);
void draw_legend_and_y_label(const TextBlockReach& reach);

// A text's white block: the rectangle filled in white, then black for the text.
void fill_text_block(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The text without its trailing blanks, its top-left corner at (x, y).
void draw_text_at(std::int32_t x, std::int32_t y, std::string_view text);

// After the Caption dialog's OK: the new texts in place of the old ones.
void redraw_graph_texts();

}  // namespace vektrum
