// The texts the saves write: point lines, final lines with Tab and Comma, the data file header,
// the axis value text, the project file's name and records, the pages of the xy Data dialog.
#include <gtest/gtest.h>

#include <string>

#include "tessara/digitizing/axis_value_text.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/export/point_lines.h"
#include "tessara/project/project_file.h"
#include "tessara/export/xy_data_dialog.h"

namespace tessara::testing {
namespace {

// Builds the runs of spaces that pad the fixed-width lines, so each expected text shows its widths
// as counts.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Each value is written as a sign slot and then twelve characters of mantissa and exponent. For 5
// that gives " 0.500000E+01", and for -12.5 the minus takes the place of the leading zero ("
// -.125000E+02"), so every line stays 26 characters.
TEST(PointLines, EachValueInTwelveCharactersAfterABlank) {
    struct Case {
        float x, y;
        const char* line;
    };
    // Zero gets the exponent +00, and 0.001 is written as 0.100000E-02 with the mantissa kept in
    // [0.1, 1).
    const Case cases[] = {
        {5.0f, 50.0f, " 0.500000E+01 0.500000E+02"},
        {-12.5f, 0.001f, " -.125000E+02 0.100000E-02"},
        {0.0f, 0.0f, " 0.000000E+00 0.000000E+00"},
        {12.5f, -0.5f, " 0.125000E+02 -.500000E+00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(point_line(c.x, c.y), c.line) << c.x << " " << c.y;
        EXPECT_EQ(point_line(c.x, c.y).size(), 26u);
    }
}

// A final line is the 26-character point line plus four blanks, 30 characters in all. Tab replaces
// only the blank between the two values and leaves the leading blank alone. Comma replaces every
// decimal point, including the "-." of a negative mantissa.
TEST(PointLines, FinalLinesAreThirtyCharactersWithTabAndCommaAfterTheFirst) {
    const std::string plain = " 0.500000E+01 0.500000E+02";
    const std::string negative = " -.125000E+02 0.100000E-02";
    struct Case {
        const std::string& line;
        bool tab, comma;
        std::string expected;
    };
    const Case cases[] = {
        {plain, false, false, " 0.500000E+01 0.500000E+02" + blanks(4)},
        {plain, true, false, " 0.500000E+01\t0.500000E+02" + blanks(4)},
        {plain, false, true, " 0,500000E+01 0,500000E+02" + blanks(4)},
        {plain, true, true, " 0,500000E+01\t0,500000E+02" + blanks(4)},
        {negative, false, true, " -,125000E+02 0,100000E-02" + blanks(4)},
        {negative, true, true, " -,125000E+02\t0,100000E-02" + blanks(4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(final_line(c.line, c.tab, c.comma), c.expected) << c.tab << c.comma;
}

// Without Tab the header is 7 + 1 + 11 + 1 = 20 characters; with Tab the gap before Y grows by
// three, giving 23.
TEST(PointLines, HeaderIsTwentyOrWithTabTwentyThreeCharactersOfBlanks) {
    EXPECT_EQ(data_file_header(false), blanks(7) + "X" + blanks(11) + "Y");
    EXPECT_EQ(data_file_header(true), blanks(7) + "X" + blanks(14) + "Y");
}

// Blanks around a number are accepted. Empty text, trailing text, NaN, infinity and values beyond
// the float range (1e39) are all refused.
TEST(AxisValueText, CommasAreDecimalPointsAndTextsWithoutANumberFail) {
    struct Case {
        const char* text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"1,5", true, 1.5f},
        {"2,5e3", true, 2500.0f},
        {"0.125000E+02", true, 12.5f},
        {"  -3  ", true, -3.0f},
        {"1e-3", true, 0.001f},
        {"", false, 0},
        {"    ", false, 0},
        {"abc", false, 0},
        {"/", false, 0},
        {",", false, 0},
        {"NaN", false, 0},
        {"inf", false, 0},
        {"1e39", false, 0},
        {"1 2", false, 0},
        // The Check dialog's fields hold 30 characters: a longer text is not read in part.
        {"                              7", false, 0},
        {"1.000000000000000000000000000e-5", false, 0},
        {"1.0000000000000000000000000e-5", true, 1.0e-5f},
    };
    for (const auto& c : cases) {
        // The field length is passed so that a text longer than the Check field is refused whole,
        // never read up to the cut.
        const auto value = read_axis_value_text(c.text, kCheckFieldLength);
        ASSERT_EQ(value.has_value(), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

// Sets the shared global state directly and resets it both before and after, so no other test sees
// these values.
TEST(ProjectRecords, FollowTheFreeFormatFieldsOfTheExample) {
    reset_digitizing_state();
    DigitizingState& s = DIGITIZING_STATE;
    s.XMIN = 0.0f;
    s.XMAX = 10.0f;
    s.YMIN = 1.0f;
    s.YMAX = 1000.0f;
    s.LOG_X = false;
    s.LOG_Y = true;
    s.MARK_COUNT = 6;
    const int xs[] = {102, 900, 102, 102, 250, -7};
    const int ys[] = {845, 845, 845, 100, 300, 1200};
    for (int i = 1; i <= 6; ++i) {
        s.MARK_X(i) = xs[i - 1];
        s.MARK_Y(i) = ys[i - 1];
    }
    // One record for the axes and the mark count, then one record for each of the six marks.
    const auto records = project_records();
    ASSERT_EQ(records.size(), 7u);
    // Each float takes 15 characters and the count takes 12, then " F" for the linear X and " T"
    // for the log Y: 60 + 12 + 4 = 76.
    EXPECT_EQ(records[0], blanks(2) + "0.0000000E+00" + blanks(3) + "10.00000" + blanks(4) +
                              blanks(3) + "1.000000" + blanks(4) + blanks(3) + "1000.000" +
                              blanks(4) + blanks(11) + "6" + " F" + " T");
    EXPECT_EQ(records[0].size(), 76u);
    // Each mark record holds two 12-character integer fields, so negative and four-digit
    // coordinates stay aligned at 24.
    EXPECT_EQ(records[1], blanks(9) + "102" + blanks(9) + "845");
    EXPECT_EQ(records[6], blanks(10) + "-7" + blanks(8) + "1200");
    for (std::size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].size(), 24u);
    reset_digitizing_state();
}

// Marks 1 to 4 are the axes, so page p covers marks 5 + 250(p - 1) up to at most 249 more, cut at
// n. For example, page 3 of 800 gives 505 to 754.
TEST(XyDataPages, TwoHundredFiftyPointsAPageFromMarkFive) {
    struct Case {
        int page, n, first, last;
    };
    const Case cases[] = {
        {1, 5, 5, 5},          {1, 254, 5, 254},      {1, 255, 5, 254},
        {2, 255, 255, 255},    {2, 504, 255, 504},    {2, 505, 255, 504},
        {3, 800, 505, 754},    {4, 1004, 755, 1004},  {5, 1504, 1005, 1254},
        {6, 1504, 1255, 1504},
    };
    for (const auto& c : cases) {
        const PageMarks marks = page_marks(c.page, c.n);
        EXPECT_EQ(marks.first, c.first) << c.page << " " << c.n;
        EXPECT_EQ(marks.last, c.last) << c.page << " " << c.n;
    }
    // 254 marks are 250 points and fit the single dialog; from 255 marks (251 points) the paged
    // one is used.
    EXPECT_EQ(xy_data_dialog_for(5), IDD_XY_DATA);
    EXPECT_EQ(xy_data_dialog_for(254), IDD_XY_DATA);
    EXPECT_EQ(xy_data_dialog_for(255), IDD_XY_DATA_PAGES);
    EXPECT_EQ(xy_data_dialog_for(1504), IDD_XY_DATA_PAGES);
}

// The title subtracts the four axis marks, so marks 255 to 300 read as points 251 to 296 of 296.
TEST(XyDataPages, TitleCountsPointsNotMarks) {
    EXPECT_EQ(page_title({255, 300}, 300, kEnglish), "296 points. (Showing: 251 up to 296)");
    EXPECT_EQ(page_title({5, 254}, 254, kPortuguese), "250 pontos. (Mostrando: 1 a 250)");
}

}  // namespace
}  // namespace tessara::testing
