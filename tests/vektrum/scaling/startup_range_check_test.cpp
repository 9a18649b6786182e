// The start-up range check of the curve files.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/vektrum/files_fixture.h"
#include "vektrum/graph/scaling/startup_range_check.h"

namespace vektrum {
namespace {

// The whole text of the one warning the check may show; the cases compare it character for
// character.
const char* const kWarning =
    "Values out of the range from -1.0e+25 up to 1.0e+25. Modify its units and try again!";

// The check ends the program by throwing platform::ProgramExit, so run_check catches it and turns
// it into a status; a check that returns gives -1, which no case confuses with the status 1 of a
// warning.
class StartupRangeCheck : public FilesTest {
protected:
    // The exit status, or -1 when the check returned.
    int run_check() {
        try {
            check_curve_files_at_start();
        } catch (const platform::ProgramExit& end) {
            return end.status;
        }
        return -1;
    }
};

// Builds n copies of one line, each ended by CR LF; lines(2, "bad") gives "bad\r\nbad\r\n", and n
// of 0 or less gives an empty text.
std::string lines(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i) text += line + "\r\n";
    return text;
}

// In an empty folder the check creates all six curve files and returns normally without a message
// box.
TEST_F(StartupRangeCheck, AllFilesMissingAreCreatedAndNothingIsSaid) {
    EXPECT_EQ(run_check(), -1);
    for (const char* file : {"GRAFIC1.DAT", "GRAFIC3.DAT", "GRAF2SUP.DAT", "PREDICT_SUP.DAT",
                             "GRAF2INF.DAT", "PREDICT_INF.DAT"})
        EXPECT_TRUE(folder_.exists(file)) << file;
    EXPECT_TRUE(boxes_.empty());
}

// The check runs only when GRAFIC1.DAT yields no data point the drawing would draw; then any x or
// y at or beyond plus or minus 1.0e+25 in a curve or band gives the warning and ends the program
// with status 1.
TEST_F(StartupRangeCheck, WarnsAndEndsOnlyWithoutDataPointsAndWithAValueOutOfRange) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        bool ends;
    };
    // The bound falls between two close neighbours: 9.9999999e24 already counts as out of range,
    // but 9.9999995e24 does not. Ten unreadable lines in a row are skipped; the eleventh ends the
    // reading, so a value after it is never checked.
    const Case cases[] = {
        {"y of 1.0e25 in the curve", {{"GRAFIC3.DAT", "1 1.0e25 curve\r\n"}}, true},
        {"y of 9.9999999e24 in a band", {{"GRAF2SUP.DAT", "1 9.9999999e24\r\n"}}, true},
        {"y of 9.9999995e24 is in range", {{"GRAF2SUP.DAT", "1 9.9999995e24\r\n"}}, false},
        {"x of -1.0e25 in the lower prediction band", {{"PREDICT_INF.DAT", "-1.0e25 1\r\n"}}, true},
        {"a data point: no check", {{"GRAFIC1.DAT", "1 1\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, false},
        {"first 11 data lines unreadable: no point",
         {{"GRAFIC1.DAT", lines(11, "bad") + "1 1\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, true},
        {"a line that holds no value is no data point",
         {{"GRAFIC1.DAT", "/\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, true},
        // The data points count as the drawing reads them, not only up to a first bad line.
        {"a heading above the data points",
         {{"GRAFIC1.DAT", "x y\r\n1 1\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, false},
        {"a bad first line above the data points",
         {{"GRAFIC1.DAT", "/ measured\r\n1 1\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, false},
        {"a sheet's empty first cell above the data points",
         {{"GRAFIC1.DAT", "\t20\r\n1\t1\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, false},
        {"a data value beyond single precision gives no point the drawing draws",
         {{"GRAFIC1.DAT", "1 1e39\r\n"}, {"GRAFIC3.DAT", "1 1e30\r\n"}}, true},
        {"a heading and 10 bad lines in a curve are skipped",
         {{"GRAFIC3.DAT", "x y\r\n1 1\r\n" + lines(10, "bad") + "2 -2e25\r\n"}}, true},
        {"11 bad lines end a curve",
         {{"GRAFIC3.DAT", "1 1\r\n" + lines(11, "bad") + "2 -2e25\r\n"}}, false},
        {"x, y and a comment", {{"GRAFIC3.DAT", "1.5, 2e25, 7 comment\r\n"}}, true},
        // A part-read data line leaves nothing behind: the empty curve takes no part.
        {"empty curve after an unreadable data line", {{"GRAFIC1.DAT", "1e30 abc\r\n"}}, false},
        {"a value out of range at record 600",
         {{"GRAFIC3.DAT", lines(599, "1 1") + "1 3e25\r\n"}}, true},
        // The curve builder's Infinity and NaN are read, so they cost no retry; as values they
        // take no part.
        {"11 lines of Infinity and NaN before a value out of range",
         {{"GRAFIC3.DAT", "1 1\r\n" + lines(11, "Infinity -NaN") + "2 3e25\r\n"}}, true},
        {"a first point of NaN before a value out of range",
         {{"GRAF2INF.DAT", "NaN NaN\r\n1 -3e25\r\n"}}, true},
        {"values that are not finite take no part",
         {{"GRAFIC3.DAT", "-Infinity Infinity\r\n1 1\r\nNaN 2\r\n"}}, false},
        {"a band without points changes nothing",
         {{"GRAFIC3.DAT", "1 1\r\n"}, {"GRAF2SUP.DAT", "bad\r\n"}}, false},
    };
    // Each case writes its files into its own WorkingFolder, and files a case does not name start
    // out missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
        // The recorded boxes are cleared so that the count of one below belongs to this case
        // alone.
        boxes_.clear();
        const int status = run_check();
        if (c.ends) {
            // An out-of-range value ends with status 1 after exactly one box with this text, the
            // caption "Attention" and type 48.
            EXPECT_EQ(status, 1);
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, kWarning);
            EXPECT_EQ(boxes_[0].caption, "Attention");
            EXPECT_EQ(boxes_[0].type, 48);
        } else {
            // Otherwise the check returns without showing anything.
            EXPECT_EQ(status, -1);
            EXPECT_TRUE(boxes_.empty());
        }
    }
}

}  // namespace
}  // namespace vektrum
