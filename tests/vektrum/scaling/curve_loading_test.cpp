// The loading of a full run: the fitted curve, the bands read in step with their prediction
// files, the error bars and the extra curves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/vektrum/files_fixture.h"
#include "vektrum/graph/scaling/curve_loading.h"
#include "vektrum/graph/scaling/point_files.h"
#include "vektrum/graph/scaling/series_extremes.h"

namespace vektrum {
namespace {

// Repeats the line n times, each copy ended by CRLF. The tests use it to build runs of lines that
// give no point.
std::string lines_of(const char* line, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(line) + "\r\n";
    return text;
}

// n lines "x y" with x = step * i and y = 100 * step * i.
std::string scaled_points(int n, int step) {
    std::string text;
    // i starts at 1, so scaled_points(3, 10) gives "10 1000", "20 2000" and "30 3000".
    for (int i = 1; i <= n; ++i)
        text += std::to_string(step * i) + " " + std::to_string(100 * step * i) + "\r\n";
    return text;
}

// folder_ and boxes_ come from FilesTest: the working folder the loaders read, and the message
// boxes shown.
class CurveLoading : public FilesTest {
protected:
    // Each case of a table starts from an empty folder.
    void remove_all_files() {
        // Closes every open unit before the files are deleted, so no unit from the previous case
        // stays attached to a file that is about to be removed.
        platform::close_all_units();
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(entry.path());
    }
};

TEST_F(CurveLoading, FittedCurveSkipsTheBuildersCommentsAndTenBadLines) {
    // One good line, ten bad ones, then two good ones. The text after the two numbers is ignored,
    // and ten failed reads in a row still let the curve go on, giving 3 points.
    folder_.write("GRAFIC3.DAT", " 77.6  10.5  fitted curve\r\n" + lines_of("bad", 10) +
                                     " 418.8  55.25  fitted curve\r\n 760.0  93.0  fitted curve\r\n");
    load_curve_and_bands();
    EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 3);
    // Curve slots are numbered from 1: slot 1 holds the first good line and slot 3 the last.
    EXPECT_EQ(GRAPH_SERIES.CURVE_X(1), 77.6f);
    EXPECT_EQ(GRAPH_SERIES.CURVE_Y(1), 10.5f);
    EXPECT_EQ(GRAPH_SERIES.CURVE_X(3), 760.0f);
    EXPECT_EQ(GRAPH_SERIES.CURVE_Y(3), 93.0f);

    // With eleven failures in a row the reading stops before "2 2", so only slot 1 is filled.
    folder_.write("GRAFIC3.DAT", "1 1\r\n" + lines_of("bad", 11) + "2 2\r\n");
    load_curve_and_bands();
    EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 1) << "eleven bad lines end the curve";
}

// Where a half-width overflows single precision the builder writes Infinity, -Infinity or NaN:
// those values load as such, the rest of the file too, and they take no part in the extremes.
TEST_F(CurveLoading, NonFiniteValuesLoadAndStayOutOfTheExtremes) {
    const float inf = std::numeric_limits<float>::infinity();
    folder_.write("GRAFIC3.DAT", " 0.1000000E+01 0.2000000E+01  <--   1 (X,Y)\r\n"
                                 " 0.2000000E+01      Infinity  <--   2 (X,Y)\r\n"
                                 " 0.3000000E+01           NaN  <--   3 (X,Y)\r\n"
                                 " 0.4000000E+01 0.5000000E+01  <--   4 (X,Y)\r\n");
    folder_.write("GRAF2SUP.DAT", " 1 -Infinity\r\n 4 3\r\n");
    GRAPH_OPTIONS.UPPER_BAND_FLAG = 1;
    load_curve_and_bands();
    const auto& s = GRAPH_SERIES;
    // The Infinity and NaN lines are not skipped, so all four records keep their places in the
    // slots.
    ASSERT_EQ(s.CURVE_COUNT, 4);
    EXPECT_EQ(s.CURVE_Y(2), inf);
    EXPECT_TRUE(std::isnan(s.CURVE_Y(3)));
    EXPECT_EQ(s.CURVE_Y(4), 5.0f);
    ASSERT_EQ(s.UPPER_COUNT, 2);
    EXPECT_EQ(s.UPPER_Y(1), -inf);
    EXPECT_EQ(s.UPPER_Y(2), 3.0f);

    // Curve x runs 1..4 and the finite y values are 2 and 5. The upper band adds x 1 and 4 and the
    // finite y 3, while its -Infinity is left out. That gives x 1..4 and y 2..5.
    series_extremes_stage();
    EXPECT_EQ(PLOT_FRAME.X_LOW, 1.0f);
    EXPECT_EQ(PLOT_FRAME.X_HIGH, 4.0f);
    EXPECT_EQ(PLOT_FRAME.Y_LOW, 2.0f);
    EXPECT_EQ(PLOT_FRAME.Y_HIGH, 5.0f);

    // The data file keeps the default reading: an infinity there is an unreadable line.
    folder_.write("GRAFIC1.DAT", "1 Infinity\r\n2 2\r\n");
    PointArray xs, ys;
    // "1 Infinity" counts as a failed read and is passed over, so the single point comes from "2
    // 2" and lands in slot 1.
    EXPECT_EQ(read_points_with_retries("GRAFIC1.DAT", xs, ys), 1);
    EXPECT_EQ(ys(1), 2.0f);
}

