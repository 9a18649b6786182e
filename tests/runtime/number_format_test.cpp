#include "platform/runtime/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Writes value with a descriptor text: "Ew.d", "Fw.d", "Iw", "*" (free-format single real),
// "*I" (free-format integer), "*L" (free-format logical, nonzero is true).
std::string write_with(const std::string& descriptor, double value) {
    if (descriptor == "*") return list_single(static_cast<float>(value));
    if (descriptor == "*I") return list_integer(static_cast<std::int32_t>(value));
    if (descriptor == "*L") return list_logical(value != 0);
    const std::size_t point = descriptor.find('.');
    const int width = std::stoi(descriptor.substr(1, point - 1));
    if (descriptor[0] == 'I') return format_I(static_cast<std::int64_t>(value), width);
    const int decimals = std::stoi(descriptor.substr(point + 1));
    if (descriptor[0] == 'E') return format_E(value, width, decimals);
    return format_F(value, width, decimals);
}

struct WrittenNumber {
    double value;  // single-precision values are given as float literals
    const char* descriptor;
    const char* expected;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The tilt of the angle box: theta x 180 / 3.1415929 in single precision.
const float kTiltOfTheta0125 = 0.0125f * 180.0f / 3.1415929f;

const std::vector<WrittenNumber> kWrittenNumbers = {
    // Free-format single reals: the 15-character form.
    {0.0f, "*", "  0.0000000E+00"},
    {-0.0f, "*", "  0.0000000E+00"},
    {1.0f, "*", "   1.000000    "},
    {0.5f, "*", "  0.5000000    "},
    {-0.5f, "*", " -0.5000000    "},
    {1234.5f, "*", "   1234.500    "},
    {10000000.0f, "*", "  1.0000000E+07"},
    {0.03125f, "*", "  3.1250000E-02"},
    {10.0f, "*", "   10.00000    "},
    {1000.0f, "*", "   1000.000    "},
    {2.5f, "*", "   2.500000    "},
    {1.25f, "*", "   1.250000    "},
    {0.0125f, "*", "  1.2500000E-02"},
    {3.0e8f, "*", "  3.0000000E+08"},
    {123.456f, "*", "   123.4560    "},
    {kInf, "*", " Infinity      "},
    {-kInf, "*", " -Infinity     "},
    {kNaN, "*", " NaN           "},
    // ... at the edges of the fixed form and with a tie (1234.5625 is exact in binary).
    {9999999.0f, "*", "   9999999.    "},
    {-1234567.0f, "*", "  -1234567.    "},
    {0.099999994f, "*", "  9.9999994E-02"},
    {0.1f, "*", "  0.1000000    "},
    {0.09999f, "*", "  9.9990003E-02"},
    {-2.5e-5f, "*", " -2.4999999E-05"},
    {1234.5625f, "*", "   1234.562    "},
    {1.0e-45f, "*", "  1.4012985E-45"},
    {std::numeric_limits<float>::max(), "*", "  3.4028235E+38"},
    // Free-format integers and logicals.
    {6, "*I", "           6"},
    {102, "*I", "         102"},
    {845, "*I", "         845"},
    {-2147483648.0, "*I", " -2147483648"},
    {0, "*L", " F"},
    {1, "*L", " T"},
    // E13.7 and E11.5 of the curve files (double values).
    {1.5, "E13.7", "0.1500000E+01"},
    {-1.5, "E13.7", "-.1500000E+01"},
    {0.0, "E13.7", "0.0000000E+00"},
    {1.0e100, "E13.7", "0.1000000+101"},
    {-2.25, "E13.7", "-.2250000E+01"},
    {1.5, "E11.5", "0.15000E+01"},
    {-1.5, "E11.5", "-.15000E+01"},
    {-1.875, "E11.5", "-.18750E+01"},
    {1.0e-40, "E11.5", "0.10000E-39"},
    // Tick labels.
    {2.0f, "E11.5", "0.20000E+01"},
    {0.005f, "E11.5", "0.50000E-02"},
    {-0.01f, "E11.5", "-.10000E-01"},
    {0.0f, "E11.5", "0.00000E+00"},
    {2.0f, "E10.4", "0.2000E+01"},
    {0.005f, "E10.4", "0.5000E-02"},
    {-0.01f, "E10.4", "-.1000E-01"},
    {0.0f, "E10.4", "0.0000E+00"},
    {2.0f, "E8.2", "0.20E+01"},
    {0.005f, "E8.2", "0.50E-02"},
    {-0.01f, "E8.2", "-.10E-01"},
    {0.0f, "E8.2", "0.00E+00"},
    // E10.4 of the fit-results legend, ties to the even digit.
    {1.5f, "E10.4", "0.1500E+01"},
    {-1.5f, "E10.4", "-.1500E+01"},
    {1234.5678f, "E10.4", "0.1235E+04"},
    {0.000123f, "E10.4", "0.1230E-03"},
    {1.0625f, "E10.4", "0.1062E+01"},
    {9.99995f, "E10.4", "0.1000E+02"},
    {-0.0f, "E10.4", "0.0000E+00"},
    {-0.00234f, "E10.4", "-.2340E-02"},
    {-1.234f, "E10.4", "-.1234E+01"},
    {-0.0025f, "E10.4", "-.2500E-02"},
    {123456.0f, "E10.4", "0.1235E+06"},
    // E7.1 of the tick steps, ties to the even digit.
    {2.0f, "E7.1", "0.2E+01"},
    {0.005f, "E7.1", "0.5E-02"},
    {-2.5f, "E7.1", "-.2E+01"},
    {1.825f, "E7.1", "0.2E+01"},
    {2.5f, "E7.1", "0.2E+01"},
    {13.75f, "E7.1", "0.1E+02"},
    {3.975f, "E7.1", "0.4E+01"},
    {62.5f, "E7.1", "0.6E+02"},
    {0.96f, "E7.1", "0.1E+01"},
    {3.5f, "E7.1", "0.4E+01"},
    {1.375f, "E7.1", "0.1E+01"},
    {9.6f, "E7.1", "0.1E+02"},
    // E12.6 and E9.3 of the digitizer.
    {12.5f, "E12.6", "0.125000E+02"},
    {-12.5f, "E12.6", "-.125000E+02"},
    {10.0f, "E12.6", "0.100000E+02"},
    {0.0f, "E12.6", "0.000000E+00"},
    {0.001f, "E12.6", "0.100000E-02"},
    {5.0f, "E12.6", "0.500000E+01"},
    {50.0f, "E12.6", "0.500000E+02"},
    {12.5f, "E9.3", "0.125E+02"},
    {-12.5f, "E9.3", "-.125E+02"},
    {3.4f, "E9.3", "0.340E+01"},
    // Ew.d edges: zero kept when there is room, three-digit exponents, no room at all,
    // not-a-number and infinity.
    {-12.5f, "E10.3", "-0.125E+02"},
    {-1.0e-101, "E8.2", "-.10-100"},
    {-1.0e-100, "E8.2", "-.10E-99"},
    {1.0e100, "E7.1", "0.1+101"},
    {-2.5f, "E6.1", "******"},
    // ... rounding that carries into the exponent, exponents of three digits from the digits'
    // own form, the smallest double, many digits.
    {9.99999995, "E13.7", "0.1000000E+02"},
    {-0.999999951, "E13.7", "-.1000000E+01"},
    {99999.995, "E11.5", "0.10000E+06"},
    {1.0e-300, "E13.7", "0.1000000-299"},
    {-1.0e305, "E13.7", "-.1000000+306"},
    {5.0e-324, "E13.7", "0.4940656-323"},
    {0.1, "E25.17", "  0.10000000000000001E+00"},
    {0.1, "E14.9", ".100000000E+00"},
    {-0.1, "E14.9", "**************"},
    {1.0e300, "E5.1", "*****"},
    {kNaN, "E10.4", "       NaN"},
    {kInf, "E10.4", "  Infinity"},
    {-kInf, "E9.3", "-Infinity"},
    {-kInf, "E7.1", "   -Inf"},
    {kNaN, "E2.1", "**"},
    // Fw.d and Iw.
    {kTiltOfTheta0125, "F5.1", "  0.7"},
    {90.0f, "F4.0", " 90."},
    {91.4f, "F4.0", " 91."},
    {-0.7f, "F5.1", " -0.7"},
    {-0.04f, "F5.1", "  0.0"},
    {0.25f, "F2.1", ".2"},
    {0.3f, "F4.0", "  0."},
    {12345.0f, "F4.0", "****"},
    {kInf, "F5.1", "  Inf"},
    {7, "I3", "  7"},
    {123, "I4", " 123"},
    {456, "I4", " 456"},
    {12, "I4", "  12"},
    {300, "I4", " 300"},
    {40, "I4", "  40"},
    {1, "I4", "   1"},
    {25, "I4", "  25"},
    {-12, "I4", " -12"},
    {12345, "I4", "****"},
    {-99, "I3", "-99"},
    {-100, "I3", "***"},
    {-9223372036854775807.0 - 1, "I20", "-9223372036854775808"},
};

}  // namespace

