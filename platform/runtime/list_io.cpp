#include "platform/runtime/list_io.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/runtime/units.h"

namespace platform {
namespace {

// Where a read takes its records from: the records of a unit, or one text held in memory.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Stores the next record; otherwise returns the failure code.
    virtual int next(std::string& record) = 0;
};

class UnitRecords : public RecordSource {
public:
    UnitRecords(int unit, bool past_byte_order_mark, std::vector<std::string>* taken)
        : unit_(unit), past_byte_order_mark_(past_byte_order_mark), taken_(taken) {}
    int next(std::string& record) override {
        int status = 0;
        if (!read_record(unit_, record, &status)) return status;
        // A sheet saved as "CSV UTF-8" begins with this mark: it is no part of the first value.
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        if (past_byte_order_mark_ && record.starts_with(mark) && unit_record_number(unit_) == 1)
            record.erase(0, mark.size());
        if (taken_) taken_->push_back(record);
        return status;
    }

private:
    int unit_;
    bool past_byte_order_mark_;  // a byte-order mark at the head of the file is passed over
    std::vector<std::string>* taken_;  // the records read, when the caller asks for them
};

class TextRecord : public RecordSource {
public:
    explicit TextRecord(std::string_view text) : text_(text) {}
    int next(std::string& record) override {
        if (used_) return kStatusEndOfFile;  // the text holds too few values
        used_ = true;
        record.assign(text_);
        return 0;
    }

private:
    std::string_view text_;
    bool used_ = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// A number in the reader's form: optional sign, digits with an optional point (at least one
// digit), and an optional exponent: a letter e, E, d or D and/or a sign, then digits.
// Rewritten for std::from_chars: no '+' sign, exponent letter 'e'.
struct NumberText {
    std::string text;
    bool negative = false;
    bool has_point_or_exponent = false;
    int magnitude_order = 0;  // decimal order of the first nonzero digit (0 for 1..9.99)
};

std::optional<NumberText> scan_number(std::string_view token) {
    NumberText number;
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        number.negative = token[i] == '-';
        if (number.negative) number.text.push_back('-');
        ++i;
    }
    int digits = 0;
    int integer_digits = 0;
    std::optional<int> first_nonzero;  // position: integer digits count up, fraction digits down
    for (; i < token.size() && is_digit(token[i]); ++i, ++digits, ++integer_digits) {
        if (token[i] != '0' && !first_nonzero) first_nonzero = integer_digits;
        number.text.push_back(token[i]);
    }
    if (i < token.size() && token[i] == '.') {
        number.has_point_or_exponent = true;
        number.text.push_back('.');
        int fraction_digits = 0;
        for (++i; i < token.size() && is_digit(token[i]); ++i, ++digits) {
            ++fraction_digits;
            if (token[i] != '0' && !first_nonzero) first_nonzero = integer_digits + fraction_digits - 1;
            number.text.push_back(token[i]);
        }
    }
    if (digits == 0) return std::nullopt;
    long exponent = 0;
    if (i < token.size()) {
        const char letter = token[i];
        if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') ++i;
        else if (letter != '+' && letter != '-') return std::nullopt;
        number.has_point_or_exponent = true;
        number.text.push_back('e');
        bool exponent_negative = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
            exponent_negative = token[i] == '-';
            number.text.push_back(token[i]);
            ++i;
        }
        int exponent_digits = 0;
        for (; i < token.size() && is_digit(token[i]); ++i, ++exponent_digits) {
            number.text.push_back(token[i]);
            exponent = std::min(exponent * 10 + (token[i] - '0'), 1000000L);
        }
        if (exponent_digits == 0 || i != token.size()) return std::nullopt;
        if (exponent_negative) exponent = -exponent;
    }
    if (first_nonzero)
        number.magnitude_order = static_cast<int>(integer_digits - 1 - *first_nonzero + exponent);
    return number;
}

// Rounds the decimal text once to T. Beyond the largest T the value cannot be read; below the
// smallest it reads as a zero of its sign.
template <typename T>
std::optional<T> convert_real(std::string_view token) {
    const std::optional<NumberText> number = scan_number(token);
    if (!number) return std::nullopt;
    T value{};
    const char* first = number->text.data();
    const char* last = first + number->text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (number->magnitude_order >= 0) return std::nullopt;
        return number->negative ? -T(0) : T(0);
    }
    if (error != std::errc()) return std::nullopt;
    return value;
}