TEST_F(CurveLoading, MissingCurveFileIsCreatedEmpty) {
    // The stale count of 7 shows that a missing curve file resets the count to 0, not just leaves
    // it as it was.
    GRAPH_SERIES.CURVE_COUNT = 7;
    load_curve_and_bands();
    EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 0);
    EXPECT_TRUE(folder_.exists("GRAFIC3.DAT"));
}

// The upper band: confidence file x = i, y = 100 i; prediction file x = 10 i, y = 1000 i.
TEST_F(CurveLoading, UpperBandReadInStepWithItsPredictionFile) {
    // When data_count > 0 the band x comes from the prediction file (10 i), y from the confidence
    // file (100 i) and the prediction y from the prediction file (1000 i). When data_count is 0, x
    // and y both come from the confidence file.
    struct Case {
        const char* name;
        std::int32_t flag;
        std::int32_t data_count;
        std::optional<std::string> confidence;  // nullopt: no file
        std::optional<std::string> prediction;
        std::int32_t count;
        float last_x, last_y, last_prediction_y;  // slot `count`
        bool prediction_file_after;
    };
    // Tracing "prediction file shorter": 4 confidence lines but 2 prediction lines give count 2.
    // Slot 2 holds x 20 from the prediction file, y 200 and prediction y 2000. The band stops at
    // whichever file ends first.
    const Case cases[] = {
        {"both of 3 lines: x from the prediction file", 1, 5, scaled_points(3, 1),
         scaled_points(3, 10), 3, 30, 300, 3000, true},
        {"prediction file shorter", 1, 5, scaled_points(4, 1), scaled_points(2, 10), 2, 20, 200,
         2000, true},
        {"confidence file shorter: the band ends with it", 1, 5, scaled_points(2, 1),
         scaled_points(4, 10), 2, 20, 200, 2000, true},
        {"prediction file missing empties the band", 1, 5, scaled_points(3, 1), std::nullopt, 0,
         0, 0, 0, true},
        {"no data points: prediction file not opened", 1, 0, scaled_points(3, 1), std::nullopt, 3,
         3, 300, -1, false},
        {"no data points: prediction lines ignored", 1, 0, scaled_points(2, 1),
         scaled_points(4, 10), 2, 2, 200, -1, true},
        {"bad line in the confidence file only: the next line pairs", 1, 5,
         "1 100\r\nbad\r\n2 200\r\n", scaled_points(2, 10), 2, 20, 200, 2000, true},
        {"flag 0: nothing opened", 0, 5, std::nullopt, std::nullopt, 0, 0, 0, 0, false},
        {"flag 0 with files", 0, 0, scaled_points(3, 1), std::nullopt, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Statics and files are reset for each case, so counts and slots from the previous case
        // cannot leak into this one.
        reset_graph_statics();
        remove_all_files();
        GRAPH_OPTIONS.UPPER_BAND_FLAG = c.flag;
        GRAPH_SERIES.DATA_COUNT = c.data_count;
        // The -1 fill marks slots that are never written. A last_prediction_y of -1 shows that no
        // prediction y is stored when there are no data points.
        GRAPH_SERIES.UPPER_Y.fill(-1.0f);
        GRAPH_SERIES.UPPER_PRED_Y.fill(-1.0f);
        if (c.confidence) folder_.write("GRAF2SUP.DAT", *c.confidence);
        if (c.prediction) folder_.write("PREDICT_SUP.DAT", *c.prediction);
        load_curve_and_bands();
        EXPECT_EQ(GRAPH_SERIES.UPPER_COUNT, c.count);
        if (c.count > 0) {
            EXPECT_EQ(GRAPH_SERIES.UPPER_X(c.count), c.last_x);
            EXPECT_EQ(GRAPH_SERIES.UPPER_Y(c.count), c.last_y);
            EXPECT_EQ(GRAPH_SERIES.UPPER_PRED_Y(c.count), c.last_prediction_y);
        }
        // A missing prediction file is created empty, and the band left empty, only when the flag
        // is 1 and there are data points. Otherwise the file is not opened at all.
        EXPECT_EQ(folder_.exists("PREDICT_SUP.DAT"), c.prediction_file_after);
        // With the flag at 1 a missing confidence file is created. With the flag at 0 it exists
        // only if the case wrote it.
        EXPECT_EQ(folder_.exists("GRAF2SUP.DAT"), c.flag == 1 || c.confidence.has_value());
        EXPECT_EQ(GRAPH_SERIES.LOWER_COUNT, 0) << "lower band not chosen";
        EXPECT_FALSE(folder_.exists("GRAF2INF.DAT"));
    }
}

TEST_F(CurveLoading, LowerBandFromItsOwnFiles) {
    // Only the lower band is chosen. Its x (2.5) and prediction y (-10) come from PREDICT_INF.DAT
    // and its y (-6) from GRAF2INF.DAT. The upper files are neither read nor created.
    GRAPH_OPTIONS.LOWER_BAND_FLAG = 1;
    GRAPH_SERIES.DATA_COUNT = 2;
    folder_.write("GRAF2INF.DAT", "1 -5 lower band\r\n2 -6 lower band\r\n");
    folder_.write("PREDICT_INF.DAT", "1.5 -9\r\n2.5 -10\r\n");
    folder_.write("GRAF2SUP.DAT", "1 5\r\n");
    load_curve_and_bands();
    EXPECT_EQ(GRAPH_SERIES.LOWER_COUNT, 2);
    EXPECT_EQ(GRAPH_SERIES.LOWER_X(2), 2.5f);
    EXPECT_EQ(GRAPH_SERIES.LOWER_Y(2), -6.0f);
    EXPECT_EQ(GRAPH_SERIES.LOWER_PRED_Y(2), -10.0f);
    EXPECT_EQ(GRAPH_SERIES.UPPER_COUNT, 0);
    EXPECT_FALSE(folder_.exists("PREDICT_SUP.DAT"));
}

TEST_F(CurveLoading, BandOf501PointsKeeps500AndWarnsOnce) {
    GRAPH_OPTIONS.UPPER_BAND_FLAG = 1;
    GRAPH_SERIES.DATA_COUNT = 3;
    // Both files hold 501 records. The band keeps 500 and shows a single warning, which names the
    // prediction file because there are data points.
    folder_.write("GRAF2SUP.DAT", numbered_points(501));
    folder_.write("PREDICT_SUP.DAT", numbered_points(501));
    load_curve_and_bands();
    EXPECT_EQ(GRAPH_SERIES.UPPER_COUNT, 500);
    EXPECT_EQ(GRAPH_SERIES.UPPER_X(500), 500.0f);
    EXPECT_EQ(GRAPH_SERIES.UPPER_PRED_Y(500), 1000.0f);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "PREDICT_SUP.DAT holds more than 500 points; only the first 500 are drawn.");
}

