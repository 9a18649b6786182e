#pragma once
// Every number form the programs write: free-format (list-directed) items and the edit
// descriptors Iw, Fw.d, Ew.d and A. A value that does not fit its field gives w asterisks.
//
// Digits are always the exact binary value rounded to the nearest decimal, an exact tie going to
// the even digit. The forms do not depend on the C locale.
//
// Not-a-number and infinity in an edit descriptor: "NaN", "Infinity" or "-Infinity"
// right-justified; "Inf" / "-Inf" when only that fits; asterisks when nothing fits.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Edit descriptors.
std::string format_I(std::int64_t value, int width);          // Iw
// Fw.d: the zero before the point is dropped only when the field has no room for it; with d = 0
// the point is still written ("90."). A negative value that rounds to zero has no minus sign.
std::string format_F(double value, int width, int decimals);
// Ew.d: 0.ddddE+xx; "-.ddddE+xx" when the field has no room for the zero; a three-digit
// exponent is written without the letter (0.1000000+101). Zero of either sign is 0.000E+00.
std::string format_E(double value, int width, int decimals);
// The Ew.d field appended to `out`: for files of thousands of numbers, without a string each.
void append_E(std::string& out, double value, int width, int decimals);
std::string format_A(std::string_view text, int width);       // Aw: padded on the left or cut

// Free-format items. Numbers and logicals carry their own leading blanks.
std::string list_integer(std::int32_t value);  // right-justified in 12 characters
std::string list_logical(bool value);          // " T" / " F"
// The 15-character form: seven significant digits in fixed form (right-justified in 11
// characters, then 4 blanks) when the value rounded to seven digits is from 0.1 up to below
// 10,000,000; otherwise the exponent form d.dddddddE+xx right-justified in 15 characters; zero as
// "  0.0000000E+00"; " NaN", " Infinity", " -Infinity" padded to 15.
std::string list_single(float value);
// The shortest text (up to 9 significant digits) that reads back as the same single real; for
// values written to be read back exactly. No blanks: "2.5", "1234567.0", "1.0E-10", "-0.0",
// "NaN", "Infinity".
std::string roundtrip_single(float value);

// A record item written in the round-trip form, preceded by one blank to keep it apart from its
// neighbour.
struct RoundTripSingle {
    float value;
};

// One free-format record. A record that opens with a text gets one blank before it; texts are
// written unchanged, with no delimiters and nothing between items.
using ListValue = std::variant<std::int32_t, float, bool, std::string_view, RoundTripSingle>;
std::string list_record(std::initializer_list<ListValue> values);

}  // namespace platform
