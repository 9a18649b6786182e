// The point readers' retry rule and capacity, the error bars, the extra curves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/vektrum/curve_builder_stand_in.h"
#include "tests/vektrum/files_fixture.h"
#include "tests/runtime/file_size_limit.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/scaling/point_files.h"

namespace vektrum {
namespace {

class PointFiles : public FilesTest {
protected:
    std::int32_t read_data() {
        return read_points_with_retries("GRAFIC1.DAT", GRAPH_SERIES.DATA_X, GRAPH_SERIES.DATA_Y);
    }

    // Each reader of a point file by its own rule, into xs_ and ys_: the count it gives.
    using Reader = std::function<std::int32_t(const char*)>;
    PointArray xs_, ys_;
    const Reader data_ = [this](const char* file) {
        return read_points_with_retries(file, xs_, ys_);
    };
    const Reader curve_ = [this](const char* file) {
        return read_points_with_retries(file, xs_, ys_, kCurveFileReading);
    };
    const Reader extra_ = [this](const char* file) { return read_extra_curve(file, xs_, ys_); };

    // A file, the reader that reads it, the points it gives and the warning's line about it.
    using Points = std::vector<std::pair<float, float>>;
    struct Reading {
        const char* name;
        const char* file;
        Reader read;
        std::string text;
        Points points;
        std::string dropped;
    };
    void expect_readings(std::initializer_list<Reading> readings) {
        for (const Reading& c : readings) {
            SCOPED_TRACE(c.name);
            xs_.fill(0.0f);
            ys_.fill(0.0f);
            folder_.write(c.file, c.text);
            const std::int32_t count = c.read(c.file);
            Points points;
            for (std::int32_t i = 1; i <= count; ++i) points.emplace_back(xs_(i), ys_(i));
            EXPECT_EQ(points, c.points);
            EXPECT_EQ(dropped_lines_text(), c.dropped);
            forget_dropped_lines();
        }
    }
};

std::string bad_lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "bad line\r\n";
    return text;
}

// n bad lines, each after a blank line.
std::string bad_lines_after_blanks(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\r\nbad line\r\n";
    return text;
}

// The retry rule, and the lines that gave no point, kept for the warning of the drawing.
TEST_F(PointFiles, RetryRuleOfTheDataReader) {
    const std::string ten_dropped =
        "GRAFIC1.DAT: 10 lines give no point and are left out; the first is \"bad line\".";
    struct Case {
        const char* name;
        std::string file;
        std::int32_t count;
        float last_x;
        std::string dropped;
    };
    const Case cases[] = {
        {"two pairs", "1 10\r\n2 20\r\n", 2, 2, ""},
        {"one pair", "1 10\r\n", 1, 1, ""},
        {"ten bad lines are skipped", "1 10\r\n" + bad_lines(10) + "2 20\r\n", 2, 2, ten_dropped},
        {"eleven bad lines end the file", "1 10\r\n" + bad_lines(11) + "2 20\r\n\r\n3 30\r\n", 1,
         1, "GRAFIC1.DAT: 13 lines give no point and are left out; the first is \"bad line\"."},
        {"x followed by text is read again", "1 10\r\n7 seven\r\n3 30\r\n", 2, 3,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"7 seven\"."},
        {"a heading line", "  x y  \r\n5 50 comment\r\n", 1, 5,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"x y\"."},
        {"a pair over two lines", "4\r\n40\r\n", 1, 4, ""},
        {"empty", "", 0, 0, ""},
        {"blank lines give nothing to say", "\r\n1 10\r\n\r\n   \r\n2 20\r\n\r\n", 2, 2, ""},
        {"NaN, Infinity and 1e39 vanish", "1 10\r\nNaN 5\r\n2 Infinity\r\n1e39 3\r\n3 30\r\n", 2,
         3, "GRAFIC1.DAT: 3 lines give no point and are left out; the first is \"NaN 5\"."},
        {"a lone value at the end", "1 10\r\n5\r\n", 1, 1,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"5\"."},
        {"a line too long to read costs a try like any other",
         "1 10\r\n" + std::string((1 << 20) + 10, '9') + "\r\n" + bad_lines(10) + "2 20\r\n", 1, 1,
         "GRAFIC1.DAT: 12 lines give no point and are left out; the first is \"(a line longer "
         "than 1 MiB)\"."},
        {"a line too long to read among the lines left",
         "1 10\r\n" + bad_lines(11) + std::string((1 << 20) + 10, '9') + "\r\n2 20\r\n", 1, 1,
         "GRAFIC1.DAT: 13 lines give no point and are left out; the first is \"bad line\"."},
        // A read goes on over blank lines and past a line of one value: each line it took
        // that gives no point is said.
        {"a bad line after a blank line", "1 10\r\n\r\n2 2O\r\n3 30\r\n", 2, 3,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"2 2O\"."},
        {"a heading after blanks and a tab", "1 10\r\n \t \r\nx y\r\n2 20\r\n", 2, 2,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"x y\"."},
        {"a lone value, then a note", "1 10\r\n4\r\n# note\r\n2 20\r\n", 2, 2,
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"4\"."},
        {"a long line is shown by its start", "1 10\r\n" + std::string(61, 'z') + "\r\n", 1, 1,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"" + std::string(60, 'z') +
             "...\"."},
        // The retries count reads, not lines: a read passes over blank lines, neither counted
        // nor starting the count again, and takes a lone value with the line after it.
        {"blank lines between ten bad lines are not counted",
         "1 10\r\n" + bad_lines_after_blanks(10) + "2 20\r\n", 2, 2, ten_dropped},
        {"a blank line does not start the count again",
         "1 10\r\n" + bad_lines(5) + "\r\n" + bad_lines(6) + "2 20\r\n", 1, 1,
         "GRAFIC1.DAT: 12 lines give no point and are left out; the first is \"bad line\"."},
        {"a lone value and the line after it are one read",
         "1 10\r\n5\r\n" + bad_lines(10) + "2 20\r\n", 2, 2,
         "GRAFIC1.DAT: 11 lines give no point and are left out; the first is \"5\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("GRAFIC1.DAT", c.file);
        EXPECT_EQ(read_data(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(GRAPH_SERIES.DATA_X(c.count), c.last_x);
        }
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        forget_dropped_lines();
    }
    EXPECT_TRUE(boxes_.empty()) << "the reader keeps them for the drawing's warning";
}

// A point is two values its file's own text holds. A read that meets a null value or a '/'
// before both gives none (a point made of what an earlier point left would be one no line
// holds): its lines are said, it costs a try like any other failed read, and the next read
// starts on the line after it.
TEST_F(PointFiles, ALineThatHoldsNoValueGivesNoPoint) {
    const std::string csv = "100,10\r\n200,20\r\n,\r\n300,30\r\n400,40\r\n";
    const Points csv_points = {{100, 10}, {200, 20}, {300, 30}, {400, 40}};
    const std::string empty_cell = "100,10\r\n200,\r\n300,30\r\n400,40\r\n";
    const Points empty_cell_points = {{100, 10}, {300, 30}, {400, 40}};
    const std::string empty_first_cell = "1\t10\r\n\t20\r\n3\t30\r\n4\t40\r\n";
    const Points empty_first_cell_points = {{1, 10}, {3, 30}, {4, 40}};
    expect_readings({
        {"a sheet saved with an empty row", "GRAFIC1.DAT", data_, csv, csv_points,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \",\"."},
        {"the fitted curve reads alike", "GRAFIC3.DAT", curve_, csv, csv_points,
         "GRAFIC3.DAT: 1 line gives no point and is left out: \",\"."},
        {"an extra curve ends there", "graf_4.dat", extra_, csv, {{100, 10}, {200, 20}},
         "graf_4.dat: 3 lines give no point and are left out; the first is \",\"."},
        {"a date", "GRAFIC1.DAT", data_, "1 10\r\n12/05 3.4\r\n2 20\r\n", {{1, 10}, {2, 20}},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"12/05 3.4\"."},
        {"two commas", "GRAFIC1.DAT", data_, "1 10\r\n,,\r\n2 20\r\n", {{1, 10}, {2, 20}},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \",,\"."},
        // A slash alone is a failed read: it does not start the count again.
        {"a slash among ten bad lines", "GRAFIC1.DAT", data_,
         "1 10\r\n" + bad_lines(5) + "/\r\n" + bad_lines(5) + "2 20\r\n", {{1, 10}},
         "GRAFIC1.DAT: 12 lines give no point and are left out; the first is \"bad line\"."},
        // A comma or a tab that ends a line after its first value leaves the second empty.
        {"a sheet's empty last cell", "GRAFIC1.DAT", data_, empty_cell, empty_cell_points,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"200,\"."},
        {"two empty last cells", "GRAFIC1.DAT", data_, "200,\r\n300,\r\n400,40\r\n",
         {{400, 40}},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"200,\"."},
        {"a tab-separated sheet's empty last cell", "GRAFIC1.DAT", data_, "2\t\r\n3\t30\r\n",
         {{3, 30}}, "GRAFIC1.DAT: 1 line gives no point and is left out: \"2\t\"."},
        {"the fitted curve's empty last cell", "GRAFIC3.DAT", curve_, empty_cell,
         empty_cell_points, "GRAFIC3.DAT: 1 line gives no point and is left out: \"200,\"."},
        {"an extra curve ends at an empty last cell", "graf_4.dat", extra_, empty_cell,
         {{100, 10}},
         "graf_4.dat: 3 lines give no point and are left out; the first is \"200,\"."},
        // A tab before the only value of a line stands where a sheet's empty first cell is.
        {"a tab-separated sheet's empty first cell", "GRAFIC1.DAT", data_, empty_first_cell,
         empty_first_cell_points,
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"\t20\"."},
        {"an empty first cell on the first line", "GRAFIC1.DAT", data_,
         "\t10\r\n2\t20\r\n3\t30\r\n", {{2, 20}, {3, 30}},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"\t10\"."},
        {"the fitted curve's empty first cell", "GRAFIC3.DAT", curve_, empty_first_cell,
         empty_first_cell_points,
         "GRAFIC3.DAT: 1 line gives no point and is left out: \"\t20\"."},
        {"an extra curve ends at an empty first cell", "graf_4.dat", extra_, empty_first_cell,
         {{1, 10}}, "graf_4.dat: 3 lines give no point and are left out; the first is \"\t20\"."},
        // A line that holds both values gives them, whatever tabs stand before or between them.
        {"lines indented by a tab", "GRAFIC1.DAT", data_, "\t1\t10\r\n\t2 20\r\n \t3,30\r\n",
         {{1, 10}, {2, 20}, {3, 30}}, ""},
        {"a run of tabs between the values", "GRAFIC1.DAT", data_, "5\t\t6\r\n", {{5, 6}}, ""},
        {"a line of a tab, then a pair over two lines", "GRAFIC1.DAT", data_,
         "\t\r\n5\r\n6\r\n", {{5, 6}}, ""},
        {"a lone value, then a comma alone", "GRAFIC1.DAT", data_, "5\r\n,\r\n7 8\r\n", {{7, 8}},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"5\"."},
        // The read after it starts afresh: a lone value there takes the next line as anywhere.
        {"a lone value after a line that gave no point", "GRAFIC1.DAT", data_,
         "5\r\n,\r\n6\r\n9 90\r\n", {{6, 9}},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"5\"."},
        // A lone value with no separator after it takes the next line.
        {"a lone value, then a comma before the next", "GRAFIC1.DAT", data_, "5\r\n,6\r\n",
         {{5, 6}}, ""},
        {"a lone value, then a line of a tab", "GRAFIC1.DAT", data_, "5\r\n\t\r\n6\r\n",
         {{5, 6}}, ""},
        {"a lone value, then a tab before the next", "GRAFIC1.DAT", data_, "5\r\n\t6\r\n",
         {{5, 6}}, ""},
        // A thousands separator is a comma: the number is two values.
        {"a thousands separator", "GRAFIC1.DAT", data_, "1,234\t20\r\n", {{1, 234}}, ""},
        // A lone value takes the first value of the next line, and the rest of that line is
        // passed over without a word, after a named line or not.
        {"a lone value takes the first of the next line", "GRAFIC1.DAT", data_,
         "1 10\r\n5\r\n6 7\r\n8 80\r\n", {{1, 10}, {5, 6}, {8, 80}}, ""},
        {"a lone value after a named line takes the next", "GRAFIC1.DAT", data_,
         "\t5\r\n6\r\n7 8\r\n", {{6, 7}},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"\t5\"."},
    });
}

// A sheet saved as "CSV UTF-8" begins with a byte-order mark. At the head of a file every point
// reader passes over it, so the first line gives its point; anywhere else it is text the line
// holds, and that line gives none.
TEST_F(PointFiles, AByteOrderMarkAtTheHeadOfAFileIsPassedOver) {
    const std::string bom = "\xEF\xBB\xBF";
    expect_readings({
        {"a point on the first line", "GRAFIC1.DAT", data_, bom + "1,10\n2,20\n",
         {{1, 10}, {2, 20}}, ""},
        {"CR LF lines", "GRAFIC1.DAT", data_, bom + "1,10\r\n2,20\r\n", {{1, 10}, {2, 20}}, ""},
        {"a file of one line", "GRAFIC1.DAT", data_, bom + "1,10", {{1, 10}}, ""},
        {"a heading is named without it", "GRAFIC1.DAT", data_, bom + "x,y\r\n1,10\r\n",
         {{1, 10}}, "GRAFIC1.DAT: 1 line gives no point and is left out: \"x,y\"."},
        {"one on the second line stays", "GRAFIC1.DAT", data_,
         bom + "1,10\r\n" + bom + "2,20\r\n3,30\r\n", {{1, 10}, {3, 30}},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"" + bom + "2,20\"."},
        {"the fitted curve", "GRAFIC3.DAT", curve_, bom + "1,10\r\n2,20\r\n",
         {{1, 10}, {2, 20}}, ""},
        {"an extra curve", "graf_4.dat", extra_, bom + "1,10\r\n2,20\r\n", {{1, 10}, {2, 20}},
         ""},
    });
}

// One warning for the drawing, one line per file; a file read again counts once, with what its
// last reading dropped.
TEST_F(PointFiles, LinesThatGaveNoPointAreSaidOnceForAllFiles) {
    PointArray xs, ys;
    folder_.write("GRAFIC1.DAT", "1 10\r\nbad\r\n");
    folder_.write("GRAFIC3.DAT", "1 1\r\n" + bad_lines(12));
    folder_.write("graf_4.dat", "1 1\r\n2 2\r\nworse\r\n4 4\r\n");
    read_data();
    read_data();
    read_points_with_retries("GRAFIC3.DAT", xs, ys);
    EXPECT_EQ(read_extra_curve("graf_4.dat", xs, ys), 2);
    read_extra_curve("graf_5.dat", xs, ys);
    warn_dropped_lines();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "GRAFIC1.DAT: 1 line gives no point and is left out: \"bad\".\n"
              "GRAFIC3.DAT: 12 lines give no point and are left out; the first is \"bad line\".\n"
              "graf_4.dat: 2 lines give no point and are left out; the first is \"worse\".");
    EXPECT_EQ(boxes_[0].caption, "Attention");
    EXPECT_EQ(boxes_[0].type, 48);
    warn_dropped_lines();
    EXPECT_EQ(boxes_.size(), 1u) << "said once";

    folder_.write("GRAFIC1.DAT", "1 10\r\n");
    folder_.write("GRAFIC3.DAT", "x\r\n1 10\r\n");
    read_points_with_retries("GRAFIC3.DAT", xs, ys);
    read_data();
    read_data();
    warn_dropped_lines();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "GRAFIC3.DAT: 1 line gives no point and is left out: \"x\".");
}

// A sheet saved as "Unicode Text" is UTF-16: a NUL byte after every character of the sheet's
// own, FF FE before them. No line gives a point, and the warning shows the first one up to its
// first NUL, marked cut as a long line is, so that the box, which ends its text at a NUL, shows
// all of it: the file's line and those after it.
TEST_F(PointFiles, ALineWithANulIsShownCutAtIt) {
    const auto utf16 = [](std::string_view text) {
        std::string bytes = "\xFF\xFE";
        for (const char c : text) bytes += {c, '\0'};
        return bytes;
    };
    PointArray xs, ys;
    folder_.write("GRAFIC1.DAT", utf16("x,y\r\n1,10\r\n2,20\r\n"));
    folder_.write("GRAFIC3.DAT", "1 1\r\nbad\r\n");
    EXPECT_EQ(read_data(), 0);
    read_points_with_retries("GRAFIC3.DAT", xs, ys);
    warn_dropped_lines();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "GRAFIC1.DAT: 4 lines give no point and are left out; the first is "
              "\"\xFF\xFEx...\".\n"
              "GRAFIC3.DAT: 1 line gives no point and is left out: \"bad\".");
}

