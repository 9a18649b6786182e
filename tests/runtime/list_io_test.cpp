#include "platform/runtime/list_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/units.h"
#include "tests/runtime/temp_folder.h"

using platform::FixedText;
using platform::kStatusBadValue;
using platform::kStatusEndOfFile;
using platform::read_list_from_text;

namespace {
constexpr double kUnset = -99.0;
}

TEST(ListRead, TwoDoublesFromText) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        int status;
        double first, second;
    } cases[] = {
        {"1 2", 0, 1, 2},
        {"1,2", 0, 1, 2},
        {"  1 ,  2   comment after the values", 0, 1, 2},
        {"\t-1.5\t+2.", 0, -1.5, 2},
        {".5 5.", 0, 0.5, 5},
        {"1d3 2D-1", 0, 1000, 0.2},
        {"+1.5E+02,-3e0", 0, 150, -3},
        {"0.1000000+101 1.0-5", 0, 1e100, 1e-5},  // exponent without its letter
        {"1,,2", 0, 1, kUnset},                     // a null value keeps the target's value
        {",5", 0, kUnset, 5},
        {"1 / 3", 0, 1, kUnset},                    // a slash ends the read
        {"1e-400 2", 0, 0, 2},                      // below the smallest double: zero
        {"1", kStatusEndOfFile, 1, kUnset},         // too few values
        {"\t20", kStatusEndOfFile, 20, kUnset},     // a tab before a lone value is a blank
        {"", kStatusEndOfFile, kUnset, kUnset},
        {"1 abc", kStatusBadValue, 1, kUnset},
        {"1.5.2 3", kStatusBadValue, kUnset, kUnset},
        {"1e 2", kStatusBadValue, kUnset, kUnset},
        {"e5 2", kStatusBadValue, kUnset, kUnset},
        {"1e400 2", kStatusBadValue, kUnset, kUnset},
        {"inf 2", kStatusBadValue, kUnset, kUnset},
        {"nan 2", kStatusBadValue, kUnset, kUnset},
        {"'1' 2", kStatusBadValue, kUnset, kUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double first = kUnset, second = kUnset;
        EXPECT_EQ(read_list_from_text(c.text, {&first, &second}), c.status);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_NE(first, inf);
    }
}

