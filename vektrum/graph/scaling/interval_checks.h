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

// The message of the first check the entry fails, in the checks' order; empty when it passes.
std::string_view interval_check_message(bool read_error, const XInterval& old, float new_initial,
                                        float new_final, std::int32_t point_count);

}  // namespace vektrum
