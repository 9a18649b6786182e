#pragma once
// An axis value as typed in an edit control: read as a text of 30 characters, every comma up to
// the last non-blank character taken as a decimal point ("1,5" is 1.5), then one single real
// read free-format. A text that yields no number (blank, letters, a lone "/" or ",", NaN, a
// value beyond the single range) is a failed read.
#include <optional>
#include <string_view>

namespace tessara {

std::optional<float> read_axis_value_text(std::string_view text);

}  // namespace tessara
