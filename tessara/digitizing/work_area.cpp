/*
 * Repaints the work area by drawing BITMAP_PATH at (2, 67), making START_DIRECTORY current again
 * and drawing the frame lines. POPUP_STATE is cleared, because the picture covers any popup panel.
 * Marks are 3 x 3 filled ellipses, drawn in POINT_COLOR or erased in the window background.
 */
#include "tessara/digitizing/work_area.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"

namespace tessara {

using namespace platform;

int repaint_work_area() {
    int status = 0;
    LOAD_BMP(DIGITIZING_STATE.BITMAP_PATH, 2, 67, status);
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    draw_frame_lines();
    // A popup panel painted over by the picture must not take the next click.
    DIGITIZING_STATE.POPUP_STATE = 0;
    return status;
}

platform::PictureLoadResult check_work_area_picture(std::string_view file) {
    // This uses the same origin as repaint_work_area, so the check judges the placement that will
    // actually be drawn.
    return check_bmp(file, 2, 67);
}

void redraw_bitmap_keeping_palette() {
    const std::string& path = DIGITIZING_STATE.BITMAP_PATH;
    const auto end = path.find_last_not_of(' ');
    // Trailing blanks are dropped first. An empty or all-blank path draws nothing, but the folder
    // and POPUP_STATE are still reset.
    if (end != std::string::npos) LOADIMAGE(std::string_view(path).substr(0, end + 1), 2, 67);
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    DIGITIZING_STATE.POPUP_STATE = 0;
}

void draw_frame_lines() {
    SETCOLORRGB(0x000000);
    draw_line(0, 890, 1180, 890);
    draw_line(1180, 65, 1180, 890);
    draw_line(0, 65, 1180, 65);
}

void draw_mark_dot(int x, int y) {
    SETCOLORRGB(DIGITIZING_STATE.POINT_COLOR);
    // For a mark at (100, 200), the bounding box runs from (99, 199) to (101, 201).
    ELLIPSE(GFILLINTERIOR, px(x - 1), px(y - 1), px(x + 1), px(y + 1));
}

void erase_mark_dot(int x, int y) {
    SETCOLORRGB(kWindowBackground);
    ELLIPSE(GFILLINTERIOR, px(x - 1), px(y - 1), px(x + 1), px(y + 1));
}

void draw_all_marks() {
    // Marks are indexed from 1, so a MARK_COUNT of 0 draws nothing.
    for (int i = 1; i <= DIGITIZING_STATE.MARK_COUNT; ++i)
        draw_mark_dot(DIGITIZING_STATE.MARK_X(i), DIGITIZING_STATE.MARK_Y(i));
}

}  // namespace tessara
