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

constexpr const char* kReadError = "Error reading value! ";
constexpr const char* kInitialAbove =
    "The new initial value must be SMALLER than or EQUAL to the old initial value ! ";
constexpr const char* kFinalBelow =
    "The new final value must be GREATER than or EQUAL to the old final value ! ";
constexpr const char* kNotBeyond = "The final value must be GREATER than the initial value ! ";
constexpr const char* kTooFew = "The number of points must be GREATER than or EQUAL to 41 ! ";
constexpr const char* kTooMany = "The number of points must be SMALLER than or EQUAL to 500 ! ";

// The first check that fails gives its message and the field the correction goes into: the
// first field that could not be read, else the one the message names.
TEST(ExtrapolationChecks, FirstFailingCheckGivesItsMessageAndField) {
    using enum IntervalField;
    constexpr std::nullopt_t unread = std::nullopt;
    const XInterval old{1.0f, 9.0f};
    struct Case {
        IntervalEntry entry;
        std::optional<IntervalRefusal> refusal;
    } cases[] = {
        {{1.0f, 9.0f, 250}, std::nullopt},
        {{0.0f, 1000.0f, 41}, std::nullopt},
        {{0.0f, 1000.0f, 500}, std::nullopt},
        {{unread, 9.0f, 250}, IntervalRefusal{kReadError, initial}},
        {{1.0f, unread, 250}, IntervalRefusal{kReadError, final}},
        {{1.0f, 9.0f, unread}, IntervalRefusal{kReadError, point_count}},
        {{1.0f, unread, unread}, IntervalRefusal{kReadError, final}},
        {{5.0f, 2.0f, unread}, IntervalRefusal{kReadError, point_count}},
        {{std::nextafter(1.0f, 2.0f), 9.0f, 250}, IntervalRefusal{kInitialAbove, initial}},
        {{1.0f, std::nextafter(9.0f, 0.0f), 250}, IntervalRefusal{kFinalBelow, final}},
        {{0.0f, 10.0f, 40}, IntervalRefusal{kTooFew, point_count}},
        {{0.0f, 10.0f, 501}, IntervalRefusal{kTooMany, point_count}},
        {{2.0f, 1.0f, 10}, IntervalRefusal{kInitialAbove, initial}},
        {{1.0f, 8.0f, 10}, IntervalRefusal{kFinalBelow, final}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entry.initial) + " " +
                     ::testing::PrintToString(c.entry.final) + " " +
                     ::testing::PrintToString(c.entry.point_count));
        const std::optional<IntervalRefusal> refusal = interval_refusal(c.entry, old);
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->message, c.refusal->message);
            EXPECT_EQ(refusal->field, c.refusal->field);
        }
    }
    // All data at one x: the final value must lie beyond the initial one, and takes the
    // correction, as the message names it.
    const auto refusal = interval_refusal({5.0f, 5.0f, 100}, {5.0f, 5.0f});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, kNotBeyond);
    EXPECT_EQ(refusal->field, final);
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
