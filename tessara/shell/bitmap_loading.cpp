#include "tessara/shell/bitmap_loading.h"

#include <cerrno>
#include <system_error>

#include "tessara/digitizing_state.h"

namespace tessara {

namespace {
thread_local platform::PictureLoadResult last_load;
}

void LOAD_BMP(std::string_view file, int x, int y, int& status) {
    const auto end = file.find_last_not_of(' ');
    const std::string_view name = end == std::string_view::npos ? std::string_view{}
                                                                : file.substr(0, end + 1);
    if (name.empty()) {
        status = -1;
        last_load = {platform::PictureRefusal::cannot_open, std::generic_category().message(ENOENT)};
    } else {
        status = platform::LOADIMAGE(name, x, y);
        last_load = platform::last_picture_load();
    }
    REMAPEAMENTO();
}

platform::PictureLoadResult last_bitmap_load() { return last_load; }

void REMAPEAMENTO() { platform::REMAPALLPALETTERGB(kStandardColours); }

std::string tb_file(std::string_view name) {
    return DIGITIZING_STATE.START_DIRECTORY + "\\TB\\" + std::string(name);
}

}  // namespace tessara
