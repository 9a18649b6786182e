// The title lines, the function line and the X-axis label, each group on a white block, and
// the choice of the legend font that the legend lines and the Y-axis label are drawn in.
#include <string>

#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/texts/graph_texts_drawing.h"
#include "vektrum/graph/drawing/screen_coordinate.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

// All five faces at one height; when none fits, the font in force stays.
void select_text_font(int height) {
    const std::string h = "h" + std::to_string(height);
    const std::string arial = "t'Arial'" + h, times = "t'times new roman'" + h,
                      courier = "t'courier new'" + h, tahoma = "t'Tahoma'" + h,
                      futura = "t'CAC FUTURA CASUAL'" + h;
    platform::set_font_chain({arial, times, courier, tahoma, futura});
}

// The font of a group of texts by window width: the superzoom window first takes the middle
// height, so that a face found there stays when none fits at the large one.
void select_group_font(int normal_height, int other_height, int superzoom_height) {
    const std::int16_t width = WINDOW_STATE.plot_window.numxpixels;
    select_text_font(width == kNormalWidth ? normal_height : other_height);
    if (width == kSuperzoomWidth) select_text_font(superzoom_height);
}

}  // namespace

void fill_text_block(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    platform::SETCOLORRGB(0xFFFFFF);
    platform::RECTANGLE(platform::GFILLINTERIOR, screen_coordinate(x1), screen_coordinate(y1),
                        screen_coordinate(x2), screen_coordinate(y2));
    platform::SETCOLOR(0);
}

void draw_text_at(std::int32_t x, std::int32_t y, std::string_view text) {
    platform::MOVETO(screen_coordinate(x), screen_coordinate(y));
    // Only trailing blanks go; leading blanks place the text further right.
    const std::size_t last = text.find_last_not_of(' ');
    platform::OUTGTEXT(last == std::string_view::npos ? std::string_view{}
                                                      : text.substr(0, last + 1));
}

void draw_text_blocks(const TextBlockReach& reach) {
    const auto& f = PLOT_FRAME;
    const auto& t = GRAPH_TEXTS;
    const std::int32_t L = f.PLOT_LEFT, R = f.PLOT_RIGHT, T = f.PLOT_TOP, B = f.PLOT_BOTTOM;
    const bool superzoom = WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth;
    const std::int32_t right = R + (superzoom ? reach.superzoom_right_end : reach.right_end);

    select_group_font(18, 21, 46);
    if (superzoom) {
        fill_text_block(L - 90, T - 155, right, T - 20);
        draw_text_at(L - 80, T - 153, t.TITLE_LINE_1.view());
        draw_text_at(L - 80, T - 105, t.TITLE_LINE_2.view());
    } else {
        fill_text_block(L - 90, T - 70, right, T - 11);
        draw_text_at(L - 80, T - 65, t.TITLE_LINE_1.view());
        draw_text_at(L - 80, T - 46, t.TITLE_LINE_2.view());
    }

    // The function line and the X-axis label share one font.
    select_group_font(17, 19, 40);
    if (superzoom) {
        fill_text_block(L + 35, T - 52, right, T - 9);
        draw_text_at(L + 50, T - 53, t.FUNCTION_LINE.view());
        fill_text_block(L - 90, B + 80, right, B + 235);
        draw_text_at(L + 130, B + 80, t.X_AXIS_LABEL.view());
    } else {
        fill_text_block(L + 45, T - 22, right, T - 5);
        draw_text_at(L + 50, T - 23, t.FUNCTION_LINE.view());
        fill_text_block(L - 90, B + 30, right, B + 89);
        draw_text_at(L + 130, B + 30, t.X_AXIS_LABEL.view());
    }

    select_group_font(16, 18, 40);
}

}  // namespace vektrum
