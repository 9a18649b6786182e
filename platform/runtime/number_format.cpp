#include "platform/runtime/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <type_traits>

namespace platform {
namespace {

// A positive value rounded to a count of significant digits: value ~ d1.d2d3... x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// std::to_chars with a precision rounds the exact binary value to nearest, ties to even, and
// ignores the C locale (the GUI layer sets one), so every form starts from it.
Digits parse_scientific(const char* first, const char* last) {
    Digits result;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') result.digits.push_back(*p);
    }
    if (p != last) {
        ++p;
        if (*p == '+') ++p;  // from_chars takes no plus sign
        std::from_chars(p, last, result.exponent);
    }
    return result;
}

// Room for the significant digits of any form (Ew.d takes up to 40).
constexpr int kMaxSignificantDigits = 48;
using RoundedDigits = std::array<char, kMaxSignificantDigits>;

// A GNU extension, hence the marker that keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

int bit_width(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value));
}

struct ExactQuotient {
    Wide quotient = 0;
    Wide remainder = 0;
    Wide denominator = 1;
};

// mantissa * 2^q * 10^k as the exact quotient and remainder of 128-bit integers; false when
// they would not fit. (inline: kept apart, it costs a third more time per number)
inline bool scale_exactly(std::uint64_t mantissa, int q, int k, ExactQuotient& scaled) {
    constexpr int kMaxBits = 125;  // twice the remainder still fits
    constexpr auto kPowers = static_cast<int>(kPowersOfTen.size());
    if (k >= kPowers || -k >= kPowers) return false;
    Wide numerator = mantissa;
    Wide denominator = 1;
    if (k >= 0)
        numerator *= kPowersOfTen[static_cast<std::size_t>(k)];
    else
        denominator = kPowersOfTen[static_cast<std::size_t>(-k)];
    if (q >= 0) {
        if (bit_width(numerator) + q > kMaxBits) return false;
        numerator <<= q;
    } else {
        if (bit_width(denominator) - q > kMaxBits) return false;
        denominator <<= -q;
    }
    scaled.denominator = denominator;
    if ((denominator & (denominator - 1)) == 0) {  // a power of two: a shift does
        scaled.quotient = numerator >> (bit_width(denominator) - 1);
        scaled.remainder = numerator & (denominator - 1);
    } else {
        scaled.quotient = numerator / denominator;
        scaled.remainder = numerator % denominator;
    }
    return true;
}

// The digits std::to_chars gives, in a fraction of its time, for up to nine digits of a normal
// value whose scaling to them fits in 128-bit integers (all but the far ends of the range): the
// value is mantissa * 2^q exactly, so the quotient and remainder of value * 10^k round it to
// nearest, ties to even, exactly. std::nullopt where it does not fit.
std::optional<int> digits_by_integers(double magnitude, int count, RoundedDigits& digits) {
    if (count > 9) return std::nullopt;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased_exponent = static_cast<int>(bits >> 52);
    if (biased_exponent == 0) return std::nullopt;  // below the normal range
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased_exponent - 1075;
    const Wide lowest = kPowersOfTen[static_cast<std::size_t>(count - 1)];
    const Wide beyond = kPowersOfTen[static_cast<std::size_t>(count)];
    // floor(log10(2^e)) for the value's power of two 2^e: the decimal exponent or one below.
    int exponent = ((biased_exponent - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ExactQuotient scaled;
        if (!scale_exactly(mantissa, q, count - 1 - exponent, scaled)) return std::nullopt;
        if (scaled.quotient < lowest || scaled.quotient >= beyond) {
            exponent += scaled.quotient < lowest ? -1 : 1;
            continue;
        }
        Wide rounded = scaled.quotient;
        const Wide twice_remainder = 2 * scaled.remainder;
        if (twice_remainder > scaled.denominator || (twice_remainder == scaled.denominator && rounded % 2 == 1))
            ++rounded;
        if (rounded == beyond) {  // 9.99..95 and up
            rounded = lowest;
            ++exponent;
        }
        auto rest = static_cast<std::uint64_t>(rounded);
        for (int i = count - 1; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        return exponent;
    }
    return std::nullopt;
}

// Writes the first `count` significant digits of a positive value, rounded, to `digits` and
// returns the exponent. Works in place, without a string: the curve files take thousands of
// numbers per drawing.
int round_to_digits(double magnitude, int count, RoundedDigits& digits) {
    if (const std::optional<int> exponent = digits_by_integers(magnitude, count, digits)) return *exponent;
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, count - 1);
    (void)ec;  // cannot fail: count is small and the buffer holds any double
    // d.ddde+xx, or de+xx for one digit.
    const char* letter = std::find(buffer.data(), end, 'e');
    char* out = digits.data();
    for (const char* p = buffer.data(); p != letter; ++p)
        if (*p != '.') *out++ = *p;
    int exponent = 0;
    for (const char* p = letter + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    return letter[1] == '-' ? -exponent : exponent;
}

Digits significant_digits(double magnitude, int count) {
    RoundedDigits digits;
    const int exponent = round_to_digits(magnitude, count, digits);
    return {std::string(digits.data(), static_cast<std::size_t>(count)), exponent};
}

// The shortest digits that read back as the same single real.
Digits shortest_single_digits(float magnitude) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific);
    (void)ec;
    return parse_scientific(buffer.data(), end);
}

