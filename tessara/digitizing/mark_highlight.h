#pragma once
// The highlight around the mark being adjusted: a circle of radius 10 with a cross through the
// mark, and the touch-up of the frame lines such a highlight near the border may paint over.
#include <cstdint>

namespace tessara {

constexpr std::int32_t kHighlightColour = 0xFF00FF;

// Circle, horizontal line, vertical line around (x, y) in this colour (the window background
// erases it).
void draw_mark_highlight(int x, int y, std::int32_t rgb);
// The frame lines within reach of a highlight at (x, y), redrawn in black.
void touch_up_frame(int x, int y);

}  // namespace tessara
