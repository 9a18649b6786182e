// The Extrapolation dialog's fields read back and the checks of the interval entered.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/vektrum/files_fixture.h"
#include "vektrum/graph/scaling/interval_checks.h"

namespace vektrum {
namespace {

TEST(ExtrapolationFields, NewXFieldsTakeADecimalCommaAndRefuseWhatGivesNoValue) {
    struct Case {
        std::string text;
        std::optional<float> value;
    } cases[] = {
        {"0", 0.0f},
        {"  1000  ", 1000.0f},
        {"2,5", 2.5f},
        {"-1,5e2", -150.0f},
        {",5", 0.5f},          // a leading comma of two or more characters is a point
        {"1,000" + std::string(248, '0') + "e-5", 1.0e-5f},  // the whole work text
        {"1.5 7", std::nullopt},  // one number to a field
        {"1/2", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1." + std::string(300, '0') + "e-5", std::nullopt},  // longer than the work text
        {"", std::nullopt},
        {"   ", std::nullopt},
        {",", std::nullopt},   // a lone comma is left as typed: a null value
        {"/", std::nullopt},
        {"a", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e39", std::nullopt},  // beyond the largest single
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_x_field(c.text), c.value);
    }
}

TEST(ExtrapolationFields, PointsFieldIsReadAsTyped) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"41", 41},
        {"         250", 250},
        {"2,5", std::nullopt},  // no comma replacement: not a point count
        {"41,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"41 5", std::nullopt},
        {",5", std::nullopt},
        {"", std::nullopt},
        {"/", std::nullopt},
        {"30.0", std::nullopt},
        {"99999999999", std::nullopt},  // beyond a 32-bit integer
        {"x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_point_count_field(c.text), c.value);
    }
}

// What the dialog shows reads back as the same single real, so an unchanged field passes the
// checks against the data's interval.
TEST(ExtrapolationFields, ShownValuesReadBackExactly) {
    for (float x : {0.12345679f, 77.6f, 760.0f, -3.3333333e-7f, 16777217.0f, 1.0e30f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(read_x_field(x_field_text(x)), x);
    }
    EXPECT_EQ(read_point_count_field(point_count_field_text(250)), 250);
    EXPECT_EQ(old_x_field_text("X i = ", 1.0f), " X i =  1.0");
}

TEST(ExtrapolationChecks, FirstFailingCheckGivesItsMessage) {
    const XInterval old{1.0f, 9.0f};
    struct Case {
        bool read_error;
        float initial, final;
        std::int32_t points;
        const char* message;
    } cases[] = {
        {false, 1.0f, 9.0f, 250, ""},
        {false, 0.0f, 1000.0f, 41, ""},
        {false, 0.0f, 1000.0f, 500, ""},
        {true, 1.0f, 9.0f, 250, "Error reading value! "},
        {true, 5.0f, 2.0f, 1, "Error reading value! "},
        {false, std::nextafter(1.0f, 2.0f), 9.0f, 250,
         "The new initial value must be SMALLER than or EQUAL to the old initial value ! "},
        {false, 1.0f, std::nextafter(9.0f, 0.0f), 250,
         "The new final value must be GREATER than or EQUAL to the old final value ! "},
        {false, 0.0f, 10.0f, 40, "The number of points must be GREATER than or EQUAL to 41 ! "},
        {false, 0.0f, 10.0f, 501,
         "The number of points must be SMALLER than or EQUAL to 500 ! "},
        {false, 2.0f, 1.0f, 10,
         "The new initial value must be SMALLER than or EQUAL to the old initial value ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + " " + std::to_string(c.final) + " " +
                     std::to_string(c.points));
        EXPECT_EQ(interval_check_message(c.read_error, old, c.initial, c.final, c.points),
                  c.message);
    }
    // All data at one x: the final value must lie beyond the initial one.
    EXPECT_EQ(interval_check_message(false, {5.0f, 5.0f}, 5.0f, 5.0f, 100),
              "The final value must be GREATER than the initial value ! ");
}

class DataInterval : public FilesTest {};

TEST_F(DataInterval, IsTheSmallestAndTheLargestX) {
    auto& s = GRAPH_SERIES;
    s.DATA_COUNT = 4;
    s.DATA_X(1) = 3.0f;
    s.DATA_X(2) = -2.0f;
    s.DATA_X(3) = 8.0f;
    s.DATA_X(4) = 1.0f;
    s.DATA_X(5) = 99.0f;  // beyond the count
    const XInterval interval = data_x_interval();
    EXPECT_EQ(interval.initial, -2.0f);
    EXPECT_EQ(interval.final, 8.0f);
}

}  // namespace
}  // namespace vektrum