// The band files say the lines that gave no point as the other point files do: those of each
// failed read, in either file, and those left in the file whose reads end the band after its
// 11th failure in a row, also past a 500th point. Where the confidence file ends the band, the
// prediction lines left are said too.
TEST_F(CurveLoading, BandFilesSayTheLinesThatGiveNoPoint) {
    // Eleven failures in a row end a file's reading; ten are passed over.
    const std::string eleven_bad = lines_of("bad", 11);
    struct Case {
        const char* name;
        std::int32_t data_count;
        std::string confidence;
        std::string prediction;
        std::int32_t count;
        std::vector<std::string> boxes;
        std::string dropped;
    };
    // Tracing the first case: "1 100" gives point 1, and the 11th bad line ends the band. The 11
    // bad lines and the unread "2 200" make 12 dropped lines. In the case with data points, the
    // prediction file's first line pairs with point 1, so its two remaining lines are reported
    // too. With no data points the 501-point warning names the confidence file.
    const Case cases[] = {
        {"eleven bad lines cut the band short", 0, "1 100\r\n" + eleven_bad + "2 200\r\n", "",
         1, {}, "GRAF2SUP.DAT: 12 lines give no point and are left out; the first is \"bad\"."},
        {"eleven bad lines in the prediction file", 5, scaled_points(2, 1),
         "10 1000\r\n" + eleven_bad + "20 2000\r\n", 1, {},
         "PREDICT_SUP.DAT: 12 lines give no point and are left out; the first is \"bad\"."},
        {"a bad line in each file", 5, "1 100\r\nbad\r\n2 200\r\n",
         "10 1000\r\n,\r\n20 2000\r\n", 2, {},
         "GRAF2SUP.DAT: 1 line gives no point and is left out: \"bad\".\n"
         "PREDICT_SUP.DAT: 1 line gives no point and is left out: \",\"."},
        {"a 501st point after bad lines", 0, numbered_points(500) + lines_of("bad", 3) + "501 2\r\n",
         "", 500, {"GRAF2SUP.DAT holds more than 500 points; only the first 500 are drawn."},
         "GRAF2SUP.DAT: 3 lines give no point and are left out; the first is \"bad\"."},
        {"eleven bad lines after the 500th point", 5, numbered_points(501),
         numbered_points(500) + eleven_bad + "501 2\r\n", 500, {},
         "PREDICT_SUP.DAT: 12 lines give no point and are left out; the first is \"bad\"."},
        {"eleven bad lines in the confidence file with data points", 5,
         "1 100\r\n" + eleven_bad + "2 200\r\n", scaled_points(3, 10), 1, {},
         "GRAF2SUP.DAT: 12 lines give no point and are left out; the first is \"bad\".\n"
         "PREDICT_SUP.DAT: 2 lines give no point and are left out; the first is \"20 2000\"."},
        {"the confidence file ends before its prediction file", 5, scaled_points(2, 1),
         scaled_points(4, 10), 2, {},
         "PREDICT_SUP.DAT: 2 lines give no point and are left out; the first is \"30 3000\"."},
        {"an empty last cell in the confidence file", 5, "1 100\r\n2,\r\n3 300\r\n",
         scaled_points(2, 10), 2, {},
         "GRAF2SUP.DAT: 1 line gives no point and is left out: \"2,\"."},
        {"an empty first cell in the confidence file", 5, "1\t100\r\n\t200\r\n3\t300\r\n",
         scaled_points(2, 10), 2, {},
         "GRAF2SUP.DAT: 1 line gives no point and is left out: \"\t200\"."},
        {"an empty first cell in the prediction file", 5, scaled_points(3, 1),
         "10\t1000\r\n\t2000\r\n30\t3000\r\n40\t4000\r\n", 3, {},
         "PREDICT_SUP.DAT: 1 line gives no point and is left out: \"\t2000\"."},
        {"a null and a slash in the confidence file of a function-only plot", 0,
         "1 100\r\n,5\r\n2 200\r\n/\r\n3 300\r\n", "", 3, {},
         "GRAF2SUP.DAT: 2 lines give no point and are left out; the first is \",5\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        remove_all_files();
        boxes_.clear();
        GRAPH_OPTIONS.UPPER_BAND_FLAG = 1;
        GRAPH_SERIES.DATA_COUNT = c.data_count;
        folder_.write("GRAF2SUP.DAT", c.confidence);
        // The prediction file is written only when there are data points, since only then is it
        // read.
        if (c.data_count > 0) folder_.write("PREDICT_SUP.DAT", c.prediction);
        load_curve_and_bands();
        EXPECT_EQ(GRAPH_SERIES.UPPER_COUNT, c.count);
        std::vector<std::string> shown;
        for (const ShownBox& box : boxes_) shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes);
        // Reports from the two files are joined by a newline, in order: confidence file first,
        // then prediction file. A single dropped line is quoted in full, and several are given as
        // a count plus the first one.
        EXPECT_EQ(dropped_lines_text(), c.dropped);
        // Clears the dropped-line reports so that the next case starts from none.
        forget_dropped_lines();
    }
}

