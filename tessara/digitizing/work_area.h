#pragma once
// The work area: the bitmap at (2, 67) inside three black frame lines, the marks as 3 x 3 dots
// in POINT_COLOR. Repainting it is the one way to remove what was drawn over the picture.
#include <cstdint>
#include <string_view>

#include "platform/gui/drawing.h"

namespace tessara {

// The window's background around the bitmap.
constexpr std::int32_t kWindowBackground = 0xF5F5F5;

// LOAD_BMP of BITMAP_PATH at (2, 67), START_DIRECTORY current again, then the three frame
// lines; any popup panel is gone with it, so POPUP_STATE is 0. Returns LOAD_BMP's status (0: the
// picture was drawn).
int repaint_work_area();
// What repaint_work_area would make of this picture file, found without drawing anything.
platform::PictureLoadResult check_work_area_picture(std::string_view file);
// BITMAP_PATH drawn again at (2, 67) straight from its file, the palette left as it is, and
// START_DIRECTORY current again; no frame lines. Any popup panel is gone with it too.
void redraw_bitmap_keeping_palette();
// The three black lines that bound the work area.
void draw_frame_lines();

// The dot of one mark.
void draw_mark_dot(int x, int y);
// The same dot in the window background; the picture under it comes back only with a repaint.
void erase_mark_dot(int x, int y);
// The dots of marks 1 to MARK_COUNT.
void draw_all_marks();

}  // namespace tessara
