#pragma once
// A font fallback chain: the programs ask for a face and, when SETFONT finds none that fits,
// for the next one.
//
//   platform::set_font_chain({"t'Arial'h16", "t'times new roman'h16", "t'courier new'h16"});
#include <initializer_list>
#include <string_view>

namespace platform {

// Tries the option texts in order while SETFONT answers -1 (no face fits); returns the index
// of the option that took, or -1 when none did (the font in force then stays).
int set_font_chain(std::initializer_list<std::string_view> option_texts);

}  // namespace platform
