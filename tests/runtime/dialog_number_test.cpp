// A number typed in a dialog field: one number and blanks, within the field, or nothing.
#include "platform/runtime/dialog_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using platform::read_dialog_number;

namespace {

// "1.000…0e-5" in `length` characters: cut anywhere before its exponent it reads as 1.
std::string long_number(std::size_t length) {
    return "1." + std::string(length - 6, '0') + "e-5";
}

TEST(DialogNumber, RealFieldGivesTheOneNumberTypedOrNothing) {
    constexpr std::size_t kField = 40;
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    const Case cases[] = {
        // The reader's forms, blanks around them.
        {"2.5", 2.5f},
        {"  -12.5   ", -12.5f},
        {"\t+7\t", 7.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"2.5D-1", 0.25f},
        {"1E+2", 100.0f},
        // An exponent with its sign and no letter: never a difference.
        {"1.0-5", 1.0e-5f},
        {"10-5", 1.0e-4f},
        {"-2+3", -2000.0f},
        {"5.D-1", 0.5f},
        {"3.4e38", 3.4e38f},
        {"1e-50", 0.0f},     // below the smallest single: zero, as the reader has it
        {long_number(kField), 1.0e-5f},                      // exactly the field
        {long_number(kField) + "     ", 1.0e-5f},            // blanks beyond it are nothing
        {std::string(37, ' ') + "1.5", 1.5f},
        // Too long for the field: not read as the part that fits.
        {long_number(kField + 3), std::nullopt},
        {std::string(38, ' ') + "1.5", std::nullopt},
        // Anything after the number.
        {"1/2", std::nullopt},
        {"1 2", std::nullopt},
        {"1,2", std::nullopt},
        {"1.5 7", std::nullopt},
        {"100 Pa", std::nullopt},
        {"1,", std::nullopt},
        {"12x", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        // No number at all.
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"abc", std::nullopt},
        {",", std::nullopt},
        {",5", std::nullopt},
        {"/", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"'5'", std::nullopt},
        {"NaN", std::nullopt},
        {"-Infinity", std::nullopt},
        // Beyond the single range: refused rather than stored as an infinity.
        {"1e39", std::nullopt},
        {"-1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        EXPECT_EQ(read_dialog_number<float>(c.text, kField), c.value);
    }
}

TEST(DialogNumber, DoubleFieldReadsWhatASingleCannotHold) {
    EXPECT_EQ(read_dialog_number<double>(" 1e300 ", 20), 1e300);
    EXPECT_EQ(read_dialog_number<double>("1e999", 20), std::nullopt);
    const std::string too_long = long_number(305);
    EXPECT_EQ(read_dialog_number<double>(too_long, 256), std::nullopt);
    EXPECT_EQ(read_dialog_number<double>(too_long, 305), 1.0e-5);
}

TEST(DialogNumber, IntegerFieldRefusesFractionsAndAnythingAfterTheNumber) {
    constexpr std::size_t kField = 256;
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"41", 41},
        {"   250   ", 250},
        {"+500", 500},
        {"-3", -3},
        {"2147483647", 2147483647},
        {std::string(250, ' ') + "41", 41},
        {std::string(255, ' ') + "41", std::nullopt},  // its last digit beyond the field
        {"41,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"41 5", std::nullopt},
        {"41.5", std::nullopt},
        {"41.", std::nullopt},
        {"4.1e1", std::nullopt},
        {"2147483648", std::nullopt},  // beyond a 32-bit integer
        {"", std::nullopt},
        {"+", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        EXPECT_EQ(read_dialog_number<std::int32_t>(c.text, kField), c.value);
    }
}

}  // namespace
