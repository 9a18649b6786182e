// Legend line 2 from results.txt: the E10.4 fields, the counts and the file's many forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vektrum/files_fixture.h"
#include "vektrum/graph/texts/results_legend.h"

namespace vektrum {
namespace {

// Holds the four header lines and a fifth that follows them. When no value comes after the fifth
// line, that line itself becomes the legend. A shorter file gives its last line, as the cases
// below show.
const std::string kHeader = "h1\r\nh2\r\nh3\r\nh4\r\n\"fifth\" header\r\n";

// Copies the whole stored legend, padding included, so that the comparisons also check the blanks
// after the text.
std::string legend() { return std::string(GRAPH_TEXTS.LEGEND_LINE_2.view()); }
// The stored legend is 180 characters filled out with blanks. The text must not be longer than
// 180, because 180 - size would wrap around.
std::string padded(const std::string& text) { return text + std::string(180 - text.size(), ' '); }

TEST(LegendOfValues, WritesEachValueInTheTenCharacterExponentForm) {
    struct Case {
        float value;
        const char* field;
    };
    const Case cases[] = {
        {1.5f, "0.1500E+01"},     {-1.5f, "-.1500E+01"},    {1234.5678f, "0.1235E+04"},
        {0.000123f, "0.1230E-03"}, {1.0625f, "0.1062E+01"}, {9.99995f, "0.1000E+02"},
        {0.0f, "0.0000E+00"},     {-0.0f, "0.0000E+00"},    {-1.234f, "-.1234E+01"},
        {-0.0025f, "-.2500E-02"},  {123456.0f, "0.1235E+06"}, {2.0f, "0.2000E+01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const float values[] = {c.value};
        EXPECT_EQ(legend_of_values(values, 1), std::string("A=") + c.field);
    }
}

// Ten values are given so that the counts above seven can be tried.
TEST(LegendOfValues, LayoutGrowsByFifteenUpToSevenValues) {
    const std::vector<float> values{1.5f, -0.00234f, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(legend_of_values(values, 2), "A=0.1500E+01;  B=-.2340E-02");
    for (int count = 1; count <= 7; ++count)
        EXPECT_EQ(legend_of_values(values, count).size(), 12u + 15u * (count - 1u)) << count;
    // The seventh segment starts at 12 + 15 * 5 = 87 and runs to the end of the line.
    EXPECT_EQ(legend_of_values(values, 7).substr(87), ";  G=0.7000E+01");
    // Eight or more values give this fixed text in place of any fields.
    for (int count : {8, 9, 10, 11}) EXPECT_EQ(legend_of_values(values, count), "Many parameters ...");
}

class ResultsLegend : public FilesTest {};

TEST_F(ResultsLegend, FromTheFile) {
    struct Case {
        const char* name;
        std::string file;
        std::string expected;
    };
    // Decimal points are read, and a comma ends the number, so "1,5" reads as 1. A D, or a sign
    // with no letter, also marks an exponent. A value past the float range becomes an infinity
    // with its sign, and a value that is cut short or garbled becomes NaN.
    const Case cases[] = {
        {"three values", kHeader + "1.5\r\n-0.0025\r\n123456\r\n",
         "A=0.1500E+01;  B=-.2500E-02;  C=0.1235E+06"},
        {"one value", kHeader + "2.0\r\n", "A=0.2000E+01"},
        {"no value: the fifth header line", kHeader, "\"fifth\" header"},
        {"three lines in all", "a\r\nb\r\nthird\r\n", "third"},
        {"empty file", "", ""},
        {"eight values", kHeader + "1\n2\n3\n4\n5\n6\n7\n8\n", "Many parameters ..."},
        {"a comment after the value", kHeader + "3.25   A comment\r\n", "A=0.3250E+01"},
        {"two values on a line count once", kHeader + "1.5 2.5\r\n", "A=0.1500E+01"},
        {"a decimal comma separates", kHeader + "1,5\r\n", "A=0.1000E+01"},
        {"blank lines are passed over", kHeader + "1.5\r\n\r\n   \r\n2.5\r\n",
         "A=0.1500E+01;  B=0.2500E+01"},
        {"a word ends the values",
         kHeader + "1\r\n2\r\n3\r\nResult\r\n4\r\n", "A=0.1000E+01;  B=0.2000E+01;  C=0.3000E+01"},
        {"a semicolon after a value ends them", kHeader + "1\r\n2;\r\n", "A=0.1000E+01"},
        // A value that cannot be stored or read keeps its letter, and the values after it go on.
        {"beyond single precision: an infinity of its sign",
         kHeader + "0.2389E+03\r\n1.0E+39\r\n-1e40\r\n1.0D+39\r\n1.0+39\r\n2\r\n",
         "A=0.2389E+03;  B=Infinity;  C=-Infinity;  D=Infinity;  E=Infinity;  F=0.2000E+01"},
        {"beyond double precision too: the sign from the text",
         kHeader + "1.0E+309\r\n-1e400\r\n+1D999\r\n-.5+999999\r\n",
         "A=Infinity;  B=-Infinity;  C=Infinity;  D=-Infinity"},
        {"a value cut short", kHeader + "1\r\n2.5E\r\n3\r\n",
         "A=0.1000E+01;  B=NaN;  C=0.3000E+01"},
        {"cut at the end of the file", kHeader + "1\r\n-2.5E+", "A=0.1000E+01;  B=NaN"},
        {"a garbled number with a comment", kHeader + "1.2.3  error\r\n+.5e-\r\n",
         "A=NaN;  B=NaN"},
        {"a word after an unreadable value still ends them", kHeader + "1e40\r\nE5\r\n1\r\n",
         "A=Infinity"},
        // A fit that diverged: every parameter keeps its letter.
        {"NaN keeps its place", kHeader + "1.5\r\nNaN\r\n-2\r\n",
         "A=0.1500E+01;  B=NaN;  C=-.2000E+01"},
        {"infinities and a first NaN", kHeader + "nan\r\n-Infinity\r\ninf\r\n",
         "A=NaN;  B=-Infinity;  C=Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("results.txt", c.file);
        // The stale text shows that the build always overwrites the legend and never keeps what
        // was there.
        GRAPH_TEXTS.LEGEND_LINE_2 = "left over";
        build_legend_from_results();
        EXPECT_EQ(legend(), padded(c.expected));
        // The results file is only read and never rewritten or removed.
        EXPECT_EQ(folder_.read("results.txt"), c.file) << "read and left in place, unchanged";
    }
}

TEST_F(ResultsLegend, NoFileGivesABlankLineAndCreatesNone) {
    GRAPH_TEXTS.LEGEND_LINE_2 = "left over";
    build_legend_from_results();
    // With no file the legend is all blanks, so nothing from the stale "left over" text remains.
    EXPECT_EQ(legend(), std::string(180, ' '));
    EXPECT_FALSE(folder_.exists("results.txt"));
}

TEST_F(ResultsLegend, TheExampleGivesTheMisraParameters) {
    folder_.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
    build_legend_from_results();
    // The str() form carries no padding, unlike the view that legend() copies.
    EXPECT_EQ(GRAPH_TEXTS.LEGEND_LINE_2.str(), "A=0.2389E+03;  B=-.5502E-03");
}

}  // namespace
}  // namespace vektrum
