// The range check of the fitted curve and confidence bands before a full drawing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/vektrum/files_fixture.h"
#include "platform/runtime/host.h"
#include "vektrum/graph/scaling/curve_range_check.h"

namespace vektrum {
namespace {

// The exact text the check shows, with caption "Attention" and type 48, before ending with status
// 1.
const char* const kWarning = "Values out of the range from -1.0e+25 up to 1.0e+25. Modify the "
                             "initial conditions and try again!";

// Repeats the line n times, each copy ended by CRLF.
std::string repeated(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i) text += line + "\r\n";
    return text;
}

class CurveRangeCheck : public FilesTest {
protected:
    // The exit status, or -1 when the check returned.
    int run_check() {
        // CHECK_CURVE_RANGE ends the program by throwing platform::ProgramExit. Catching it here
        // turns the end into a returned status, so the test can go on to the next case.
        try {
            CHECK_CURVE_RANGE();
        } catch (const platform::ProgramExit& end) {
            return end.status;
        }
        return -1;
    }
};

// The limit is 1.0e25 rounded to single precision, 9.999999562e24: 9.9999996e24 rounds to the
// same single value and is refused, 9.99999e24 lies below it.
TEST_F(CurveRangeCheck, EndsWithAWarningOnlyWithDataPointsAndACurveOrConfidenceValueOutOfRange) {
    const std::string point = "1 1\r\n";
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        bool ends;
    };
    // GRAFIC1.DAT of the given lines, then two points; a fitted curve at y 1.0e30.
    auto above_a_far_curve = [](const std::string& lines) {
        return std::map<std::string, std::string>{
            {"GRAFIC1.DAT", lines + "\r\n1 1\r\n2 2\r\n"}, {"GRAFIC3.DAT", "1 1.0e30\r\n"}};
    };
    // The ten-bad-lines case still reaches both points and ends the check. With eleven the reading
    // gives up, there is no data point, and the check looks at nothing.
    const Case cases[] = {
        {"no data point: a curve at x 1e30 is not looked at",
         {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "1.0e30 1\r\n"}}, false},
        {"data file missing: created empty, nothing looked at",
         {{"GRAFIC3.DAT", "1 1.0e25\r\n"}}, false},
        {"curve y of 1.0e25", {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", "1 1.0e25\r\n"}}, true},
        {"curve y of 9.9999996e24",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", "1 9.9999996e24\r\n"}}, true},
        {"curve y of 9.99999e24 passes",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", "1 9.99999e24\r\n"}}, false},
        {"lower band y of -1.0e25",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", point}, {"GRAF2INF.DAT", "1 -1.0e25\r\n"}},
         true},
        {"upper band x of -2e25",
         {{"GRAFIC1.DAT", point}, {"GRAF2SUP.DAT", "-2e25 1 (X,Y+f*SIGMAY)\r\n"}}, true},
        {"prediction band only: not looked at",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", point}, {"PREDICT_INF.DAT", "1 -1.0e25\r\n"}},
         false},
        {"a line that holds no value is no data point",
         {{"GRAFIC1.DAT", "/\r\n"}, {"GRAFIC3.DAT", "1 1.0e25\r\n"}}, false},
        // The data points are counted as the drawing reads them: a line that gives no point is
        // passed over, ten failed reads in a row at most.
        {"a first line \"/ measured\" above two points", above_a_far_curve("/ measured"), true},
        {"a first line \",\" above two points", above_a_far_curve(","), true},
        {"a first line \",5\" above two points", above_a_far_curve(",5"), true},
        {"a first line \"12/05 3.4\" above two points", above_a_far_curve("12/05 3.4"), true},
        {"a heading above two points", above_a_far_curve("x,y"), true},
        {"ten bad lines above two points", above_a_far_curve(repeated(10, "bad")), true},
        {"eleven bad lines above two points: the drawing draws none",
         above_a_far_curve(repeated(11, "bad")), false},
        {"a data value beyond single precision gives no point the drawing draws",
         {{"GRAFIC1.DAT", "1 1e39\r\n"}, {"GRAFIC3.DAT", "1 1.0e30\r\n"}}, false},
        {"reading stops at a null value, taking nothing from the next line",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", "1 1\r\n,\r\n1.0e30 1\r\n"}}, false},
        {"reading stops at the first unreadable line, with no retries",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", "1 1\r\n2 2\r\nx y\r\n1.0e30 1\r\n"}}, false},
        {"a comment after the values", {{"GRAFIC1.DAT", point},
                                        {"GRAFIC3.DAT", " 0.1E+01 0.3E+26  <--   1 (X,Y)\r\n"}},
         true},
        {"the data file's own values take no part",
         {{"GRAFIC1.DAT", "1.0e30 -1.0e30\r\n"}, {"GRAFIC3.DAT", point}}, false},
        {"an empty curve does not take the data point's values",
         {{"GRAFIC1.DAT", "1.0e30 1\r\n"}, {"GRAFIC3.DAT", ""}}, false},
        {"every record counts, also past 500",
         {{"GRAFIC1.DAT", point}, {"GRAFIC3.DAT", repeated(599, "1 1") + "1 3e25\r\n"}}, true},
        {"a non-finite value takes no part",
         {{"GRAFIC1.DAT", point}, {"GRAF2SUP.DAT", "1 Infinity\r\n2 NaN\r\n"}}, false},
        {"values after a non-finite one are still looked at",
         {{"GRAFIC1.DAT", point}, {"GRAF2INF.DAT", "1 -Infinity\r\n2 -3e25\r\n"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so only the files listed in the case exist.
        WorkingFolder folder;
        for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
        boxes_.clear();
        // The exit behaviour is set to prompt before each run. The expectation after the run then
        // shows that the check itself switches it to no-persist, whether it ends or returns.
        platform::SETEXITQQ(platform::QWIN_EXITPROMPT);
        const int status = run_check();
        EXPECT_EQ(platform::exit_behaviour(), platform::QWIN_EXITNOPERSIST)
            << "the window closes without a prompt from here on";
        // An ending case shows exactly one box and exits with status 1. A passing case returns
        // with no box.
        if (c.ends) {
            EXPECT_EQ(status, 1);
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, kWarning);
            EXPECT_EQ(boxes_[0].caption, "Attention");
            EXPECT_EQ(boxes_[0].type, 48);
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_TRUE(boxes_.empty());
        }
        // The data file is always there after the check, since a missing one is created empty.
        EXPECT_TRUE(folder.exists("GRAFIC1.DAT"));
    }
}

}  // namespace
}  // namespace vektrum