TEST(NumberFormat, WritesEveryFormByteForByte) {
    for (const WrittenNumber& c : kWrittenNumbers) {
        EXPECT_EQ(write_with(c.descriptor, c.value), c.expected)
            << c.descriptor << " of " << c.value;
    }
}

// The appending form writes the same field after what the text holds, and leaves that alone.
TEST(NumberFormat, AnEwdFieldAppendedFollowsTheTextBeforeIt) {
    for (const WrittenNumber& c : kWrittenNumbers) {
        if (c.descriptor[0] != 'E') continue;
        const std::string descriptor = c.descriptor;
        const std::size_t point = descriptor.find('.');
        const int width = std::stoi(descriptor.substr(1, point - 1));
        const int decimals = std::stoi(descriptor.substr(point + 1));
        for (const std::string& before : std::vector<std::string>{"", "x", " 0.1000000E+01 <-- ", std::string(40, 'p')}) {
            std::string text = before;
            append_E(text, c.value, width, decimals);
            EXPECT_EQ(text, before + c.expected) << c.descriptor << " of " << c.value;
        }
    }
}

TEST(NumberFormat, AFieldPadsOnTheLeftOrCuts) {
    EXPECT_EQ(format_A("ab", 5), "   ab");
    EXPECT_EQ(format_A("abcdef", 3), "abc");
    EXPECT_EQ(format_A("abc", 3), "abc");
}

