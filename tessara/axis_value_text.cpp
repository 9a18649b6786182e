#include "tessara/axis_value_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"

namespace tessara {

namespace {
constexpr std::size_t kFieldLength = 40;
constexpr int kNoNumber = 1;
}  // namespace

int read_axis_value(std::string_view field_text, float& value) {
    std::string text(field_text.substr(0, std::min(field_text.size(), kFieldLength)));
    std::replace(text.begin(), text.end(), ',', '.');
    // A free-format read never yields NaN, so a NaN left in place means no number was given:
    // "/" ends the read with status 0 before any value.
    float read = std::numeric_limits<float>::quiet_NaN();
    const int status = platform::read_list_from_text(text, {&read});
    if (status != 0) return status;
    if (std::isnan(read)) return kNoNumber;
    value = read;
    return 0;
}

std::string prefilled_value_text(float value) {
    const std::string shaped = platform::format_E(value, 12, 6);
    const auto first = shaped.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return shaped.substr(first, shaped.find_last_not_of(' ') - first + 1);
}

}  // namespace tessara