TEST_F(PointFiles, AMissingFileIsCreatedEmpty) {
    EXPECT_EQ(read_data(), 0);
    EXPECT_TRUE(folder_.exists("GRAFIC1.DAT"));
}

TEST_F(PointFiles, MoreThan500PointsGiveTheFirst500AndOneWarning) {
    folder_.write("GRAFIC1.DAT", numbered_points(501));
    EXPECT_EQ(read_data(), 500);
    EXPECT_EQ(GRAPH_SERIES.DATA_Y(500), 1000.0f);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "GRAFIC1.DAT holds more than 500 points; only the first 500 are drawn.");
    EXPECT_EQ(boxes_[0].caption, "Attention");
    EXPECT_EQ(boxes_[0].type, 48);

    boxes_.clear();
    folder_.write("GRAFIC1.DAT", numbered_points(500));
    EXPECT_EQ(read_data(), 500);
    EXPECT_TRUE(boxes_.empty()) << "exactly 500 points fit";
}

// Past the 500th point each reader goes on by its own rule, so a line there that gives no point
// is said like any other; a point found after it still brings the warning of a file that holds
// more.
TEST_F(PointFiles, ALineBeyondThe500thPointThatGivesNoPointIsSaid) {
    struct Case {
        const char* file;
        Reader read;
        std::string beyond;  // the lines after 500 points
        std::vector<std::string> boxes;
        std::string dropped;
    };
    const Case cases[] = {
        {"GRAFIC1.DAT", data_, "501 5O\r\n", {},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"501 5O\"."},
        {"GRAFIC3.DAT", curve_, "501 5O\r\n", {},
         "GRAFIC3.DAT: 1 line gives no point and is left out: \"501 5O\"."},
        {"graf_4.dat", extra_, "501 5O\r\n", {},
         "graf_4.dat: 1 line gives no point and is left out: \"501 5O\"."},
        // The data file's reader tries the next line and finds a 501st point.
        {"GRAFIC1.DAT", data_, "501 5O\r\n502 1004\r\n",
         {"GRAFIC1.DAT holds more than 500 points; only the first 500 are drawn."},
         "GRAFIC1.DAT: 1 line gives no point and is left out: \"501 5O\"."},
        // An extra curve ends at its first failed read.
        {"graf_4.dat", extra_, "501 5O\r\n502 1004\r\n", {},
         "graf_4.dat: 2 lines give no point and are left out; the first is \"501 5O\"."},
        // The 11th failed read in a row ends the file: the lines after it are said too.
        {"GRAFIC1.DAT", data_, bad_lines(11) + "502 1004\r\n", {},
         "GRAFIC1.DAT: 12 lines give no point and are left out; the first is \"bad line\"."},
        {"GRAFIC3.DAT", curve_, bad_lines(11) + "502 1004\r\n", {},
         "GRAFIC3.DAT: 12 lines give no point and are left out; the first is \"bad line\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " then " + c.beyond);
        boxes_.clear();
        folder_.write(c.file, numbered_points(500) + c.beyond);
        EXPECT_EQ(c.read(c.file), 500);
        EXPECT_EQ(ys_(500), 1000.0f);
        std::vector<std::string> shown;
        for (const ShownBox& box : boxes_) shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        forget_dropped_lines();
    }
}

TEST_F(PointFiles, ErrorBarsOnlyWithTheOption) {
    PointArray sizes;
    sizes.fill(9.0f);
    read_error_bars(0, 3, sizes);
    EXPECT_EQ(sizes(1), 0.0f) << "no error-bar option: sizes 0";
    EXPECT_FALSE(folder_.exists("GRAFIC2.DAT")) << "and the file is not opened";

    sizes.fill(9.0f);
    folder_.write("GRAFIC2.DAT", "1 10 0.5\r\n2 20 0.25\r\n");
    read_error_bars(1, 3, sizes);
    EXPECT_EQ(sizes(1), 0.5f);
    EXPECT_EQ(sizes(2), 0.25f);
    EXPECT_EQ(sizes(3), 0.0f) << "a point without a line has no bar";
}

// The bars keep step with the points: GRAFIC2.DAT's lines are taken as GRAFIC1.DAT's are, a line
// that would give no point there is passed over, and the k-th line that gives one holds the bar
// of point k. A point whose line gives no bar, or that has no line, has none (not the 9 an
// earlier reading left) and is said in the drawing's warning.
TEST_F(PointFiles, TheKthLineThatGivesAPointHoldsTheKthBar) {
    const std::string too_long = std::string((1 << 20) + 10, '9');
    struct Case {
        const char* name;
        std::string file;
        std::vector<float> bars;  // points 1 to 3
        std::string dropped;
    };
    const Case cases[] = {
        {"three lines", "1 10 1\r\n2 20 2\r\n3 30 3\r\n", {1, 2, 3}, ""},
        // Lines that give no point, wherever they stand, and no word about bars.
        {"a note between the points", "1 10 1\r\n# note\r\n2 20 2\r\n3 30 3\r\n", {1, 2, 3},
         ""},
        {"a heading, repeated", "x y uy\r\n1 10 1\r\nx y uy\r\n2 20 2\r\n3 30 3\r\n",
         {1, 2, 3}, ""},
        {"a form feed", "1 10 1\r\n\f\r\n2 20 2\r\n3 30 3\r\n", {1, 2, 3}, ""},
        {"a heading that starts with a number", "4 points\r\n1 10 1\r\n2 20 2\r\n3 30 3\r\n",
         {1, 2, 3}, ""},
        {"a line the data file leaves out", "1 10 1\r\n2 1.0E+39 2\r\n3 30 3\r\n4 40 4\r\n",
         {1, 3, 4}, ""},
        {"a line too long to read", "1 10 1\r\n" + too_long + "\r\n2 20 2\r\n3 30 3\r\n",
         {1, 2, 3}, ""},
        {"more such lines in a row than the data file retries",
         "1 10 1\r\n" + bad_lines(11) + "2 20 2\r\n3 30 3\r\n", {1, 2, 3}, ""},
        {"blank lines", "\r\n1 10 1\r\n\r\n   \r\n2 20 2\r\n3 30 3\r\n", {1, 2, 3}, ""},
        {"values after the third are left", "1 10 1 a\r\n2 20 2 3 4\r\n3 30 3\r\n", {1, 2, 3},
         ""},
        {"lines beyond the points are not read", "1 10 1\r\n2 20 2\r\n3 30 3\r\nbad\r\n",
         {1, 2, 3}, ""},
        // A sheet's byte-order mark: passed over at the head of the file, a line's own text
        // anywhere else.
        {"a byte-order mark at the head", "\xEF\xBB\xBF" "1 10 1\r\n2 20 2\r\n3 30 3\r\n",
         {1, 2, 3}, ""},
        {"a byte-order mark on the second line too",
         "\xEF\xBB\xBF" "1 10 1\r\n\xEF\xBB\xBF" "2 20 2\r\n3 30 3\r\n4 40 4\r\n", {1, 3, 4}, ""},
        // A point's line that gives no bar: the point has none, the later points keep theirs.
        {"a bar beyond single precision", "1 10 1\r\n2 20 1.0E+39\r\n3 30 5\r\n", {1, 0, 5},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2 20 1.0E+39\"."},
        {"3.5E+38", "1 10 1\r\n2 20 3.5E+38\r\n3 30 5\r\n", {1, 0, 5},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2 20 3.5E+38\"."},
        {"NaN on two lines", "1 10 NaN\r\n2 20 NaN\r\n3 30 5\r\n", {0, 0, 5},
         "GRAFIC2.DAT: 2 lines give no error bar and are left out; the first is \"1 10 NaN\"."},
        {"a word for the bar", "1 10 1\r\n2 20 wide\r\n3 30 5\r\n", {1, 0, 5},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2 20 wide\"."},
        {"a line of two values takes nothing from the next",
         "1 10\r\n2 20 0.5\r\n3 30 0.75\r\n", {0, 0.5f, 0.75f},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"1 10\"."},
        {"a null bar", "1,10,1\r\n2,20,,\r\n3,30,3\r\n", {1, 0, 3},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"2,20,,\"."},
        // A slash ends a free-format read: the bar is a null value.
        {"a slash before the bar", "1 10 1\r\n2 20 2\r\n3 30 /3\r\n", {1, 2, 0},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"3 30 /3\"."},
        // Fewer lines that give a point than there are points.
        {"a short file", "1 10 1\r\n2 20 2\r\n", {1, 2, 0},
         "GRAFIC2.DAT: no line gives the error bar of point 3."},
        {"an empty file", "", {0, 0, 0}, "GRAFIC2.DAT: no line gives the error bars of points 1 to 3."},
        {"a bad bar and a short file", "1 10 wide\r\n# note\r\n", {0, 0, 0},
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"1 10 wide\"; no line gives "
         "the error bars of points 2 to 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointArray sizes;
        sizes.fill(9.0f);
        folder_.write("GRAFIC2.DAT", c.file);
        read_error_bars(1, 3, sizes);
        EXPECT_EQ((std::vector<float>{sizes(1), sizes(2), sizes(3)}), c.bars);
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        forget_dropped_lines();
    }
    EXPECT_TRUE(boxes_.empty()) << "the reader keeps them for the drawing's warning";
}

// Both files as the issue shows them: x 100, 200, 300, 350 with bars 1.5 to 4.5, a line between
// the halves of each; the data reader and the bar reader pair every point with its own bar.
TEST_F(PointFiles, DataAndBarsFromFilesWithTheSameStrayLinesKeepStep) {
    folder_.write("GRAFIC1.DAT", "100 10\r\n200 20\r\n# second half\r\n300 30\r\n350 35\r\n");
    folder_.write("GRAFIC2.DAT",
                  "100 10 1.5\r\n200 20 2.5\r\n# second half\r\n300 30 3.5\r\n350 35 4.5\r\n");
    ASSERT_EQ(read_data(), 4);
    read_error_bars(1, 4, GRAPH_SERIES.ERROR_BAR);
    const auto& s = GRAPH_SERIES;
    EXPECT_EQ((std::vector<float>{s.DATA_X(1), s.DATA_X(2), s.DATA_X(3), s.DATA_X(4)}),
              (std::vector<float>{100, 200, 300, 350}));
    EXPECT_EQ((std::vector<float>{s.ERROR_BAR(1), s.ERROR_BAR(2), s.ERROR_BAR(3),
                                  s.ERROR_BAR(4)}),
              (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(dropped_lines_text(),
              "GRAFIC1.DAT: 1 line gives no point and is left out: \"# second half\".")
        << "the data line is said, the bars' line is not";
}

// A sheet of x, y and a bar, an empty y cell in one row and an empty x cell in another, saved as
// both point files, or with x and y alone as the data file. As CSV each such row gives no point
// and is said, and the bars keep step. As TSV, saved as both files, the tab of an empty cell is
// a blank: the row gives the two values it holds as x and y without a word from the data file,
// and the bars' file says that it gives no bar. As TSV with x and y alone in the data file, its
// rows with an empty cell give no point and are said, but in the bars' file each gives a point
// of two values: the k-th point takes the k-th row's bar, none where that row has an empty
// cell, and the line said is no drawn point's own.
TEST_F(PointFiles, ASheetWithAnEmptyCellSavedAsCsvOrTsv) {
    struct Case {
        const char* name;
        std::string sheet;
        std::vector<float> xs, ys, bars;
        std::string dropped;
        std::string data = sheet;  // GRAFIC1.DAT
    };
    const Case cases[] = {
        {"CSV", "1,10,0.5\r\n3,,1.5\r\n,30,2.5\r\n4,40,0.75\r\n", {1, 4}, {10, 40},
         {0.5f, 0.75f},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"3,,1.5\"."},
        {"TSV", "1\t10\t0.5\r\n3\t\t1.5\r\n\t30\t2.5\r\n4\t40\t0.75\r\n", {1, 3, 30, 4},
         {10, 1.5f, 2.5f, 40}, {0.5f, 0, 0, 0.75f},
         "GRAFIC2.DAT: 2 lines give no error bar and are left out; the first is \"3\t\t1.5\"."},
        {"TSV, x and y alone in the data file",
         "1\t10\t0.5\r\n\t20\t0.6\r\n3\t30\t0.7\r\n4\t\t0.8\r\n5\t50\t0.9\r\n", {1, 3, 5},
         {10, 30, 50}, {0.5f, 0, 0.7f},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \"\t20\".\n"
         "GRAFIC2.DAT: 1 line gives no error bar and is left out: \"\t20\t0.6\".",
         "1\t10\r\n\t20\r\n3\t30\r\n4\t\r\n5\t50\r\n"},
        {"CSV, x and y alone in the data file",
         "1,10,0.5\r\n,20,0.6\r\n3,30,0.7\r\n4,,0.8\r\n5,50,0.9\r\n", {1, 3, 5},
         {10, 30, 50}, {0.5f, 0.7f, 0.9f},
         "GRAFIC1.DAT: 2 lines give no point and are left out; the first is \",20\".",
         "1,10\r\n,20\r\n3,30\r\n4,\r\n5,50\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("GRAFIC1.DAT", c.data);
        folder_.write("GRAFIC2.DAT", c.sheet);
        const std::int32_t count = read_data();
        read_error_bars(1, count, GRAPH_SERIES.ERROR_BAR);
        std::vector<float> xs, ys, bars;
        for (std::int32_t i = 1; i <= count; ++i) {
            xs.push_back(GRAPH_SERIES.DATA_X(i));
            ys.push_back(GRAPH_SERIES.DATA_Y(i));
            bars.push_back(GRAPH_SERIES.ERROR_BAR(i));
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(bars, c.bars);
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        forget_dropped_lines();
    }
}

// An extra curve ends at its first failed read; every line from there on that gives no point
// is said, those the failed read took as well.
// A data line after a blank line that gives no point, its twin in the bars' file: the data
// line is said (the bars' line is passed over without a word), the other points keep step.
TEST_F(PointFiles, ABadDataLineAfterABlankLineIsSaid) {
    folder_.write("GRAFIC1.DAT", "100 10\r\n\r\n200 2O\r\n300 30\r\n400 40\r\n");
    folder_.write("GRAFIC2.DAT", "100 10 1\r\n\r\n200 2O 2\r\n300 30 3\r\n400 40 4\r\n");
    ASSERT_EQ(read_data(), 3);
    read_error_bars(1, 3, GRAPH_SERIES.ERROR_BAR);
    const auto& s = GRAPH_SERIES;
    EXPECT_EQ((std::vector<float>{s.DATA_X(1), s.DATA_X(2), s.DATA_X(3)}),
              (std::vector<float>{100, 300, 400}));
    EXPECT_EQ((std::vector<float>{s.ERROR_BAR(1), s.ERROR_BAR(2), s.ERROR_BAR(3)}),
              (std::vector<float>{1, 3, 4}));
    EXPECT_EQ(dropped_lines_text(),
              "GRAFIC1.DAT: 1 line gives no point and is left out: \"200 2O\".");
}

TEST_F(PointFiles, ExtraCurveSaysTheLinesOfItsFailedRead) {
    struct Case {
        const char* name;
        std::string file;
        std::string dropped;
    };
    const Case cases[] = {
        {"a bad line after a blank line", "1 1\r\n\r\nbad\r\n4 4\r\n",
         "graf_4.dat: 2 lines give no point and are left out; the first is \"bad\"."},
        {"a lone value, then a bad line", "1 1\r\n5\r\nbad\r\n",
         "graf_4.dat: 2 lines give no point and are left out; the first is \"5\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointArray xs, ys;
        folder_.write("graf_4.dat", c.file);
        EXPECT_EQ(read_extra_curve("graf_4.dat", xs, ys), 1);
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        forget_dropped_lines();
    }
}

TEST_F(PointFiles, ExtraCurveEndsAtTheFirstBadLine) {
    PointArray xs, ys;
    folder_.write("graf_4.dat", "1 1\r\n2 2\r\nbad\r\n4 4\r\n");
    EXPECT_EQ(read_extra_curve("graf_4.dat", xs, ys), 2);
    EXPECT_EQ(read_extra_curve("graf_5.dat", xs, ys), 0);
    EXPECT_TRUE(folder_.exists("graf_5.dat"));
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

class CurveInterval : public FilesTest {};

// The example's first and last data x with 41 points: the builder reads back the same single
// values, rewrites the curve files, and the interval file is gone.
TEST_F(CurveInterval, TheBuilderRunsOverTheIntervalAndTheFileIsDeleted) {
    folder_.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
    build_curves_over(77.6f, 760.0f, 41);
    EXPECT_FALSE(folder_.exists("inifim.d"));
    EXPECT_FALSE(folder_.exists("INIFIM.D"));
    PointArray xs, ys;
    EXPECT_EQ(read_points_with_retries("GRAFIC3.DAT", xs, ys), 41);
    EXPECT_EQ(xs(1), 77.6f);
    EXPECT_EQ(xs(41), 760.0f);
    EXPECT_NEAR(xs(21), (77.6 + 760.0) / 2, 1e-3);
    for (const char* band : {"GRAF2SUP.DAT", "GRAF2INF.DAT", "PREDICT_SUP.DAT", "PREDICT_INF.DAT"})
        EXPECT_EQ(read_points_with_retries(band, xs, ys), 41) << band;
}

// An interval file that cannot be written: the user is told why, the builder does not run on
// a cut file, and none is left behind (nor its temporary).
TEST_F(CurveInterval, AFailedWriteWarnsAndLeavesNoCutFile) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* reason;
        bool folder_stays;
    };
    const Case cases[] = {
        {"a full disk", [] {}, "File too large", false},
        {"a folder in the way",
         [this] { std::filesystem::create_directory(folder_.path() / "inifim.d"); },
         "Is a directory", true},
    };
    int builder_runs = 0;
    const CurveBuilderStandIn counting_builder([&] { ++builder_runs; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        c.prepare();
        bool built = true;
        {
            std::optional<FileSizeLimit> full;
            if (!c.folder_stays) full.emplace(8);
            built = build_curves_over(77.6f, 760.0f, 41);
        }
        EXPECT_FALSE(built);
        EXPECT_EQ(builder_runs, 0);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, std::string("The curve interval could not be written to "
                                              "inifim.d: ") +
                                      c.reason + ". The curves are drawn as their files hold them.");
        EXPECT_EQ(boxes_[0].caption, "Attention");
        EXPECT_EQ(folder_.exists("inifim.d"), c.folder_stays);
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            EXPECT_EQ(entry.path().filename(), "inifim.d") << "nothing else written";
        std::filesystem::remove(folder_.path() / "inifim.d");
    }
}

}  // namespace
}  // namespace vektrum
