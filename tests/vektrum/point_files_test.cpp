// The point readers' retry rule and capacity, the error bars, the extra curves.
#include <gtest/gtest.h>

#include <string>

#include "files_fixture.h"
#include "vektrum/graph/point_files.h"

namespace vektrum {
namespace {

// Every read goes to GRAFIC1.DAT and fills the main data arrays, returning the number of pairs
// read.
class PointFiles : public FilesTest {
protected:
    std::int32_t read_data() {
        return read_points_with_retries("GRAFIC1.DAT", GRAPH_SERIES.DATA_X, GRAPH_SERIES.DATA_Y);
    }
};

// Each line fails to parse as a number pair; the CRLF endings match the data files.
std::string bad_lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "bad line\r\n";
    return text;
}

// Cases trace the retry rule: up to ten unreadable lines in a row are passed over, the eleventh
// ends the file. A pair whose y is text is dropped and the next line read, so "7 seven" leaves x 3
// last; the heading is skipped; a pair may span two lines.
TEST_F(PointFiles, RetryRuleOfTheDataReader) {
    struct Case {
        const char* name;
        std::string file;
        std::int32_t count;
        float last_x;
    };
    const Case cases[] = {
        {"two pairs", "1 10\r\n2 20\r\n", 2, 2},
        {"one pair", "1 10\r\n", 1, 1},
        {"ten bad lines are skipped", "1 10\r\n" + bad_lines(10) + "2 20\r\n", 2, 2},
        {"eleven bad lines end the file", "1 10\r\n" + bad_lines(11) + "2 20\r\n", 1, 1},
        {"x followed by text is read again", "1 10\r\n7 seven\r\n3 30\r\n", 2, 3},
        {"a heading line", "x y\r\n5 50 comment\r\n", 1, 5},
        {"a pair over two lines", "4\r\n40\r\n", 1, 4},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("GRAFIC1.DAT", c.file);
        EXPECT_EQ(read_data(), c.count);
        // The arrays are 1-based, so index count is the last point kept; an empty file has no last
        // point to check.
        if (c.count > 0) {
            EXPECT_EQ(GRAPH_SERIES.DATA_X(c.count), c.last_x);
        }
    }
    // No case in the table raises a message box.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PointFiles, AMissingFileIsCreatedEmpty) {
    // A missing file reads as zero points and is left behind as an empty file.
    EXPECT_EQ(read_data(), 0);
    EXPECT_TRUE(folder_.exists("GRAFIC1.DAT"));
}

// 501 points keep the first 500 and raise exactly one warning of type 48; the second read shows
// the limit is strictly above 500.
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

// Option 0 zeroes every size without opening GRAFIC2.DAT; with option 1 each point takes the third
// value of its line.
TEST_F(PointFiles, ErrorBarsTakeTheThirdValueAndKeepASizeWhenTheLineFails) {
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
    // The file holds two lines, so point 3 keeps the 9 filled in before.
    EXPECT_EQ(sizes(3), 9.0f) << "a missing line keeps the size";

    // A line of two values takes its third from the next line; later points read one further.
    folder_.write("GRAFIC2.DAT", "1 10\r\n2 20 0.5\r\n3 30 0.75\r\n");
    // Point 1 reads "1 10" and then 2 from the next line, discarding the rest of it; point 2
    // therefore reads "3 30 0.75".
    read_error_bars(1, 2, sizes);
    EXPECT_EQ(sizes(1), 2.0f);
    EXPECT_EQ(sizes(2), 0.75f);
}

TEST_F(PointFiles, ExtraCurveEndsAtTheFirstBadLine) {
    PointArray xs, ys;
    folder_.write("graf_4.dat", "1 1\r\n2 2\r\nbad\r\n4 4\r\n");
    // The bad third line ends the curve, so "4 4" after it is never counted.
    EXPECT_EQ(read_extra_curve("graf_4.dat", xs, ys), 2);
    // A missing extra-curve file gives zero points and is created, as with the data reader.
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
    // The example folder supplies the inputs the builder needs.
    folder_.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
    build_curves_over(77.6f, 760.0f, 41);
    EXPECT_FALSE(folder_.exists("inifim.d"));
    EXPECT_FALSE(folder_.exists("INIFIM.D"));
    PointArray xs, ys;
    // The ends come back exactly; the middle point of 41 lies 20 steps of (760 - 77.6) / 40 =
    // 17.06 from the start, at 418.8, so the points are evenly spaced.
    EXPECT_EQ(read_points_with_retries("GRAFIC3.DAT", xs, ys), 41);
    EXPECT_EQ(xs(1), 77.6f);
    EXPECT_EQ(xs(41), 760.0f);
    EXPECT_NEAR(xs(21), (77.6 + 760.0) / 2, 1e-3);
    // Each of the four band files holds the same 41 points as the curve.
    for (const char* band : {"GRAF2SUP.DAT", "GRAF2INF.DAT", "PREDICT_SUP.DAT", "PREDICT_INF.DAT"})
        EXPECT_EQ(read_points_with_retries(band, xs, ys), 41) << band;
}

}  // namespace
}  // namespace vektrum
