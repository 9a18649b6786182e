/*
 * Draws the adjusted mark's highlight; erasing repaints it in the background colour, so
 * touch_up_frame must follow to restore the frame lines.
 */
#include "tessara/digitizing/mark_highlight.h"

#include "platform/gui/drawing.h"
#include "tessara/drawing_steps.h"

namespace tessara {

namespace {
constexpr int kRadius = 10;
}

void draw_mark_highlight(int x, int y, std::int32_t rgb) {
    platform::SETCOLORRGB(rgb);
    platform::ELLIPSE(platform::GBORDER, px(x - kRadius), px(y - kRadius), px(x + kRadius),
                      px(y + kRadius));
    draw_line(x - kRadius, y, x + kRadius, y);
    draw_line(x, y - kRadius, x, y + kRadius);
}

void touch_up_frame(int x, int y) {
    platform::SETCOLORRGB(0x000000);
    // Each frame line is redrawn only when the highlight's reach comes near it.
    if (x > 1168) draw_line(1180, 65, 1180, 890);
    if (y > 868) draw_line(0, 890, 1180, 890);
    if (y < 79) draw_line(0, 65, 1180, 65);
}

}  // namespace tessara
