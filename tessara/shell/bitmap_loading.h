#pragma once
// Bitmaps drawn from files, with palette entries 0 to 15 set back to the standard colours after
// every load, so that drawing by palette index keeps its colours.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/drawing.h"

namespace tessara {

// The platform's default 16-colour palette, 0xBBGGRR.
constexpr std::array<std::int32_t, 16> kStandardColours{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Draws the file (trailing blanks dropped) with its top-left corner at (x, y); status 0 when
// drawn, -1 when not. The palette is reset in either case.
void LOAD_BMP(std::string_view file, int x, int y, int& status);

// Why this thread's last LOAD_BMP did not draw its file (refusal `none` when it did).
platform::PictureLoadResult last_bitmap_load();

// What LOAD_BMP of the file at (x, y) would give, with nothing drawn and the palette and
// last_bitmap_load left alone: a file can be refused before anything is changed for it.
platform::PictureLoadResult check_bmp(std::string_view file, int x, int y);

// Palette entries 0 to 15 back to the standard colours.
void REMAPEAMENTO();

// START_DIRECTORY followed by "\TB\" and the name.
std::string tb_file(std::string_view name);

}  // namespace tessara
