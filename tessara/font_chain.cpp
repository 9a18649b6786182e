/*
 * Picks the first option text that SETFONT accepts and answers its index in the list, or -1.
 */
#include "tessara/font_chain.h"

#include "platform/gui/drawing.h"

namespace tessara {

int select_font_chain(std::initializer_list<std::string_view> option_texts) {
    int index = 0;
    for (std::string_view option : option_texts) {
        if (platform::SETFONT(option) != -1) return index;
        ++index;
    }
    return -1;
}

}  // namespace tessara