// "Infinity", "Inf" or "NaN" in any case, with an optional sign.
template <typename T>
std::optional<T> convert_non_finite(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    auto is = [token](std::string_view word) {
        return token.size() == word.size() &&
               std::equal(token.begin(), token.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
               });
    };
    if (is("infinity") || is("inf"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (is("nan")) return std::numeric_limits<T>::quiet_NaN();
    return std::nullopt;
}

std::optional<std::int32_t> convert_integer(std::string_view token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
        if (!token.empty() && token.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// T, F, .TRUE., .FALSE. and what else begins with an optional point and T or F.
std::optional<bool> convert_logical(std::string_view token) {
    if (!token.empty() && token.front() == '.') token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    if (token.front() == 'T' || token.front() == 't') return true;
    if (token.front() == 'F' || token.front() == 'f') return false;
    return std::nullopt;
}

void assign_text(TextTarget target, std::string_view text) {
    fill_fixed_text(target.chars, target.length, text);
}

bool is_text_target(const ListTarget& target) {
    return std::holds_alternative<std::string*>(target) || std::holds_alternative<TextTarget>(target);
}

// Stores a value token into its target; false when it cannot be converted.
bool store(const ListTarget& target, std::string_view token, ListReadOptions options = {}) {
    return std::visit(
        [token, options](auto destination) -> bool {
            using D = decltype(destination);
            if constexpr (std::is_same_v<D, TextTarget>) {
                assign_text(destination, token);
                return true;
            } else {
                using V = std::remove_pointer_t<D>;
                std::optional<V> value;
                if constexpr (std::is_same_v<V, std::int32_t>) value = convert_integer(token);
                else if constexpr (std::is_same_v<V, bool>) value = convert_logical(token);
                else if constexpr (std::is_same_v<V, std::string>) value = std::string(token);
                else {
                    value = convert_real<V>(token);
                    if (!value && options.non_finite) value = convert_non_finite<V>(token);
                }
                if (value) *destination = *value;
                return value.has_value();
            }
        },
        target);
}

// The list-directed read: value by value through the records of the source.
class ListReader {
public:
    ListReader(RecordSource& source, ListReadOptions options)
        : source_(source), options_(options) {}

    int read(std::span<const ListTarget> targets) {
        if (int code = source_.next(record_)) return code;  // each read starts on the next record
        for (const ListTarget& target : targets) {
            if (int code = skip_to_value()) return code;
            const bool left_as_it_was = ended_ || record_[position_] == ',';
            if (left_as_it_was && options_.every_target_from_text) return kStatusBadValue;
            if (ended_) return 0;  // a '/' ended the read: the other targets keep their values
            if (record_[position_] == ',') {  // a null value: the target keeps what it holds
                ++position_;
                after_value_ = false;
                continue;
            }
            const bool after_tab = options_.every_target_from_text &&
                                   &target == targets.data() && tab_before_value();
            if (int code = read_value(target)) return code;
            after_value_ = true;
            on_value_record_ = true;
            separated_ = after_tab;
        }
        return 0;
    }

private:
    // Passes blanks, line ends and the comma that ends the previous value; stops on a value,
    // a null value's comma, or a '/' (which ends the read). For a caller that takes only values
    // the text holds, a record that ends once a separator has followed the value leaves the
    // next value empty: the read fails there. A tab before the read's first value on its record
    // counts as such a separator: a sheet's row whose first cell is empty holds its one value
    // in the second cell, while an indented row that holds the next value too is read whole.
    int skip_to_value() {
        for (;;) {
            for (; position_ < record_.size() && is_blank(record_[position_]); ++position_)
                if (record_[position_] == '\t' && on_value_record_) separated_ = true;
            if (position_ == record_.size()) {
                if (separated_ && options_.every_target_from_text) return kStatusBadValue;
                if (int code = source_.next(record_)) return code;
                position_ = 0;
                on_value_record_ = false;
                continue;
            }
            const char c = record_[position_];
            if (c == '/') {
                ended_ = true;
                return 0;
            }
            if (c == ',' && after_value_) {
                ++position_;
                after_value_ = false;
                separated_ = true;
                continue;
            }
            return 0;
        }
    }

    // Whether a tab stands among the blanks before the value on its record.
    bool tab_before_value() const {
        return std::string_view(record_).substr(0, position_).find('\t') != std::string_view::npos;
    }

    int read_value(const ListTarget& target) {
        const char c = record_[position_];
        if (is_text_target(target) && (c == '\'' || c == '"')) {
            std::string text;
            if (int code = quoted_text(c, kept_length(target), text)) return code;
            store(target, text);
            return 0;
        }
        const std::size_t start = position_;
        while (position_ < record_.size() && !ends_value(record_[position_])) ++position_;
        return store(target, std::string_view(record_.data() + start, position_ - start),
                     options_)
                   ? 0
                   : kStatusBadValue;
    }

    // How much of a text the target keeps: a fixed-length text no more than its length (and
    // the three bytes that show whether a character at the cut is whole), so a text that is
    // never closed does not gather the rest of a large file in memory.
    static std::size_t kept_length(const ListTarget& target) {
        if (const TextTarget* fixed = std::get_if<TextTarget>(&target)) return fixed->length + 3;
        return std::numeric_limits<std::size_t>::max();
    }

    // A text in quotes, a doubled quote standing for one. It runs over line ends, which add
    // nothing, to its closing quote; a quote ending a record closes the text. An unclosed text
    // takes the rest of the file.
    int quoted_text(char quote, std::size_t keep, std::string& text) {
        ++position_;
        for (;;) {
            if (position_ == record_.size()) {
                const int code = source_.next(record_);
                position_ = 0;
                if (code == kStatusEndOfFile) return 0;
                if (code != 0) return code;
                continue;
            }
            const char c = record_[position_++];
            if (c == quote) {
                if (position_ == record_.size() || record_[position_] != quote) return 0;
                ++position_;  // a doubled quote
            }
            if (text.size() < keep) text.push_back(c);
        }
    }

    RecordSource& source_;
    ListReadOptions options_;
    std::string record_;
    std::size_t position_ = 0;
    bool after_value_ = false;  // a comma now is the separator of the value just read
    bool on_value_record_ = false;  // the record is the one the value just read ended on
    // A comma, or a tab on its record, has followed that value; or, the read's first, a tab
    // stood before it on its record.
    bool separated_ = false;
    bool ended_ = false;
};

}  // namespace

namespace {

bool read_from_unit(int unit, std::span<const ListTarget> targets, int* status,
                    ListReadOptions options, std::vector<std::string>* taken) {
    UnitRecords source(unit, options.every_target_from_text, taken);
    const int code = ListReader(source, options).read(targets);
    return finish_unit_operation("read", unit, code, status);
}

}  // namespace

bool read_list(int unit, std::span<const ListTarget> targets, int* status,
               ListReadOptions options) {
    return read_from_unit(unit, targets, status, options, nullptr);
}

bool read_list_taking_records(int unit, std::span<const ListTarget> targets,
                              std::vector<std::string>& records, int* status,
                              ListReadOptions options) {
    records.clear();
    return read_from_unit(unit, targets, status, options, &records);
}

bool follows_number_grammar(std::string_view item) {
    return scan_number(item).has_value();
}

int read_list_from_text(std::string_view text, std::span<const ListTarget> targets,
                        ListReadOptions options) {
    TextRecord source(text);
    return ListReader(source, options).read(targets);
}

bool read_line(int unit, TextTarget text, int* status) {
    std::string record;
    int code = 0;
    if (read_record(unit, record, &code)) assign_text(text, record);
    return finish_unit_operation("read", unit, code, status);
}

bool read_number_field(int unit, int width, double& value, int* status) {
    std::string record;
    int code = 0;
    if (read_record(unit, record, &code)) {
        std::string field = record.substr(0, static_cast<std::size_t>(std::max(width, 0)));
        std::erase_if(field, is_blank);  // blanks inside a field are ignored
        if (field.empty()) {
            value = 0.0;
        } else if (const std::optional<double> number = convert_real<double>(field)) {
            value = *number;
        } else {
            code = kStatusBadValue;
        }
    }
    return finish_unit_operation("read", unit, code, status);
}

}  // namespace platform
