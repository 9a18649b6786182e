#pragma once
// A number typed in a dialog field. The field holds one number and blanks: the number in the
// free-format reader's form (optional sign, digits with an optional point, an exponent with e,
// E, d or D or with its sign alone), with blanks before and after it and nothing else. So
// "10-5" is 10 times ten to the -5 (1.0E-4), not a difference: every free-format reading of
// the suite takes it so. A text that gives anything more (a second number, a comma, a slash,
// letters after the digits) gives no number, nor does a text that does not fit the field: the
// program would otherwise read a cut or partial value the user never meant. A value beyond the
// target's range gives no number; one below its smallest reads as zero, as the free-format
// reader has it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Whether a text fits a field of `field_length` characters: nothing but blanks beyond it.
bool fits_dialog_field(std::string_view text, std::size_t field_length);

// T is float, double or std::int32_t; an integer takes no point and no exponent.
template <typename T>
std::optional<T> read_dialog_number(std::string_view text, std::size_t field_length);

}  // namespace platform
