#pragma once
// The number typed into an axis value field, and the text a field is prefilled with.
#include <string>
#include <string_view>

namespace tessara {

// The field is read back as 40 characters; a comma stands for the decimal point. Returns the
// read status: 0 when a number was read into `value`, nonzero when the text gives none (blank,
// not a number, beyond the single-precision range, or ended by "/" before any number); `value`
// is left as it was then.
int read_axis_value(std::string_view field_text, float& value);

// A value as a field shows it: exponent shape 12.6 without blanks (10 gives 0.100000E+02).
std::string prefilled_value_text(float value);

}  // namespace tessara