TEST(NumberFormat, FreeFormatRecords) {
    // Project file: four reals, the mark count and the two scale flags, then a mark.
    const std::string first = list_record({0.0f, 10.0f, 1.0f, 1000.0f, 6, false, true});
    EXPECT_EQ(first,
              "  0.0000000E+00   10.00000       1.000000       1000.000               6 F T");
    EXPECT_EQ(first.size(), 76u);
    EXPECT_EQ(list_record({102, 845}), "         102         845");

    // The scales text of the 1:1 question: no blank is added before a record that opens with a
    // number, and texts go in unchanged between the fields.
    EXPECT_EQ(list_record({1.0f, "and ", 2.5f}), "   1.000000    and    2.500000    ");
    EXPECT_EQ(list_record({0.0125f, "and ", 3.0e8f}), "  1.2500000E-02and   3.0000000E+08");
    EXPECT_EQ(list_record({123.456f, "and ", 0.5f}), "   123.4560    and   0.5000000    ");

    // A record that opens with a text gets one blank before it.
    EXPECT_EQ(list_record({"\"Title\""}), " \"Title\"");
    EXPECT_EQ(list_record({"      X           Y"}), "       X           Y");

    // Round-trip items keep apart by one blank each.
    EXPECT_EQ(list_record({RoundTripSingle{1.5f}, RoundTripSingle{-1.0e-10f}}), " 1.5 -1.0E-10");
}

