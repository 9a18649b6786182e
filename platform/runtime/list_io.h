#pragma once
// Free-format (list-directed) reading: each read starts on the next record, takes values
// separated by blanks or commas, continues on the following records while it has too few, and
// ignores the rest of the last record it used. Numbers take an optional sign, digits with an
// optional point and an exponent letter e, E, d or D; logicals T/F (.TRUE./.FALSE.); texts in
// quotes (doubled inside) or, unquoted, up to the next separator.
//
// Further rules, as list-directed input has them:
// - A comma with no value before it (",5", "1,,2", a lone ",") is a null value: its target
//   keeps what it holds, and the read goes on without a failure.
// - A '/' ends the read at once; the remaining targets keep what they hold.
// - The exponent letter may be left out when the exponent has a sign ("0.1000000+101").
// - A real is rounded once, from its decimal text, to the target's precision. A value beyond
//   the largest finite value of the target cannot be converted; one below its smallest reads
//   as zero. Infinities, NaN and repeat counts ("3*1.0") are not read, unless the read asks
//   for non-finite reals (ListReadOptions).
// - A quoted text runs over line ends, which add nothing to it, to its closing quote; a quote
//   that ends a record closes the text. A quoted text that is not closed takes the rest of the
//   file (of the text, when reading from memory) and the read succeeds.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/fixed_text.h"

namespace platform {

// One target of a read.
struct TextTarget {
    char* chars;          // blank-padded fixed-length text
    std::size_t length;
};
using ListTarget =
    std::variant<std::int32_t*, float*, double*, bool*, std::string*, TextTarget>;

template <std::size_t N>
TextTarget text_target(FixedText<N>& text) {
    return {text.data(), N};
}

// What a read accepts beyond the rules above.
struct ListReadOptions {
    // Reals also take "Infinity", "Inf" and "NaN" in any case, with an optional sign, as the
    // number writers spell them: for files whose writer may put them there.
    bool non_finite = false;
    // A target that a null value or a '/' would leave as it was fails the read where it stands
    // (kStatusBadValue), the rest of that record unread and the next read starting on the next
    // record: for a caller to whom a value is only one the text holds. So does a comma, or a tab
    // on a value's own record, that ends a record after a value (a sheet's empty last cell): the
    // value after it is empty, not the next record's first; and so does a tab before the read's
    // first value on a record that holds no other value (a sheet's empty first cell, "<TAB>20").
    // A record that holds the next value too is read as it stands, whatever tabs stand before or
    // between its values ("<TAB>1<TAB>10", "5<TAB><TAB>6"); a record of blanks and tabs alone
    // is passed over, as a blank record is. Such a caller reads what sheets write: a UTF-8
    // byte-order mark at the head of a file read from a unit (a sheet saved as "CSV UTF-8")
    // is passed over; anywhere else it stays.
    bool every_target_from_text = false;
};

// From a unit. Status as in units.h; a value that cannot be converted is kStatusBadValue.
bool read_list(int unit, std::span<const ListTarget> targets, int* status = nullptr,
               ListReadOptions options = {});
inline bool read_list(int unit, std::initializer_list<ListTarget> targets, int* status = nullptr,
                      ListReadOptions options = {}) {
    return read_list(unit, std::span<const ListTarget>(targets.begin(), targets.size()), status,
                     options);
}

// As above, and hands back the records the read took, in order (a record too long to be read
// is not among them: the read fails on it): for a caller that tells which lines a failed read
// passed over, the read having gone on over blank lines and lines too short for its list.
bool read_list_taking_records(int unit, std::span<const ListTarget> targets,
                              std::vector<std::string>& records, int* status = nullptr,
                              ListReadOptions options = {});

// From a text held in memory (the text is one record). Returns the status: 0, -1 when the text
// holds too few values, kStatusBadValue when a value cannot be converted.
int read_list_from_text(std::string_view text, std::span<const ListTarget> targets,
                        ListReadOptions options = {});
inline int read_list_from_text(std::string_view text, std::initializer_list<ListTarget> targets,
                               ListReadOptions options = {}) {
    return read_list_from_text(text, std::span<const ListTarget>(targets.begin(), targets.size()),
                               options);
}

// Whether a value item follows the grammar of a number these reads take (the rules above),
// whatever its size: a real beyond the target's range follows it, yet cannot be converted.
bool follows_number_grammar(std::string_view item);

// Whole-line read into a fixed-length text: a shorter line is padded with blanks, a longer one cut.
bool read_line(int unit, TextTarget text, int* status = nullptr);
template <std::size_t N>
bool read_line(int unit, FixedText<N>& text, int* status = nullptr) {
    return read_line(unit, text_target(text), status);
}

// A fixed-width number field: the first `width` characters of the next record read as a number
// in exponent or plain form; blanks in the field are ignored and an all-blank field reads as 0.
bool read_number_field(int unit, int width, double& value, int* status = nullptr);

}  // namespace platform
