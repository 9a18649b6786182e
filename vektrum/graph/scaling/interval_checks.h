#pragma once
// The Extrapolation dialog's field texts and the checks of the interval entered in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vektrum {

// The data's x interval: the smallest and the largest x of the points, whatever their order.
struct XInterval {
    float initial;
    float final;
};
XInterval data_x_interval();

// Field texts. Numbers take the round-trip form, so that a value left unchanged reads back as
// the same single real and passes the checks against the data's interval.
std::string old_x_field_text(std::string_view label, float x);  // " X i = " and the value
std::string x_field_text(float x);
std::string point_count_field_text(std::int32_t count);

// A new x field (decimal commas taken as points) or the points field (taken as typed). None
// unless the field holds one number and blanks within its 256 characters.
std::optional<float> read_x_field(std::string_view text);
std::optional<std::int32_t> read_point_count_field(std::string_view text);

// The entry as read from the three new fields: a field that could not be read is empty.
struct IntervalEntry {
    std::optional<float> initial;
    std::optional<float> final;
    std::optional<std::int32_t> point_count;
};

enum class IntervalField { initial, final, point_count };

// A refused entry: the message of the first check it fails, in the checks' order, and the field
// the correction goes into, so that the dialog can give that field the focus again.
struct IntervalRefusal {
    std::string_view message;
    IntervalField field;
};

// None when the entry passes every check.
std::optional<IntervalRefusal> interval_refusal(const IntervalEntry& entry, const XInterval& old);

}  // namespace vektrum
