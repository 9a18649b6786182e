#pragma once
// Preferences "Color of the Points" and File "All Results".
#include <cstdint>
#include <span>

#include "tessara/bilingual.h"

namespace tessara {

// The RGB value of a colour choice 1..4; the others have none.
bool colour_of_choice(int choice, std::int32_t& rgb);

// The Color dialog: keeps the choice in `cor_p` and POINT_COLOR and, with a bitmap loaded,
// repaints the work area with every mark in the new colour.
void LEIAME(bool& checked);

// The labels the Color dialog puts on its radios, in choice order.
std::span<const ControlText> colour_dialog_labels();

// Opens the folder Results of the start folder.
void ALL_RESULTS(bool& checked);

}  // namespace tessara
