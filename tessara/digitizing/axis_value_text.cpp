#include "tessara/digitizing/axis_value_text.h"

#include <algorithm>

#include "platform/runtime/dialog_number.h"
#include "platform/runtime/number_format.h"

namespace tessara {

std::optional<float> read_axis_value_text(std::string_view text, std::size_t field_length) {
    // Commas are never blanks, so every one lies before the last non-blank character.
    std::string field(text);
    std::replace(field.begin(), field.end(), ',', '.');
    return platform::read_dialog_number<float>(field, field_length);
}

std::string prefilled_value_text(float value) {
    const std::string shaped = platform::format_E(value, 12, 6);
    const auto first = shaped.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return shaped.substr(first, shaped.find_last_not_of(' ') - first + 1);
}

}  // namespace tessara
