#include "tessara/axis_value_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/fixed_text.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"

namespace tessara {

std::optional<float> read_axis_value_text(std::string_view text, std::size_t field_length) {
    std::string field(field_length, ' ');
    platform::fill_fixed_text(field.data(), field_length, text);
    std::replace(field.begin(), field.end(), ',', '.');
    // A null value or "/" reads with status 0 and leaves the target alone: the NaN left in it
    // tells that no number was given (NaN itself is never read).
    float value = std::numeric_limits<float>::quiet_NaN();
    const int status = platform::read_list_from_text(field, {&value});
    if (status != 0 || std::isnan(value)) return std::nullopt;
    return value;
}

std::string prefilled_value_text(float value) {
    const std::string shaped = platform::format_E(value, 12, 6);
    const auto first = shaped.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return shaped.substr(first, shaped.find_last_not_of(' ') - first + 1);
}

}  // namespace tessara
