/*
 * Builds and reads the fields of the curve-interval dialog and judges the values typed into them.
 * data_x_interval gives the old interval from the loaded data points. The *_field_text functions
 * write values as field text, and the read_* functions turn a field back into a value, or into
 * nothing when it gives none. interval_check_message names the first rule the new values break.
 */
#include "vektrum/graph/interval_checks.h"

#include <algorithm>
#include <string>

#include "platform/runtime/fixed_text.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "vektrum/graph/comma_to_point.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

// The checks below accept 41 to 500 points, both ends included.
constexpr std::int32_t kFewestPoints = 41;
constexpr std::int32_t kMostPoints = kMaxPoints;

// The reader keeps its target on a null value or a slash and reports success: such a text
// gives no value of its own.
bool gives_a_value(std::string_view text) {
    // Leading blanks and tabs are skipped; an all-blank text gives no value.
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string_view::npos && text[first] != ',' && text[first] != '/';
}

}  // namespace

XInterval data_x_interval() {
    const GraphSeries& s = GRAPH_SERIES;
    // With a count of 1 or less the loop does not run, and both ends are DATA_X(1).
    XInterval interval{s.DATA_X(1), s.DATA_X(1)};
    // The clamp keeps the loop inside the 500-entry arrays.
    const std::int32_t count = std::min(s.DATA_COUNT, kMaxPoints);
    for (std::int32_t i = 2; i <= count; ++i) {
        interval.initial = std::min(interval.initial, s.DATA_X(i));
        interval.final = std::max(interval.final, s.DATA_X(i));
    }
    return interval;
}

std::string old_x_field_text(std::string_view label, float x) {
    return platform::list_record({label, platform::RoundTripSingle{x}});
}

std::string x_field_text(float x) { return platform::list_record({platform::RoundTripSingle{x}}); }

// One blank and the digits: the 12-character free-format field would hide them in the narrow box.
std::string point_count_field_text(std::int32_t count) { return " " + std::to_string(count); }

std::optional<float> read_x_field(std::string_view text) {
    platform::FixedText<256> field;
    field = text;
    // gives_a_value sees the text only after COMMA_TO_POINT has run on it.
    COMMA_TO_POINT(field);
    if (!gives_a_value(field.view())) return std::nullopt;
    float value = 0.0f;
    // A nonzero status from the reader counts as a failed read and gives no value.
    if (platform::read_list_from_text(field.view(), {&value}) != 0) return std::nullopt;
    return value;
}

std::optional<std::int32_t> read_point_count_field(std::string_view text) {
    // Unlike read_x_field, the text is read as given, with no comma conversion.
    if (!gives_a_value(text)) return std::nullopt;
    std::int32_t value = 0;
    if (platform::read_list_from_text(text, {&value}) != 0) return std::nullopt;
    return value;
}

std::string_view interval_check_message(bool read_error, const XInterval& old, float new_initial,
                                        float new_final, std::int32_t point_count) {
    // The first failing check gives the message. For example, an old interval of 1 to 5 and a new
    // one of 2 to 4 fail on the initial value.
    if (read_error) return "Error reading value! ";
    if (new_initial > old.initial)
        return "The new initial value must be SMALLER than or EQUAL to the old initial value ! ";
    if (new_final < old.final)
        return "The new final value must be GREATER than or EQUAL to the old final value ! ";
    // Reached only when the new interval covers the old one, so it catches only equal ends, such
    // as old and new both 3 to 3.
    if (new_final <= new_initial) return "The final value must be GREATER than the initial value ! ";
    if (point_count < kFewestPoints)
        return "The number of points must be GREATER than or EQUAL to 41 ! ";
    if (point_count > kMostPoints)
        return "The number of points must be SMALLER than or EQUAL to 500 ! ";
    // An empty view means every check passed.
    return {};
}

}  // namespace vektrum
