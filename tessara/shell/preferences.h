#pragma once
// Preferences "Color of the Points" and File "All Results".
#include <cstdint>

namespace tessara {

// The RGB value of a colour choice 1..4; the others have none.
bool colour_of_choice(int choice, std::int32_t& rgb);

// The Color dialog: keeps the choice in `cor_p` and POINT_COLOR and, with a bitmap loaded,
// repaints the work area with every mark in the new colour.
void LEIAME(bool& checked);

// Opens the folder Results of the start folder.
void ALL_RESULTS(bool& checked);

}  // namespace tessara
