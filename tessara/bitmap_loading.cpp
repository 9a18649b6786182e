/*
 * Draws a bitmap file at a given corner and then reapplies the standard colours. It also builds
 * paths inside the start directory's TB folder.
 */
#include "tessara/bitmap_loading.h"

#include "platform/gui/drawing.h"
#include "tessara/digitizing_state.h"

namespace tessara {

void LOAD_BMP(std::string_view file, int x, int y, int& status) {
    const auto end = file.find_last_not_of(' ');
    // Trailing blanks are cut, so a name that is empty or all blanks gives status -1 without any
    // load.
    const std::string_view name = end == std::string_view::npos ? std::string_view{}
                                                                : file.substr(0, end + 1);
    status = name.empty() ? -1 : platform::LOADIMAGE(name, x, y);
    // The palette is remapped even after a failed load.
    REMAPEAMENTO();
}

void REMAPEAMENTO() { platform::REMAPALLPALETTERGB(kStandardColours); }

std::string tb_file(std::string_view name) {
    return DIGITIZING_STATE.START_DIRECTORY + "\\TB\\" + std::string(name);
}

}  // namespace tessara
