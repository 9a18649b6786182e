#pragma once
// An axis value as typed in an edit control of fixed length (30 characters in the Check dialog,
// 40 in the value dialogs of the axis marks): every comma taken as a decimal point ("1,5" is
// 1.5), then one single real read. The field holds one number and blanks: a text that yields
// no number (blank, letters, a lone "/" or ",", NaN, a value beyond the single range), has
// anything after its number ("1 2", "1/2") or does not fit the field is a failed read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessara {

constexpr std::size_t kCheckFieldLength = 30;
constexpr std::size_t kAxisDialogFieldLength = 40;

std::optional<float> read_axis_value_text(std::string_view text, std::size_t field_length);

// A value as a field shows it: exponent shape 12.6 without blanks (10 gives 0.100000E+02).
std::string prefilled_value_text(float value);

}  // namespace tessara