// For a caller that takes only values the text holds, a null value or a '/' that would leave a
// target as it was fails the read there; so does a comma or a tab that ends the text after a
// value (a sheet's empty last cell), and a tab before the first value of a text that holds no
// other (a sheet's empty first cell).
TEST(ListRead, EveryTargetFromTextFailsWhereATargetWouldKeepItsValue) {
    struct Case {
        const char* text;
        double first, second;
    } cases[] = {
        {"1,,2", 1, kUnset},
        {",5", kUnset, kUnset},
        {"1 / 3", 1, kUnset},
        {"/", kUnset, kUnset},
        {"1,", 1, kUnset},
        {"1 , ", 1, kUnset},
        {"1\t", 1, kUnset},
        {"1 \t ", 1, kUnset},
        {"\t20", 20, kUnset},
        {" \t 20 ", 20, kUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double first = kUnset, second = kUnset;
        EXPECT_EQ(read_list_from_text(c.text, {&first, &second}, {.every_target_from_text = true}),
                  kStatusBadValue);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

// A text that holds both values gives them, whatever tabs stand before or between them: a
// line indented by a tab, and a run of tabs that lines columns up.
TEST(ListRead, EveryTargetFromTextTakesBothValuesOfATextThatHoldsThem) {
    for (const char* text : {"\t1\t10", "\t1 10", " \t1,10", "1\t\t10", "\t\t1\t\t10\t"}) {
        SCOPED_TRACE(text);
        double first = kUnset, second = kUnset;
        EXPECT_EQ(read_list_from_text(text, {&first, &second}, {.every_target_from_text = true}),
                  0);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 10);
    }
}

TEST(ListRead, OneValueFromTextAsTheExpressionParserReadsTokens) {
    struct Case {
        const char* text;
        int status;
        double value;
    } cases[] = {
        {"1d3", 0, 1000}, {"1e-3", 0, 0.001}, {".5", 0, 0.5}, {"5.", 0, 5},
        {"2,5", 0, 2},                 // a comma ends the value
        {",", 0, kUnset},              // a lone comma: no value, no failure
        {"x", kStatusBadValue, kUnset},
        {"-", kStatusBadValue, kUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = kUnset;
        EXPECT_EQ(read_list_from_text(c.text, {&value}), c.status);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ListRead, Integers) {
    struct Case {
        const char* text;
        int status;
        std::int32_t value;
    } cases[] = {
        {"42", 0, 42},
        {"+7", 0, 7},
        {"-2147483648", 0, -2147483647 - 1},
        {"2147483647,", 0, 2147483647},
        {"2147483648", kStatusBadValue, -5},
        {"1.5", kStatusBadValue, -5},
        {"1.", kStatusBadValue, -5},
        {"1e3", kStatusBadValue, -5},
        {"--7", kStatusBadValue, -5},
        {"+-7", kStatusBadValue, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t value = -5;
        EXPECT_EQ(read_list_from_text(c.text, {&value}), c.status);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ListRead, SinglesAreRoundedOnceFromTheDecimalText) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"0.1", 0.1f},
        {"1.0E+32", 1.0e32f},
        {"16777217", 16777216.0f},
        // Just above the midpoint of 1 and the next single: rounding to double first would land
        // on the midpoint and then tie down to 1.
        {"1.0000000596046447753906251", std::nextafter(1.0f, 2.0f)},
        {"1e-50", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = -1;
        EXPECT_EQ(read_list_from_text(c.text, {&value}), 0);
        EXPECT_EQ(value, c.value);
    }
    float value = -1;
    EXPECT_EQ(read_list_from_text("1e39", {&value}), kStatusBadValue);  // beyond the largest single
    EXPECT_EQ(value, -1);
}

TEST(ListRead, Logicals) {
    struct Case {
        const char* text;
        int status;
        bool value;
    } cases[] = {
        {"T", 0, true}, {"F", 0, false}, {".TRUE.", 0, true}, {".false.", 0, false},
        {"t", 0, true}, {"x", kStatusBadValue, true}, {"1", kStatusBadValue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool value = true;
        EXPECT_EQ(read_list_from_text(c.text, {&value}), c.status);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ListRead, Texts) {
    struct Case {
        const char* text;
        const char* value;
        const char* fixed;  // the same read into a 6-character text
    } cases[] = {
        {"'it''s' next", "it's", "it's  "},
        {"\"a \"\"b\"\"\" x", "a \"b\"", "a \"b\" "},
        {"'a, b / c'", "a, b / c", "a, b /"},
        {"word,next", "word", "word  "},
        {"''", "", "      "},
        {"'unclosed text", "unclosed text", "unclos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string value = "old";
        FixedText<6> fixed("old");
        EXPECT_EQ(read_list_from_text(c.text, {&value}), 0);
        EXPECT_EQ(read_list_from_text(c.text, {platform::text_target(fixed)}), 0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(fixed.view(), c.fixed);
    }
}

TEST(ListRead, MixedTargetsInOneRecord) {
    std::int32_t n = 0;
    float s = 0;
    double d = 0;
    bool flag = false;
    std::string word;
    FixedText<3> code;
    EXPECT_EQ(read_list_from_text("3, 2.5 1d-2 .T. 'x y' abcdef", {&n, &s, &d, &flag, &word, platform::text_target(code)}),
              0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s, 2.5f);
    EXPECT_EQ(d, 0.01);
    EXPECT_TRUE(flag);
    EXPECT_EQ(word, "x y");
    EXPECT_EQ(code.view(), "abc");
}

// Asked for, reals also take the non-finite values as the number writers spell them; texts that
// merely begin like them, and values too large to hold, stay unreadable.
TEST(ListRead, NonFiniteRealsOnlyWhenAskedFor) {
    const float inf = std::numeric_limits<float>::infinity();
    const platform::ListReadOptions non_finite{.non_finite = true};
    struct Case {
        const char* text;
        int status;
        float first, second;
    } cases[] = {
        {"   Infinity   -Infinity", 0, inf, -inf},
        {"+inf INF  comment", 0, inf, inf},
        {"0.1000E+01 NaN", 0, 1.0f, std::numeric_limits<float>::quiet_NaN()},
        {"-nan, 2.5", 0, std::numeric_limits<float>::quiet_NaN(), 2.5f},
        {"Infinit 2", kStatusBadValue, -1.0f, -1.0f},
        {"nano 2", kStatusBadValue, -1.0f, -1.0f},
        {"1 1e39", kStatusBadValue, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float first = -1.0f, second = -1.0f;
        EXPECT_EQ(read_list_from_text(c.text, {&first, &second}, non_finite), c.status);
        EXPECT_EQ(std::isnan(first), std::isnan(c.first));
        if (!std::isnan(c.first)) {
            EXPECT_EQ(first, c.first);
        }
        EXPECT_EQ(std::isnan(second), std::isnan(c.second));
        if (!std::isnan(c.second)) {
            EXPECT_EQ(second, c.second);
        }
    }
    float value = -1.0f;
    EXPECT_EQ(read_list_from_text("Infinity", {&value}), kStatusBadValue);
    EXPECT_EQ(value, -1.0f);

    // From a unit, double targets.
    TempFolder folder;
    TempFolder::write("GRAF2SUP.DAT", " 0.5000000E+00      -Infinity  <--   1 (X,Y+f*SIGMAY)\r\n");
    platform::open_unit(1, "GRAF2SUP.DAT", platform::OpenMode::Existing);
    double x = 0, y = 0;
    ASSERT_TRUE(platform::read_list(1, {&x, &y}, nullptr, non_finite));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -std::numeric_limits<double>::infinity());
}

TEST(ListReadFromUnit, RecordRules) {
    TempFolder folder;
    TempFolder::write("DADOS.DAD",
                      "1 2\r\n"               // a read of three continues on the next record
                      "3 4 5 comment\r\n"     // and ignores the rest of the record it ended on
                      "\r\n"                  // an empty record is passed over
                      "  6,\n"
                      "7 8\n"
                      "x\n");
    platform::open_unit(1, "dados.dad", platform::OpenMode::Existing);
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(platform::read_list(1, {&a, &b, &c}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    double x = 0, y = 0;
    ASSERT_TRUE(platform::read_list(1, {&x, &y}));  // the comma ending a record separates 6 and 7
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);
    int status = 0;
    EXPECT_FALSE(platform::read_list(1, {&a}, &status));
    EXPECT_EQ(status, kStatusBadValue);
    for (int attempt = 0; attempt < 3; ++attempt) {  // end of file, then every read fails again
        status = 0;
        EXPECT_FALSE(platform::read_list(1, {&a}, &status));
        EXPECT_EQ(status, kStatusEndOfFile);
    }
}

TEST(ListReadFromUnit, ReadWithNoTargetsSkipsOneRecord) {
    TempFolder folder;
    TempFolder::write("f", "label\r\n5\r\n");
    platform::open_unit(1, "f", platform::OpenMode::Existing);
    std::int32_t n = 0;
    ASSERT_TRUE(platform::read_list(1, std::span<const platform::ListTarget>()));
    ASSERT_TRUE(platform::read_list(1, {&n}));
    EXPECT_EQ(n, 5);
}

TEST(ListReadFromUnit, WholeLines) {
    TempFolder folder;
    TempFolder::write("t", "short\r\nexactly8\r\nmuch longer than eight\n\n");
    platform::open_unit(2, "T", platform::OpenMode::Existing);
    FixedText<8> line;
    for (const char* expected : {"short   ", "exactly8", "much lon", "        "}) {
        ASSERT_TRUE(platform::read_line(2, line));
        EXPECT_EQ(line.view(), expected);
    }
    int status = 0;
    EXPECT_FALSE(platform::read_line(2, line, &status));
    EXPECT_EQ(status, kStatusEndOfFile);
}

TEST(ListReadFromUnit, FixedWidthNumberFields) {
    struct Case {
        const char* record;
        int status;
        double value;
    } cases[] = {
        {"  0.1500E+03 ignored after the field", 0, 150},
        {"1.5E+02", 0, 150},
        {"          12", 0, 12},
        {" 0.10000+101", 0, 1e100},
        {"-2.5D-1", 0, -0.25},
        {"            3", 0, 0},  // the field is blank: the 3 lies beyond it
        {"", 0, 0},
        {"  abc", kStatusBadValue, kUnset},
    };
    TempFolder folder;
    std::string contents;
    for (const Case& c : cases) contents += std::string(c.record) + "\r\n";
    TempFolder::write("fields", contents);
    platform::open_unit(3, "fields", platform::OpenMode::Existing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        double value = kUnset;
        int status = -99;
        platform::read_number_field(3, 12, value, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ListReadFromUnit, QuotedTextsRunOverLineEnds) {
    struct Case {
        const char* name;
        const char* contents;
        std::vector<std::string> texts;  // one read each, into a 12-character text
        int status_after;                // of one more read
    } cases[] = {
        {"joined without the line end", "'ab\r\ncd' rest\r\n'next'\r\n", {"abcd", "next"},
         kStatusEndOfFile},
        {"lines with LF only and an empty line", "\"ab\n\ncd\"\n", {"abcd"}, kStatusEndOfFile},
        {"a doubled quote at a line end", "\"ab\"\"\r\ncd\"\r\n\"x\"\r\n", {"ab\"cd", "x"},
         kStatusEndOfFile},
        {"a quote ending a line closes the text", "\"ab\"\r\n\"cd\"\r\n", {"ab", "cd"},
         kStatusEndOfFile},
        {"the legend spread over three lines",
         " \"Legend\"\r\n\"\r\nsecond line\r\n\"\r\n \"X axis\"\r\n",
         {"Legend", "second line", "X axis"}, kStatusEndOfFile},
        {"no closing quote takes the rest of the file", "'ab\r\ncd\r\nef", {"abcdef"},
         kStatusEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder::write("TEXTS.TXT", c.contents);
        platform::open_unit(4, "texts.txt", platform::OpenMode::Existing);
        for (const std::string& expected : c.texts) {
            FixedText<12> text("old");
            int status = -99;
            EXPECT_TRUE(platform::read_list(4, {platform::text_target(text)}, &status));
            EXPECT_EQ(status, 0);
            EXPECT_EQ(text.view(), expected + std::string(12 - expected.size(), ' '));
        }
        std::string more = "old";
        int status = -99;
        EXPECT_FALSE(platform::read_list(4, {&more}, &status));
        EXPECT_EQ(status, c.status_after);
        EXPECT_EQ(more, "old");
    }
}

TEST(ListReadFromUnit, AValueAfterAQuotedTextOverLinesComesFromItsLastLine) {
    TempFolder folder;
    TempFolder::write("f", "'a\r\nb', 7 comment\r\n9\r\n");
    platform::open_unit(2, "f", platform::OpenMode::Existing);
    std::string text;
    std::int32_t n = 0;
    ASSERT_TRUE(platform::read_list(2, {&text, &n}));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(n, 7);
    ASSERT_TRUE(platform::read_list(2, {&n}));
    EXPECT_EQ(n, 9);
}

// The records a read took, for a caller that names the lines a failed read passed over: blank
// lines and a line too short for the list are among them; the next read starts after them.
TEST(ListReadFromUnit, AReadHandsBackTheRecordsItTook) {
    struct Case {
        const char* name;
        std::string file;
        int status;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"one line", "1 2 rest\r\nnext\r\n", 0, {"1 2 rest"}},
        {"over blank lines and a line of one value", "\r\n \t\r\n4\r\n# note\r\nnext\r\n",
         kStatusBadValue, {"", " \t", "4", "# note"}},
        {"to the end of the file", "5\r\n", kStatusEndOfFile, {"5"}},
        {"onto a line too long to be read",
         "4\r\n" + std::string(platform::kMaxRecordLength + 1, '9') + "\r\nnext\r\n",
         platform::kStatusRecordTooLong, {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder::write("f", c.file);
        platform::open_unit(1, "f", platform::OpenMode::Existing);
        double x = 0, y = 0;
        const platform::ListTarget pair[] = {&x, &y};
        std::vector<std::string> records{"left from before"};
        int status = 0;
        platform::read_list_taking_records(1, pair, records, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(records, c.records);
        std::string next;
        if (c.status != kStatusEndOfFile) {
            ASSERT_TRUE(platform::read_record(1, next));
            EXPECT_EQ(next, "next");
        }
        platform::close_unit(1);
    }
}

// A read that takes only values the text holds passes over the byte-order mark that a sheet saved
// as "CSV UTF-8" puts at the head of its file; the records it hands back are without it. Anywhere
// else the mark is a record's own text, and the value it stands before cannot be read.
TEST(ListReadFromUnit, EveryTargetFromTextPassesOverAByteOrderMarkAtTheHeadOfTheFile) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Read {
        int status;
        double x, y;
        std::vector<std::string> records;
    };
    struct Case {
        const char* name;
        std::string file;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"a point on the first line", bom + "1,10\n2,20\n",
         {{0, 1, 10, {"1,10"}}, {0, 2, 20, {"2,20"}}}},
        {"CR LF lines", bom + "1 10\r\n2 20\r\n", {{0, 1, 10, {"1 10"}}, {0, 2, 20, {"2 20"}}}},
        {"a file of one line", bom + "1,10", {{0, 1, 10, {"1,10"}}, {kStatusEndOfFile, 0, 0, {}}}},
        {"a heading", bom + "x,y\r\n1,10\r\n",
         {{kStatusBadValue, 0, 0, {"x,y"}}, {0, 1, 10, {"1,10"}}}},
        {"one on the second line stays", bom + "1,10\r\n" + bom + "2,20\r\n",
         {{0, 1, 10, {"1,10"}}, {kStatusBadValue, 0, 0, {bom + "2,20"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder::write("f", c.file);
        platform::open_unit(1, "f", platform::OpenMode::Existing);
        for (const Read& expected : c.reads) {
            double x = 0, y = 0;
            const platform::ListTarget pair[] = {&x, &y};
            std::vector<std::string> records;
            int status = 0;
            platform::read_list_taking_records(1, pair, records, &status,
                                               {.every_target_from_text = true});
            EXPECT_EQ(status, expected.status);
            EXPECT_EQ(x, expected.x);
            EXPECT_EQ(y, expected.y);
            EXPECT_EQ(records, expected.records);
        }
        platform::close_unit(1);
    }
}
