#include "tessara/axis_value_text.h"

#include <cmath>
#include <limits>

#include "platform/runtime/fixed_text.h"
#include "platform/runtime/list_io.h"

namespace tessara {

std::optional<float> read_axis_value_text(std::string_view text) {
    platform::FixedText<30> field(text);
    const std::size_t last = field.trimmed().size();
    for (std::size_t i = 1; i <= last; ++i)
        if (field.at(i) == ',') field.at(i) = '.';
    // A null value or "/" reads with status 0 and leaves the target alone: the NaN left in it
    // tells that no number was given (NaN itself is never read).
    float value = std::numeric_limits<float>::quiet_NaN();
    const int status = platform::read_list_from_text(field.view(), {&value});
    if (status != 0 || std::isnan(value)) return std::nullopt;
    return value;
}

}  // namespace tessara
