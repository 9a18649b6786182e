/*
 * Tries each option text through SETFONT in order and returns the index of the first one that a
 * face fits.
 */
#include "platform/gui/font_chain.h"

#include "platform/gui/drawing.h"

namespace platform {

int set_font_chain(std::initializer_list<std::string_view> option_texts) {
    int index = 0;
    for (std::string_view options : option_texts) {
        if (SETFONT(options) >= 0) return index;
        ++index;
    }
    return -1;
}

}  // namespace platform