std::string right_justified(std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) return std::string(text);
    std::string field(static_cast<std::size_t>(width) - text.size(), ' ');
    field += text;
    return field;
}

std::string left_justified(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
}

std::string stars(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// Right-justified, or asterisks when the text does not fit.
std::string in_field(std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) return stars(width);
    return right_justified(text, width);
}

std::string exponent_digits(int exponent, int min_digits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < min_digits) {
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    }
    return (exponent < 0 ? "-" : "+") + digits;
}

// NaN and infinity in an edit-descriptor field.
std::string not_finite_field(double value, int width) {
    if (std::isnan(value)) return in_field("NaN", width);
    const std::string sign = value < 0 ? "-" : "";
    if (static_cast<int>(sign.size()) + 8 <= width) return right_justified(sign + "Infinity", width);
    return in_field(sign + "Inf", width);
}

// Writes the Ew.d exponent part at `out` and returns its end: E+xx for two digits, +xxx (no
// letter) for three; nothing when even three digits are not enough.
char* put_e_exponent_part(int exponent, char* out) {
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) return out;
    if (magnitude <= 99) *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace

std::string format_I(std::int64_t value, int width) {
    if (width <= 0) return {};
    std::array<char, 24> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ec;  // cannot fail: any 64-bit integer fits
    return in_field(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())), width);
}

std::string format_F(double value, int width, int decimals) {
    if (width <= 0) return {};
    if (!std::isfinite(value)) return not_finite_field(value, width);
    if (decimals < 0 || decimals > 100) return stars(width);
    std::array<char, 512> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc()) return stars(width);
    std::string digits(buffer.data(), end);
    if (decimals == 0) digits += '.';
    const bool all_zero = digits.find_first_not_of("0.") == std::string::npos;
    const std::string sign = (std::signbit(value) && !all_zero) ? "-" : "";
    std::string text = sign + digits;
    // The zero before the point is optional, and gives way first when room is short.
    if (static_cast<int>(text.size()) > width && digits.size() > 2 && digits.starts_with("0.")) {
        text = sign + digits.substr(1);
    }
    return in_field(text, width);
}