TEST_F(CurveLoading, ErrorBarsFromTheThirdValueOfEachRecord) {
    struct Case {
        const char* name;
        std::int32_t option;
        std::optional<std::string> file;
        float bars[3];
        bool file_after;
    };
    const std::string good = "77.6 10.07 0.5\r\n114.9 14.73 0.75\r\n141.1 17.94 1.25\r\n";
    // The bar of each record is its third value. A header line or up to eleven lines that give no
    // point are passed over before the three good records.
    const Case cases[] = {
        {"a header line is skipped", 1, "x y uy\r\n" + good, {0.5f, 0.75f, 1.25f}, true},
        {"eleven lines that give no point are passed over", 1, lines_of("bad", 11) + good,
         {0.5f, 0.75f, 1.25f}, true},
        {"missing: created empty, all 0", 1, std::nullopt, {0, 0, 0}, true},
        {"option off: 0 and not opened", 0, std::nullopt, {0, 0, 0}, false},
        {"only 1 turns the bars on", 2, good, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_graph_statics();
        remove_all_files();
        GRAPH_SERIES.DATA_COUNT = 3;
        GRAPH_OPTIONS.ERROR_BAR_OPTION = c.option;
        if (c.file) folder_.write("GRAFIC2.DAT", *c.file);
        load_error_bars_and_extra_curves();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(GRAPH_SERIES.ERROR_BAR(i + 1), c.bars[i]) << i + 1;
        EXPECT_EQ(folder_.exists("GRAFIC2.DAT"), c.file_after);
        // With data points the extra curves are skipped, so graf_4.dat is not created.
        EXPECT_FALSE(folder_.exists("graf_4.dat")) << "data points: no extra curve";
    }
}

TEST_F(CurveLoading, ExtraCurvesOnlyWithoutDataPoints) {
    folder_.write("graf_5.dat", "1 2\r\n3 4\r\ntext\r\n5 6\r\n");
    GRAPH_SERIES.DATA_COUNT = 1;
    // With a data point, no extra curve file is read or created, so graf_5.dat's points are not
    // loaded.
    load_error_bars_and_extra_curves();
    EXPECT_EQ(GRAPH_SERIES.EXTRA5_COUNT, 0);
    EXPECT_FALSE(folder_.exists("graf_4.dat"));
    EXPECT_FALSE(folder_.exists("graf_6.dat"));

    GRAPH_SERIES.DATA_COUNT = 0;
    load_error_bars_and_extra_curves();
    EXPECT_EQ(GRAPH_SERIES.EXTRA4_COUNT, 0);
    // The "text" line ends the reading of graf_5.dat, so "5 6" after it is not loaded. The missing
    // graf_4.dat and graf_6.dat are created empty and give 0 points.
    EXPECT_EQ(GRAPH_SERIES.EXTRA5_COUNT, 2);
    EXPECT_EQ(GRAPH_SERIES.EXTRA5_X(2), 3.0f);
    EXPECT_EQ(GRAPH_SERIES.EXTRA5_Y(2), 4.0f);
    EXPECT_EQ(GRAPH_SERIES.EXTRA6_COUNT, 0);
    EXPECT_TRUE(folder_.exists("graf_4.dat"));
    EXPECT_TRUE(folder_.exists("graf_6.dat"));
    EXPECT_FALSE(folder_.exists("GRAFIC2.DAT")) << "no error-bar option";
}

}  // namespace
}  // namespace vektrum
