#pragma once
// Every number form the programs write: free-format (list-directed) items and the edit
// descriptors Iw, Fw.d, Ew.d and A. A value that does not fit its field gives w asterisks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Edit descriptors.
std::string format_I(std::int64_t value, int width);          // Iw
std::string format_F(double value, int width, int decimals);  // Fw.d
std::string format_E(double value, int width, int decimals);  // Ew.d: 0.ddddE+xx
std::string format_A(std::string_view text, int width);       // Aw: padded on the left or cut

// Free-format items, each without the record's leading blank.
std::string list_integer(std::int32_t value);  // width 12
std::string list_logical(bool value);          // "T" / "F" in the logical's field
std::string list_single(float value);          // the 15-character form, seven significant digits
// The shortest text (up to 9 significant digits) that reads back as the same single real; for
// values written to be read back exactly.
std::string roundtrip_single(float value);

// One free-format record: a leading blank, then the items as list-directed output writes them.
using ListValue = std::variant<std::int32_t, float, bool, std::string_view>;
std::string list_record(std::initializer_list<ListValue> values);

}  // namespace platform