void append_E(std::string& out, double value, int width, int decimals) {
    if (width <= 0) return;
    if (!std::isfinite(value)) {
        out += not_finite_field(value, width);
        return;
    }
    if (decimals < 1 || decimals > 40) {
        out += stars(width);
        return;
    }
    RoundedDigits mantissa;
    int exponent = 0;
    if (value == 0) {
        std::fill_n(mantissa.data(), decimals, '0');
    } else {
        // d.ddd x 10^e is 0.dddd x 10^(e+1).
        exponent = round_to_digits(std::fabs(value), decimals, mantissa) + 1;
    }
    std::array<char, 5> exponent_part{};
    char* const exponent_end = put_e_exponent_part(exponent, exponent_part.data());
    // Written in place, right-justified: [-][0].dddd, then the exponent part. The zero before
    // the point is written only when the field has room for it.
    const bool negative = value < 0;
    const auto exponent_length = static_cast<int>(exponent_end - exponent_part.data());
    const int without_zero = (negative ? 1 : 0) + 1 + decimals + exponent_length;
    if (exponent_end == exponent_part.data() || without_zero > width) {
        out += stars(width);
        return;
    }
    const bool with_zero = without_zero < width;
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(width), ' ');
    char* put = out.data() + start + (width - without_zero - (with_zero ? 1 : 0));
    if (negative) *put++ = '-';
    if (with_zero) *put++ = '0';
    *put++ = '.';
    put = std::copy_n(mantissa.data(), decimals, put);
    std::copy(exponent_part.data(), exponent_end, put);
}

std::string format_E(double value, int width, int decimals) {
    std::string field;
    append_E(field, value, width, decimals);
    return field;
}

std::string format_A(std::string_view text, int width) {
    if (width <= 0) return {};
    if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

std::string list_integer(std::int32_t value) { return right_justified(std::to_string(value), 12); }

std::string list_logical(bool value) { return value ? " T" : " F"; }

std::string list_single(float value) {
    constexpr int kField = 15;
    if (std::isnan(value)) return left_justified(" NaN", kField);
    if (std::isinf(value)) return left_justified(value < 0 ? " -Infinity" : " Infinity", kField);
    if (value == 0) return "  0.0000000E+00";
    const std::string sign = value < 0 ? "-" : "";
    const double magnitude = std::fabs(static_cast<double>(value));
    const Digits seven = significant_digits(magnitude, 7);
    if (seven.exponent >= -1 && seven.exponent <= 6) {
        // Fixed form: 7 digits in all, the point placed by the exponent, then 4 blanks.
        std::string text;
        if (seven.exponent >= 0) {
            const auto integer_digits = static_cast<std::size_t>(seven.exponent + 1);
            text = seven.digits.substr(0, integer_digits) + "." + seven.digits.substr(integer_digits);
        } else {
            text = "0." + seven.digits;
        }
        return right_justified(sign + text, 11) + "    ";
    }
    const Digits eight = significant_digits(magnitude, 8);
    const std::string text = sign + eight.digits.substr(0, 1) + "." + eight.digits.substr(1) + "E" +
                             exponent_digits(eight.exponent, 2);
    return right_justified(text, kField);
}

std::string roundtrip_single(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0.0";
    const Digits shortest = shortest_single_digits(std::fabs(value));
    const std::string& d = shortest.digits;
    // The same split as the 15-character form: plain decimals from 0.1 up to below 10,000,000.
    if (shortest.exponent >= 0 && shortest.exponent <= 6) {
        const auto integer_digits = static_cast<std::size_t>(shortest.exponent + 1);
        std::string integer_part = d.substr(0, std::min(integer_digits, d.size()));
        integer_part.append(integer_digits - integer_part.size(), '0');
        const std::string fraction = d.size() > integer_digits ? d.substr(integer_digits) : "0";
        return sign + integer_part + "." + fraction;
    }
    if (shortest.exponent == -1) return sign + "0." + d;
    const std::string fraction = d.size() > 1 ? d.substr(1) : "0";
    return sign + d.substr(0, 1) + "." + fraction + "E" + exponent_digits(shortest.exponent, 2);
}

std::string list_record(std::initializer_list<ListValue> values) {
    std::string record;
    if (values.size() > 0 && std::holds_alternative<std::string_view>(*values.begin())) record = " ";
    for (const ListValue& item : values) {
        std::visit(
            [&record](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    record += list_integer(value);
                } else if constexpr (std::is_same_v<T, float>) {
                    record += list_single(value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    record += list_logical(value);
                } else if constexpr (std::is_same_v<T, std::string_view>) {
                    record += value;
                } else {
                    record += " " + roundtrip_single(value.value);
                }
            },
            item);
    }
    return record;
}

}  // namespace platform
