#include "vektrum/graph/scaling/interval_checks.h"

#include <algorithm>
#include <string>

#include "platform/runtime/dialog_number.h"
#include "platform/runtime/fixed_text.h"
#include "platform/runtime/number_format.h"
#include "vektrum/graph/scaling/comma_to_point.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

constexpr std::int32_t kFewestPoints = 41;
constexpr std::int32_t kMostPoints = kMaxPoints;

// A field's text goes through a work text of this length.
constexpr std::size_t kWorkTextLength = 256;

}  // namespace

XInterval data_x_interval() {
    const GraphSeries& s = GRAPH_SERIES;
    XInterval interval{s.DATA_X(1), s.DATA_X(1)};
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
    // Refused before the work text would cut it.
    if (!platform::fits_dialog_field(text, kWorkTextLength)) return std::nullopt;
    platform::FixedText<kWorkTextLength> field;
    field = text;
    COMMA_TO_POINT(field);
    return platform::read_dialog_number<float>(field.view(), kWorkTextLength);
}

std::optional<std::int32_t> read_point_count_field(std::string_view text) {
    return platform::read_dialog_number<std::int32_t>(text, kWorkTextLength);
}

std::optional<IntervalRefusal> interval_refusal(const IntervalEntry& entry, const XInterval& old) {
    using enum IntervalField;
    // One message covers every field that could not be read; the first of them takes the
    // correction.
    constexpr std::string_view kReadError = "Error reading value! ";
    if (!entry.initial) return IntervalRefusal{kReadError, initial};
    if (!entry.final) return IntervalRefusal{kReadError, final};
    if (!entry.point_count) return IntervalRefusal{kReadError, point_count};
    if (*entry.initial > old.initial)
        return IntervalRefusal{
            "The new initial value must be SMALLER than or EQUAL to the old initial value ! ",
            initial};
    if (*entry.final < old.final)
        return IntervalRefusal{
            "The new final value must be GREATER than or EQUAL to the old final value ! ", final};
    // The message names the final value.
    if (*entry.final <= *entry.initial)
        return IntervalRefusal{"The final value must be GREATER than the initial value ! ", final};
    if (*entry.point_count < kFewestPoints)
        return IntervalRefusal{"The number of points must be GREATER than or EQUAL to 41 ! ",
                               point_count};
    if (*entry.point_count > kMostPoints)
        return IntervalRefusal{"The number of points must be SMALLER than or EQUAL to 500 ! ",
                               point_count};
    return std::nullopt;
}

}  // namespace vektrum