TEST(NumberFormat, RoundTripFormReadsBackAsTheSameSingle) {
    const std::vector<std::pair<float, const char*>> shapes = {
        {2.5f, "2.5"},          {10.0f, "10.0"},       {0.1f, "0.1"},
        {1234567.0f, "1234567.0"}, {3.0e6f, "3000000.0"}, {1.0e7f, "1.0E+07"},
        {1.0e-10f, "1.0E-10"},  {-0.0125f, "-1.25E-02"}, {0.0f, "0.0"},
        {-0.0f, "-0.0"},        {16777216.0f, "1.6777216E+07"}, {1.0e-45f, "1.0E-45"},
        {kInf, "Infinity"},     {kNaN, "NaN"},
    };
    for (const auto& [value, expected] : shapes) EXPECT_EQ(roundtrip_single(value), expected);

    // Where seven digits lose the value, the round-trip form keeps it.
    const float third = 1.0f / 3.0f;
    EXPECT_EQ(roundtrip_single(third), "0.33333334");
    EXPECT_NE(std::stof(list_single(third)), third);

    // Sweep bit patterns across the whole range of finite singles.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 99991u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(bits | sign);
            const std::string text = roundtrip_single(value);
            float back = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(ec, std::errc()) << text;
            ASSERT_EQ(end, text.data() + text.size()) << text;
            ASSERT_EQ(back, value) << text;
            const std::string mantissa = text.substr(0, text.find('E'));
            const std::size_t first = mantissa.find_first_of("123456789");
            std::size_t digits = 0;
            for (const char c : mantissa.substr(first)) digits += (c >= '0' && c <= '9');
            ASSERT_LE(digits, 9u) << text;
        }
    }
}

TEST(NumberFormat, FifteenCharacterFormIsSevenDigitsOfTheExactValue) {
    // The same sweep: every field is 15 wide and reads back within half a unit of the 7th
    // (8th in exponent form) digit.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 104729u) {
        const float value = std::bit_cast<float>(bits);
        const std::string field = list_single(value);
        ASSERT_EQ(field.size(), 15u) << value;
        const double back = std::stod(field);
        const bool fixed = field.find('E') == std::string::npos;
        const int digits = fixed ? 7 : 8;
        const double unit = std::pow(10.0, std::floor(std::log10(back)) - (digits - 1));
        // (the slack covers the binary error of the decimal read back)
        ASSERT_LE(std::fabs(back - value), unit / 2 + std::fabs(back) * 1e-15) << field;
        ASSERT_EQ(fixed, back >= 0.1 && back < 1.0e7) << field;
    }
}

// Ew.d against the C library's own exact conversion: the digits of the exact binary value,
// rounded to nearest with ties to the even digit, and the exponent, over the whole range.
TEST(NumberFormat, EwdDigitsAreTheExactValueRounded) {
    std::uint64_t bits = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        double value = std::bit_cast<double>(bits);
        if (!std::isfinite(value)) continue;
        if (i % 4 == 0) value = static_cast<double>(static_cast<float>(std::fmod(value, 1.0e6)));
        for (const int decimals : {1, 5, 7, 9, 16}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*e", decimals - 1, std::fabs(value));
            std::string digits(expected, expected + 1);
            if (decimals > 1) digits += std::string(expected + 2, expected + 1 + decimals);
            const int exponent = value == 0 ? 0 : std::atoi(std::strchr(expected, 'e') + 1) + 1;

            const std::string field = format_E(value, decimals + 7, decimals);
            const std::size_t point = field.find('.');
            ASSERT_EQ(field.substr(point + 1, static_cast<std::size_t>(decimals)), digits) << field;
            std::string exponent_part = field.substr(point + 1 + static_cast<std::size_t>(decimals));
            if (exponent_part[0] == 'E') exponent_part.erase(0, 1);
            ASSERT_EQ(std::stoi(exponent_part), exponent) << field;
            ASSERT_EQ(field.find('-') == point - 2, value < 0) << field;
        }
    }
}
