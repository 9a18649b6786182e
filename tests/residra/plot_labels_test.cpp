// The number labels of the axes and the average-error text.
#include <gtest/gtest.h>

#include "residra/plot_labels.h"

namespace residra {
namespace {

// With point numbers the x extremes are cut to integers, so 25.9 gives "25" and is not rounded; y
// values, and x values otherwise, get a three-digit mantissa and a two-digit exponent, and a
// negative loses its leading zero, as -12.5 gives "-.125E+02".
TEST(AxisLabels, PointNumbersAsIntegersOtherValuesInExponentShape) {
    struct Case {
        bool point_numbers;
        Extremes extremes;
        const char* first_x;
        const char* second_x;
        const char* first_y;
        const char* second_y;
    };
    // The four extremes of each row match the expected labels in order: the first two give the x
    // labels, the last two the y labels.
    const Case cases[] = {
        {true, {1.0f, 25.9f, -12.5f, 0.0f}, "1", "25", "-.125E+02", "0.000E+00"},
        {false, {9.9862664f, 81.650358f, -0.13191565f, 0.12964221f}, "0.999E+01", "0.817E+02",
         "-.132E+00", "0.130E+00"},
        {false, {-20.0f, -10.0f, 12.5f, 12.5f}, "-.200E+02", "-.100E+02", "0.125E+02",
         "0.125E+02"},
        // A point number that does not fit four characters shows as asterisks.
        {true, {-1000.0f, 10000.0f, 0.0f, 0.0f}, "****", "****", "0.000E+00", "0.000E+00"},
    };
    for (const Case& c : cases) {
        const AxisLabels labels = make_axis_labels(c.point_numbers, c.extremes);
        EXPECT_EQ(labels.first_x.str(), c.first_x);
        EXPECT_EQ(labels.second_x.str(), c.second_x);
        EXPECT_EQ(labels.first_y.str(), c.first_y);
        EXPECT_EQ(labels.second_y.str(), c.second_y);
    }
}

// 0.5 stays in fixed form with seven decimals, while -1.25E-3 and zero take exponent form; the
// expected texts carry no blanks.
TEST(AverageErrorText, IsTheFreeFormatTextWithoutItsBlanks) {
    EXPECT_EQ(average_error_text(0.5f), "0.5000000");
    EXPECT_EQ(average_error_text(-1.25e-3f), "-1.2500000E-03");
    EXPECT_EQ(average_error_text(0.0f), "0.0000000E+00");
}

}  // namespace
}  // namespace residra
