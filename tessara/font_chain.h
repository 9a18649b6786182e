#pragma once
// Font choice by a fallback chain: each option text is tried while SETFONT answers -1.
#include <initializer_list>
#include <string_view>

namespace tessara {

// The index of the option that took, or -1 when none did (the font then stays as it was).
int select_font_chain(std::initializer_list<std::string_view> option_texts);

}  // namespace tessara
