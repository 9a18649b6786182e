#pragma once
// Short forms of the drawing steps the routines repeat, with int coordinates as they compute
// them (the platform takes 16-bit ones).
#include <cstdint>
#include <string_view>

#include "platform/gui/drawing.h"

namespace tessara {

inline std::int16_t px(int value) { return static_cast<std::int16_t>(value); }

inline void draw_line(int x1, int y1, int x2, int y2) {
    platform::MOVETO(px(x1), px(y1));
    platform::LINETO(px(x2), px(y2));
}

// A line on from the graphics position.
inline void line_on(int x, int y) { platform::LINETO(px(x), px(y)); }

inline void fill_rectangle(int x1, int y1, int x2, int y2) {
    platform::RECTANGLE(platform::GFILLINTERIOR, px(x1), px(y1), px(x2), px(y2));
}

inline void outline_rectangle(int x1, int y1, int x2, int y2) {
    platform::RECTANGLE(platform::GBORDER, px(x1), px(y1), px(x2), px(y2));
}

inline void text_at(int x, int y, std::string_view text) {
    platform::MOVETO(px(x), px(y));
    platform::OUTGTEXT(text);
}

}  // namespace tessara
