/*
 * Turns the plot's extremes into the four axis labels and the average error into text. Each pair
 * of values is formatted into one line of two fields and read back free-format, so each label
 * holds one field without its padding blanks.
 */
#include "residra/plot_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"

namespace residra {

namespace {

// INT of a single real, kept inside the 32-bit range (the field shows asterisks anyway).
std::int64_t truncated_integer(float value) {
    // The clamp keeps the truncated value inside the 32-bit range before the cast, so 3.0e12 gives
    // 2147483647.
    const double limit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::trunc(std::clamp(double{value}, -limit, limit)));
}

// The two blanks keep the fields apart even when a field fills its whole width.
std::string pair_line(const std::string& first, const std::string& second) {
    return first + "  " + second;
}

}  // namespace

AxisLabels make_axis_labels(bool point_numbers, const Extremes& extremes) {
    using platform::format_E;
    using platform::format_I;
    const std::string x_line =
        point_numbers ? pair_line(format_I(truncated_integer(extremes.xmin), 4),
                                  format_I(truncated_integer(extremes.xmax), 4))
                      : pair_line(format_E(extremes.xmin, 9, 3), format_E(extremes.xmax, 9, 3));
    const std::string y_line =
        pair_line(format_E(extremes.ymin, 9, 3), format_E(extremes.ymax, 9, 3));

    AxisLabels labels;
    platform::read_list_from_text(
        x_line, {platform::text_target(labels.first_x), platform::text_target(labels.second_x)});
    platform::read_list_from_text(
        y_line, {platform::text_target(labels.first_y), platform::text_target(labels.second_y)});
    return labels;
}

// A text of only blanks gives an empty string.
std::string average_error_text(float average) {
    const std::string written = platform::list_single(average);
    const auto first = written.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = written.find_last_not_of(' ');
    return written.substr(first, last - first + 1);
}

}  // namespace residra
