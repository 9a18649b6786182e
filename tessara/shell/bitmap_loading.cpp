/*
 * Loads bitmap files onto the window and keeps palette entries 0 to 15 standard after each load.
 * LOAD_BMP trims the name, draws through the platform loader and records the platform's result in
 * a per-thread slot, which last_bitmap_load reads back. It then resets the palette. check_bmp
 * gives the same verdict without drawing and without touching that slot.
 */
#include "tessara/shell/bitmap_loading.h"

#include <cerrno>
#include <system_error>

#include "tessara/digitizing_state.h"

namespace tessara {

namespace {

// One slot per thread, so a load on another thread never replaces the result this thread reads.
thread_local platform::PictureLoadResult last_load;

// The name with its trailing blanks dropped.
std::string_view trimmed(std::string_view file) {
    // An empty or all-blank name gives npos and so an empty view; "a.bmp  " keeps its first five
    // characters.
    const auto end = file.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : file.substr(0, end + 1);
}

// An empty name is no file, whatever the current folder holds.
platform::PictureLoadResult no_name() {
    return {platform::PictureRefusal::cannot_open, std::generic_category().message(ENOENT)};
}

}  // namespace

void LOAD_BMP(std::string_view file, int x, int y, int& status) {
    const std::string_view name = trimmed(file);
    if (name.empty()) {
        status = -1;
        last_load = no_name();
    } else {
        status = platform::LOADIMAGE(name, x, y);
        last_load = platform::last_picture_load();
    }
    // Runs on both branches, so a refused or nameless file still leaves the palette reset.
    REMAPEAMENTO();
}

platform::PictureLoadResult check_bmp(std::string_view file, int x, int y) {
    const std::string_view name = trimmed(file);
    return name.empty() ? no_name() : platform::check_picture_load(name, x, y);
}

platform::PictureLoadResult last_bitmap_load() { return last_load; }

void REMAPEAMENTO() { platform::REMAPALLPALETTERGB(kStandardColours); }

std::string tb_file(std::string_view name) {
    return DIGITIZING_STATE.START_DIRECTORY + "\\TB\\" + std::string(name);
}

}  // namespace tessara
