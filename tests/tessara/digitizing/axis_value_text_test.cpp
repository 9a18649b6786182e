// The value dialogs' axis fields (40 characters): what a typed text gives, and how a value is
// shown again.
#include <gtest/gtest.h>

#include <string>

#include "tessara/digitizing/axis_value_text.h"

namespace tessara {
namespace {

TEST(AxisValueText, NumbersAreReadWithEitherDecimalMark) {
    struct Case {
        std::string text;
        float value;
    };
    const Case cases[] = {
        {"1,5", 1.5f},
        {"2.5", 2.5f},
        {"  -12,5   ", -12.5f},
        {",5", 0.5f},          // the comma is a point here, not an empty value
        {"1e3", 1000.0f},
        {"2,5D-1", 0.25f},
        {"3.4e38", 3.4e38f},   // still a single-precision value
        {"1," + std::string(35, '0') + "e-5", 1.0e-5f},  // the whole field, its comma a point
    };
    for (const auto& c : cases) {
        const auto value = read_axis_value_text(c.text, kAxisDialogFieldLength);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(AxisValueText, ATextThatGivesNoNumberIsAFailedRead) {
    const char* texts[] = {"", "      ", "abc", "/", "  / 5", "NaN", "nan", "inf", "-Infinity",
                           "1e39", "-1e39", "1,2,3", "x12", "'5'", "7 8", "1/2", "100 Pa"};
    for (const char* text : texts)
        EXPECT_FALSE(read_axis_value_text(text, kAxisDialogFieldLength).has_value())
            << '"' << text << '"';
    // Longer than the field: not read as the part that fits ("1.000" or "1").
    for (const std::string& text :
         {"1." + std::string(38, '0') + "e-5", std::string(39, ' ') + "12"})
        EXPECT_FALSE(read_axis_value_text(text, kAxisDialogFieldLength).has_value())
            << '"' << text << '"';
}

TEST(AxisValueText, PrefilledValuesUseTheTwelveSixExponentShapeWithoutBlanks) {
    EXPECT_EQ(prefilled_value_text(1.5f), "0.150000E+01");
    EXPECT_EQ(prefilled_value_text(10.0f), "0.100000E+02");
    EXPECT_EQ(prefilled_value_text(-12.5f), "-.125000E+02");
    EXPECT_EQ(prefilled_value_text(0.0f), "0.000000E+00");
    EXPECT_EQ(prefilled_value_text(0.001f), "0.100000E-02");
}

}  // namespace
}  // namespace tessara
