/*
 * Draws the column of pictured buttons that pictured_buttons lays out for the current window
 * width. KVN_BUTTONS treats each run of equal group values as one group, frames it unless the
 * layout is compact, then paints each face with its label. KVN_BUTTONUP draws bevel edges on every
 * button. extra_width widens every face and frame, and the second argument of both is unused.
 */
#include "tessara/shell/start_screens.h"

#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "platform/gui/window.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/screen_geometry.h"

namespace tessara {

using namespace platform;

namespace {

// Reads the window width on every call, so the layout follows the current window size.
PicturedButtonColumn buttons_of_window() {
    windowconfig config;
    GETWINDOWCONFIG(config);
    return pictured_buttons(config.numxpixels);
}

// The first and last button of each group, in table order.
void draw_group_frame(const PicturedButton& first, const PicturedButton& last, int p) {
    const int x = first.x;
    SETCOLORRGB(0x000000);
    // The white rectangle is the black one moved 2 pixels up and 2 left.
    outline_rectangle(x - 7, first.top - 2, x + p + 41, last.top + 24);
    SETCOLORRGB(0xFFFFFF);
    outline_rectangle(x - 9, first.top - 4, x + p + 39, last.top + 22);
}

void draw_face(const PicturedButton& b, int p, int label_style) {
    const int x = b.x;
    const int y = b.top;
    SETCOLORRGB(0xB0B0B0);
    // With extra_width 10, the face runs from x+2 to x+38.
    fill_rectangle(x + 2, y + 5, x + p + 28, y + 15);
    // Style 1 writes the label in palette index 0; any other style writes it in grey.
    if (label_style == 1)
        SETCOLOR(0);
    else
        SETCOLORRGB(0x808080);
    text_at(x + b.label_dx, y + 4, b.label);
    SETCOLORRGB(0x808080);
    // Right-column buttons get a small square mark; the others get a thin vertical bar.
    if (b.right_column)
        fill_rectangle(x + p + 33, y + 9, x + p + 36, y + 12);
    else
        fill_rectangle(x + p + 33, y + 3, x + p + 34, y + 16);
}

}  // namespace

void KVN_BUTTONS(int extra_width, int /*second*/, int label_style) {
    windowconfig config;
    GETWINDOWCONFIG(config);
    const bool compact = compact_suite_layout(config.numxpixels);
    const PicturedButtonColumn buttons = pictured_buttons(config.numxpixels);
    INITIALIZEFONTS();
    set_font_chain({"t'Arial'h12e", "t'times new roman'h12e", "t'courier new'h12e", "t'tahoma'h12e",
                    "t'cac futura casual'h12e"});
    std::size_t first = 0;
    while (first < buttons.size()) {
        std::size_t last = first;
        while (last + 1 < buttons.size() && buttons[last + 1].group == buttons[first].group) ++last;
        if (!compact) draw_group_frame(buttons[first], buttons[last], extra_width);
        for (std::size_t i = first; i <= last; ++i) draw_face(buttons[i], extra_width, label_style);
        first = last + 1;
    }
}

void KVN_BUTTONUP(int extra_width, int /*second*/) {
    const int p = extra_width;
    for (const PicturedButton& b : buttons_of_window()) {
        const int x = b.x;
        const int y = b.top;
        SETCOLORRGB(0xD0D0D0);
        // Light lines go on the inner top and left edges and dark lines on the inner bottom; then
        // white outer top and left lines and black outer bottom and right lines.
        draw_line(x + 1, y + 15, x + 1, y + 4);
        line_on(x + p + 28, y + 4);
        SETCOLORRGB(0x505050);
        draw_line(x + 1, y + 16, x + p + 29, y + 16);
        line_on(x + p + 29, y + 4);
        // Palette indices 15 and 0 rely on the palette reset after each bitmap load.
        SETCOLOR(15);
        draw_line(x, y + 3, x + p + 30, y + 3);
        draw_line(x, y + 3, x, y + 17);
        SETCOLOR(0);
        line_on(x + p + 30, y + 17);
        line_on(x + p + 30, y + 3);
    }
}

}  // namespace tessara
